#pragma once

// Helpers shared by the numeric tests.

#include "platform/numeric/decimal.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rt {

inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString(); }

namespace testing_util {

inline Decimal D(const char* s) {
    auto d = Decimal::parse(s);
    if (!d) ADD_FAILURE() << "unparsable test value " << s;
    return d.value_or(Decimal());
}

// The kind of DecimalError that f throws.
template <class F>
DecimalError::Kind kindOf(F&& f) {
    try {
        f();
    } catch (const DecimalError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no DecimalError";
    return DecimalError::Kind::Invalid;
}

inline constexpr const char* kMax = "9999999999999999999999999999999";  // 31 nines

}  // namespace testing_util
}  // namespace rt
