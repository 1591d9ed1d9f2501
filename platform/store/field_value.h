#pragma once
// One field's value taken out of a record without its type, for copying records field by
// field by name between two declarations.
//
// Conversions (assign):
// - to LONG, ULONG, SHORT, BYTE: whole numbers as they are; REAL and DECIMAL cut towards
//   zero; text parsed as a decimal number ("  12.5 " gives 12), blank text gives 0.
// - to REAL: numbers as they are, text parsed as for whole numbers.
// - to DECIMAL(P,S): rounded half away from zero to S places; text parsed, blank gives 0.
// - to STRING, CSTRING, MEMO: text cut or padded; numbers written in plain decimal ("12",
//   "-1.500" for a DECIMAL with 3 places, a REAL with up to 15 significant digits).
// - to BLOB: text or the bytes of a BLOB as they are; numbers as their text.
// A value that does not fit (out of range, text that is no number) leaves the field at its
// blank value and makes assign return false.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/numeric/decimal.h"

namespace rt::store {

struct FieldValue {
    enum class Kind { Integer, Real, Decimal, Text, Bytes } kind = Kind::Integer;
    std::int64_t integer = 0;
    double real = 0;
    rt::Decimal decimal;
    std::string text;  // cp1251 text (Text) or raw bytes (Bytes)

    // The value as each target kind wants it; nullopt when it does not convert.
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<rt::Decimal> asDecimal() const;
    std::string asText() const;
};

}  // namespace rt::store
