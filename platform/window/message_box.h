#pragma once
// Message boxes, the halt box and the stop box.
//
// A message box is a wait: the calling thread's windows take no input until it is answered,
// and other threads run meanwhile. Buttons are any set of the values below; the result is the
// value of the button pressed. Closing the box without a button answers Cancel when the box
// has it, else the default button.
//
// Button captions are set by the locale at start-up (setButtonTexts); before that they are
// English.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

namespace Button {
inline constexpr int Ok = 1;
inline constexpr int Yes = 2;
inline constexpr int No = 4;
inline constexpr int Abort = 8;
inline constexpr int Retry = 16;
inline constexpr int Ignore = 32;
inline constexpr int Cancel = 64;
inline constexpr int Help = 128;
}  // namespace Button

enum class Icon { None, Exclamation, Question, Stop, Information };

struct MessageRequest {
    std::string text;  // cp1251
    std::string caption;
    Icon icon = Icon::None;
    int buttons = Button::Ok;
    int defaultButton = Button::Ok;
    // The buttons in their order (OK, Yes, No, Abort, Retry, Ignore, Cancel, Help), each with
    // its caption of the locale.
    std::vector<std::pair<int, std::string>> captions;
};

// Captions of the eight buttons in the order OK, Yes, No, Abort, Retry, Ignore, Cancel, Help,
// separated by commas ("&OK,&Да,&Нет,..."); missing ones keep theirs.
void setButtonTexts(std::string_view commaList);
std::string buttonText(int button);

// Shows the box and waits for the answer. No buttons means OK; defaultButton 0 or one not in
// the set means the first of the set.
int message(std::string_view text, std::string_view caption = {}, Icon icon = Icon::None,
            int buttons = Button::Ok, int defaultButton = 0);

// Ends the process. Replaceable so tests can see the code; the default is std::exit.
using ExitHandler = std::function<void(int code)>;
void setExitHandler(ExitHandler handler);  // null restores std::exit

// The halt box: a box captioned "Halt" with the stop icon and OK shows text (no box when it
// is empty); then the process ends with code. When the exit handler returns (tests), the
// calling thread ends as if cancelled.
[[noreturn]] void halt(int code, std::string_view text = {});

// The stop box: caption "Stop", stop icon, Abort and Ignore. Abort ends the program with
// code 1 (as halt does); Ignore returns.
void stop(std::string_view text);

}  // namespace rt
