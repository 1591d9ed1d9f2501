/*
 * Builds the pieces that the printed forms have in common and adds them to a report layout. Fixed
 * captions are placed as text at once, while record values go in as getters holding references, so
 * a field shows what its source contains when the getter runs. The column grid works in two
 * halves: columnHeadings and lineRules draw their vertical rules from a column list, and they meet
 * on paper only if both get the same one. Text too wide for its place is measured with the font's
 * metrics and set smaller.
 */
#include "printing/documents/document_parts.h"

#include "core/data/records.h"
#include "core/params/parameter_globals.h"
#include "platform/report/report_font.h"
#include "platform/report/units.h"
#include "platform/text/cp1251.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace printing::parts {

using namespace rt::literals;
using rt::TextControl;
using core::CLI;

rt::ReportFont arial(double size, bool bold, bool italic) {
    rt::ReportFont f;
    f.name = "Arial";
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// The continuation field keeps a reference to v, so v must outlive the layout. The text is empty
// until the run sets it, and pages before that show only title, number and date.
void pageHeader(rt::ReportLayout& lay, const rt::MmRect& at, std::string_view title, const HeaderPlaces& x,
                rt::NumberGetter number, rt::NumberGetter date, DocumentValues& v) {
    rt::ReportBand& h = lay.setPageHeader(at.x, at.y, at.width, at.height);
    h.font = arial(12, true);
    h.addText(x.title, 0, title);
    h.addField(x.number, 0, 0, std::move(number), "n6");
    h.addText(x.from, 0, "от"_cp);
    h.addField(x.date, 0, 0, std::move(date), "d6");
    h.addField(x.continuation, 0, 0, [&v] { return v.continuation; }, "s20").font = arial(10, true);
}

namespace {

// The metrics give dots, so the width is divided by the dots per inch and multiplied by the
// millimetres per inch to compare with column widths.
double widthMm(const rt::ReportFont& f, std::string_view text) {
    return rt::FontMetrics::of(f).width(text) / rt::kDotsPerInch * rt::kMmPerInch;
}

// A heading wider than its column is set smaller, half a point at a time, until it fits.
void fit(rt::TextControl& t, const rt::ReportFont& bandFont, double width) {
    // The control's own font wins over the band's, so a heading given a special font first is
    // measured in that font. The loop leaves 0.3 mm free on each side (a 6 mm column takes 5.4 mm
    // of text) and stops at 4 points even if the text is still too wide.
    rt::ReportFont f = t.font.value_or(bandFont);
    const double size = f.size;
    while (f.size > 4 && widthMm(f, t.text) > width - 0.6) f.size -= 0.5;
    // The font is set only after shrinking; otherwise the control goes on without one of its own
    // and follows the band.
    if (f.size != size) t.font = f;
}

}  // namespace

// The x positions must be ascending and there must be at least one, because the room for the mark
// comes from the differences between neighbours.
void copyBackground(rt::ReportLayout& lay, std::initializer_list<double> boxes, rt::Rgb colour, DocumentValues& v) {
    constexpr double kBox = 91;
    const rt::MmRect& body = lay.body;
    rt::ReportBand& bg = lay.setBackground(body.x, body.y, body.width, body.height);
    rt::ReportFont big = arial(72);
    big.color = colour;
    // The boxes stand closer than they are wide: the mark, centred in each, may take no more
    // than the distance between two of them (and its box), or the marks run into each other.
    double room = kBox;
    // For boxes at 1, 71 and 147 the distances are 70 and 76, so room drops from 91 to 70. A
    // single box keeps the full 91.
    for (auto a = boxes.begin(), b = std::next(a); a != boxes.end() && b != boxes.end(); ++a, ++b)
        room = std::min(room, *b - *a);
    const double width = widthMm(big, "КОПИЯ"_cp);
    // Width grows in proportion to size, so one division is enough. With room 70 the limit is 66.5
    // mm; a mark 100 mm wide at 72 points becomes floor(72 * 66.5 / 100) = 47 points. Rounding
    // down keeps it within the limit.
    if (width > room * 0.95) big.size = std::floor(big.size * room * 0.95 / width);
    const double y = body.height / 2 - 12;
    for (double x : boxes)
        bg.addField(x, y, kBox, [&v] { return v.copy; }, {}, rt::Align::Center).font = big;
}


// The list must not be empty, and columns must touch: only the right edge of each is drawn, plus
// the left edge of the first.
void columnHeadings(rt::ReportBand& b, const std::vector<Column>& cols, double height,
                    std::initializer_list<double> rules, double headY, double numbersY, double gap) {
    const double right = cols.back().to;
    // The band's font has to be set before this call, since the headings are measured against it.
    const rt::ReportFont headingFont = b.font.value_or(arial(10));
    // Columns side by side with the same first line and a second one share the first line
    // across them ("Налог с продаж" over "%" and "Сумма"); the rule between them starts below it.
    const auto sharesWithNext = [&](std::size_t i) {
        return i + 1 < cols.size() && !cols[i].head2.empty() && cols[i].head1 == cols[i + 1].head1;
    };
    b.addLine(cols.front().from, 0, cols.front().from, height);
    // With headY 0.5 the rule inside a shared heading starts at y 4 and the others at 0.
    for (std::size_t i = 0; i < cols.size(); ++i) b.addLine(cols[i].to, sharesWithNext(i) ? headY + 3.5 : 0, cols[i].to, height);
    for (double y : rules) b.addLine(cols.front().from, y, right, y);
    int n = 0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const Column& c = cols[i];
        const double w = c.to - c.from;
        if (c.head2.empty()) {
            // A one-line heading is lowered by a quarter of the space down to the numbers: headY
            // 0.5 and numbersY 8 give 2.375.
            fit(b.addText(c.from, headY + (numbersY - headY) / 4, rt::fromUtf8(c.head1), rt::Align::Center, w),
                headingFont, w);
        } else {
            // Only the first column of a shared run writes the common line; the later ones add
            // just their second line.
            const bool first = i == 0 || !sharesWithNext(i - 1);
            if (first) {
                // The walk ends at the last column at the latest, because sharesWithNext is false
                // there. Columns 160-165 and 165-179 give one heading 19 mm wide.
                std::size_t last = i;
                while (sharesWithNext(last)) ++last;
                TextControl& t = b.addText(c.from, headY, rt::fromUtf8(c.head1), rt::Align::Center, cols[last].to - c.from);
                if (last != i) {
                    // Set before fit, which would otherwise measure the text in the band's font.
                    t.font = arial(7, true);
                    b.addLine(c.from, headY + 3.5, cols[last].to, headY + 3.5);
                }
                fit(t, headingFont, cols[last].to - c.from);
            }
            fit(b.addText(c.from, headY + gap, rt::fromUtf8(c.head2), rt::Align::Center, w), headingFont, w);
        }
        b.addText(c.from, numbersY + 0.5, std::to_string(++n), rt::Align::Center, w);
    }
}

