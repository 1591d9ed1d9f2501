#pragma once
// A band's frames as page items: fill boxes, text lines, images and borders, laid out once
// when the run opens (the frames whose contents is fixed) or at every printing (the frames
// whose contents begins with "=", given their values).
//
// An "=" frame shows the value of its expression, through its picture unless the picture is
// a string picture ("@s..."); a pictured value is laid out on one line (a value too large
// for its picture shows the picture's overflow mark, never broken over lines).
//
// Positions are report units; the band's origin on the page is given when it is printed.
// The band's extra height is how far its content reaches beyond its own height: text that
// runs past its bottom and borders that stand out above or below it.

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QSize>

#include "platform/picture/picture.h"
#include "platform/report/page_writer.h"
#include "reportengine/layout/frame_layout.h"
#include "reportengine/model/report_model.h"
#include "reportengine/model/unit_scaling.h"
#include "reportengine/run/run_expressions.h"
#include "reportengine/run/run_fonts.h"

namespace reportengine {

class BandItems {
public:
    BandItems(const ReportBand& band, const ReportFont& reportFont, bool russian, UnitFactors units,
              RunFonts& fonts, RunExpressions& expressions, std::string_view searchPath);

    double extraHeight() const { return extraHeight_; }
    // Adds the band's items to the open page with the band's top-left corner at x, y; sets
    // placeholder when a text holds the page-count placeholder.
    void addItems(rt::PageWriter& out, double x, double y, bool& placeholder) const;

private:
    struct Frame {
        const ReportFrame* frame = nullptr;
        rt::ReportFont font;
        const rt::TextMeasure* measure = nullptr;
        const RunExpression* expression = nullptr;  // of an "=" frame
        std::optional<rt::Picture> picture;         // that formats its value
        std::optional<LineLayout> line;             // of its value on one line
        bool numberOfText = false;                  // its picture formats a text's number
        std::string image;                          // the file of a fixed image frame
        FrameText fixed;                            // the layout of a fixed text frame
        int boxWidth = 0;                           // of its texts, in dots
        double ascent = 0;                          // of its font
        struct Dots {                               // the dots of the last x turned
            double at = std::numeric_limits<double>::quiet_NaN();
            int dots = 0;
        };
        mutable Dots lineX, boxLeft;
        struct FontOn {  // its font's number on a page
            const rt::PageWriter* out = nullptr;
            int page = 0;
            int index = 0;
        };
        mutable FontOn fontOn;
    };
    // The number of the frame's font on the page open.
    static int fontIndex(rt::PageWriter& out, const Frame& f);
    // The text an "=" frame shows (pictured: through its picture), until the next frame's.
    std::string_view FillBandFrames(const Frame& f, bool& pictured) const;
    void addText(rt::PageWriter& out, const Frame& f, const FrameText& text, double x, double y,
                 bool& placeholder) const;
    // A line of the frame with its top-left corner at x, y; nothing for an empty line.
    void addLine(rt::PageWriter& out, const Frame& f, int font, TextLine line, double x, double y,
                 bool& placeholder) const;
    void addImage(rt::PageWriter& out, const Frame& f, const std::string& path, double x,
                  double y) const;
    static bool bordered(const ReportFrame& fr) {
        return fr.LEFTBORDER == 1 || fr.RIGHTBORDER == 1 || fr.TOPBORDER == 1 ||
               fr.BOTTOMBORDER == 1;
    }
    // The lines of a bordered frame.
    void addBorders(rt::PageWriter& out, const ReportFrame& fr, double x, double y) const;
    // An "=" image frame's file found along the search path, and an image's size, each looked
    // up once a run.
    const std::string& foundImage(const std::string& name) const;
    QSize imageSize(const std::string& path) const;

    UnitFactors units_;
    const RunFonts* fonts_;
    RunExpressions* expressions_;
    std::string searchPath_;
    std::vector<Frame> frames_;
    double extraHeight_ = 0;
    mutable std::unordered_map<std::string, std::string> found_;
    mutable std::unordered_map<std::string, QSize> sizes_;
    mutable std::string value_;  // the text of the frame being filled, when not a variable's
};

}  // namespace reportengine
