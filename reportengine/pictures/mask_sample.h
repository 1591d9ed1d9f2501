#pragma once
// Picture-shaped samples of a display picture, shown by the picture wizard and, in place of
// an expression, by the designer's frames: "#" a digit, "<" a digit blank while a leading
// zero (also the blank fill), "*" the asterisk fill; "@N-14.2" gives "-<<,<<<,<<#.##",
// "@E12.1" "-#.####E±###", "@D06." "##.##.####", "@T1" "<#:##", "@S5" "$$$$$".

#include <string>
#include <string_view>

#include "reportengine/pictures/mask_settings.h"

namespace reportengine {

// The sample of the settings' TYPE, at most 128 characters, trailing blanks removed; empty
// for None, for a numeric picture whose formatting characters and decimals leave no room, a
// scientific one narrower than 8 and a date or time format outside its table.
std::string MaskSampleText(const MaskSettings& settings);

// The sample of a picture read into initial settings; empty when it cannot be read.
std::string FormatPictureSample(std::string_view picture);

}  // namespace reportengine
