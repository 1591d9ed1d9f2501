/*
 * Binds the fixed names to members of the object, then leaves the dictionary's variables to
 * sync(), which compares the tree's names with bound_ and may be called again after the tree
 * changes. The objects of a thread form a chain: each keeps the former current one in outer_ and
 * puts it back when it ends, so nested objects must end in reverse order.
 */
#include "designer/dictionary/design_names.h"

#include <set>

#include "platform/eval/var_ref.h"
#include "platform/text/charcase.h"
#include "platform/text/cp1251.h"
#include "platform/thread/per_thread.h"
#include "reportengine/model/builder_texts.h"

namespace designer {

using namespace rt::literals;

namespace {

struct Current {
    DesignNames* names = nullptr;
};

}  // namespace

DesignNames::DesignNames(const Report& report) : REPORTNAME(report.REPORTNAME), TOTALOFPAGES("#??#") {
    const auto bindAll = [&](std::string_view title, std::string_view records, std::string_view page,
                             std::string_view total) {
        rt::bindVariable(title, rt::VarRef(&REPORTNAME));
        rt::bindVariable(records, rt::VarRef(&RECORDCOUNTER));
        rt::bindVariable(page, rt::VarRef(&PAGECOUNTER));
        rt::bindVariable(total, rt::VarRef(&TOTALOFPAGES));
    };
    bindAll("Report_Title", "Record_Counter", "Page_Counter", "Total_Of_Pages");
    if (reportengine::russianTexts())
        bindAll("Наименование_отчета"_cp, "Счетчик_Записей"_cp, "Счетчик_Страниц"_cp, "Всего_Страниц"_cp);
    sync(report, TotalsTree::fromReport(report));
    Current& c = rt::perThread<Current>();
    outer_ = c.names;
    c.names = this;
}

DesignNames::~DesignNames() { rt::perThread<Current>().names = outer_; }

DesignNames* DesignNames::current() { return rt::perThread<Current>().names; }

void DesignNames::sync(const Report& report, const TotalsTree& tree) {
    REPORTNAME = report.REPORTNAME;
    // Capitals in a set turn names that differ only in case into one binding; blank names get
    // none.
    std::set<std::string> now;
    for (const TreeRow& row : tree.rows())
        if (row.kind == TreeRowKind::Variable && !row.variable.FIELDNAME.blank())
            now.insert(rt::upper(row.variable.FIELDNAME.clip()));
    for (auto it = bound_.begin(); it != bound_.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        // Unbound before the erase, which frees the value the binding refers to.
        rt::unbind(it->first);
        it = bound_.erase(it);
    }
    for (const std::string& name : now) {
        if (bound_.count(name)) continue;
        // Held on the heap, so the bound address stays the same when the pointer moves into the
        // map.
        auto value = std::make_unique<rt::String<255>>();
        rt::bindVariable(name, rt::VarRef(value.get()));
        bound_.emplace(name, std::move(value));
    }
}

}  // namespace designer
