#pragma once

#include <cstdint>

namespace rt {

// Scalar field and variable types of the language.
using Long = std::int32_t;    // LONG: identifiers, dates, times, counts, masks
using ULong = std::uint32_t;  // ULONG
using Short = std::int16_t;   // SHORT
using Byte = std::uint8_t;    // BYTE: flags, small codes, percentages
using Real = double;          // REAL

}  // namespace rt
