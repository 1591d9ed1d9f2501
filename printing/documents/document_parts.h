#pragma once
// What the layouts of the waybills, invoices and the certificate list share: fonts, the page
// header with its continuation text, the copy-mark background, the column grid of the
// headings and line bands, the page-break band and the full forms' party block.

#include "platform/report/report_layout.h"
#include "printing/documents/document_values.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace printing::parts {

rt::ReportFont arial(double size, bool bold = false, bool italic = false);

// The page header "TITLE N от DATE (продолжение)": the five x positions of title, number,
// "от", date and continuation text.
struct HeaderPlaces {
    double title, number, from, date, continuation;
};
void pageHeader(rt::ReportLayout& lay, const rt::MmRect& at, std::string_view title, const HeaderPlaces& x,
                rt::NumberGetter number, rt::NumberGetter date, DocumentValues& v);

// The copy text in 72-point grey letters, centred in boxes 91 mm wide at the given x.
void copyBackground(rt::ReportLayout& lay, std::initializer_list<double> boxes, rt::Rgb colour, DocumentValues& v);

struct Column {
    double from, to;
    std::string_view head1;  // UTF-8
    std::string_view head2 = {};
};
// Vertical rules at the column edges from 0 to height, horizontal rules at the ys; headings
// in one or two lines from headY (a heading wider than its column set smaller until it
// fits); the column numbers at numbersY.
// gap: from the first heading line to the second.
void columnHeadings(rt::ReportBand& b, const std::vector<Column>& cols, double height,
                    std::initializer_list<double> rules, double headY, double numbersY, double gap = 4);
// The line band's rules: the column edges and the bottom.
void lineRules(rt::ReportBand& b, const std::vector<Column>& cols, double height);

void pageBreak(rt::ReportLayout& lay);

// A field standing on an underline.
void onRule(rt::ReportBand& b, double x, double y, double width, rt::TextGetter value, std::string_view picture);

// The full forms' party block up to the consignor rows (y 0 to 38): supplier and buyer
// requisites, invoices add the bank identifiers.
void fullParty(rt::ReportBand& b, bool invoice);

// Text of a record string for a field.
template <class S>
rt::TextGetter text(const S& s) {
    return [&s] { return s.clip(); };
}

}  // namespace printing::parts