// No top rule is drawn: each line relies on the bottom rule of the band above it.
void lineRules(rt::ReportBand& b, const std::vector<Column>& cols, double height) {
    b.addLine(cols.front().from, 0, cols.front().from, height);
    for (const Column& c : cols) b.addLine(c.to, 0, c.to, height);
    b.addLine(cols.front().from, height, cols.back().to, height);
}

void pageBreak(rt::ReportLayout& lay) { lay.addDetail(band::kBreak, 2).endsPage = true; }

// The width is also the length of the rule, so it must be given even for short values. A field at
// y 13 gets its rule at 16.8.
void onRule(rt::ReportBand& b, double x, double y, double width, rt::TextGetter value, std::string_view picture) {
    b.addField(x, y, width, std::move(value), picture);
    b.addLine(x, y + 3.8, x + width, y + 3.8, 0.1);
}

void fullParty(rt::ReportBand& b, bool invoice) {
    using core::BankBIC;
    using core::BankName;
    using core::CorrAccount;
    using core::FirmAccount;
    using core::FirmAddress;
    using core::FirmINN;
    using core::FirmName;
    using core::FirmOKONH;
    using core::FirmOKPO;
    using core::FirmPhone;
    // The lambda refers to the global itself and not to the parameter, so the getter stays valid
    // after this function returns.
    const auto firm = [](auto& g) { return rt::TextGetter([&g] { return g.clip(); }); };
    // supplier
    b.addText(2, 0, "Поставщик"_cp);
    onRule(b, 21, 0, 108, firm(FirmName), "s60");
    b.addText(77, 4, "кор/счет"_cp);
    onRule(b, 92, 4, 46, firm(CorrAccount), "s20");
    b.addText(2, 8, "Адрес"_cp);
    onRule(b, 13, 8, 69, firm(FirmAddress), "s40");
    b.addText(83, 8, "Телефон"_cp);
    onRule(b, 98, 8, 31, firm(FirmPhone), "s20");
    b.addText(2, 13, "Расчетный счет №"_cp);
    // The account field ends at 80 on an invoice, before the bank identifier's caption at 81;
    // otherwise it runs to 129 like the rows around it.
    onRule(b, 33, 13, invoice ? 47 : 96, firm(FirmAccount), "s20");
    if (invoice) {
        b.addText(81, 13, "БИК"_cp);
        onRule(b, 90, 13, 39, firm(BankBIC), "s20");
    }
    b.addText(2, 17, "в"_cp);
    // The box is two lines high, so a rule follows under each line, 4 mm apart.
    b.addTextBox(6, 17, 121, 8, firm(BankName));
    b.addLine(6, 20.8, 129, 20.8, 0.1);
    b.addLine(6, 24.8, 129, 24.8, 0.1);
    b.addText(2, 25, "Идентификационной номер поставщика (ИНН)"_cp);
    onRule(b, 81, 25, 48, firm(FirmINN), "s20");
    b.addText(2, 29, "Код по ОКОНХ"_cp);
    onRule(b, 29, 29, 37, firm(FirmOKONH), "s20");
    b.addText(67, 29, "Код по ОКПО"_cp);
    onRule(b, 92, 29, 37, firm(FirmOKPO), "s20");
    b.addText(2, 33, "Грузоотправитель и его адрес"_cp);
    // Only a rule is drawn for the consignor, and likewise for the consignee below; no value is
    // printed on either.
    b.addLine(56, 36.8, 129, 36.8, 0.1);
    b.addText(2, 38, "Грузополучатель и его адрес"_cp);
    b.addLine(56, 41.8, 129, 41.8, 0.1);
    // buyer
    b.addText(142, 0, "Покупатель"_cp);
    onRule(b, 163, 0, 104, text(CLI->Name), "s80");
    b.addText(215, 4, "кор/счет"_cp);
    onRule(b, 229, 4, 41, text(CLI->B_kcheck), "s20");
    b.addText(142, 8, "Адрес"_cp);
    onRule(b, 154, 8, 75, text(CLI->Adress), "s60");
    b.addText(231, 8, "Телефон"_cp);
    onRule(b, 246, 8, 21, text(CLI->Telephone), "s10");
    b.addText(142, 13, "Расчетный счет №"_cp);
    // Same division as on the supplier's side: 173 + 46 ends at 219 before the caption at 221, and
    // 173 + 94 ends at 267.
    onRule(b, 173, 13, invoice ? 46 : 94, text(CLI->B_Check), "s20");
    if (invoice) {
        b.addText(221, 13, "БИК"_cp);
        onRule(b, 229, 13, 38, text(CLI->B_BIC), "s20");
    }
    b.addText(142, 17, "в"_cp);
    b.addTextBox(146, 17, 121, 8, text(CLI->B_Name));
    b.addLine(146, 20.8, 267, 20.8, 0.1);
    b.addLine(146, 24.8, 267, 24.8, 0.1);
    b.addText(142, 25, "Идентификационный номер покупателя (ИНН)"_cp);
    onRule(b, 221, 25, 46, text(CLI->INN), "s20");
    b.addText(142, 29, "Код по ОКОНХ"_cp);
    onRule(b, 167, 29, 37, text(CLI->OKONH), "s20");
    b.addText(206, 29, "Код по ОКПО"_cp);
    onRule(b, 231, 29, 35, text(CLI->OKPO), "s20");
    b.addText(142, 33, "Дополнения (условия оплаты по договору (контракту), способ отправления и т.п.)"_cp)
        .font = arial(8);
    b.addTextBox(142, 38, 127, 8, text(core::HN->Dop_Data));
}

}  // namespace printing::parts
