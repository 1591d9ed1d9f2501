#pragma once
// Tables of expression texts with the results EVALUATE must give, for the evaluator's tests.

#include "platform/errors/error_state.h"
#include "platform/eval/expression.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace rt::testing {

struct TextCase {
    std::string_view text;
    std::string_view result;
};

inline void expectResults(std::span<const TextCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(evaluate(c.text), c.result) << c.text;
        EXPECT_EQ(errorCode(), 0) << c.text;
    }
}

}  // namespace rt::testing
