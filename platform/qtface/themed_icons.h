#pragma once
// The program's icon files by the themed icons that stand for them: one table from each icon
// name the program uses (toolbar buttons, list row marks, buttons, message boxes) to an icon of
// the desktop's icon theme (Tango, Adwaita where Tango has none), looked up without regard to
// case and to a leading '~'. The designer's alignment and border buttons (A1LEFT.ICO, the
// state 1 to 3 after the letter) show one picture in every state; the vertical alignments and
// the borders are drawn by the face.

#include "platform/window/message_box.h"

#include <QIcon>

#include <string_view>
#include <vector>

namespace rt {

// The themed name for an icon file, or empty when the table has none.
std::string_view themedIconName(std::string_view file);
// The themed icon for an icon file (null when the table has none or the theme lacks it).
QIcon themedIcon(std::string_view file);
// The themed icon of a message box.
QIcon messageIcon(Icon icon);
// Every icon file the table knows (for tests).
std::vector<std::string_view> themedIconFiles();

// Makes the theme the one icons are looked up in (done by the face).
void useIconTheme();

}  // namespace rt
