/*
 * Checks how the lexer splits text and which kind it gives to words and operators. The helper runs
 * a lexer to the end and collects the tokens as strings, so a case is just a source and its
 * expected list.
 */
#include "platform/eval/lexer.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt::detail {
namespace {

// Token texts up to the end, "!" for a bad token.
std::vector<std::string> texts(std::string_view src) {
    Lexer lex(src);
    std::vector<std::string> out;
    for (Token t = lex.next(); t.kind != Tok::End; t = lex.next()) {
        // Stops at the first bad token, as the parser does; for "a # b" the b is never read.
        if (t.kind == Tok::Bad) {
            out.push_back("!");
            break;
        }
        // Shows the decoded value of a string, so the doubled quote in 'It''s' must appear as a
        // single one.
        out.push_back(t.kind == Tok::String ? "'" + t.value + "'" : std::string(t.text));
    }
    return out;
}

using V = std::vector<std::string>;

// The two subscript rows differ on purpose: "i :j" needs the blank to keep i and j apart, while
// "2:4" splits without one because a number cannot contain ':'.
TEST(Lexer, SplitsTokens) {
    const struct {
        std::string_view src;
        V tokens;
    } cases[] = {
        {"ACLI:ID % 100 = 0", {"ACLI:ID", "%", "100", "=", "0"}},
        {"BRW6::Sort1:Reset:HN:ID", {"BRW6::Sort1:Reset:HN:ID"}},
        {"a: b", {"a", ":", "b"}},  // ':' not followed by a name char ends the name
        {"s[i :j]", {"s", "[", "i", ":", "j", "]"}},
        {"s[2:4]", {"s", "[", "2", ":", "4", "]"}},
        {"x<>y~=z<=1>=2~<3~>4",
         {"x", "<>", "y", "~=", "z", "<=", "1", ">=", "2", "~<", "3", "~>", "4"}},
        {"~Filter_On", {"~", "Filter_On"}},
        {"1.5+.5*5.", {"1.5", "+", ".5", "*", "5."}},
        {"'It''s' & ''", {"'It's'", "&", "''"}},
        {"Сумма_строкой(1)"_cp, {std::string("Сумма_строкой"_cp), "(", "1", ")"}},
        {" \t\r\n", {}},
        {"12abc", {"!"}},
        {"1.2.3", {"!"}},
        {"'open", {"!"}},
        {"a # b", {"a", "!"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.src), c.tokens) << c.src;
}

// Only the first token counts here. "ANDY" and "OR:X" begin with a keyword but must stay names.
TEST(Lexer, KeywordsInAnyCase) {
    const struct {
        std::string_view src;
        Tok kind;
    } cases[] = {
        {"and", Tok::And},   {"Or", Tok::Or},     {"NOT", Tok::Not}, {"xOr", Tok::Xor},
        {"ANDY", Tok::Name}, {"OR:X", Tok::Name}, {"~", Tok::Tilde}, {"~=", Tok::Ne},
    };
    for (const auto& c : cases) EXPECT_EQ(Lexer(c.src).next().kind, c.kind) << c.src;
}

}  // namespace
}  // namespace rt::detail
