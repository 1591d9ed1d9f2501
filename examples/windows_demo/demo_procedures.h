#pragma once
// A small program on the window model: a frame with a menu; a clients list whose form calls
// a picker on the same thread; a stock window with a timer on a thread of its own, which
// other threads reach with posted events; a message box.

namespace demo {

// Menu entries of the frame.
inline constexpr int kMenuWindows = 10;
inline constexpr int kMenuClients = 11;
inline constexpr int kMenuStock = 12;
inline constexpr int kMenuMessage = 13;
inline constexpr int kMenuPost = 14;
inline constexpr int kMenuExit = 15;
inline constexpr int kToolClients = 20;

// Controls of the clients list, the client form and the picker.
inline constexpr int kClientList = 1;
inline constexpr int kChange = 2;
inline constexpr int kClientName = 2;
inline constexpr int kClientCity = 4;
inline constexpr int kPickCity = 5;
inline constexpr int kSave = 6;
inline constexpr int kCancel = 7;
inline constexpr int kCityList = 1;
inline constexpr int kChoose = 2;

// The stock window shows what was posted to it here.
inline constexpr int kStockNote = 1;
inline constexpr int kNoteEvent = 0x401;  // a program event

void frame();

}  // namespace demo
