#pragma once
// A run of a report layout: its pages go to page files listed in a page list.
//
// The caller drives the run band by band (the run never waits, so a long report can be made
// in steps between events):
//
//   PageList pages;
//   ReportRun run;
//   run.open(layout, pages);
//   ... set variables; run.printBand(1); ...
//   run.endPage();            // the last page reaches the list
//   run.setFlush();           // optional: print the listed pages on close
//   run.close();              // prints when flushed, then deletes every page file it made
//
// Pages:
// - A page begins when the first band is printed on it: the background band is laid out
//   first (it lies behind everything), then the page header, both with the variables as they
//   stand at that moment. The page footer is laid out when the page ends, with the variables
//   as they stand then. A page ends through endPage, a band that ends the page, or a band
//   that does not fit. Nothing is ever written for a page on which nothing was printed.
// - Detail bands flow down the body by the band flow (band_flow.h): narrow bands side by
//   side, a band's x its gap, a band that does not fit on a new page.
// - A band marked endsPage ends the page after it is placed; when it does not fit, the page
//   simply ends (it is not carried to a new page).
// - printBandAt places a detail band at a fixed place of the current page (beginning the page
//   when none is open) without moving the flow: for callers that work out placement
//   themselves.
// - Page files, their folder, the page list and the print on close are the page writer's
//   (page_writer.h); the print job is named by the layout's title. The destructor closes
//   without printing.
// - Text: a one-line control stands with the top of its letters (ascent) at its y; with a
//   width it is aligned in that width and cut to it. A text box wraps its text and shows the
//   lines that fit wholly, one line height (ascent + descent) apart. Text that is empty or
//   all blanks (and not underlined) leaves nothing on the page.
// - The page list must live until close; the run only appends to it.

#include "platform/picture/picture.h"
#include "platform/report/band_flow.h"
#include "platform/report/page_file.h"
#include "platform/report/page_list.h"
#include "platform/report/page_writer.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class PrintSink;

class ReportRun {
public:
    ReportRun() = default;
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;
    ~ReportRun();

    // False when the run is already open or its folder cannot be made.
    bool open(ReportLayout layout, PageList& pages);
    bool isOpen() const { return writer_.isOpen(); }

    // The run's own copy of the layout; bands and controls may be changed between prints.
    ReportLayout& layout() { return layout_; }

    // False when the run is not open, there is no such band or a page file was not written.
    bool printBand(int number);
    bool printBandAt(int number, double xMm, double yMm);
    // Ends the current page (nothing when none is open); false when its file was not written.
    bool endPage();

    void setFlush(bool on = true) { writer_.setFlush(on); }
    bool flushed() const { return writer_.flushed(); }
    // nullptr: defaultPrintSink().
    void setPrintSink(PrintSink* sink) { writer_.setPrintSink(sink); }
    PrintSink& printSink() const { return writer_.printSink(); }

    // Prints when flushed (false when the print job failed), deletes the page files, removes
    // the folder. Closing a closed run does nothing.
    bool close();

    int pagesMade() const { return writer_.pagesMade(); }
    // The number of the page being made, or of the next one when none is open.
    int pageNumber() const { return writer_.pageNumber(); }
    bool pageOpen() const { return writer_.pageOpen(); }
    // Millimetres from the body top to the bottom of the last row of the current page.
    double flowBottom() const { return flow_.bottom(); }
    const std::string& folder() const { return writer_.folder(); }

private:
    void beginPage();
    void layOutBand(const ReportBand& band, double left, double top);
    const ReportFont& fontOf(const std::optional<ReportFont>& own, const ReportBand& band) const;
    std::string formatted(const std::string& picture, const std::string* text, const Decimal* number);
    void addLine(const ReportFont& font, double x, double y, double width, Align align,
                 std::string text);
    // A font of the run as drawn (its face mapped), its metrics and the widths of its single
    // characters (below 0 until first needed).
    struct DrawnFont {
        ReportFont asLaidOut;
        ReportFont drawn;
        const FontMetrics* metrics = nullptr;
        std::array<double, 256> advance{};
    };
    DrawnFont& drawnFont(const ReportFont& font);
    // layOutLine, remembered: the same font, box, alignment and text lay out alike. A line
    // that is only cut (left aligned) is not measured when the widths of its characters
    // already fit the box.
    void layOut(PageText& t, DrawnFont& font);
    const std::string& imageBytes(const std::string& path);

    ReportLayout layout_;
    PageWriter writer_;
    BandFlow flow_;
    std::map<std::string, std::optional<Picture>> pictures_;
    std::map<std::string, std::string> images_;
    std::deque<DrawnFont> fonts_;  // a deque: references stay valid as fonts are added
    DrawnFont* lastFont_ = nullptr;
    struct LaidOut {
        std::string key;          // font, box width, alignment, cut and text; empty: unused
        int dx = 0;               // x from the box's left edge
        std::size_t length = 0;   // the text's length after cutting
    };
    std::vector<LaidOut> laidOut_;  // a slot per key hash; a new key takes the slot over
    std::string lineKey_;
};

}  // namespace rt
