#pragma once
// The standard actions of the main frame's menu that belong to the face, not to the program:
// the clipboard in the focused field, the arrangement of the child windows and the help
// entries. The program installs a handler at start; without one the actions do nothing.

#include <functional>

namespace core {

enum class FrameAction { Cut, Copy, Paste, Tile, Cascade, ArrangeIcons, HelpContents, HelpSearch, HelpOnHelp };

void setFrameActionHandler(std::function<void(FrameAction)> handler);
void runFrameAction(FrameAction action);

}  // namespace core
