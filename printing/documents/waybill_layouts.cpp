/*
 * Builds the page layout of the waybill forms from bands: party, column headings, goods line, page
 * break and footer. Changing values are given as callables that read the record buffers or the
 * DocumentValues, not as values copied while the layout is built. The lambdas hold the
 * DocumentValues by reference, so that object has to outlive the layout. One column table serves
 * both the headings and the vertical rules of the lines; the field positions are written
 * separately and must be moved together with the table.
 */
#include "core/data/records.h"
#include "core/params/parameter_globals.h"
#include "platform/text/cp1251.h"
#include "printing/documents/document_layouts.h"
#include "printing/documents/document_parts.h"

namespace printing {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
using parts::arial;
using parts::Column;
using parts::text;
using rt::Align;
using rt::Decimal;

namespace {

// Each entry gives the left edge, the right edge and one or two heading texts. Neighbours share an
// edge and the row runs from 0 to 270, the body width of the full page, so widening one column
// means narrowing another. The sales tax table finds room for its two extra columns mainly in the
// number and quantity columns, which shrink from 15 to 8 and from 33 to 23. The tables are static,
// so the returned reference stays valid.
const std::vector<Column>& fullColumns(bool salesTax) {
    static const std::vector<Column> plain{
        {0, 15, "№"}, {15, 90, "Наименование товара"}, {90, 104, "Код по", "ОКПО"}, {104, 119, "Един.", "измер."},
        {119, 152, "Количество"}, {152, 177, "Цена без", "НДС"}, {177, 204, "Сумма без", "НДС"},
        {204, 217, "Ставка", "НДС"}, {217, 242, "Сумма НДС"}, {242, 270, "Итого с НДС"}};
    static const std::vector<Column> tax{
        {0, 8, "№"}, {8, 81, "Наименование товара"}, {81, 94, "Код по", "ОКДП"}, {94, 108, "Един.", "измер."},
        {108, 131, "Количество"}, {131, 152, "Цена без", "НДС"}, {152, 177, "Сумма без", "НДС"},
        {177, 192, "Ставка", "НДС (%)"}, {192, 215, "Сумма НДС"}, {215, 221, "Налог с продаж", "%"},
        {221, 244, "Налог с продаж", "Сумма"}, {244, 270, "Итого"}};
    return salesTax ? tax : plain;
}

// Both tables end at 188, inside the 190 wide body of the short form. The quantity column also
// holds the unit of measure: without sales tax its 73 to 113 is split at 102 between the two
// fields.
const std::vector<Column>& shortColumns(bool salesTax) {
    static const std::vector<Column> plain{{0, 6, "№"},         {6, 73, "Наименование товара"},
                                           {73, 113, "Количество"}, {113, 131, "Цена"},
                                           {131, 150, "Стоимость"}, {150, 188, "Примечание"}};
    static const std::vector<Column> tax{{0, 6, "№"},           {6, 58, "Наименование товара"},
                                         {58, 88, "Количество"},  {88, 102, "Цена"},
                                         {102, 121, "Сумма"},     {121, 127, "Налог с продаж", "%"},
                                         {127, 146, "Налог с продаж", "Сумма"}, {146, 167, "Итого"},
                                         {167, 188, "Упак."}};
    return salesTax ? tax : plain;
}

// The rectangles are left, top, width and height in millimetres. On landscape A4 the body ends at
// 9 + 270 = 279 of 297 across and 23 + 170 = 193 of 210 down; on portrait at 200 of 210 and 281 of
// 297.
void pageLayout(rt::ReportLayout& lay, bool full, DocumentValues& v) {
    lay.paper = rt::Paper::a4(full ? rt::Orientation::Landscape : rt::Orientation::Portrait);
    lay.body = full ? rt::MmRect{9, 23, 270, 170} : rt::MmRect{10, 14, 190, 267};
    lay.font = arial(10);
    if (full) parts::copyBackground(lay, {1, 71, 147}, 0xCFCFCF, v);
    else parts::copyBackground(lay, {1, 71}, 0xCFCFCF, v);
}

void waybillHeader(rt::ReportLayout& lay, bool full, DocumentValues& v) {
    // The header must end above the body set in pageLayout. The short form has no slack: 8 + 6 =
    // 14 is exactly where its body starts, while the full form ends at 16 with the body at 23.
    const rt::MmRect at = full ? rt::MmRect{9, 10, 270, 6} : rt::MmRect{10, 8, 190, 6};
    const parts::HeaderPlaces x = full ? parts::HeaderPlaces{94, 129, 146, 152, 177}
                                       : parts::HeaderPlaces{33, 71, 88, 94, 119};
    parts::pageHeader(lay, at, "НАКЛАДНАЯ №"_cp, x, [] { return Decimal(HN->No); },
                      [] { return Decimal(HN->Date_N); }, v);
}

void fullParty(rt::ReportLayout& lay) {
    rt::ReportBand& b = lay.addDetail(band::kParty, 54);
    // The qualified name calls the shared part, not this function; the strip from 46 to 54 below
    // it is added here.
    parts::fullParty(b, false);
    b.addLine(0, 46, 270, 46);
    b.addLine(0, 54, 270, 54);
    const rt::ReportFont small = arial(8);
    b.addText(2, 48, "По доверенности №"_cp).font = small;
    // The row is packed from left to right, each field ending just before the next label: 31 + 30
    // = 61 with the label at 63, 67 + 17 = 84 with the label at 85, 94 + 96 = 190 with the label
    // at 192. A wider field would run into its neighbour.
    b.addField(31, 48, 30, text(HN->Dov_No), "s20").font = small;
    b.addText(63, 48, "от"_cp).font = small;
    b.addField(67, 48, 17, [] { return Decimal(HN->Dov_Date); }, "d6").font = small;
    b.addText(85, 48, "Через"_cp).font = small;
    b.addField(94, 48, 96, text(HN->To_Man), "s60").font = small;
    b.addText(192, 48, "Вид оплаты"_cp).font = small;
    b.addField(208, 48, 58, text(STP->Data), "s40").font = small;
}

void fullFooter(rt::ReportLayout& lay, DocumentValues& v) {
    rt::ReportBand& f = lay.addDetail(band::kFooter, 27);
    const rt::ReportFont small = arial(8), bold = arial(10, true), signature = arial(8, false, true);
    f.addText(4, 0, "Всего  к оплате"_cp);
    // The box is 8 high, so it ends where the next row of texts begins. Its rule spans the same
    // width, 33 to 33 + 231 = 264.
    f.addTextBox(33, 0, 231, 8, [&v] { return v.amountText; });
    f.addLine(33, 3.8, 264, 3.8, 0.1);
    f.addText(4, 8, "Примечание"_cp).font = small;
    f.addLine(22, 10.5, 69, 10.5, 0.1);
    f.addText(71, 10, "Отпустил"_cp).font = bold;
    f.addText(138, 10, "Разрешил"_cp).font = bold;
    f.addText(202, 10, "Получил"_cp).font = bold;
    f.addText(4, 13, "Без печати недействительно."_cp).font = small;
    // Each signature has a rule 3.5 below the top of its field and exactly as wide, for example 88
    // to 88 + 40 = 128. The rules are drawn separately further down, so a field and its rule have
    // to be moved together.
    f.addField(88, 15, 40, text(HN->From_Man), "s40").font = signature;
    f.addField(158, 15, 40, text(HN->Visa_Man), "s40").font = signature;
    f.addField(217, 15, 42, text(HN->To_Man), "s40").font = signature;
    f.addLine(88, 18.5, 128, 18.5, 0.1);
    f.addLine(158, 18.5, 198, 18.5, 0.1);
    f.addLine(217, 18.5, 259, 18.5, 0.1);
    f.addText(4, 17, "Первый экземпляр (оригинал) - покупатель"_cp).font = small;
    f.addText(71, 19, "М.П."_cp);
    f.addText(4, 21, "Второй экземпляр (копия) - продавец"_cp).font = small;
}

void shortParty(rt::ReportLayout& lay, DocumentValues& v) {
    rt::ReportBand& b = lay.addDetail(band::kParty, 36);
    const rt::ReportFont italic = arial(8, false, true);
    b.addText(2, 0, "Отправитель"_cp);
    parts::onRule(b, 25, 0, 106, [&v] { return v.sender; }, "s60");
    b.addText(150, 0, "Типовая форма № 116"_cp).font = italic;
    b.addText(2, 4, "Получатель"_cp);
    parts::onRule(b, 25, 4, 106, text(CLI->Name), "s80");
    // The box reaches from 4 to 21 and the rule at 9 cuts off its caption row. The three captions
    // are centred over the same left edge and width as the box, 150 and 29.
    b.addBox(150, 4, 29, 17);
    b.addText(150, 5, "ШИФР"_cp, Align::Center, 29).font = italic;
    b.addLine(150, 9, 179, 9);
    b.addText(150, 11, "предпр."_cp, Align::Center, 29).font = italic;
    b.addText(150, 15, "организ"_cp, Align::Center, 29).font = italic;
    b.addText(2, 8, "Через кого"_cp);
    parts::onRule(b, 25, 8, 106, text(HN->To_Man), "s60");
    b.addText(2, 13, "По доверенности №"_cp);
    parts::onRule(b, 35, 13, 36, text(HN->Dov_No), "s20");
    b.addText(73, 13, "от"_cp);
    // The date gets its rule by a separate call, 3.8 below the top of the field and as wide as it,
    // 79 to 99.
    b.addField(79, 13, 20, [] { return Decimal(HN->Dov_Date); }, "d6");
    b.addLine(79, 16.8, 99, 16.8, 0.1);
    b.addText(2, 19, "Вид оплаты"_cp);
    parts::onRule(b, 23, 19, 119, text(STP->Data), "s40");
    // The two rules, 4 apart, underline two text rows inside the 8 high box; the box ends at 33 of
    // the band's 36.
    b.addTextBox(2, 25, 183, 8, text(HN->Dop_Data));
    b.addLine(2, 28.8, 185, 28.8, 0.1);
    b.addLine(2, 32.8, 185, 32.8, 0.1);
}

// Prints one goods line in the short form. The money fields end half a millimetre before the right
// edge of their column, so that the figures do not touch the rule: 113 + 17.5 = 130.5 against the
// edge at 131. The two variants share the band but not the positions, and they read the price from
// different fields, Price without sales tax and Price_ with it.
void shortLines(rt::ReportLayout& lay, bool salesTax, DocumentValues& v) {
    rt::ReportBand& b = lay.addDetail(band::kLine, 4);
    b.font = arial(8);
    parts::lineRules(b, shortColumns(salesTax), 4);
    const rt::ReportFont bold = arial(8, true);
    b.addField(0, 0, 5, [&v] { return Decimal(v.lineNo); }, "n_2b", Align::Right);
    if (!salesTax) {
        b.addField(8, 0, 63, text(STV->Name), "s40");
        b.addField(75, 0, 27, [&v] { return v.quantity; }, "s16");
        b.addField(102, 0, 11, text(STV->Ed_R), "s6");
        b.addField(113, 0, 17.5, [] { return Decimal(NData->Price); }, "n11.2b", Align::Right);
        b.addField(131, 0, 18.5, [&v] { return v.line.lineSum; }, "n13.2b", Align::Right);
        b.addField(152, 0, 35, [&v] { return v.packageText; }, "s20").font = bold;
        return;
    }
    // The name keeps its picture but gets 50 instead of 63 millimetres, and the quantity gets a
    // shorter picture, to make room for the sales tax columns.
    b.addField(8, 0, 50, text(STV->Name), "s40");
    b.addField(60, 0, 17, [&v] { return v.quantity; }, "s10");
    b.addField(77, 0, 10, text(STV->Ed_R), "s6");
    b.addField(88, 0, 13.5, [] { return Decimal(NData->Price_); }, "n11.2b", Align::Right);
    b.addField(102, 0, 18.5, [&v] { return v.line.lineSum; }, "n13.2b", Align::Right);
    b.addField(121, 0, 5.5, [] { return Decimal(STV->NNal); }, "p<#pb", Align::Right);
    b.addField(129, 0, 16.5, [&v] { return v.line.salesTax; }, "n10.2b", Align::Right);
    b.addField(148, 0, 18.5, [&v] { return v.line.lineTotal; }, "n13.2b", Align::Right);
    b.addField(167.5, 0, 20.5, [&v] { return v.packageText; }, "s20").font = bold;
}

void shortFooter(rt::ReportLayout& lay, bool salesTax, DocumentValues& v) {
    rt::ReportBand& f = lay.addDetail(band::kFooter, 41);
    const rt::ReportFont small = arial(8), bold = arial(10, true), smallBold = arial(8, true),
                         signature = arial(8, false, true);
    f.addText(4, 0, "Число полных мест (коробок, ящиков, упаковок)"_cp).font = small;
    f.addField(69, 0, 0, [&v] { return Decimal(v.packageCount); }, "n4").font = bold;
    // Top of the amount in words. The sales tax form prints a second sum at 4, so its box starts
    // at 8 instead of 6.
    double y = 6;
    if (!salesTax) {
        f.addText(94, 0, "Сумма накладной"_cp).font = small;
        f.addField(125, 0, 25, [&v] { return v.grandTotal; }, "n13.2b", Align::Right).font = bold;
    } else {
        f.addText(94, 0, "Сумма накладной "_cp).font = small;
        f.addField(148, 0, 25, [&v] { return v.totalBefore; }, "n13.2b", Align::Right).font = bold;
        f.addText(94, 4, "Сумма накладной с налогом с продаж"_cp).font = small;
        f.addField(148, 4, 25, [&v] { return v.grandTotal; }, "n13.2b", Align::Right).font = bold;
        y = 8;
    }
    f.addText(4, y, "Итого"_cp);
    f.addTextBox(15, y, 173, 8, [&v] { return v.amountText; });
    f.addLine(15, y + 3.8, 188, y + 3.8, 0.1);
    f.addLine(15, y + 7.8, 188, y + 7.8, 0.1);
    // Only the receiver's block moves down with the taller sums; the sender's stays at 17. Without
    // sales tax both signature rules lie level, as 17 + 7.5 = 24.5; with it the receiver's drops
    // to 26.5.
    const double got = salesTax ? 19 : 17;
    f.addText(4, 17, "Отпустил"_cp).font = bold;
    f.addText(108, got, "Получил"_cp).font = bold;
    f.addField(25, 21, 40, text(HN->From_Man), "s40").font = signature;
    f.addField(125, got + 4, 42, text(HN->To_Man), "s40").font = signature;
    f.addLine(25, 24.5, 65, 24.5, 0.1);
    f.addLine(125, got + 7.5, 167, got + 7.5, 0.1);
    f.addText(4, 25, "Разрешил"_cp).font = bold;
    // After the additions below, the two rows of the claims note stand at 27 and 32 without sales
    // tax and at 31 and 35 with it, under the receiver's rule in both cases.
    const double claims = salesTax ? 27 : 27, claims2 = salesTax ? 33 : 32;
    f.addText(81, claims + (salesTax ? 4 : 0), "Претензии по количеству товара, указанного в накладной,"_cp).font =
        smallBold;
    f.addField(25, 29, 40, text(HN->Visa_Man), "s40").font = signature;
    f.addLine(25, 32.5, 65, 32.5, 0.1);
    f.addText(81, claims2 + (salesTax ? 2 : 0), "принимаются в день получения товара на складе!"_cp).font = smallBold;
    f.addText(31, 35, "М.П."_cp);
}

}  // namespace

namespace full_columns {

// The 13 is the height of the headings band as well: the caller has to add the band that high and
// set its font beforehand.
void headings(rt::ReportBand& b, bool salesTax) {
    parts::columnHeadings(b, fullColumns(salesTax), 13, {0, 8, 13}, 0.5, 8);
}

// Prints one goods line in the full form, within the 4 high band the caller adds. The
// invoiceTaxPicture flag changes just the picture of the sales tax rate, so it has no effect when
// salesTax is false.
void lines(rt::ReportBand& b, bool salesTax, DocumentValues& v, bool invoiceTaxPicture) {
    parts::lineRules(b, fullColumns(salesTax), 4);
    if (!salesTax) {
        b.addField(2, 0, 12, [&v] { return Decimal(v.lineNo); }, "n_5b", Align::Right);
        b.addField(17, 0, 71, text(STV->Name), "s40");
        b.addField(92, 0, 12, text(STV->OKDP), "s6");
        b.addField(106, 0, 13, text(STV->Ed_R), "s6");
        b.addField(121, 0, 31, [&v] { return v.quantity; }, "s16");
        b.addField(152, 0, 24.5, [&v] { return v.line.priceNoVat; }, "n11.2b", Align::Right);
        b.addField(177, 0, 26.5, [&v] { return v.line.sumNoVat; }, "n13.2b", Align::Right);
        b.addField(204, 0, 12.5, [] { return Decimal(STV->NDS); }, "p<< %pb", Align::Right);
        b.addField(217, 0, 24.5, [&v] { return v.line.vat; }, "n13.2b", Align::Right);
        b.addField(244, 0, 25.5, [&v] { return v.line.lineSum; }, "n13.2b", Align::Right);
        return;
    }
    b.addField(0, 0, 7.5, [&v] { return Decimal(v.lineNo); }, "n_3b", Align::Right);
    b.addField(10, 0, 71, text(STV->Name), "s40");
    // The same picture has 9 millimetres here against 12 in the other variant, hence the smaller
    // font.
    b.addField(83, 0, 9, text(STV->OKDP), "s6").font = arial(7);
    b.addField(96, 0, 12, text(STV->Ed_R), "s6");
    b.addField(110, 0, 20, [&v] { return v.quantity; }, "s10");
    b.addField(131, 0, 20.5, [&v] { return v.line.priceNoVat; }, "n11.2b", Align::Right);
    b.addField(152, 0, 24.5, [&v] { return v.line.sumNoVat; }, "n13.2b", Align::Right);
    b.addField(181, 0, 8, [] { return Decimal(STV->NDS); }, "p<<pb", Align::Right);
    b.addField(192, 0, 22.5, [&v] { return v.line.vat; }, "n13.2b", Align::Right);
    b.addField(216, 0, 4.5, [] { return Decimal(STV->NNal); }, invoiceTaxPicture ? "n1b" : "n1", Align::Right);
    b.addField(222, 0, 21.5, [&v] { return v.line.salesTax; }, "n13.2b", Align::Right);
    b.addField(244, 0, 25.5, [&v] { return v.line.lineSum; }, "n13.2b", Align::Right);
}

}  // namespace full_columns

// Two independent choices are taken from the form: page size and sales tax columns. A form outside
// the four waybills would match neither test and get the short layout without sales tax. Each band
// is filled before the next one is added, so no band reference is used across an addDetail call.
rt::ReportLayout waybillLayout(Form form, DocumentValues& v) {
    const bool full = form == Form::Nakl || form == Form::Nakl_;
    const bool salesTax = form == Form::Nakl_ || form == Form::NaklSmall_;
    rt::ReportLayout lay;
    lay.title = "Накладная"_cp;
    pageLayout(lay, full, v);
    waybillHeader(lay, full, v);
    if (full) {
        fullParty(lay);
        rt::ReportBand& h = lay.addDetail(band::kHeadings, 13);
        h.font = arial(10, true);
        full_columns::headings(h, salesTax);
        rt::ReportBand& l = lay.addDetail(band::kLine, 4);
        full_columns::lines(l, salesTax, v, false);
        parts::pageBreak(lay);
        fullFooter(lay, v);
        return lay;
    }
    shortParty(lay, v);
    // The band height and the height passed to columnHeadings below have to agree: 13 with sales
    // tax, 10 without.
    rt::ReportBand& h = lay.addDetail(band::kHeadings, salesTax ? 13 : 10);
    h.font = arial(8, true);
    if (salesTax) parts::columnHeadings(h, shortColumns(true), 13, {0, 8, 13}, 0.5, 8);
    else parts::columnHeadings(h, shortColumns(false), 10, {0, 6, 10}, 0.5, 6);
    shortLines(lay, salesTax, v);
    parts::pageBreak(lay);
    shortFooter(lay, salesTax, v);
    return lay;
}

}  // namespace printing
