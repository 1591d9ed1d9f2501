#pragma once
// The report dialog's rules without a window: the working copy of the report's title,
// filter, paper, margins and orientation, shown in millimetres or in inches and 48ths, the
// swap of width and height by the orientation, and what Save writes back.

#include <array>
#include <string>

#include "reportengine/model/report_model.h"

namespace designer {

// An inch display (inches x 100 + 48ths: 902 is 9 inches and 2/48) in design units of 1/48
// inch, and back. The 48ths are not limited: 850 is 8 x 48 + 50.
rt::Long InchDisplayToUnits(rt::Long v);
rt::Long UnitsToInchDisplay(rt::Long u);

namespace report_dialog {

using reportengine::Report;

inline constexpr int kTab1 = 1, kTitleGroup = 2, kTitle = 3, kFilterGroup = 4, kFilter = 5, kFilterSearch = 6,
                     kTab2 = 7, kSizeGroup = 8, kMarginsGroup = 15, kOrientationGroup = 28, kLandscape = 29,
                     kSave = 30, kCancel = 31, kSheet = 32;
// The six sizes in order width, height, left, right, top, bottom: prompt, metric entry, inch
// entry.
inline constexpr std::array<int, 6> kSizePrompts = {9, 12, 16, 19, 22, 25};
inline int metricEntry(std::size_t i) { return kSizePrompts[i] + 1; }
inline int inchEntry(std::size_t i) { return kSizePrompts[i] + 2; }
inline constexpr std::size_t kWidth = 0, kHeight = 1;

inline constexpr std::size_t kTitleSize = 64, kFilterSize = 1024;
inline constexpr const char* kMetricPicture = "@n10";
inline constexpr const char* kInchPicture = "@p<#  <#/48\"p";

class PageForm {
public:
    PageForm(const Report& r, bool metric);

    std::string title, filter;
    rt::Byte landscape = 0;
    std::array<rt::Real, 6> sizes{};  // the displayed values

    bool metric() const { return metric_; }
    // Whether a typed display value gives design units that the report's field holds.
    bool fits(rt::Real value) const;

    void widthAccepted();
    void heightAccepted();
    // The orientation box accepted: width and height swap against the page as opened.
    void landscapeAccepted();

    struct Saved {
        bool modified = false;  // something was stored
        bool relayout = false;  // the paper, a margin or the orientation changed
    };
    // What Save stores into the report.
    Saved save(Report& r) const;

private:
    bool turned() const { return landscape != landscapeAtOpen_; }
    rt::Long units(rt::Real value) const;

    bool metric_;
    rt::Byte landscapeAtOpen_;
    rt::Long w0_ = 0, h0_ = 0;  // whole width and height in the orientation opened with
};

}  // namespace report_dialog
}  // namespace designer
