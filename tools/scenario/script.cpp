/*
 * Turns UTF-8 script text into numbered lists of cp1251 words. parseScript cuts the text at
 * newlines and gives each piece to splitLine, which scans raw bytes and converts a word once it is
 * complete. A failure at either step leaves as a ScriptError beginning with the line number, so
 * the caller never gets a partial list.
 */
#include "tools/scenario/script.h"

#include "platform/text/cp1251.h"

#include <charconv>

namespace scenario {

namespace {

[[noreturn]] void fail(int line, const std::string& what) {
    throw ScriptError("line " + std::to_string(line) + ": " + what);
}

// Converting back and comparing exposes a character that was lost on the way to cp1251.
std::string toProgramText(std::string_view utf8, int line) {
    std::string text = rt::fromUtf8(utf8);
    if (rt::toUtf8(text) != utf8) fail(line, "a character that the program's code page cannot hold");
    return text;
}

Line splitLine(std::string_view s, int number) {
    Line out{number, {}};
    std::size_t i = 0;
    auto blank = [&](std::size_t at) { return s[at] == ' ' || s[at] == '\t' || s[at] == '\r'; };
    while (i < s.size()) {
        if (blank(i)) {
            ++i;
            continue;
        }
        // Tested only where a word would start, so a#b stays whole; #12 is a comment as the first
        // word but a word after a command.
        if (s[i] == '#' && (out.words.empty() || i + 1 == s.size() || blank(i + 1))) break;
        // A word runs to the next blank outside quotes; quoted parts may hold blanks.
        std::string word;
        while (i < s.size() && !blank(i)) {
            if (s[i] != '"') {
                word.push_back(s[i++]);
                continue;
            }
            bool closed = false;
            for (++i; i < s.size(); ++i) {
                // The byte after a backslash is taken as it is, so \" does not close the quote.
                if (s[i] == '\\' && i + 1 < s.size()) {
                    word.push_back(s[++i]);
                } else if (s[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word.push_back(s[i]);
                }
            }
            if (!closed) fail(number, "the quote is not closed");
        }
        // An empty pair of quotes still gives a word, the empty one.
        out.words.push_back(toProgramText(word, number));
    }
    return out;
}

}  // namespace

std::optional<int> wholeNumber(std::string_view s) {
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // Checking the end refuses "12a", where from_chars stops after 12; ec covers overflow.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return n;
}

std::vector<Line> parseScript(std::string_view utf8) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= utf8.size()) {
        const std::size_t end = utf8.find('\n', pos);
        const std::string_view text = utf8.substr(pos, end == std::string_view::npos ? utf8.size() - pos : end - pos);
        Line line = splitLine(text, ++number);
        if (!line.words.empty()) lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return lines;
}

}  // namespace scenario
