/*
 * Converts one field value of a known kind to the integer, real, decimal or text a target field
 * asks for. Each conversion switches on kind and reads the member that belongs to it; Text and
 * Bytes share the text member and pass through parseNumber when a number is wanted. A value that
 * does not convert comes back as nullopt, whereas asText has an answer for each kind.
 */
#include "platform/store/field_value.h"

#include <cmath>
#include <cstdio>

#include "platform/text/clip.h"

namespace rt::store {

namespace {

std::optional<rt::Decimal> parseNumber(const std::string& text) {
    const std::string_view t = rt::clip(text);
    std::size_t start = 0;
    while (start < t.size() && (t[start] == ' ' || t[start] == '\t')) ++start;
    // Text of nothing but spaces and tabs is zero, not a failed parse.
    if (start == t.size()) return rt::Decimal(0);
    return rt::Decimal::parse(t.substr(start));
}

}  // namespace

std::optional<std::int64_t> FieldValue::asInteger() const {
    try {
        switch (kind) {
            case Kind::Integer: return integer;
            case Kind::Real:
                // The bound lies just under 2^63, about 9.223e18, because casting a double outside
                // the int64 range is undefined. NaN and the infinities have no whole number
                // either.
                if (!std::isfinite(real) || std::fabs(real) >= 9.2e18) return std::nullopt;
                return static_cast<std::int64_t>(std::trunc(real));
            case Kind::Decimal: return decimal.toInt64();
            case Kind::Text:
            case Kind::Bytes:
                if (auto d = parseNumber(text)) return d->toInt64();
                return std::nullopt;
        }
    } catch (const rt::DecimalError&) {
    }
    // A DecimalError caught above also ends here, as a value that does not convert.
    return std::nullopt;
}

std::optional<double> FieldValue::asReal() const {
    switch (kind) {
        case Kind::Integer: return static_cast<double>(integer);
        case Kind::Real: return real;
        case Kind::Decimal: return decimal.toDouble();
        case Kind::Text:
        case Kind::Bytes:
            if (auto d = parseNumber(text)) return d->toDouble();
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<rt::Decimal> FieldValue::asDecimal() const {
    try {
        switch (kind) {
            case Kind::Integer: return rt::Decimal(integer);
            case Kind::Real: return rt::Decimal::fromDouble(real);
            case Kind::Decimal: return decimal;
            case Kind::Text:
            case Kind::Bytes: return parseNumber(text);
        }
    } catch (const rt::DecimalError&) {
    }
    return std::nullopt;
}

std::string FieldValue::asText() const {
    switch (kind) {
        case Kind::Integer: return std::to_string(integer);
        case Kind::Real: {
            char buf[40];
            // A double keeps 15 decimal digits reliably, so 0.1 prints as 0.1 and not with the
            // tail of its binary value.
            std::snprintf(buf, sizeof buf, "%.15g", real);
            return buf;
        }
        case Kind::Decimal: return decimal.toString();
        case Kind::Text:
        case Kind::Bytes: return text;
    }
    return {};
}

}  // namespace rt::store
