#pragma once
// Event codes of windows and key codes of alerted keys.
//
// Control events carry the number of the control that raised them; window events carry 0.
// Codes from Ev::User up are the program's own, posted with rt::post (they reach the top
// window of the receiving thread).

namespace rt {

// WindowEvent::value of Rejected for a number too large for the bound field: the typed text
// stays shown for correction.
inline constexpr int DoesNotFit = 1;

namespace Ev {
// Control events.
inline constexpr int Accepted = 1;      // a button pressed, an entry accepted, a menu entry chosen
inline constexpr int NewSelection = 2;  // the current row of a list, drop list or sheet changed
inline constexpr int ScrollUp = 3;      // list box: one row up at the top of the loaded rows
inline constexpr int ScrollDown = 4;
inline constexpr int PageUp = 5;
inline constexpr int PageDown = 6;
inline constexpr int ScrollTop = 7;
inline constexpr int ScrollBottom = 8;
inline constexpr int ScrollDrag = 9;    // the thumb was dragged; WindowEvent::thumb is 0..100
inline constexpr int AlertKey = 10;     // an alerted key; WindowEvent::key
inline constexpr int Rejected = 11;     // typed text refused by the control's picture, or a
                                        // number its variable cannot hold (value DoesNotFit)
inline constexpr int Selected = 12;     // the control got the focus
inline constexpr int TabChanging = 13;  // a sheet is about to show another tab
// The mouse on a drawing surface: WindowEvent::x, y the point in its content (the window's
// units, the scroll offset counted), key the button (Key::MouseLeft, Key::MouseRight) with
// Key::Shift, Ctrl and Alt as held. A double click comes in place of the second press.
inline constexpr int MouseDown = 14;
inline constexpr int MouseMove = 15;  // key: the button held, 0 for none (Control::hover)
inline constexpr int MouseUp = 16;
inline constexpr int DoubleClick = 17;
// A surface's scroll offset moved from what the model held: the user scrolled, or the content
// did not allow the offset the program set (Window::scrollX, scrollY tell it).
inline constexpr int Scrolled = 18;
// A column heading of a list box was pressed; WindowEvent::value the column of the list's
// format, 1-based.
inline constexpr int HeadingPressed = 19;
// The user changed the text of an entry or text box that reports its edits
// (Control::reportsEdits), a keystroke or a cut at a time; update(n) takes the text now shown.
inline constexpr int Edited = 20;
// Window events.
inline constexpr int OpenWindow = 0x201;
inline constexpr int GainFocus = 0x202;
inline constexpr int Sized = 0x203;
inline constexpr int Moved = 0x204;
inline constexpr int CloseRequest = 0x205;  // refusable: call Window::refuse() before the next accept()
inline constexpr int CloseWindow = 0x206;   // the window closes; the next accept() ends the loop
inline constexpr int CloseDown = 0x207;     // the program closes down
inline constexpr int Timer = 0x208;
inline constexpr int Completed = 0x209;     // the accept-all pass went through every control
inline constexpr int LoseFocus = 0x20A;     // the keyboard went to another window (the face tells)
inline constexpr int User = 0x400;
}  // namespace Ev

bool isWindowEvent(int event);

// Key codes: a key and modifier bits. Typed characters are Key::Char plus the cp1251 byte.
namespace Key {
inline constexpr int Shift = 0x1000;
inline constexpr int Ctrl = 0x2000;
inline constexpr int Alt = 0x4000;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int Apostrophe = '\'';
inline constexpr int Grave = '`';
inline constexpr int Insert = 0x101;
inline constexpr int Delete = 0x102;
inline constexpr int Home = 0x103;
inline constexpr int End = 0x104;
inline constexpr int PgUp = 0x105;
inline constexpr int PgDn = 0x106;
inline constexpr int Up = 0x107;
inline constexpr int Down = 0x108;
inline constexpr int Left = 0x109;
inline constexpr int Right = 0x10A;
inline constexpr int F1 = 0x111;  // F1..F12: F1 + n - 1
inline constexpr int MouseLeft = 0x201;
inline constexpr int MouseLeft2 = 0x202;   // double click
inline constexpr int MouseRight = 0x203;
inline constexpr int MouseRight2 = 0x204;  // right double click
inline constexpr int Char = 0x800;         // Char + byte: a typed character
inline constexpr int Modifiers = Shift | Ctrl | Alt;
// A click or double click, with or without modifiers.
constexpr bool isMouse(int key) { return (key & ~Modifiers) >= MouseLeft && (key & ~Modifiers) <= MouseRight2; }

constexpr int ctrl(int key) { return Ctrl | key; }
constexpr int shift(int key) { return Shift | key; }
constexpr int alt(int key) { return Alt | key; }
constexpr int typed(char c) { return Char | static_cast<unsigned char>(c); }
constexpr bool isTyped(int code) { return (code & ~0xFF) == Char; }
constexpr char typedChar(int code) { return static_cast<char>(code & 0xFF); }
}  // namespace Key

// Keyboard aliases in force in every window: a key pressed as `from` acts as `to`.
void setKeyAlias(int from, int to);
void clearKeyAliases();
int aliasedKey(int key);  // the key itself when it has no alias
// Ctrl+Insert as Ctrl+C, Shift+Insert as Ctrl+V, Shift+Delete as Ctrl+X.
void setClipboardKeyAliases();

}  // namespace rt
