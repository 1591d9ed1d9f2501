/*
 * Marks each kind differently, so a failed gtest check shows whether 2 was an integer, a decimal
 * or a real.
 */
#pragma once
// Test output of values: 12, 1.50d, 0.25r, "text".

#include "platform/eval/value.h"

#include <optional>
#include <ostream>

namespace rt {

inline void PrintTo(const Value& v, std::ostream* os) {
    switch (v.kind()) {
        case Value::Kind::Integer:
            *os << v.integer();
            break;
        // Uses toString and not text(), which would trim 1.50 to 1.5 and hide the scale.
        case Value::Kind::Decimal:
            *os << v.decimal().toString() << 'd';
            break;
        case Value::Kind::Real:
            *os << v.text() << 'r';
            break;
        case Value::Kind::String:
            *os << '"' << v.string() << '"';
            break;
    }
}

}  // namespace rt
