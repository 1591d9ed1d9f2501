/*
 * Turns the one-text column format into columns and groups, and counts the queue fields they take.
 * ListFormat::parse walks the text once with a Reader, choosing each step by the next character;
 * the same tail reader serves columns and groups. Any part that cannot be read makes the whole
 * parse return nullopt, so a caller never gets half a format. Line and group numbers are handed
 * out as columns are met, so the order of the text matters.
 */
#include "platform/window/list_format.h"

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool done() const { return i_ >= s_.size(); }
    // Gives '\0' at the end, so callers can compare without a bounds check. A real NUL in the text
    // looks the same; done() tells them apart.
    char peek() const { return done() ? '\0' : s_[i_]; }
    // The cast to unsigned char is needed because toupper and isdigit are undefined for negative
    // values, which cp1251 letters can be in a signed char.
    char upper() const { return static_cast<char>(std::toupper(static_cast<unsigned char>(peek()))); }
    void skip() { ++i_; }
    bool digit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

    std::optional<int> number() {
        if (!digit()) return std::nullopt;
        long v = 0;
        while (digit()) {
            v = v * 10 + (peek() - '0');
            // Checked after every digit, so v never passes 10,000,009 and cannot overflow. 1000000
            // is accepted, 1000001 is refused.
            if (v > 1'000'000) return std::nullopt;
            skip();
        }
        return static_cast<int>(v);
    }
    // "(n)" or "(-n)"; absent: fallback.
    std::optional<int> bracketed(int fallback) {
        if (peek() != '(') return fallback;
        skip();
        bool negative = false;
        if (peek() == '-') {
            negative = true;
            skip();
        }
        auto n = number();
        // An opened bracket must hold a number and be closed: "(2@" reads 2, then meets '@' and
        // fails.
        if (!n || peek() != ')') return std::nullopt;
        skip();
        return negative ? -*n : *n;
    }
    // Text up to the closing delimiter, which is consumed.
    std::optional<std::string> until(char close) {
        const std::size_t end = s_.find(close, i_);
        if (end == std::string_view::npos) return std::nullopt;
        std::string t(s_.substr(i_, end - i_));
        i_ = end + 1;
        return t;
    }

private:
    // A view, not a copy: the text must outlive the Reader.
    std::string_view s_;
    std::size_t i_ = 0;
};

std::optional<ColumnAlign> alignOf(char c) {
    switch (c) {
    case 'L': return ColumnAlign::Left;
    case 'R': return ColumnAlign::Right;
    case 'C': return ColumnAlign::Centre;
    case 'D': return ColumnAlign::Decimal;
    default: return std::nullopt;
    }
}

// A heading with its optional alignment.
bool readHeading(Reader& r, std::string& heading, ColumnAlign& align, int& indent) {
    r.skip();  // '~'
    auto h = r.until('~');
    if (!h) return false;
    heading = *h;
    // L, R, C and D are not modifiers, so a letter here can only be the heading's alignment.
    // Without one, align and indent keep what the caller put in them.
    if (auto a = alignOf(r.upper())) {
        r.skip();
        auto n = r.bracketed(0);
        if (!n) return false;
        align = *a;
        indent = *n;
    }
    return true;
}

// Modifiers, heading and picture of a column, in any order. False on a malformed part.
bool readColumnTail(Reader& r, ListColumn& c) {
    for (;;) {
        const char ch = r.peek();
        // A digit begins the next column and a bracket opens or closes a group, so the tail ends
        // there with the character left for parse.
        if (r.done() || r.digit() || ch == '[' || ch == ']') return true;
        switch (r.upper()) {
        case '~':
            if (!readHeading(r, c.heading, c.headingAlign, c.headingIndent)) return false;
            // The heading, picture and 'Z' cases have already moved past their text, so they
            // continue; the one-letter modifiers break to the skip below the switch.
            continue;
        case '@': {
            r.skip();
            auto p = r.until('@');
            if (!p) return false;
            // The leading '@' is kept and the closing one dropped: "@s40@" is stored as "@s40".
            c.picture = "@" + *p;
            continue;
        }
        case '|': c.rightBorder = true; break;
        case 'M': c.resizable = true; break;
        case '_': c.underline = true; break;
        case '/': c.lineBreak = true; break;
        case 'F': c.fixed = true; break;
        case '*': c.colours = true; break;
        case 'I': c.icon = true; break;
        case 'J': c.transparentIcon = true; break;
        case 'Y': c.cellStyle = true; break;
        case 'T': c.tree = true; break;
        case 'P': c.tip = true; break;
        case 'Z': {
            r.skip();
            // bracketed() would take a missing bracket as its fallback, but 'Z' needs its number,
            // so "Z3" is refused here.
            if (r.peek() != '(') return false;
            auto n = r.bracketed(0);
            if (!n) return false;
            c.style = *n;
            continue;
        }
        default: return false;
        }
        r.skip();
    }
}

}  // namespace

