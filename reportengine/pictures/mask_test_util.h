/*
 * Runs through combinations of settings and hands each, with the picture built from it, to a
 * callback. Numeric settings are crossed over chosen values, scientific ones over widths and
 * digits, and dates, times and strings over their full ranges; patterns come from a short list.
 * One settings object is changed in place throughout, so the callback sees it only for the length
 * of the call.
 */
#pragma once
// The pictures built from settings over the ranges of the picture wizard, for the tests of
// picture strings and of their agreement with the runtime's formatter.

#include <functional>
#include <string>
#include <vector>

#include "platform/text/cp1251.h"
#include "reportengine/pictures/mask_picture.h"

namespace reportengine {

// The pictures built from settings in the wizard's ranges, each with the settings it came from.
inline void forEachBuiltPicture(const std::function<void(const MaskSettings&, const std::string&)>& f) {
    using namespace rt::literals;
    // Fields of a finished type keep their last values while later types run. A callback should
    // compare the fields of the current TYPE or the pictures, not whole settings.
    MaskSettings s;
    s.TYPE = MaskType::Numeric;
    NumericMask& n = s.NUMERIC;
    // "B", "0" and "a.b_c*" hold characters that are marks elsewhere in a picture, to show that
    // between tildes they are not taken for them.
    const std::vector<std::string> symbols = {"$", "", std::string("руб."_cp), " EUR", "B", "0", "a.b_c*"};
    for (int size : {1, 9, 10, 14, 255})
        for (int places : {0, 1, 2, 10, 255})
            for (const std::string& symbol : symbols)
                for (int currency = 1; currency <= 3; ++currency)
                    for (int sign = 1; sign <= 4; ++sign)
                        for (int point = 1; point <= 2; ++point)
                            for (int grouping = 1; grouping <= 4; ++grouping)
                                for (int fill = 1; fill <= 4; ++fill)
                                    for (int blank = 0; blank <= 1; ++blank) {
                                        n.SIZE = static_cast<rt::Byte>(size);
                                        n.DECIMALDIGITS = static_cast<rt::Byte>(places);
                                        n.SYMBOL = symbol;
                                        n.CURRENCY = static_cast<rt::Byte>(currency);
                                        n.NEGATIVESIGN = static_cast<rt::Byte>(sign);
                                        n.DECIMALSEPARATOR = static_cast<rt::Byte>(point);
                                        n.GROUPING = static_cast<rt::Byte>(grouping);
                                        n.LEADINGCHARACTER = static_cast<rt::Byte>(fill);
                                        n.BLANKWHENZERO = static_cast<rt::Byte>(blank);
                                        f(s, BuildMaskPicture(s));
                                    }
    s.TYPE = MaskType::Scientific;
    // Above width 40 the leading digits go in steps of 17 to limit the count: width 255 gives 15
    // values, 0 to 238, instead of 249.
    for (int width = 7; width <= 255; ++width)
        for (int leading = 0; leading <= width - 7; leading += (width > 40 ? 17 : 1))
            for (int separator = 1; separator <= 3; ++separator)
                for (int point = 1; point <= 2; ++point)
                    for (int blank = 0; blank <= 1; ++blank) {
                        // The values follow the declaration order of ScientificMask; as all are
                        // bytes, a reordered struct would still compile and mix them up.
                        s.SCIENTIFIC = {static_cast<rt::Byte>(width), static_cast<rt::Byte>(leading),
                                        static_cast<rt::Byte>(separator), static_cast<rt::Byte>(point),
                                        static_cast<rt::Byte>(blank)};
                        f(s, BuildMaskPicture(s));
                    }
    for (MaskType type : {MaskType::Date, MaskType::Time}) {
        s.TYPE = type;
        DateTimeMask& d = type == MaskType::Date ? s.DATE : s.TIME;
        for (int format = 1; format <= (type == MaskType::Date ? 18 : 8); ++format)
            for (int separator = 1; separator <= 5; ++separator)
                for (int leading = 1; leading <= 2; ++leading)
                    for (int blank = 0; blank <= 1; ++blank) {
                        d = {static_cast<rt::Byte>(format), static_cast<rt::Byte>(separator),
                             static_cast<rt::Byte>(leading), static_cast<rt::Byte>(blank)};
                        f(s, BuildMaskPicture(s));
                    }
    }
    s.TYPE = MaskType::Pattern;
    // Patterns ending in "P", "B" or "PB" test that only the last marks of the picture close it.
    // The 124 marks are the longest that fit: 2 + 124 + "PB" makes 128.
    for (const std::string& pattern : {std::string("<#-##"), std::string("###"), std::string(" (###) ###-##-##"),
                                       std::string("P"), std::string("B"), std::string("#PB"), std::string("<p"),
                                       std::string("<<<<<<<<# руб. ## коп."_cp), std::string(124, '#')})
        for (int blank = 0; blank <= 1; ++blank) {
            s.PATTERN = {pattern, static_cast<rt::Byte>(blank)};
            f(s, BuildMaskPicture(s));
        }
    s.TYPE = MaskType::String;
    // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
    for (int length = 1; length <= 255; ++length) {
        s.STRING.LENGTH = static_cast<rt::Byte>(length);
        f(s, BuildMaskPicture(s));
    }
}

}  // namespace reportengine
