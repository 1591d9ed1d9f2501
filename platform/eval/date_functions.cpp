// TODAY, CLOCK, DATE, DAY, MONTH, YEAR, AGE.

#include "platform/datetime/date.h"
#include "platform/eval/functions.h"

#include <algorithm>

namespace rt::detail {

namespace {

// A whole-number argument kept to a range the calendar code can take without overflow;
// anything this far out is no valid date anyway.
int calendarArg(const Value& v) {
    constexpr std::int64_t kLimit = 100'000'000;
    return static_cast<int>(std::clamp<std::int64_t>(v.toInt64(), -kLimit, kLimit));
}

Long dateArg(const Value& v) {
    const std::int64_t d = v.toInt64();
    return (d < 0 || d > kMaxDate) ? 0 : static_cast<Long>(d);
}

}  // namespace

Value callDateFunction(Fn fn, std::span<const Value> args) {
    switch (fn) {
        case Fn::Today:
            return today();
        case Fn::Clock:
            return clockTime();
        case Fn::Date:
            return dateOf(calendarArg(args[0]), calendarArg(args[1]), calendarArg(args[2]));
        case Fn::Day:
            return dayOf(dateArg(args[0]));
        case Fn::Month:
            return monthOf(dateArg(args[0]));
        case Fn::Year:
            return yearOf(dateArg(args[0]));
        case Fn::Age:
            return args.size() > 1 ? age(dateArg(args[0]), dateArg(args[1]))
                                   : age(dateArg(args[0]));
        default:
            break;
    }
    throw ValueError("not a date function");
}

}  // namespace rt::detail
