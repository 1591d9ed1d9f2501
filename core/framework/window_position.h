#pragma once
// Where a procedure's window was left, kept in the settings file under the procedure's name
// (keys Maximize "Yes"/"No", XPosit, YPosit, Width, Height; window-model coordinates).
//
// SaveWindowPosition: notes whether the window is maximized and takes it out of that state,
// so that the normal position and size are read; a minimized window writes nothing; else the
// five keys are written in the order above.
//
// RestoreWindowPosition: an XPosit of 0 (or missing) leaves the window as designed. Unless the
// window is maximized, a non-zero YPosit moves it there, and a resizable window also takes
// Width and Height when both are non-zero (a window that cannot be resized keeps its size).
// Then the window is maximized exactly when Maximize reads "Yes".

#include "platform/window/window.h"

#include <string_view>

namespace core {

void SaveWindowPosition(rt::Window& window, std::string_view file, std::string_view section);
void RestoreWindowPosition(rt::Window& window, std::string_view file, std::string_view section);

}  // namespace core