int ListColumn::fieldCount() const {
    // Both icon kinds share one field. A column with '*' and 'I' takes 1 + 4 + 1 = 6.
    return 1 + (colours ? 4 : 0) + (icon || transparentIcon ? 1 : 0) + (tree ? 1 : 0) +
           (cellStyle ? 1 : 0) + (tip ? 1 : 0);
}

int ListFormat::lines() const {
    int n = 1;
    // Only lines that hold a column count, so a '/' after the last column adds none; no columns
    // still gives 1.
    for (const auto& c : columns) n = std::max(n, c.line);
    return n;
}

int ListFormat::fieldCount() const {
    int n = 0;
    for (const auto& c : columns) n += c.fieldCount();
    return n;
}

int ListFormat::firstField(std::size_t i) const {
    int n = 0;
    // Sums the columns before i. With 6, 1, 2 and 2 fields, column 2 starts at 6 + 1 = 7; an i
    // past the end gives the total.
    for (std::size_t k = 0; k < i && k < columns.size(); ++k) n += columns[k].fieldCount();
    return n;
}

std::optional<ListFormat> ListFormat::parse(std::string_view text) {
    ListFormat f;
    Reader r(text);
    int line = 1;
    int openGroup = -1;  // index into groups while inside '[' ']'
    while (!r.done()) {
        if (r.peek() == ' ') {
            r.skip();
            continue;
        }
        if (r.peek() == '[') {
            // Groups do not nest.
            if (openGroup >= 0) return std::nullopt;
            r.skip();
            ListGroup g;
            // The next column pushed will have this index.
            g.first = static_cast<int>(f.columns.size());
            f.groups.push_back(g);
            openGroup = static_cast<int>(f.groups.size()) - 1;
            continue;
        }
        if (r.peek() == ']') {
            if (openGroup < 0) return std::nullopt;
            r.skip();
            ListGroup& g = f.groups[static_cast<std::size_t>(openGroup)];
            g.last = static_cast<int>(f.columns.size()) - 1;
            // "[]" at the start gives first 0 and last -1; a group without columns is refused.
            if (g.last < g.first) return std::nullopt;
            r.bracketed(0);  // a group's indent is accepted and ignored
            // A scratch column that lets a group share the column tail. Only its heading, right
            // border and line break are used; other modifiers are read and dropped.
            ListColumn tail;
            if (!readColumnTail(r, tail)) return std::nullopt;
            g.heading = tail.heading;
            g.headingAlign = tail.headingAlign;
            g.headingIndent = tail.headingIndent;
            g.rightBorder = tail.rightBorder;
            if (tail.lineBreak) ++line;
            openGroup = -1;
            continue;
        }
        ListColumn c;
        auto width = r.number();
        if (!width) return std::nullopt;
        c.width = *width;
        auto align = alignOf(r.upper());
        if (!align) return std::nullopt;
        r.skip();
        c.align = *align;
        // Set before the tail is read, so that a letter after the heading can override it.
        c.headingAlign = *align;
        auto indent = r.bracketed(0);
        if (!indent) return std::nullopt;
        c.indent = *indent;
        if (!readColumnTail(r, c)) return std::nullopt;
        // Taken before the '/' is counted: the column carrying it stays on its line and the next
        // one moves down.
        c.line = line;
        if (c.lineBreak) ++line;
        // One-based, since 0 means no group.
        if (openGroup >= 0) c.group = openGroup + 1;
        f.columns.push_back(std::move(c));
    }
    if (openGroup >= 0) return std::nullopt;
    return f;
}

}  // namespace rt
