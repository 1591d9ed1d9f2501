#pragma once
// Pieces of the built-in reports' layouts: the A4 sheet, the fonts, the silver boxes.

#include "platform/report/report_layout.h"

#include <string>
#include <string_view>

namespace printing::reports {

inline constexpr rt::Rgb kSilver = 0xC0C0C0;
inline constexpr rt::Rgb kLightGrey = 0xE0E0E0;

// A portrait A4 layout in Arial 8 with the body below a page header of headerHeight mm.
rt::ReportLayout a4Layout(std::string_view title, double headerHeight, double footerHeight = 0);

rt::ReportFont boldFont(double size = 8);

// The text of a fixed field as printed: without its trailing blanks.
std::string clipped(std::string_view s);

}  // namespace printing::reports
