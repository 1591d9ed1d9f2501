/*
 * Draws the shape a value would have under a picture, without formatting a value. A picture string
 * is first read into initial settings, and the TYPE then selects how the sample is made. Numeric
 * and scientific samples are laid out in a blank buffer, the fixed parts first and the digits in
 * the space left; dates and times start from a template; patterns and strings come straight from
 * their fields.
 */
#include "reportengine/pictures/mask_sample.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "reportengine/pictures/mask_picture.h"

namespace reportengine {

using namespace rt::literals;

namespace {

// Indexed by FORMAT - 1, so the order is that of the format numbers. A "/" is replaced by the
// chosen separator, while the blanks and commas of the spelled-out dates stay.
constexpr std::array<std::string_view, 18> kDateTemplates = {
    "##/##/##",   "##/##/####", "<<< ##, ####", "<<<<<<<<< ##, ####", "##/##/##", "##/##/####",
    "## <<< ##",  "## <<< ####", "##/##/##",    "####/##/##",         "######",   "########",
    "##/##",      "##/####",    "##/##",        "####/##",            "##/##/##", "## <<<<<<<< #### <"};

constexpr std::array<std::string_view, 8> kTimeTemplates = {"##:##",    "####",   "##:##XM", "##:##:##",
                                                            "######",   "##:##:##XM", "##:##", "##:##:##XM"};

// The 128 positions of a sample, counted from 1; writes outside them are dropped.
class SampleBuffer {
public:
    SampleBuffer() : text_(kMaxMaskPicture, ' ') {}
    // Sizes go up to 255, so callers count positions on the full width and let the part beyond 128
    // fall away.
    void put(long at, char c) {
        if (at >= 1 && at <= static_cast<long>(text_.size())) text_[static_cast<std::size_t>(at - 1)] = c;
    }
    void put(long from, std::string_view s) {
        for (char c : s) put(from++, c);
    }
    char at(long i) const {
        return i >= 1 && i <= static_cast<long>(text_.size()) ? text_[static_cast<std::size_t>(i - 1)] : ' ';
    }
    std::string result() const { return std::string(rt::clip(text_)); }

private:
    std::string text_;
};

// The positions left..right are those still free; each part placed narrows them and the digits
// take the rest. For "@N-14.2" the minus takes 1, the decimals 13 and 14 and the point 12, leaving
// 2..11 for "<<,<<<,<<#".
std::string numericSample(const NumericMask& n) {
    const std::string_view symbol = n.SYMBOL.clipped();
    const long size = n.SIZE;
    const long places = n.DECIMALDIGITS;
    long formatting = (places > 0 ? 1 : 0) + (n.NEGATIVESIGN != 1 ? 1 : 0);
    if (n.CURRENCY != 1) formatting += static_cast<long>(symbol.size());
    if (formatting + places >= size) return {};

    SampleBuffer b;
    long left = 1;
    long right = size;
    // The currency goes in before the sign and so ends up outside it, as in "- руб" at the right
    // end.
    if (!symbol.empty() && n.CURRENCY == 2) {
        b.put(left, symbol);
        left += static_cast<long>(symbol.size());
    } else if (!symbol.empty() && n.CURRENCY == 3) {
        right -= static_cast<long>(symbol.size());
        b.put(right + 1, symbol);
    }
    switch (n.NEGATIVESIGN) {
        case 1: b.put(left++, '-'); break;
        case 2: b.put(right--, '-'); break;
        case 3:
            b.put(left++, '(');
            b.put(right--, ')');
            break;
        default: break;
    }
    char fill = '<';
    char group = '<';
    // Grouping marks appear with the clip choice alone; the other fills run through their places.
    // Space grouping has no mark and shows as "<".
    switch (n.LEADINGCHARACTER) {
        case 1:
            group = n.GROUPING == 1 ? ',' : n.GROUPING == 2 ? '.' : n.GROUPING == 3 ? '-' : '<';
            break;
        case 2: fill = group = '#'; break;
        case 4: fill = group = '*'; break;
        default: break;
    }
    if (places > 0) {
        for (long i = 0; i < places; ++i) b.put(right--, '#');
        b.put(right--, n.DECIMALSEPARATOR == 2 ? ',' : '.');
    }
    // A group mark left at the left end becomes fill (the point there stays).
    for (long i = right, count = 1; i >= left; --i, ++count)
        b.put(i, count == 1 ? '#' : count % 4 == 0 ? group : fill);
    // No free position may be left: "@N-4.2" gives "-.##" with right 1 and left 2. Without the
    // first test a period grouping would then overwrite the decimal point.
    if (right >= left && b.at(left) == group) b.put(left, fill);
    return b.result();
}

// For "@E12.1" the exponent takes 8..12, the point 3 and the fraction 4..7, which leaves 2 for the
// one leading digit. LEADINGDIGITS counts positions, marks included: 5 with space grouping gives
// "#<###".
std::string scientificSample(const ScientificMask& e) {
    const long width = e.NUMBEROFCHARACTERS;
    const long leading = e.LEADINGDIGITS;
    // Sign, point and the five exponent characters already take 7 positions.
    if (width < 8) return {};
    SampleBuffer b;
    b.put(1, '-');
    const long left = 2;
    long right = width - 5;
    b.put(right + 1, "E±###"_cp);
    const char group = e.SEPARATOR == 1 ? ',' : e.SEPARATOR == 2 ? '.' : '<';
    for (long i = 0; i < right - 2 - leading; ++i) b.put(leading + 3 + i, '#');
    right = leading + 2;
    b.put(right--, e.DECIMALSEPARATOR == 2 ? ',' : '.');
    for (long i = right, count = 1; i >= left; --i, ++count) b.put(i, count % 4 == 0 ? group : '#');
    if (right >= left && b.at(left) == group) b.put(left, '#');
    return b.result();
}

std::string dateTimeSample(const DateTimeMask& d, std::span<const std::string_view> templates, char standard) {
    if (d.FORMAT < 1 || d.FORMAT > templates.size()) return {};
    std::string s(templates[d.FORMAT - 1]);
    const char separator = d.SEPARATOR == 2   ? '.'
                           : d.SEPARATOR == 3 ? '-'
                           : d.SEPARATOR == 4 ? ' '
                           : d.SEPARATOR == 5 ? ','
                                              : standard;
    for (char& c : s)
        if (c == standard) c = separator;
    // Blanks the first position only: "##/##/####" becomes "<#/##/####".
    if (d.LEADINGCHARACTER == 2) s[0] = '<';
    return std::string(rt::clip(s));
}

}  // namespace

std::string MaskSampleText(const MaskSettings& s) {
    switch (s.TYPE) {
        case MaskType::None: return {};
        case MaskType::Numeric: return numericSample(s.NUMERIC);
        case MaskType::Scientific: return scientificSample(s.SCIENTIFIC);
        case MaskType::Date: return dateTimeSample(s.DATE, kDateTemplates, '/');
        case MaskType::Time: return dateTimeSample(s.TIME, kTimeTemplates, ':');
        case MaskType::Pattern: return s.PATTERN.PICTURE.clip();
        case MaskType::String: return std::string(std::min<std::size_t>(s.STRING.LENGTH, kMaxMaskPicture), '$');
    }
    // Reached only by a TYPE value outside the enumerators.
    return {};
}

std::string FormatPictureSample(std::string_view picture) {
    MaskSettings settings;
    if (!ParseMaskPicture(picture, settings)) return {};
    return MaskSampleText(settings);
}

}  // namespace reportengine
