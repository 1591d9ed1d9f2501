#pragma once
// What a filter's truth implies about the whole-number variables it compares with values
// fixed for a scan, for a reader of records that wants to read only the records that can pass:
//
//   const ExpressionBounds b(filter, {{buffer, size}});     // the record changes, the rest not
//   if (auto r = b.of(&HN->Date)) ... every record that passes has r->low <= HN:Date <= r->high
//
// Only comparisons (=, <, >, <=, >=) of a whole-number variable with a part of the expression
// that reads no changing storage are taken, under AND, and under OR where both sides bound the
// same variable or one side is fixed (its value then decides: "(HN:From = N) or (N = 0)").
// Fixed parts are evaluated once, here: they read variables outside the changing storage
// and built-in functions other than RANDOM and CLOCK. Whatever else is in the filter bounds
// nothing; the filter itself still decides every record.
//
// The fixed parts' values are those of the moment the bounds are made; changed() tells when
// one of them would now be another (Today() after midnight, a variable set since), so that a
// reader makes the bounds again before its next scan.

#include "platform/eval/expression.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace rt {

class ExpressionBounds {
public:
    struct Range {
        std::int64_t low = std::numeric_limits<std::int64_t>::min();
        std::int64_t high = std::numeric_limits<std::int64_t>::max();
        bool operator==(const Range&) const = default;
    };
    using Storage = std::pair<const void*, std::size_t>;  // begin and size of changing storage

    ExpressionBounds(const Expression& x, const std::vector<Storage>& changing);

    // The range the variable stored at `address` must lie in; nullopt when unbounded.
    std::optional<Range> of(const void* address) const;
    // Whether a fixed part the bounds were made from evaluates to another value now.
    bool changed() const;

private:
    std::shared_ptr<const detail::Program> program_;
    std::vector<std::pair<const void*, Range>> ranges_;
    std::vector<std::pair<std::uint32_t, std::optional<Value>>> fixed_;  // node, its value then
};

}  // namespace rt
