#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// Failure of decimal arithmetic or conversion. Thrown for division by zero, for a result
// whose integer part needs more digits than can be held, and for invalid input (bad scale,
// bad packed image, NaN). A failed operation never leaves a partly changed value behind.
class DecimalError : public std::domain_error {
public:
    enum class Kind { DivideByZero, Overflow, Invalid };

    DecimalError(Kind kind, const std::string& what) : std::domain_error(what), kind_(kind) {}

    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

}  // namespace rt
