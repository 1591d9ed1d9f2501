/*
 * Measures the text without its trailing blanks, so blanks typed past the limit never cause a
 * refusal.
 */
#include "designer/dialogs/text_length.h"

#include <string>

#include "designer/model/designer_texts.h"
#include "platform/text/clip.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"

namespace designer {

bool refuseTooLong(rt::Window& w, int control, std::string_view text, std::size_t size) {
    if (rt::clip(text).size() <= size) return false;
    rt::message(std::string(designerText(DText::TextTooLong)) + " " + std::to_string(size), w.caption(),
                rt::Icon::Stop);
    // Positions count from 1, so size + 1 is the first character too many.
    w.select(control, static_cast<int>(size) + 1);
    return true;
}

}  // namespace designer
