#pragma once
// What the report-file routines tell the user. A failure is told once and ends only the
// operation: no routine here ends the program.

#include <functional>
#include <string_view>

namespace reportengine {

struct FileMessages {
    // A standard message (core/names/messages.h) about the named report file; the answer
    // (rt::Button) matters for the question whether to rebuild the keys.
    std::function<long(long number, std::string_view fileName)> standard;
    // A plain message box with the text.
    std::function<void(std::string_view text)> notice;
    // A question answered yes or no, under its caption (blank: the program's).
    std::function<bool(std::string_view text, std::string_view caption)> confirm;
};

}  // namespace reportengine
