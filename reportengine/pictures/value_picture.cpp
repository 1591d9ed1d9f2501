/*
 * Compiles a picture once and keeps it only if it formats something; with none kept, format()
 * hands back a copy of the value, trailing blanks included.
 */
#include "reportengine/pictures/value_picture.h"

namespace reportengine {

ValuePicture::ValuePicture(std::string_view picture) {
    auto compiled = rt::Picture::compile(picture);
    if (compiled && compiled->kind() != rt::Picture::Kind::None) picture_ = std::move(compiled);
}

std::string ValuePicture::format(std::string_view value) const {
    return picture_ ? picture_->format(value) : std::string(value);
}

std::string formatWithPicture(std::string_view value, std::string_view picture) {
    return ValuePicture(picture).format(value);
}

}  // namespace reportengine
