#pragma once
// Laying text out in dots at the reference resolution: one line in a box, and word wrap.
//
// Rules:
// - Alignment measures a line without its trailing blanks (pictures pad texts with blanks:
//   a right-aligned "s20" text still ends at the box's right edge).
// - A line cut to its box drops characters from the end until the rest, trailing blanks not
//   counted, fits the box width.
// - Wrapping follows TextMeasure::lines (text_measure.h).
// Each routine takes a text measure; the font forms measure with the font's metrics.

#include "platform/report/page_file.h"
#include "platform/report/report_font.h"
#include "platform/report/text_measure.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Width of the text in dots without its trailing blanks.
double visibleWidth(const ReportFont& font, std::string_view text);

// The longest start of text whose visible width is at most width.
std::string_view fitToWidth(const ReportFont& font, std::string_view text, double width);

// Sets t.x from its box, alignment and text; when t.cut, first cuts the text to the box.
void layOutLine(PageText& t, const TextMeasure& measure);
void layOutLine(PageText& t, const ReportFont& font);

std::vector<std::string> wrapText(const ReportFont& font, std::string_view text, double width);

}  // namespace rt
