/*
 * Builds a message request, shows it through the window face and holds the calling thread until a
 * reply comes. halt and stop are built on message() and end the program through a replaceable
 * handler. Captions and handler are shared by the whole process.
 */
#include "platform/window/message_box.h"

#include "platform/thread/scheduler.h"
#include "platform/window/window_internal.h"

#include <array>
#include <cstdlib>

namespace rt {

namespace {

constexpr std::array<int, 8> kButtons = {Button::Ok,    Button::Yes,    Button::No,     Button::Abort,
                                         Button::Retry, Button::Ignore, Button::Cancel, Button::Help};

// Runs parallel to kButtons: the same index is the same button in both.
std::array<std::string, 8>& captions() {
    static std::array<std::string, 8>* const c = new std::array<std::string, 8>{
        "&OK", "&Yes", "&No", "&Abort", "&Retry", "&Ignore", "&Cancel", "&Help"};
    return *c;
}

ExitHandler& exitHandler() {
    static ExitHandler* const h = new ExitHandler;
    return *h;
}

void endProgram(int code) {
    if (exitHandler())
        exitHandler()(code);
    else
        std::exit(code);
}

}  // namespace

void setButtonTexts(std::string_view list) {
    std::size_t i = 0;
    // An empty part between commas sets an empty caption; parts after the eighth are ignored.
    while (i < kButtons.size() && !list.empty()) {
        const std::size_t comma = list.find(',');
        captions()[i++] = std::string(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

std::string buttonText(int button) {
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i] == button) return captions()[i];
    return {};
}

int message(std::string_view text, std::string_view caption, Icon icon, int buttons, int defaultButton) {
    MessageRequest m;
    m.text = text;
    m.caption = caption;
    m.icon = icon;
    m.buttons = buttons & 0xFF ? buttons & 0xFF : Button::Ok;
    for (int b : kButtons)
        if (m.buttons & b) m.captions.emplace_back(b, buttonText(b));
    // A value with one bit set shares none with the value below it: 4 & 3 is 0, but 6 & 5 is 4.
    const bool single = defaultButton != 0 && (defaultButton & (defaultButton - 1)) == 0;
    // front() is valid because m.buttons has at least one of the eight bits.
    m.defaultButton = single && (m.buttons & defaultButton) ? defaultButton : m.captions.front().first;

    const ReplyTo to = detail::newReply();
    // Held until the function is left, also when the wait ends in an exception.
    detail::InputBlock block(to.thread);
    windowFace().showMessage(m, to);
    const int answer = detail::waitReply(to).value;
    // Only a single button of the set counts as an answer; anything else is taken as closing the
    // box.
    if (answer & m.buttons && (answer & (answer - 1)) == 0) return answer;
    return m.buttons & Button::Cancel ? Button::Cancel : m.defaultButton;
}

void setExitHandler(ExitHandler handler) {
    exitHandler() = std::move(handler);
}

void halt(int code, std::string_view text) {
    if (!text.empty()) message(text, "Halt", Icon::Stop, Button::Ok);
    endProgram(code);
    // Reached when the handler returns; halt must not return to its caller.
    throw ThreadCancelled{};
}

void stop(std::string_view text) {
    if (message(text, "Stop", Icon::Stop, Button::Abort | Button::Ignore, Button::Abort) == Button::Abort)
        halt(1);
}

}  // namespace rt
