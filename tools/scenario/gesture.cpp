/*
 * Turns words of a script line into a mouse gesture. parseGesture reads words as points for as
 * long as they parse, then lets one remaining word name the button and modifiers. Bad input gives
 * nullopt without a message, so the caller reports it.
 */
#include "tools/scenario/gesture.h"

#include "tools/scenario/script.h"

#include <string_view>

namespace scenario {

namespace {

std::optional<rt::test::WindowDriver::Point> point(std::string_view word) {
    const auto comma = word.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = wholeNumber(word.substr(0, comma)), y = wholeNumber(word.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return rt::test::WindowDriver::Point{*x, *y};
}

// "Shift+Ctrl+MouseRight" and the like.
std::optional<int> buttonAndModifiers(std::string_view word) {
    namespace Key = rt::Key;
    // Modifiers add up while a later button replaces an earlier one, so "Shift" alone means Shift
    // with the left button.
    int modifiers = 0, button = Key::MouseLeft;
    while (!word.empty()) {
        const auto plus = word.find('+');
        const std::string_view part = word.substr(0, plus);
        if (part == "Shift") modifiers |= Key::Shift;
        else if (part == "Ctrl") modifiers |= Key::Ctrl;
        else if (part == "Alt") modifiers |= Key::Alt;
        else if (part == "MouseLeft") button = Key::MouseLeft;
        else if (part == "MouseRight") button = Key::MouseRight;
        else return std::nullopt;
        word = plus == std::string_view::npos ? std::string_view{} : word.substr(plus + 1);
        // "Shift+" would otherwise leave an empty word and end the loop as a success.
        if (plus != std::string_view::npos && word.empty()) return std::nullopt;
    }
    return button | modifiers;
}

}  // namespace

std::optional<Gesture> parseGesture(const std::vector<std::string>& words, std::size_t from) {
    Gesture g;
    std::size_t i = from;
    for (; i < words.size(); ++i) {
        const auto p = point(words[i]);
        if (!p) break;
        g.points.push_back(*p);
    }
    if (g.points.empty()) return std::nullopt;
    // Here i is the first word that is no point, and it has to be the last word too.
    if (i + 1 == words.size()) {
        const auto key = buttonAndModifiers(words[i]);
        if (!key) return std::nullopt;
        g.key = *key;
    } else if (i != words.size()) {
        return std::nullopt;
    }
    return g;
}

}  // namespace scenario
