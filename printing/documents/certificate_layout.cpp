/*
 * Builds the one-page-wide A4 list of certificates: copy mark, page header, headings band and a
 * line band of 4 mm. The fields hold functions or references rather than values, so each printed
 * line shows what HN, STV and v contain at that moment. The goods record must therefore be in STV
 * before the line band is printed.
 */
#include "core/data/records.h"
#include "platform/text/cp1251.h"
#include "printing/documents/document_layouts.h"
#include "printing/documents/document_parts.h"

namespace printing {

using namespace rt::literals;
using core::HN;
using core::STV;
using parts::arial;
using parts::text;
using rt::Align;
using rt::Decimal;

rt::ReportLayout certificateLayout(DocumentValues& v) {
    static const std::vector<parts::Column> cols{{0, 6, "№"},
                                                 {6, 54, "Наименование"},
                                                 {54, 69, "N серт"},
                                                 {69, 88, "Срок", "действия до"},
                                                 {88, 123, "Номер"},
                                                 {123, 188, "Орган сертификации"}};
    rt::ReportLayout lay;
    lay.title = "Список сертификатов"_cp;
    lay.paper = rt::Paper::a4(rt::Orientation::Portrait);
    lay.body = {10, 14, 190, 267};
    // The header box starts at 8 and is 6 high, so it ends at 14, exactly where the body begins.
    lay.font = arial(10);
    parts::copyBackground(lay, {1, 71}, 0xC0C0C0, v);
    parts::pageHeader(lay, {10, 8, 190, 6}, "ПРИЛОЖЕНИЕ НАКЛАДНОЙ №"_cp, {19, 86, 103, 109, 134},
                      [] { return Decimal(HN->No); }, [] { return Decimal(HN->Date_N); }, v);
    rt::ReportBand& h = lay.addDetail(band::kHeadings, 10);
    h.font = arial(8, true);
    parts::columnHeadings(h, cols, 10, {0, 6, 10}, 0.2, 6, 2.9);
    // With 10 for the headings, 42 lines of 4 take 178 of the body's 267, so the quota ends the
    // page before the paper does.
    rt::ReportBand& l = lay.addDetail(band::kLine, 4);
    l.font = arial(8);
    parts::lineRules(l, cols, 4);
    l.addField(0, 0, 5, [&v] { return Decimal(v.lineNo); }, "n_2b", Align::Right);
    l.addField(8, 0, 44, text(STV->Name), "s40");
    l.addField(54, 0, 14, text(STV->NSert), "s8", Align::Right);
    l.addField(69, 0, 18.5, [] { return Decimal(STV->DSert); }, "d6", Align::Right);
    l.addField(89, 0, 33, text(STV->NNSert), "s20");
    // addField returns the new field, so the bold font applies to this column alone.
    l.addField(125, 0, 63, text(STV->OSert), "s60").font = arial(8, true);
    parts::pageBreak(lay);
    return lay;
}

}  // namespace printing
