#pragma once
// The locator of a page list's sort order: the key component it works on (the leading one
// unless the order names another), read from and written into records, and the search of
// the step locator on a whole-number field. A value over the list's file and one order.

#include "core/framework/record_file.h"
#include "core/framework/sort_order.h"
#include "platform/store/field_value.h"
#include "platform/store/record_decl.h"
#include "platform/view/view.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class ListLocator {
public:
    ListLocator(const RecordFile& file, const SortOrder& order) : file_(file), order_(order) {}

    // The locator field; nullptr when the order's key has no such component.
    const rt::FieldDecl* field() const;
    // The field's text in a record; empty without a field or record.
    std::string value(const void* rec) const;
    // Puts text into the field of the file's buffer.
    void set(std::string_view text) const;
    // The field as a whole number; nothing when it is none.
    std::optional<std::int64_t> number(const void* rec) const;

    // The step locator goes by numbers: a whole-number field in ascending order, no range.
    bool stepsByNumber() const;
    // The first record at or after `from` whose number begins with the digit, found by
    // locating once for each power of ten; false when there is none. The view is left at the
    // record. failed: a read failed (the search goes on as at the end of the view).
    bool findNumber(rt::View& view, int digit, std::int64_t from,
                    const std::function<void()>& failed) const;

    // A record's leading key component against the stop value put into probe (a record of
    // the file): < 0, 0 or > 0.
    int compareToStop(const void* rec, const rt::store::FieldValue& stop, void* probe) const;

private:
    std::optional<std::int64_t> locateNumber(rt::View& view, std::int64_t from,
                                             const std::function<void()>& failed) const;

    const RecordFile& file_;
    const SortOrder& order_;
};

// The decimal digits of n >= 0 begin with the digit.
bool numberBeginsWith(std::int64_t n, int digit);

}  // namespace core
