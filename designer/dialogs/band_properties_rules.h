#pragma once
// The band dialogs' rules without a window: the working copy of a band's print condition,
// page rules and trailing text, which controls a band type offers, the page rules that
// exclude one another, and the one field of the report file that holds the condition and the
// trailing text together.

#include <array>
#include <string>
#include <string_view>

#include "reportengine/model/report_model.h"

namespace designer::band_dialog {

using reportengine::BandType;
using reportengine::ReportBand;

// Controls of both windows (the Group Break's has 2, 3, 13 and 14 only).
inline constexpr int kExpressionPrompt = 1, kExpression = 2, kExpressionSearch = 3, kPageOverflow = 4,
                     kPageBefore = 5, kPageAfter = 6, kSamePage = 7, kWithPrior = 8, kWithNext = 9,
                     kTrailingPrompt = 10, kTrailing = 11, kTrailingSearch = 12, kSave = 13, kCancel = 14;

inline constexpr std::size_t kExpressionSize = 255, kTrailingSize = 254;

struct Values {
    std::string expression;
    rt::Byte pageBefore = 0, pageAfter = 0, withPrior = 0, withNext = 0;
    std::string trailing;
    friend bool operator==(const Values&, const Values&) = default;
};

Values valuesOf(const ReportBand& band);
void storeInto(ReportBand& band, const Values& v);

// What the controls 4 to 12 allow: the band type's rules, then the exclusions of the page
// rules. A control inside a group that is off is off too.
class Controls {
public:
    // The type's rules and the exclusions, applied to the values as the window opens.
    static Controls opened(BandType type, Values& v);
    // Check box 5, 6, 8 or 9 accepted, its new state already in the values: the check box
    // it excludes is cleared and turned off, or on again.
    void toggled(int check, Values& v);
    bool enabled(int control) const;

private:
    std::array<bool, kCancel + 1> on_{};
};

// Whether the clipped condition, one separating byte and the clipped trailing text fit the
// report file's 255 bytes (always, with no trailing text).
bool lengthFits(std::string_view expression, std::string_view trailing);
// The warning when they do not (English only, as the report file's limit is told).
std::string lengthWarning(std::string_view expression, std::string_view trailing);

}  // namespace designer::band_dialog
