#pragma once
// The names bound while the designer runs, so that an expression tested at design time (a
// band's condition, a filter) finds what the dictionary offers: the built-in variables under
// "Report_Title", "Record_Counter", "Page_Counter", "Total_Of_Pages" and, in Russian, the
// names of their texts; and every calculated field and total of the dictionary, each to a
// blank value of its own. The bindings live in a scope of their own on the designer's thread
// and go with the object, which must end on that thread before any scope opened before it.

#include <map>
#include <memory>
#include <string>

#include "designer/model/totals_tree.h"
#include "platform/eval/bind_scope.h"
#include "platform/text/fixed_string.h"

namespace designer {

class DesignNames {
public:
    explicit DesignNames(const Report& report);
    ~DesignNames();
    DesignNames(const DesignNames&) = delete;
    DesignNames& operator=(const DesignNames&) = delete;

    // The report's name and the variables of the tree: a name no variable has any more is
    // unbound, a new one bound (a variable renamed is both).
    void sync(const Report& report, const TotalsTree& tree);

    // The object of the calling thread's designer, or null.
    static DesignNames* current();

private:
    rt::BindScope scope_;
    rt::String<64> REPORTNAME;
    rt::ULong RECORDCOUNTER = 0;
    rt::Long PAGECOUNTER = 0;
    rt::String<4> TOTALOFPAGES;
    std::map<std::string, std::unique_ptr<rt::String<255>>> bound_;  // by the name in capitals
    DesignNames* outer_ = nullptr;
};

}  // namespace designer
