/*
 * Builds the layout of the four invoice forms, a landscape full one and a portrait short one, each
 * with or without sales tax. invoiceLayout sets paper, background and page header, then adds the
 * detail bands: party, headings, line, page break and footer. The full form takes its party block
 * and columns from shared code, while the short form has its own here. Fields hold references to
 * the record buffers and to the DocumentValues, so both must stay in place while the layout is in
 * use, and must be filled before a band is printed.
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
using core::STV;
using parts::arial;
using parts::Column;
using parts::text;
using rt::Align;
using rt::Decimal;

namespace {

// The headings and the rules of each line both use this list, but the fields in shortLines carry
// their own x positions. Moving a column means changing both places. The two sales tax columns
// have the same first line, which makes columnHeadings write it once across 160 to 179.
const std::vector<Column>& shortColumns() {
    static const std::vector<Column> cols{
        {0, 6, "№"}, {6, 52, "Наименование товара"}, {52, 60, "Код", "ОКДП"}, {60, 69, "Ед.", "изм."},
        {69, 85, "Кол-во"}, {85, 100, "Цена без", "НДС"}, {100, 119, "Сумма без", "НДС"}, {119, 125, "%", "НДС"},
        {125, 142, "Сумма НДС"}, {142, 160, "Итого с", "НДС"}, {160, 165, "Налог с продаж", "%"},
        {165, 179, "Налог с продаж", "Сумма"}, {179, 196, "Итого"}};
    return cols;
}

// The getter refers to the object passed in, so this is for globals and not for temporaries.
template <class G>
rt::TextGetter firm(G& g) {
    return [&g] { return g.clip(); };
}

// The shared block ends with the consignee's rule at 41.8; the payment document row follows at 42,
// which is why the band is 48 high.
void fullParty(rt::ReportLayout& lay) {
    rt::ReportBand& b = lay.addDetail(band::kParty, 48);
    parts::fullParty(b, true);
    b.addText(2, 42, "К платежно-расчетному документу №"_cp);
    // This row shows the waybill's own number and date, No and Date_N. The invoice's number and
    // date, N_Ch and D_Ch, stand in the page header.
    b.addField(65, 42, 24, [] { return Decimal(HN->No); }, "n_8");
    b.addText(90, 42, "от"_cp);
    b.addField(96, 42, 0, [] { return Decimal(HN->Date_N); }, "d6");
}

void fullFooter(rt::ReportLayout& lay, DocumentValues& v) {
    rt::ReportBand& f = lay.addDetail(band::kFooter, 27);
    const rt::ReportFont small = arial(8), bold = arial(10, true);
    f.addText(4, 0, "Всего  к оплате"_cp);
    // The amount in words may take two lines of the 8 mm box. The rule is drawn under the first
    // line only, and the next caption starts right at the box's end.
    f.addTextBox(33, 0, 231, 8, [&v] { return v.amountText; });
    f.addLine(33, 3.8, 264, 3.8, 0.1);
    f.addText(4, 8, "Примечание"_cp).font = small;
    f.addText(75, 10, "Руководитель предприятия"_cp).font = bold;
    f.addText(173, 10, "М.П."_cp);
    f.addText(185, 10, "Главный бухгалтер"_cp).font = bold;
    f.addText(4, 13, "Без печати недействительно."_cp).font = small;
    // The names stand above the signature rules at y 18 and end where those end: 130 + 40 = 170
    // and 226 + 40 = 266.
    f.addField(130, 15, 40, firm(core::Руководитель), "s20").font = small;
    f.addField(226, 15, 40, firm(core::Глбухгалтер), "s20").font = small;
    f.addLine(75, 18, 170, 18, 0.1);
    f.addLine(185, 18, 266, 18, 0.1);
    f.addText(4, 17, "Первый экземпляр (оригинал) - покупатель"_cp).font = small;
    f.addText(75, 19, "Получил"_cp).font = bold;
    f.addText(185, 19, "Выдал"_cp).font = bold;
    f.addText(4, 21, "Второй экземпляр (копия) - продавец"_cp).font = small;
    f.addText(75, 23, "(подпись покупателя или уполномоченного представителя покупателя)"_cp).font = arial(7);
    f.addText(185, 23, "(подпись ответственного лица от поставщика)"_cp).font = arial(7);
}

// The supplier stands on the left, from 2 to about 87, and the buyer on the right from 100, in
// rows 5 mm apart. A row added to one side has to keep clear of the other and fit in the band's 53
// mm.
void shortParty(rt::ReportLayout& lay) {
    using namespace core;
    rt::ReportBand& b = lay.addDetail(band::kParty, 53);
    b.font = arial(8);
    b.addText(2, 0, "Поставщик"_cp);
    parts::onRule(b, 19, 0, 67, firm(FirmName), "s60");
    b.addText(2, 5, "БИК"_cp);
    parts::onRule(b, 8, 5, 33, firm(BankBIC), "s20");
    b.addText(43, 5, "кор/счет"_cp);
    parts::onRule(b, 55, 5, 31, firm(CorrAccount), "s20");
    b.addText(2, 10, "Адрес"_cp);
    parts::onRule(b, 13, 10, 46, firm(FirmAddress), "s40");
    b.addText(60, 10, "Телефон"_cp);
    parts::onRule(b, 73, 10, 13, firm(FirmPhone), "s20");
    b.addText(2, 15, "Расчетный счет №"_cp);
    parts::onRule(b, 29, 15, 33, firm(FirmAccount), "s20");
    b.addText(2, 20, "в"_cp);
    // Unlike in the full form, the box is one line high and therefore has a single rule.
    b.addTextBox(6, 20, 81, 5, firm(BankName));
    b.addLine(6, 23.8, 87, 23.8, 0.1);
    b.addText(2, 25, "Идентификационной номер поставщика"_cp);
    parts::onRule(b, 57, 25, 29, firm(FirmINN), "s20");
    b.addText(2, 30, "Код по ОКОНХ"_cp);
    parts::onRule(b, 24, 30, 19, firm(FirmOKONH), "s20");
    b.addText(44, 30, "Код по ОКПО"_cp);
    parts::onRule(b, 67, 30, 19, firm(FirmOKPO), "s20");
    b.addText(2, 35, "Грузоотправитель и его адрес"_cp);
    b.addLine(45, 38.8, 86, 38.8, 0.1);
    b.addText(2, 40, "Грузополучатель и его адрес"_cp);
    b.addLine(45, 43.8, 86, 43.8, 0.1);
    b.addText(2, 45, "К платежно-расчетному документу №"_cp);
    b.addField(56, 45, 8, [] { return Decimal(HN->No); }, "n_5");
    b.addText(65, 45, "от"_cp);
    b.addField(70, 45, 16, [] { return Decimal(HN->Date_N); }, "d6");

    b.addText(100, 0, "Покупатель"_cp);
    parts::onRule(b, 119, 0, 64, text(CLI->Name), "s80");
    b.addText(100, 5, "БИК"_cp);
    parts::onRule(b, 106, 5, 33, text(CLI->B_BIC), "s20");
    b.addText(141, 5, "кор/счет"_cp);
    parts::onRule(b, 153, 5, 33, text(CLI->B_kcheck), "s20");
    b.addText(100, 10, "Адрес"_cp);
    parts::onRule(b, 109, 10, 43, text(CLI->Adress), "s60");
    b.addText(156, 10, "Телефон"_cp);
    parts::onRule(b, 169, 10, 17, text(CLI->Telephone), "s10");
    b.addText(100, 15, "Расчетный счет №"_cp);
    parts::onRule(b, 128, 15, 33, text(CLI->B_Check), "s20");
    b.addText(100, 20, "в"_cp);
    b.addTextBox(104, 20, 80, 5, text(CLI->B_Name));
    b.addLine(104, 23.8, 186, 23.8, 0.1);
    b.addText(100, 25, "Идентификационный номер покупателя"_cp);
    parts::onRule(b, 154, 25, 33, text(CLI->INN), "s20");
    b.addText(100, 30, "Код по ОКОНХ"_cp);
    parts::onRule(b, 120, 30, 22, text(CLI->OKONH), "s20");
    b.addText(144, 30, "Код по ОКПО"_cp);
    parts::onRule(b, 164, 30, 22, text(CLI->OKPO), "s20");
    b.addText(100, 35, "Дополнения (условия оплаты по договору, способ отправления"_cp);
    // The box ends at y 50, inside the band; longer additions have no more room than these 10 mm.
    b.addTextBox(100, 40, 85, 10, text(HN->Dop_Data));
}

// Printed once for each goods line. The getters read STV and v anew each time, so the goods record
// and the computed amounts must be in place before the band is printed.
void shortLines(rt::ReportLayout& lay, DocumentValues& v) {
    rt::ReportBand& b = lay.addDetail(band::kLine, 4);
    b.font = arial(8);
    // The height is the same 4 as the band's, so the vertical rules of successive lines join
    // without gaps. Change both together.
    parts::lineRules(b, shortColumns(), 4);
    b.addField(0, 0, 5.5, [&v] { return Decimal(v.lineNo); }, "n_3b", Align::Right);
    b.addField(7, 0, 45, text(STV->Name), "s40");
    // A smaller font than the band's, because the column is only 8 mm wide.
    b.addField(52, 0, 8, text(STV->OKDP), "s6", Align::Center).font = arial(6);
    b.addField(60.5, 0, 9, text(STV->Ed_R), "s6");
    // The quantity arrives as finished text, unlike the amounts, which are numbers formatted by
    // their pictures.
    b.addField(69, 0, 15.5, [&v] { return v.quantity; }, "s10");
    // Right-aligned fields end half a millimetre before the column's rule so that digits do not
    // touch it: 85 + 14.5 = 99.5, with the rule at 100.
    b.addField(85, 0, 14.5, [&v] { return v.line.priceNoVat; }, "n_10.2b", Align::Right);
    b.addField(100, 0, 18.5, [&v] { return v.line.sumNoVat; }, "n_10.2b", Align::Right);
    b.addField(119, 0, 5.5, [] { return Decimal(STV->NDS); }, "p<<pb", Align::Right);
    b.addField(125, 0, 16.5, [&v] { return v.line.vat; }, "n_10.2b", Align::Right);
    b.addField(142, 0, 17.5, [&v] { return v.line.lineSum; }, "n_10.2b", Align::Right);
    b.addField(160, 0, 5, [&v] { return v.line.salesRate; }, "n2b", Align::Center);
    b.addField(165, 0, 13.5, [&v] { return v.line.salesTax; }, "n9.2b", Align::Right);
    b.addField(179, 0, 16.5, [&v] { return v.line.lineTotal; }, "n_10.2b", Align::Right);
}

void shortFooter(rt::ReportLayout& lay, bool salesTax, DocumentValues& v) {
    rt::ReportBand& f = lay.addDetail(band::kFooter, 44, 188, 10);
    f.font = arial(8);
    const rt::ReportFont bold = arial(10, true);
    f.addText(2, 0, "Всего  к оплате"_cp).font = arial(10);
    // With sales tax the words take the whole width, 29 to 185, and the total is not repeated in
    // figures. Without it the box ends at 157 to leave room for the figure from 159 to 186.
    if (salesTax) {
        f.addTextBox(29, 0, 156, 10, [&v] { return v.amountText; });
    } else {
        f.addTextBox(28, 0, 129, 10, [&v] { return v.amountText; });
        f.addField(159, 0, 27, [&v] { return v.grandTotal; }, "n13.2b", Align::Right).font = bold;
    }
    f.addText(2, 10, "Руководитель предприятия"_cp).font = bold;
    f.addText(88, 10, "М.П."_cp);
    f.addText(98, 10, "Главный бухгалтер"_cp).font = bold;
    // The signers' names are printed only on the form without sales tax; on the other these places
    // stay empty.
    if (!salesTax) {
        f.addField(53, 15, 33, firm(core::Руководитель), "s20");
        f.addField(148, 15, 38, firm(core::Глбухгалтер), "s20");
    }
    f.addText(98, 17, "Выдал"_cp).font = bold;
    f.addText(2, 18, "Получил"_cp).font = bold;
    f.addText(113, 21, "(подпись ответственного лица от поставщика)"_cp).font = arial(6);
    f.addText(2, 22, "(подпись покупателя или уполномоченного представителя покупателя)"_cp).font = arial(6);
    f.addText(2, 27, "Примечание"_cp);
    f.addText(2, 32, "Без печати недействительно."_cp);
    f.addText(2, 35, "Первый экземпляр (оригинал) - покупатель"_cp);
    f.addText(2, 40, "Второй экземпляр (копия) - продавец"_cp);
}

}  // namespace

// The caller must keep v alive as long as the returned layout, since the getters refer to it.
// Check and Check_ are the full forms, and any other value gives the short one.
rt::ReportLayout invoiceLayout(Form form, DocumentValues& v) {
    const bool full = form == Form::Check || form == Form::Check_;
    rt::ReportLayout lay;
    lay.title = "Счет-фактура"_cp;
    lay.paper = rt::Paper::a4(full ? rt::Orientation::Landscape : rt::Orientation::Portrait);
    lay.body = full ? rt::MmRect{9, 23, 270, 170} : rt::MmRect{4, 15, 198, 261};
    lay.font = arial(10);
    // Three marks stand on the full form and two on the short one. Neighbours 70 mm apart limit
    // the mark to 66.5 mm, those 88 mm apart to 83.6 mm. CheckSmall_ gets no background.
    if (full) parts::copyBackground(lay, {1, 71, 147}, 0xCFCFCF, v);
    else if (form == Form::CheckSmall) parts::copyBackground(lay, {2, 90}, 0xCFCFCF, v);
    const rt::MmRect at = full ? rt::MmRect{9, 10, 270, 6} : rt::MmRect{5, 10, 196, 6};
    const parts::HeaderPlaces x = full ? parts::HeaderPlaces{88, 129, 146, 152, 177}
                                       : parts::HeaderPlaces{49, 90, 107, 115, 146};
    parts::pageHeader(lay, at, "СЧЕТ-ФАКТУРА №"_cp, x, [] { return Decimal(HN->N_Ch); },
                      [] { return Decimal(HN->D_Ch); }, v);
    if (full) {
        const bool salesTax = form == Form::Check_;
        fullParty(lay);
        rt::ReportBand& h = lay.addDetail(band::kHeadings, 13);
        // The font is set before the headings are added, because their widths are measured with
        // the band's font. The short form does the same below.
        h.font = arial(10, true);
        full_columns::headings(h, salesTax);
        full_columns::lines(lay.addDetail(band::kLine, 4), salesTax, v, true);
        parts::pageBreak(lay);
        fullFooter(lay, v);
        return lay;
    }
    shortParty(lay);
    rt::ReportBand& h = lay.addDetail(band::kHeadings, 13);
    h.font = arial(8, true);
    // The rules at 0, 8 and 13 frame the headings and the row of column numbers, and 13 is also
    // the band's height, so the last rule closes the top of the first line. Second heading lines
    // fall at 0.5 + 4 = 4.5.
    parts::columnHeadings(h, shortColumns(), 13, {0, 8, 13}, 0.5, 8);
    shortLines(lay, v);
    parts::pageBreak(lay);
    shortFooter(lay, form == Form::CheckSmall_, v);
    return lay;
}

}  // namespace printing
