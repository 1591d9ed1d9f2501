#pragma once
// Report layouts described in C++.
//
// A layout is a sheet of paper with a body area and bands; every position and size is in
// millimetres. Detail bands are numbered and printed into the body by a run (report_run.h);
// the page header, page footer and background bands stand at fixed places of every page.
// Control positions are relative to the top-left corner of their band.
//
//   ReportLayout lay;
//   lay.paper = Paper::a4(Orientation::Landscape);
//   lay.body = {9, 23, 270, 170};
//   ReportBand& head = lay.setPageHeader(9, 10, 270, 6);
//   head.addText(94, 0, "НАКЛАДНАЯ №"_cp).font = bold12;
//   head.addField(129, 0, 0, [&] { return Decimal(number); }, "n6");
//   ReportBand& line = lay.addDetail(2, 4);
//   line.addField(2, 0, 12, [&] { return Decimal(lineNo); }, "n_5b", Align::Right);
//
// Fonts: a control without its own font takes its band's, a band without one the layout's.
// Field values are read through their getters at the moment their band is laid out.

#include "platform/numeric/decimal.h"
#include "platform/report/page_file.h"
#include "platform/report/paper.h"
#include "platform/report/report_font.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

struct MmRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// What a field shows: a text, or a number (any numeric value: dates and times are day numbers
// and time values) formatted with the field's picture.
using TextGetter = std::function<std::string()>;
using NumberGetter = std::function<Decimal()>;

struct TextControl {  // static text; width 0: as wide as the text
    double x = 0, y = 0, width = 0;
    std::string text;
    Align align = Align::Left;
    std::optional<ReportFont> font;
};

struct FieldControl {  // one line bound to a value; width 0: as wide as the text
    double x = 0, y = 0, width = 0;
    std::variant<TextGetter, NumberGetter> value;
    std::string picture;  // empty: the text as it is, the number as Decimal::toString()
    Align align = Align::Left;
    std::optional<ReportFont> font;
};

struct PageNumberControl {  // the number of the page it stands on
    double x = 0, y = 0, width = 0;
    std::string picture;  // empty: the plain number
    Align align = Align::Left;
    std::optional<ReportFont> font;
};

struct TextBoxControl {  // fixed box: wrapped lines, those past the bottom left out
    double x = 0, y = 0, width = 0, height = 0;
    TextGetter value;  // static text: a getter returning it
    Align align = Align::Left;
    std::optional<ReportFont> font;
};

struct LineControl {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.2;  // millimetres
    Rgb color = kBlack;
};

struct BoxControl {
    double x = 0, y = 0, width = 0, height = 0;
    double border = 0.2;  // millimetres; 0 no border
    Rgb borderColor = kBlack;
    std::optional<Rgb> fill;
};

struct ImageControl {
    double x = 0, y = 0, width = 0, height = 0;
    std::string path;       // file name (UTF-8 on disk)
    bool embed = false;     // copy the file's bytes into every page file
};

using ReportControl = std::variant<TextControl, FieldControl, PageNumberControl, TextBoxControl,
                                   LineControl, BoxControl, ImageControl>;

struct ReportBand {
    int number = 0;
    double x = 0;       // detail bands: gap before the band (left offset in its row)
    double y = 0;       // page header, footer, background: top on the paper
    double width = 0;   // 0: the body width
    double height = 0;
    bool endsPage = false;  // printing it ends the page
    std::optional<ReportFont> font;
    std::vector<ReportControl> controls;

    TextControl& addText(double x, double y, std::string_view text, Align a = Align::Left,
                         double width = 0);
    FieldControl& addField(double x, double y, double width, TextGetter value,
                           std::string_view picture = {}, Align a = Align::Left);
    FieldControl& addField(double x, double y, double width, NumberGetter value,
                           std::string_view picture = {}, Align a = Align::Left);
    PageNumberControl& addPageNumber(double x, double y, double width = 0,
                                     std::string_view picture = {}, Align a = Align::Left);
    TextBoxControl& addTextBox(double x, double y, double width, double height, TextGetter value,
                               Align a = Align::Left);
    LineControl& addLine(double x1, double y1, double x2, double y2, double width = 0.2);
    BoxControl& addBox(double x, double y, double width, double height, double border = 0.2,
                       std::optional<Rgb> fill = std::nullopt);
    ImageControl& addImage(double x, double y, double width, double height, std::string path,
                           bool embed = false);
};

struct ReportLayout {
    std::string title;  // the print job's name
    Paper paper;
    MmRect body{10, 10, 190, 277};
    ReportFont font;
    std::optional<ReportBand> pageHeader;
    std::optional<ReportBand> pageFooter;
    std::optional<ReportBand> background;
    std::vector<ReportBand> details;

    ReportBand& setPageHeader(double x, double y, double width, double height);
    ReportBand& setPageFooter(double x, double y, double width, double height);
    ReportBand& setBackground(double x, double y, double width, double height);
    ReportBand& addDetail(int number, double height, double width = 0, double x = 0);

    // The detail band of that number; nullptr when there is none.
    ReportBand* detail(int number);
    const ReportBand* detail(int number) const;
};

}  // namespace rt
