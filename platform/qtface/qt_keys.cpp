/*
 * Translates keyboard input between Qt key events and the model's integer key codes, in which
 * modifier bits are combined with a base key. Both directions share one table for the named keys
 * and handle function keys, letters and digits by arithmetic. Going from Qt, plain typed
 * characters are taken from the event's text once the other rules have failed.
 */
#include "platform/qtface/qt_keys.h"

#include "platform/qtface/qt_text.h"
#include "platform/window/events.h"

#include <utility>

namespace rt {

namespace {

// Order matters where two Qt keys share a code: keyCodeOf stops at the first match on the Qt side,
// while qtKeyEvent runs to the end and keeps the last. Key::Enter therefore comes back as
// Qt::Key_Enter, not Qt::Key_Return.
const std::pair<int, int> kKeys[] = {
    {Qt::Key_Insert, Key::Insert}, {Qt::Key_Delete, Key::Delete},  {Qt::Key_Home, Key::Home},
    {Qt::Key_End, Key::End},       {Qt::Key_PageUp, Key::PgUp},    {Qt::Key_PageDown, Key::PgDn},
    {Qt::Key_Up, Key::Up},         {Qt::Key_Down, Key::Down},      {Qt::Key_Left, Key::Left},
    {Qt::Key_Right, Key::Right},   {Qt::Key_Backspace, Key::Backspace}, {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Return, Key::Enter},  {Qt::Key_Enter, Key::Enter},    {Qt::Key_Escape, Key::Esc},
    {Qt::Key_Space, Key::Space},   {Qt::Key_Apostrophe, Key::Apostrophe}, {Qt::Key_QuoteLeft, Key::Grave},
};

int modifierBits(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? Key::Shift : 0) | (m & Qt::ControlModifier ? Key::Ctrl : 0) |
           (m & Qt::AltModifier ? Key::Alt : 0);
}

}  // namespace

int keyCodeOf(const QKeyEvent& e) {
    const int mods = modifierBits(e.modifiers());
    const int k = e.key();
    for (const auto& [qt, code] : kKeys)
        if (qt == k) return mods | code;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return mods | (Key::F1 + (k - Qt::Key_F1));
    // With Ctrl or Alt held the key itself decides, since the event's text may then be a control
    // character or empty. Qt's values for A-Z and 0-9 equal their ASCII codes, so k needs no
    // conversion.
    if ((mods & (Key::Ctrl | Key::Alt)) != 0) {
        if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return mods | k;
        return 0;
    }
    // Only text that converts to exactly one byte counts. The unsigned cast keeps bytes from 128
    // up from comparing as negative where char is signed. Shift isn't added here, as the character
    // already reflects it.
    const std::string typed = fromQString(e.text());
    if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 32) return Key::typed(typed[0]);
    return 0;
}

std::unique_ptr<QKeyEvent> qtKeyEvent(int code, QEvent::Type type) {
    Qt::KeyboardModifiers mods;
    if (code & Key::Shift) mods |= Qt::ShiftModifier;
    if (code & Key::Ctrl) mods |= Qt::ControlModifier;
    if (code & Key::Alt) mods |= Qt::AltModifier;
    const int base = code & ~Key::Modifiers;
    int qtKey = 0;
    for (const auto& [qt, c] : kKeys)
        if (c == base) qtKey = qt;
    // Only upper-case letters match; a base of 'a' falls through to null.
    if (!qtKey && ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9'))) qtKey = base;
    if (!qtKey && base >= Key::F1 && base < Key::F1 + 12) qtKey = Qt::Key_F1 + (base - Key::F1);
    if (!qtKey) return nullptr;
    return std::make_unique<QKeyEvent>(type, qtKey, mods);
}

}  // namespace rt
