#pragma once
// A scenario script: one command a line, words separated by blanks; a quoted part of a word
// may hold blanks (\" and \\ inside): "Иванов И.И.", FAMILY="Иванов И.И.". A comment runs
// from a # that begins the line or stands alone as a word to the end of the line ("#12" after
// a command is a word). Scripts are UTF-8; the words come out in cp1251, the program's text.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Line {
    int number = 0;                  // 1-based line of the script
    std::vector<std::string> words;  // cp1251
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A whole number written as a word or a part of one ("12", "-5"); nullopt for anything else.
std::optional<int> wholeNumber(std::string_view word);

// Every line with a command; ScriptError names the line of an open quote or of a character
// that has no cp1251 form.
std::vector<Line> parseScript(std::string_view utf8);

}  // namespace scenario
