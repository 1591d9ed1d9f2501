/*
 * Stores the designer's default frame in the settings file and reads it back, one key to a field.
 * A single table pairs each key with a pointer to its member, and both directions walk that table,
 * so a field added there is saved and loaded alike. The visitors pick the conversion from the
 * member's type: whole numbers go through decimal text, strings are taken as text.
 */
#include "reportengine/model/frame_defaults.h"

#include <charconv>
#include <optional>
#include <string>
#include <variant>

#include "platform/profile/profile.h"
#include "reportengine/model/builder_settings.h"

namespace reportengine {

namespace {

// One key and the frame field it keeps.
struct Setting {
    const char* key;
    // The alternatives cover each member type in the table; a field of a new type needs its
    // pointer type added here.
    std::variant<rt::Long ReportFrame::*, rt::Short ReportFrame::*, rt::Byte ReportFrame::*,
                 rt::String<1> ReportFrame::*, rt::String<20> ReportFrame::*, rt::String<255> ReportFrame::*,
                 rt::String<32> ReportFont::*, rt::Byte ReportFont::*, rt::Long ReportFont::*>
        field;
};

const Setting kSettings[] = {
    {"Width", &ReportFrame::WIDTH},
    {"Height", &ReportFrame::HEIGHT},
    {"FillColor", &ReportFrame::FILLCOLOR},
    {"BorderColor", &ReportFrame::BORDERCOLOR},
    {"LeftBorder", &ReportFrame::LEFTBORDER},
    {"RightBorder", &ReportFrame::RIGHTBORDER},
    {"TopBorder", &ReportFrame::TOPBORDER},
    {"BottomBorder", &ReportFrame::BOTTOMBORDER},
    {"LineWidth", &ReportFrame::LINEWIDTH},
    {"Picture", &ReportFrame::PICTURE},
    {"Contents", &ReportFrame::CONTENTS},
    {"SplitEnable", &ReportFrame::SPLITENABLE},
    {"AlignmentH", &ReportFrame::ALIGNMENTH},
    {"AlignmentV", &ReportFrame::ALIGNMENTV},
    {"FontName", &ReportFont::NAME},
    {"FontSize", &ReportFont::SIZE},
    {"FontColor", &ReportFont::COLOR},
    {"FontStyle", &ReportFont::STYLE},
    {"OffsetLeft", &ReportFrame::OFFSETLEFT},
    {"OffsetRight", &ReportFrame::OFFSETRIGHT},
    {"OffsetTop", &ReportFrame::OFFSETTOP},
    {"OffsetBottom", &ReportFrame::OFFSETBOTTOM},
    {"OffsetBetween", &ReportFrame::OFFSETBETWEEN},
    {"ImageFrame", &ReportFrame::IMAGEFRAME},
};

// The frame field or the frame font's field a setting names.
template <class T>
T& fieldOf(ReportFrame& f, T ReportFrame::*m) { return f.*m; }
// Font members are reached through the frame's FONT, so the visitors need not tell the two kinds
// apart.
template <class T>
T& fieldOf(ReportFrame& f, T ReportFont::*m) { return f.FONT.*m; }

template <class T>
std::string textOf(const T& v) {
    if constexpr (std::is_integral_v<T>) return std::to_string(static_cast<long>(v));
    else return v.clip();
}

// The leading whole number of a stored value; 0 when it holds none.
long numberOf(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    // from_chars accepts a minus sign but neither a plus sign nor leading blanks, so those are
    // taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long v = 0;
    // On text without a number, or one too large for a long, v is left at 0. "12 pt" gives 12.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

template <class T>
void assignText(T& v, std::string_view text) {
    if constexpr (std::is_integral_v<T>) v = static_cast<T>(numberOf(text));
    else v = text;
}

// Every value is a single line, so a line break stands for a missing key.
constexpr std::string_view kMissing = "\n";

}  // namespace

bool SaveDefaults(const ReportFrame& frame) {
    // fieldOf needs a frame it may change, so it works on a copy of the const argument.
    ReportFrame copy = frame;
    bool ok = true;
    // The write stands before "&& ok", so one failed key does not keep the remaining ones from
    // being written.
    for (const Setting& s : kSettings)
        std::visit([&](auto m) { ok = putBuilderSetting(kDefaultsSection, s.key, textOf(fieldOf(copy, m))) && ok; },
                   s.field);
    return ok;
}

void LoadDefaults(ReportFrame& frame, rt::Byte metricUnits) {
    // Fields other than the two sizes fall back to what a new ReportFrame holds.
    ReportFrame defaults;
    defaults.WIDTH = metricUnits ? 50 : 48;
    defaults.HEIGHT = metricUnits ? 10 : 9;
    const std::string file = builderSettingsFile();
    for (const Setting& s : kSettings)
        std::visit(
            [&](auto m) {
                const std::string v = rt::getProfileString(file, kDefaultsSection, s.key, kMissing);
                // Only a missing key takes the default. A key stored empty is a value: it empties
                // a string field and sets a number to 0. Fields outside the table, such as the
                // position, are not touched.
                if (v == kMissing) fieldOf(frame, m) = fieldOf(defaults, m);
                else assignText(fieldOf(frame, m), v);
            },
            s.field);
}

}  // namespace reportengine
