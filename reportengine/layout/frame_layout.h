#pragma once
// A frame's text laid out in lines: broken, cut, aligned, justified and placed inside the
// frame's inner margins, one routine for the designer's surface and the printed page.
//
// The frame's geometry is in design units; `scale` gives the output units per design unit
// (the designer passes its pixels, the run its report units), and the measure measures in the
// output units. Line positions come back relative to the frame's top-left corner.
//
// Rules:
// - avail is the inner width (WIDTH - OFFSETLEFT - OFFSETRIGHT); a text fits when it is at
//   most avail - 2 wide (design units scaled).
// - Word wrap (SPLITENABLE): as many lines as the inner height holds (at least one); a line
//   takes at most (avail - 2) / 3 + 1 characters, breaks after the last blank that fits (a
//   word wider than the frame is cut where it stops fitting), and ends at a CR LF, which is
//   not shown. Lines that get no text stay empty.
// - One line: right alignment keeps the end of the text, the others its beginning.
// - ALIGNMENTH 1 left, 2 centre (margins ignored), 3 right, 4 both: the blanks between words
//   are widened one at a time until the line reaches the frame; the last line of a wrapped
//   text and a line without inner blanks are not widened.
// - ALIGNMENTV 1 top, 2 middle, 3 bottom, 4 spread: the lines with text share the free
//   height; with 4 each gap grows by free / lines and the first line moves down by half of it.
// Halves are truncated to whole output units. Trailing blanks of a line are not shown.

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/report_font.h"
#include "platform/report/text_measure.h"
#include "reportengine/model/report_model.h"

namespace reportengine {

// The frame's font, each property from the first of frame, band and report that sets it;
// else "Arial Cyr" (Russian texts) or "Arial", 10 points, style 400. The colour is the
// frame's or the band's when not 0, else the report's.
ReportFont EffectiveFont(const ReportFont& frame, const ReportFont& band, const ReportFont& report,
                         bool russian);

// The font as a page draws it (STYLE a weight, 700 and above bold, with 0x1000 italic and
// 0x2000 underline; COLOR a Windows colour, 0x00BBGGRR).
rt::ReportFont drawnFont(const ReportFont& font);
// A Windows colour (0x00BBGGRR) as the page's 0xRRGGBB.
rt::Rgb pageColor(rt::Long windowsColor);

struct FrameScale {
    double x = 1;  // output units per design unit
    double y = 1;
};

struct TextLine {
    std::string text;
    double x = 0;  // from the frame's left edge
    double y = 0;  // from the frame's top edge to the top of the line
};

struct FrameText {
    std::vector<TextLine> lines;  // one per line of the frame, empty lines included
    double lineHeight = 0;
    int shown = 0;  // the lines with text (placed vertically); they come first
};

// text: the frame's contents, or the value of its expression.
FrameText LayoutText(const ReportFrame& frame, std::string_view text,
                     const rt::TextMeasure& measure, FrameScale scale = {});
// The one line of a frame laid out as if it did not wrap (SPLITENABLE 0): LayoutText's line
// of such a frame; its text is empty when nothing shows. A LineLayout works out what does not
// depend on the text once, for a frame that shows a new value at every record; the frame and
// the measure must outlive it.
class LineLayout {
public:
    LineLayout(const ReportFrame& frame, const rt::TextMeasure& measure, FrameScale scale = {});
    TextLine operator()(std::string_view text) const;

private:
    const ReportFrame* frame_;
    const rt::TextMeasure* measure_;
    FrameScale scale_;
    double fitWidth_;  // a text fits when it is at most this wide
    double blank_;     // the widening of a justified blank
    double top_;       // of the line
};

TextLine LayoutLine(const ReportFrame& frame, std::string_view text, const rt::TextMeasure& measure,
                    FrameScale scale = {});

}  // namespace reportengine
