#pragma once
// A user-made report as plain values: the report owns its bands and variables, a band owns
// its frames. Positions and sizes are in design units (unit_scaling.h). A value made with {}
// is the state a new object starts in.
//
// A band's BANDID is its position in `bands` plus 1; a Group Header or Group Footer names its
// Group Break band by that number in PARENTID. Frames keep their band's drawing order.
// What a run keeps per band and variable (break values, extra heights, results and counters:
// variable_values.h) belongs to the run, and the designer's selection and controls to the
// designer; neither is part of the report.

#include <cstddef>
#include <vector>

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

namespace reportengine {

enum class BandType : rt::Byte {
    PageHeader = 1,
    ReportHeader = 2,
    GroupBreak = 3,
    GroupHeader = 4,
    Detail = 5,
    GroupFooter = 6,
    ReportFooter = 7,
    PageFooter = 8,
};

enum class TotalType : rt::Byte {
    None = 0,
    Sum = 1,
    Average = 2,
    Count = 3,
    Minimum = 4,
    Maximum = 5,
    Evaluate = 6,
};

// Blank or 0 inherits (frame, band, report, language default).
struct ReportFont {
    rt::String<32> NAME;
    rt::Byte SIZE = 0;
    rt::Long COLOR = 0;
    rt::Long STYLE = 0;  // 400 regular, 700 bold
    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

// A text or image box on a band; its position is relative to the band's rectangle.
struct ReportFrame {
    rt::Long XPOSITION = 0;
    rt::Long YPOSITION = 0;
    rt::Long WIDTH = 100;
    rt::Long HEIGHT = 10;
    rt::Long FILLCOLOR = -1;  // -1 no fill
    rt::Long BORDERCOLOR = 0;
    rt::Byte TOPBORDER = 1;
    rt::Byte BOTTOMBORDER = 1;
    rt::Byte LEFTBORDER = 1;
    rt::Byte RIGHTBORDER = 1;
    rt::String<1> LINEWIDTH;  // one digit; blank the thinnest
    rt::String<20> PICTURE;
    rt::String<255> CONTENTS;  // "=..." an expression; in an image frame the file name
    rt::Long SPLITENABLE = 0;
    rt::Byte ALIGNMENTH = 1;  // 1 left, 2 centre, 3 right, 4 both (image: stretch)
    rt::Byte ALIGNMENTV = 1;  // 1 top, 2 middle, 3 bottom, 4 spread (image: stretch)
    ReportFont FONT;
    rt::Short OFFSETLEFT = 0;
    rt::Short OFFSETRIGHT = 0;
    rt::Short OFFSETTOP = 0;
    rt::Short OFFSETBOTTOM = 0;
    rt::Short OFFSETBETWEEN = 0;
    rt::Byte IMAGEFRAME = 0;
    friend bool operator==(const ReportFrame&, const ReportFrame&) = default;
};

struct ReportBand {
    BandType BANDTYPE = BandType::Detail;
    rt::Long PARENTID = 0;
    rt::Byte BREAKLEVEL = 0;
    // the band's rectangle
    rt::Long XPOSITION = 0;
    rt::Long WIDTH = 100;
    rt::Long HEIGHT = 10;
    ReportFont FONT;
    // Group Break: the sort and break expression; other bands: the print condition
    rt::String<255> BANDEXPRESSION;
    rt::String<254> TRAILINGTEXT;
    rt::Byte PAGEBEFORE = 0;
    rt::Byte PAGEAFTER = 0;
    rt::Byte WITHPRIOR = 0;
    rt::Byte WITHNEXT = 0;
    std::vector<ReportFrame> frames;
    friend bool operator==(const ReportBand&, const ReportBand&) = default;
};

// A calculated field (RESETON -1) or a total.
struct ReportVariable {
    rt::String<64> FIELDNAME;
    rt::String<20> FIELDPICTURE;  // blank or beginning with "@"
    rt::String<512> FIELDTOTOTAL;
    TotalType TOTALTYPE = TotalType::None;
    rt::Long EVALUATEON = 0;
    rt::Long RESETON = 0;
    friend bool operator==(const ReportVariable&, const ReportVariable&) = default;
};

struct Report {
    rt::String<32> REPORTTYPE;  // the data source the report needs
    rt::String<64> REPORTNAME;
    rt::Byte LANDSCAPEFLAG = 0;
    rt::Long PAPERWIDTH = 420;
    rt::Long PAPERHEIGHT = 594;
    rt::Long LEFTINDENT = 40;
    rt::Long RIGHTINDENT = 30;
    rt::Long TOPINDENT = 20;
    rt::Long BOTTOMINDENT = 20;
    ReportFont FONT;
    rt::String<1024> FILTER;
    std::vector<ReportBand> bands;          // layout order
    std::vector<ReportVariable> variables;  // RESETON descending (insertVariable)
    friend bool operator==(const Report&, const Report&) = default;
};

// A new report on the default paper of the units: A4 for metric units (MetricUnits 1),
// Letter for inch units.
Report newReport(rt::Byte metricUnits);

inline rt::Long bandId(std::size_t index) { return static_cast<rt::Long>(index + 1); }

// The band's vertical start on the design surface: the heights of the bands above it plus 8
// for each.
rt::Long bandStartPosition(const Report& report, std::size_t index);

// Whether a Group Header or Group Footer names the Group Break band at index as its parent.
bool hasChildHeader(const Report& report, std::size_t index);
bool hasChildFooter(const Report& report, std::size_t index);

// Inserts the variable keeping RESETON descending; after the variables of equal RESETON.
void insertVariable(std::vector<ReportVariable>& variables, ReportVariable variable);

}  // namespace reportengine
