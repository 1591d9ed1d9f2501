#pragma once
// The dictionary window: the report's dictionary tree, a chosen name inserted into the
// caller's entry at its cursor, and the calculated fields and totals created, changed and
// deleted in it.

#include <cstddef>
#include <string>
#include <string_view>

#include "reportengine/model/level_queue.h"

namespace rt {
class Window;
}

namespace designer {

class Designer;

// The entry that asks for a name.
struct NameSearchTarget {
    rt::Window* window = nullptr;  // the caller's window
    int control = 0;               // its entry that shows the text
    std::size_t capacity = 255;    // characters the text may hold
    bool image = false;            // an image frame's contents: a file name unless "=..."
    std::string* picture = nullptr;  // the caller's picture entry (20 characters), or none
    bool equalCheck = false;       // the text is a frame's contents: a name only after "="
    int pictureControl = 0;        // the entry that shows *picture, shown again when it changes
};

// True when a name (or an image file) was put into text; the entry shows it with the cursor
// after the name. Variables edited in the window go to the designer, which is then modified.
// text: what the entry holds now; the name goes where its cursor stands (Window::selection),
// replacing what is selected there.
bool NameSearch(Designer& designer, std::string& text, const NameSearchTarget& target);

// For the total editor: a dictionary window over a copy of the tree that only chooses a name.
bool chooseFromCopy(const reportengine::LevelQueue& copy, std::string& text, const NameSearchTarget& target);
// The message that refuses a name the dictionary has already.
std::string nameInUseText(std::string_view name);

}  // namespace designer
