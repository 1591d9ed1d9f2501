#pragma once
// Picture strings from picture settings and back: "@N-14.2", "@E12.1", "@D06.", "@T04-",
// "@P<#-##P", "@S20". The pictures are those of the runtime's formatter
// (platform/picture/picture.h); these functions are the picture wizard's view of them.
//
// BuildMaskPicture writes the parts of the type in their order, numbers in decimal:
//   numeric    "@N" [currency] ["-" or "("] ["0" "_" "*" fill] SIZE ["." "-" "_" grouping]
//              ["." or "," DECIMALDIGITS when above 0] ["-" or ")"] [currency] ["B"];
//              the currency is "$" for the symbol "$", else "~symbol~", nothing when blank
//   scientific "@E" width token leading ["B"], token "." "..", "`" or "_." by the grouping
//              and decimal separator (comma, period: "."; period, period ".."; period,
//              comma "`"; space, period "_."; any other pair ".")
//   date, time "@D" or "@T" ["0" leading zero] FORMAT ["." "-" "_" or "`"] ["B"]
//   pattern    "@P" text "P" ["B"]; nothing for a blank text
//   string     "@S" LENGTH
//
// ParseMaskPicture reads the type from the prefix (any case) and finds the numbers of the
// picture: the first run of digits that begins with 1..9 and the next run of digits after it.
// What lies around them gives the options. It accepts more than it builds (a numeric picture
// is read however its marks are placed). A picture built from settings in their ranges reads
// back to settings that build it again, except numeric pictures with hyphen grouping and no leading minus (their "-" reads as a
// trailing minus, the grouping as comma) and numeric pictures whose currency symbol holds a
// digit 1..9, "$", "-", "(", ")" or "~".

#include <string>
#include <string_view>

#include "reportengine/pictures/mask_settings.h"

namespace reportengine {

inline constexpr std::size_t kMaxMaskPicture = 128;

// The picture of the settings' TYPE (at most 128 characters); empty for None.
std::string BuildMaskPicture(const MaskSettings& settings);

// Reads picture (trailing blanks ignored) into the settings: TYPE and the fields of that type.
// false, with only TYPE changed (or nothing for an unknown prefix), for: a prefix other than
// @N @E @D @T @P @S; a numeric picture without a size; a scientific one without its two
// numbers or with another token; a date format outside 1..18, a time format outside 1..8; a
// pattern not ending in "P" or "PB", or blank; a string length that is missing or not a
// number; and any number that does not fit its field (0..255).
bool ParseMaskPicture(std::string_view picture, MaskSettings& settings);

}  // namespace reportengine
