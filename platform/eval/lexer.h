#pragma once
// Tokens of expression text (cp1251).
//
// Numbers: digits with at most one '.' ("12", "1.5", ".5", "5."); a letter right after a
// number is an error. Strings: in single quotes, '' stands for one quote. Names: a letter
// (Latin or Cyrillic) or '_', then letters, digits, '_' and ':' (a ':' only when a name
// character or another ':' follows, so "a:b" and "R::T" are names and "s[i :j]" is not one).
// AND, OR, NOT and XOR in any case are keywords. Blanks, tabs and line ends separate tokens.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt::detail {

enum class Tok : std::uint8_t {
    End,
    Bad,
    Number,
    String,
    Name,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Colon,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Caret,
    Amp,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    NotLt,
    NotGt,  // NotLt is ~<, NotGt is ~>
    Tilde,
    And,
    Or,
    Not,
    Xor,
};

struct Token {
    Tok kind = Tok::End;
    std::size_t pos = 0;    // offset in the text
    std::string_view text;  // the token's characters
    std::string value;      // a string literal's contents
};

class Lexer {
public:
    explicit Lexer(std::string_view src) : src_(src) {}

    Token next();
    // Continues at offset pos (the parser re-reads part of a name).
    void seek(std::size_t pos) { pos_ = pos; }

    static bool isNameStart(char c);
    static bool isNameChar(char c);

private:
    std::string_view src_;
    std::size_t pos_ = 0;
};

}  // namespace rt::detail
