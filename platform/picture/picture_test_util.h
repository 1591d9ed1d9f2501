#pragma once
// Helpers for the picture tests: values from text, pictures that must compile.

#include "platform/numeric/decimal.h"
#include "platform/picture/picture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace rt::picture_test {

inline Decimal dec(std::string_view s) {
    const auto d = Decimal::parse(s);
    EXPECT_TRUE(d.has_value()) << s;
    return d.value_or(Decimal{});
}

inline Picture pic(std::string_view text) {
    const auto p = Picture::compile(text);
    EXPECT_TRUE(p.has_value()) << text;
    return p ? *p : *Picture::compile("");
}

// nullptr in a parse table means "refused".
inline std::optional<Decimal> maybe(const char* s) {
    return s ? std::optional<Decimal>(dec(s)) : std::nullopt;
}

}  // namespace rt::picture_test
