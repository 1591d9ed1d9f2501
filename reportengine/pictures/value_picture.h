#pragma once
// The picture of a frame or a variable as the print engine uses it: compiled once, then
// formatting each evaluated value (the text of an expression's result) for the page.
//
//     const ValuePicture picture(frame.PICTURE.view());
//     std::string shown = picture.format(EvaluateExpression(expression));
//
// A blank picture, and one the runtime's formatter cannot read, show the value as it is.

#include <optional>
#include <string>
#include <string_view>

#include "platform/picture/picture.h"

namespace reportengine {

class ValuePicture {
public:
    explicit ValuePicture(std::string_view picture);

    // The value through the picture: numbers, dates (day numbers) and times as the picture
    // shows them, a text cut or padded by a string picture.
    std::string format(std::string_view value) const;

    // false for a blank picture and for one the formatter cannot read.
    bool formats() const { return picture_.has_value(); }

private:
    std::optional<rt::Picture> picture_;
};

// One value through one picture, for a single use.
std::string formatWithPicture(std::string_view value, std::string_view picture);

}  // namespace reportengine
