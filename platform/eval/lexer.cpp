/*
 * Cuts expression text into tokens, one for each call of next, which skips blanks and decides by
 * the first character what follows. The position in the text is the only state that carries over
 * between calls, so the parser can move it and read a stretch again. Malformed input comes back as
 * a Bad token instead of an exception. Token texts are views into the source, which must outlive
 * them.
 */
#include "platform/eval/lexer.h"

#include "platform/text/charcase.h"

namespace rt::detail {

namespace {

// A plain range test also works for cp1251 bytes that are negative as char, where std::isdigit
// would be undefined.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// kw must be in upper case, as only word is converted.
bool keywordIs(std::string_view word, std::string_view kw) {
    if (word.size() != kw.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kw[i]) return false;
    }
    return true;
}

}  // namespace

bool Lexer::isNameStart(char c) {
    return isAlpha(c) || c == '_';
}
bool Lexer::isNameChar(char c) {
    return isAlpha(c) || isDigit(c) || c == '_';
}

Token Lexer::next() {
    const std::size_t n = src_.size();
    while (pos_ < n &&
           (src_[pos_] == ' ' || src_[pos_] == '\t' || src_[pos_] == '\r' || src_[pos_] == '\n'))
        ++pos_;
    Token t;
    t.pos = pos_;
    // The default kind is End, so further calls at the end of the text keep returning End.
    if (pos_ >= n) return t;

    const std::size_t start = pos_;
    const char c = src_[pos_];
    // Fills in the token, moves past it and returns a copy; later changes to t do not reach a copy
    // already returned.
    auto finish = [&](Tok kind, std::size_t len) {
        t.kind = kind;
        t.text = src_.substr(start, len);
        pos_ = start + len;
        return t;
    };
    // '\0' after the last character makes every test for a two-character token fail without
    // reading past the end.
    const char c1 = pos_ + 1 < n ? src_[pos_ + 1] : '\0';

    if (isDigit(c) || (c == '.' && isDigit(c1))) {
        std::size_t i = pos_;
        while (i < n && isDigit(src_[i])) ++i;
        if (i < n && src_[i] == '.') {
            ++i;
            while (i < n && isDigit(src_[i])) ++i;
        }
        // The whole run becomes one Bad token: "12abc" and "1.2.3" do not fall apart into a number
        // and a rest. A ':' ends the number normally, so "2:4" gives three tokens.
        if (i < n && (isNameChar(src_[i]) || src_[i] == '.')) {
            while (i < n && (isNameChar(src_[i]) || src_[i] == '.')) ++i;
            return finish(Tok::Bad, i - start);
        }
        return finish(Tok::Number, i - start);
    }
    if (isNameStart(c)) {
        std::size_t i = pos_ + 1;
        while (i < n) {
            if (isNameChar(src_[i])) {
                ++i;
            } else if (src_[i] == ':') {
                // Looks past the whole run of colons before taking it: in "R::T" j reaches T and
                // the name goes on, in "a: b" it stops at the blank and the name ends before the
                // ':'.
                std::size_t j = i;
                while (j < n && src_[j] == ':') ++j;
                if (j < n && isNameChar(src_[j]))
                    i = j;
                else
                    break;
            } else {
                break;
            }
        }
        finish(Tok::Name, i - start);
        // Compared only once the name is complete, so "ANDY" and "OR:X" remain names.
        if (keywordIs(t.text, "AND"))
            t.kind = Tok::And;
        else if (keywordIs(t.text, "OR"))
            t.kind = Tok::Or;
        else if (keywordIs(t.text, "NOT"))
            t.kind = Tok::Not;
        else if (keywordIs(t.text, "XOR"))
            t.kind = Tok::Xor;
        return t;
    }
    if (c == '\'') {
        std::size_t i = pos_ + 1;
        std::string value;
        while (true) {
            if (i >= n) return finish(Tok::Bad, n - start);  // unterminated
            if (src_[i] == '\'') {
                // A doubled quote adds one quote and the literal goes on: 'It''s' has the value
                // It's.
                if (i + 1 < n && src_[i + 1] == '\'') {
                    value += '\'';
                    i += 2;
                    continue;
                }
                break;
            }
            value += src_[i++];
        }
        // The length includes both quotes, while value holds only the contents. The value is set
        // after finish, so t itself is returned and not the copy from finish.
        finish(Tok::String, i + 1 - start);
        t.value = std::move(value);
        return t;
    }
    // Two-character operators are tried before their first character alone; otherwise "<=" would
    // come out as "<" and "=".
    switch (c) {
        case '(':
            return finish(Tok::LParen, 1);
        case ')':
            return finish(Tok::RParen, 1);
        case '[':
            return finish(Tok::LBracket, 1);
        case ']':
            return finish(Tok::RBracket, 1);
        case ',':
            return finish(Tok::Comma, 1);
        case ':':
            return finish(Tok::Colon, 1);
        case '+':
            return finish(Tok::Plus, 1);
        case '-':
            return finish(Tok::Minus, 1);
        case '*':
            return finish(Tok::Star, 1);
        case '/':
            return finish(Tok::Slash, 1);
        case '%':
            return finish(Tok::Percent, 1);
        case '^':
            return finish(Tok::Caret, 1);
        case '&':
            return finish(Tok::Amp, 1);
        case '=':
            return finish(Tok::Eq, 1);
        case '<':
            if (c1 == '>') return finish(Tok::Ne, 2);
            if (c1 == '=') return finish(Tok::Le, 2);
            return finish(Tok::Lt, 1);
        case '>':
            if (c1 == '=') return finish(Tok::Ge, 2);
            return finish(Tok::Gt, 1);
        case '~':
            if (c1 == '=') return finish(Tok::Ne, 2);
            if (c1 == '<') return finish(Tok::NotLt, 2);
            if (c1 == '>') return finish(Tok::NotGt, 2);
            return finish(Tok::Tilde, 1);
        default:
            return finish(Tok::Bad, 1);
    }
}

}  // namespace rt::detail
