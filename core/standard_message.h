#pragma once
// The numbered standard messages (1 to 38) that every routine uses to report file errors,
// failed saves, broken relations and failed transactions.
//
// ErrorText is composed on every call: the saved error (saved_error.h) when there is one,
// else the thread's current runtime error; for code 90 the driver's own text and code. The
// saved error is cleared by every call, whatever the number. Messages 1, 3, 4, 5 and 22 end
// the program after the box (exit code 0, farewell text in the halt box); message 2 ends it
// when answered No.

#include "platform/window/message_box.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

struct StandardMessageSpec {
    std::string caption;
    std::string text;
    rt::Icon icon = rt::Icon::Exclamation;
    int buttons = rt::Button::Ok;
    int defaultButton = rt::Button::Ok;
    std::string farewell;  // not empty: the program ends after the box
    bool endsOnNo = false;  // message 2: ends (with farewell) when answered No
};

// The box of message `number` for the given texts (all cp1251); nullopt outside 1..38.
// currentErrorCode is the runtime's current error (message 15 depends on it).
std::optional<StandardMessageSpec> standardMessageSpec(long number, std::string_view text1,
                                                       std::string_view text2,
                                                       std::string_view errorText,
                                                       long currentErrorCode);

// ErrorText as described above, cut to 150 characters; clears the saved error.
std::string takeErrorText();

// Shows message `number` and returns the button pressed (undefined, 0, outside 1..38).
long StandardMessage(long number, std::string_view text1 = {}, std::string_view text2 = {});
long StandardMessageWithText(long number, std::string_view text);
long StandardMessageNoText(long number);

}  // namespace core
