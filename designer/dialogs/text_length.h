#pragma once
// A text longer than the field it goes into is refused where it was typed: a stop box
// naming the characters allowed, and the focus back on the entry at the first character
// too many. Nothing is cut.

#include <cstddef>
#include <string_view>

namespace rt {
class Window;
}

namespace designer {

// True when the text (without trailing blanks) is too long for `size` characters; it was
// then told.
bool refuseTooLong(rt::Window& w, int control, std::string_view text, std::size_t size);

}  // namespace designer
