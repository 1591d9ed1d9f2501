/*
 * Draws the four cash forms as layouts of one detail band each, with fixed coordinates in
 * millimetres. cashLayout picks the builder for the form; the two bank documents share bankGrid
 * and bankCodes, the two cash orders share orderHead and orderTable. Fields are bound through
 * callbacks to the record buffers, the firm's parameters and the caller's CashValues, so their
 * contents are fetched when the band prints, not when the layout is built.
 */
#include "core/data/records.h"
#include "core/params/parameter_globals.h"
#include "platform/text/cp1251.h"
#include "printing/documents/cash_document.h"
#include "printing/documents/document_parts.h"

namespace printing {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::KAS;
using parts::arial;
using parts::text;
using rt::Align;
using rt::Decimal;

namespace {

const rt::ReportFont kLabel = arial(7);

// A label in small letters under a field's rule.
void under(rt::ReportBand& b, double x, double y, double width, std::string_view label) {
    // Centred over the given width, so x and width should repeat those of the rule above: the
    // label at 82 with width 28 matches the line from 82 to 110.
    b.addText(x, y, label, Align::Center, width).font = kLabel;
}

// A4 is 210 by 297, so margins of 10 on each side leave the body 190 by 277. The coordinates in
// the builders count from the body's corner, which makes 190 their right edge.
void page(rt::ReportLayout& lay, std::string_view title) {
    lay.title = title;
    lay.paper = rt::Paper::a4(rt::Orientation::Portrait);
    lay.body = {10, 10, 190, 277};
    lay.font = arial(9);
}

// The requisites of a party in the grid of a bank document.
struct Party {
    // Getters rather than strings, so that one grid can serve the firm or either client buffer.
    // Both functions below fill the struct by position: a change in the order of these members has
    // to be repeated there, as all six have the same type and the compiler would not notice a
    // swap.
    rt::TextGetter name, inn, account, bank, bic, bankAccount;
};

Party firmParty() {
    using namespace core;
    return {[] { return FirmName.clip(); },   [] { return FirmINN.clip(); },
            [] { return FirmAccount.clip(); }, [] { return BankName.clip(); },
            [] { return BankBIC.clip(); },     [] { return CorrAccount.clip(); }};
}

template <class F>
Party clientParty(F& f) {
    // B_Check is the party's own account and B_kcheck the account of its bank, which comes last,
    // after the BIC.
    return {text(f->Name), text(f->INN), text(f->B_Check), text(f->B_Name), text(f->B_BIC), text(f->B_kcheck)};
}

// The grid of payer and payee of a bank document, from y on; returns the y below it.
double bankGrid(rt::ReportBand& b, double y, const Party& payer, const Party& payee, CashValues& v) {
    // Text on the left runs to mid, the labels of the right side stand between mid and val - 1,
    // and the values start at val. A value is 190 - 128 - 1 = 61 wide and so ends one short of the
    // right edge.
    const double mid = 115, val = 128, right = 190;
    b.addLine(0, y, right, y);
    b.addText(1, y + 1, "ИНН"_cp);
    b.addField(9, y + 1, 48, payer.inn, "s20");
    // Both verticals run the whole 54 of the grid, so a change in its height has to reach them,
    // the closing line and the returned y together.
    b.addLine(mid, y, mid, y + 54);
    b.addLine(val - 1, y, val - 1, y + 54);
    b.addText(mid + 1, y + 1, "Сумма"_cp);
    // Capturing the reference parameter by reference binds to the caller's CashValues itself, so
    // the callback stays valid after this function returns, for as long as that object lives.
    b.addField(val, y + 1, right - val - 1, [&v] { return v.figures; }, "s40");
    b.addLine(0, y + 5, mid, y + 5);
    // Two lines high, for a name too long for one; the box is 113 wide from 1 and stops at 114,
    // just before the vertical at 115.
    b.addTextBox(1, y + 6, mid - 2, 8, payer.name);
    b.addText(1, y + 14, "Плательщик"_cp).font = kLabel;
    b.addLine(mid, y + 10, right, y + 10);
    b.addText(mid + 1, y + 11, "Сч. №"_cp);
    b.addField(val, y + 11, right - val - 1, payer.account, "s40");
    b.addLine(0, y + 18, right, y + 18);
    b.addTextBox(1, y + 19, mid - 2, 8, payer.bank);
    b.addText(1, y + 27, "Банк плательщика"_cp).font = kLabel;
    b.addText(mid + 1, y + 19, "БИК"_cp);
    b.addField(val, y + 19, right - val - 1, payer.bic, "s40");
    b.addLine(mid, y + 23, right, y + 23);
    b.addText(mid + 1, y + 24, "Сч. №"_cp);
    b.addField(val, y + 24, right - val - 1, payer.bankAccount, "s40");
    b.addLine(0, y + 31, right, y + 31);
    // The payee's half mirrors the payer's: the bank comes first and the party below it. Its bank
    // rows lie 13 lower than the payer's, the BIC at y + 32 against y + 19 and the account at y +
    // 37 against y + 24.
    b.addTextBox(1, y + 32, mid - 2, 8, payee.bank);
    b.addText(1, y + 40, "Банк получателя"_cp).font = kLabel;
    b.addText(mid + 1, y + 32, "БИК"_cp);
    b.addField(val, y + 32, right - val - 1, payee.bic, "s40");
    b.addLine(mid, y + 36, right, y + 36);
    b.addText(mid + 1, y + 37, "Сч. №"_cp);
    b.addField(val, y + 37, right - val - 1, payee.bankAccount, "s40");
    b.addLine(0, y + 44, right, y + 44);
    b.addText(1, y + 45, "ИНН"_cp);
    b.addField(9, y + 45, 48, payee.inn, "s20");
    b.addText(mid + 1, y + 45, "Сч. №"_cp);
    b.addField(val, y + 45, right - val - 1, payee.account, "s40");
    b.addLine(0, y + 49, mid, y + 49);
    b.addTextBox(1, y + 50, mid - 2, 4, payee.name);
    // Closes only the right side. The left stays open because the payee's cell goes on into
    // bankCodes, which prints its label there.
    b.addLine(mid, y + 54, right, y + 54);
    return y + 54;
}

// The codes of a bank document and its purpose, from y on; returns the y below them.
double bankCodes(rt::ReportBand& b, double y, std::string_view datePicture, std::string_view purposeHeading1,
                 std::string_view purposeHeading2) {
    // The same three columns as in bankGrid, so the verticals continue without a step when y is
    // the value bankGrid returned.
    const double mid = 115, val = 128, right = 190;
    b.addText(1, y + 2, "Получатель"_cp).font = kLabel;
    b.addLine(mid, y, mid, y + 15);
    b.addLine(val - 1, y, val - 1, y + 15);
    b.addLine(150, y, 150, y + 15);
    b.addLine(167, y, 167, y + 15);
    // Draws a label and its value in the left pair of columns. The field is taken by reference so
    // that text() binds to the KAS buffer and not to a copy; the width of 22 fills the space from
    // 128 to the vertical at 150.
    const auto code = [&](double x, double yy, std::string_view label, auto& field) {
        b.addText(x + 1, yy, label);
        b.addField(val, yy, 22, text(field), "s10");
    };
    code(mid, y + 1, "Вид оп."_cp, KAS->VID_OP);
    b.addText(151, y + 1, "Срок плат."_cp).font = kLabel;
    // The date is passed as a number and formatted by the caller's picture, since the two bank
    // documents use different ones.
    b.addField(168, y + 1, 21, [] { return Decimal(KAS->DATE_POL); }, datePicture);
    b.addLine(mid, y + 5, right, y + 5);
    code(mid, y + 6, "Наз.пл."_cp, KAS->NAZN_PL);
    b.addText(151, y + 6, "Очер.плат."_cp).font = kLabel;
    b.addField(168, y + 6, 21, text(KAS->OCH), "s10");
    b.addLine(mid, y + 10, right, y + 10);
    code(mid, y + 11, "Код"_cp, KAS->Kod);
    b.addText(151, y + 11, "Рез. поле"_cp).font = kLabel;
    b.addField(168, y + 11, 21, text(KAS->REZ), "s10");
    b.addLine(0, y + 15, right, y + 15);
    b.addTextBox(1, y + 16, right - 2, 12, text(KAS->Plat));
    b.addText(1, y + 29, purposeHeading1).font = kLabel;
    // The heading is split over two lines when it needs them; payDemand passes an empty second
    // part.
    if (!purposeHeading2.empty()) b.addText(1, y + 32, purposeHeading2).font = kLabel;
    b.addLine(0, y + 35, right, y + 35);
    // The caller places signatures and stamps relative to this value, so a taller block here moves
    // them down as well.
    return y + 35;
}

// The firm pays and the client in CLI receives. The blocks are chained by their returned heights:
// the grid starts at 34 and ends at 88, the codes end at 123, and the signatures are placed from
// there.
void payOrder(rt::ReportLayout& lay, CashValues& v) {
    page(lay, "Платежное поручение"_cp);
    rt::ReportBand& b = lay.addDetail(1, 140);
    b.addBox(165, 0, 25, 6);
    b.addText(165, 1, "0401060", Align::Center, 25);
    b.addText(0, 13, "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ №"_cp).font = arial(11, true);
    b.addField(56, 13, 22, text(KAS->No_Kas), "n_5").font = arial(11, true);
    b.addField(82, 13, 28, [] { return Decimal(KAS->Date_Kas); }, "D6.", Align::Center);
    b.addLine(82, 17, 110, 17, 0.1);
    under(b, 82, 17.5, 28, "Дата"_cp);
    b.addField(118, 13, 40, text(KAS->VID_Plateg), "s20", Align::Center);
    b.addLine(118, 17, 158, 17, 0.1);
    under(b, 118, 17.5, 40, "Вид платежа"_cp);
    b.addText(0, 24, "Сумма"_cp);
    b.addText(0, 28, "прописью"_cp);
    b.addTextBox(22, 24, 168, 8, [&v] { return v.words; });
    const double y = bankGrid(b, 34, firmParty(), clientParty(CLI), v);
    const double end = bankCodes(b, y, "D6.", "Назначение платежа, наименование товара, выполненных работ, оказанных услуг, №№ и даты товарных "_cp,
                                 "документов, договоров, НДС"_cp);
    b.addText(20, end + 12, "М.П."_cp);
    b.addText(70, end + 2, "Подписи"_cp);
    b.addLine(60, end + 10, 110, end + 10, 0.1);
    b.addLine(60, end + 20, 110, end + 20, 0.1);
    b.addText(135, end + 2, "Отметки банка"_cp);
}

// The reverse of payOrder: the client in ACLI pays and the firm receives. The grid runs from 30 to
// 84 and the codes to 119; below them come the blanks for the payer and a strip for partial
// payments that ends at 164, inside the band's 190.
void payDemand(rt::ReportLayout& lay, CashValues& v) {
    page(lay, "Платежное требование-поручение"_cp);
    rt::ReportBand& b = lay.addDetail(1, 190);
    b.addText(0, 0, "Поступ. в банк плат."_cp).font = kLabel;
    b.addLine(0, 5, 35, 5, 0.1);
    b.addBox(165, 0, 25, 6);
    b.addText(165, 1, "0401061", Align::Center, 25);
    b.addText(0, 10, "ПЛАТЕЖНОЕ ТРЕБОВАНИЕ-ПОРУЧЕНИЕ №"_cp).font = arial(11, true);
    b.addField(86, 10, 20, text(KAS->No_Kas), "n4").font = arial(11, true);
    b.addField(110, 10, 25, [] { return Decimal(KAS->Date_Kas); }, "d6", Align::Center);
    b.addLine(110, 14, 135, 14, 0.1);
    under(b, 110, 14.5, 25, "Дата"_cp);
    b.addField(140, 10, 40, text(KAS->VID_Plateg), "s20", Align::Center);
    b.addLine(140, 14, 180, 14, 0.1);
    under(b, 140, 14.5, 40, "Вид платежа"_cp);
    b.addText(0, 20, "Сумма"_cp);
    b.addText(0, 24, "прописью"_cp);
    b.addTextBox(22, 20, 168, 8, [&v] { return v.words; });
    const double y = bankGrid(b, 30, clientParty(ACLI), firmParty(), v);
    const double end = bankCodes(
        b, y, "d6", "Назначение платежа,наименование товара,выполненных работ,оказанных услуг,№№,даты и суммы товарных документов,договоров,НДС"_cp,
        {});
    b.addText(0, end + 2, "Сумма к оплате прописью"_cp);
    b.addLine(45, end + 6, 140, end + 6, 0.1);
    b.addLine(0, end + 11, 140, end + 11, 0.1);
    b.addText(145, end + 2, "Сумма к оплате"_cp);
    b.addLine(145, end + 11, 190, end + 11, 0.1);
    b.addText(0, end + 14, "Подписи плательщика"_cp);
    b.addText(60, end + 20, "М.П."_cp);
    b.addText(110, end + 14, "Отметки банка получателя"_cp);
    b.addLine(0, end + 30, 190, end + 30);
    // The strip's text starts two below its top rule.
    const double t = end + 32;
    b.addText(1, t, "Сумма частичного"_cp).font = kLabel;
    b.addText(1, t + 3, "платежа"_cp).font = kLabel;
    b.addText(40, t, "Сумма остатка к"_cp).font = kLabel;
    b.addText(40, t + 3, "платежу"_cp).font = kLabel;
    b.addText(80, t, "Подпись"_cp).font = kLabel;
    b.addText(105, t, "Дата помещения в картотеку"_cp).font = kLabel;
    b.addText(150, t, "Отметки банка"_cp).font = kLabel;
    // Four dividers make five columns. Each heading after the first starts two to the right of its
    // divider: 38 and 40, 78 and 80, 103 and 105, 148 and 150.
    for (double x : {38.0, 78.0, 103.0, 148.0}) b.addLine(x, end + 30, x, end + 45);
    b.addLine(0, end + 45, 190, end + 45);
}

// The head of a cash order: the firm, the form code and the approval.
void orderHead(rt::ReportBand& b, std::string_view form, std::string_view okud) {
    // Everything here stays within a width of 125, the part of the page the receipt order keeps
    // for itself; the rest is its tear-off receipt.
    b.addText(72, 0, form).font = arial(8);
    b.addText(72, 4, "Код по ОКУД"_cp).font = arial(8);
    b.addBox(95, 3, 30, 5);
    b.addText(95, 4, okud, Align::Center, 30).font = arial(8);
    b.addText(60, 9, "Утв. ЦСУ СССР по согласованию с Гос-"_cp).font = kLabel;
    b.addText(60, 12, "банком СССР и МФ СССР 12.10.73 № 668"_cp).font = kLabel;
    b.addField(0, 17, 125, [] { return core::FirmName.clip(); }, "s40");
    b.addLine(0, 21, 125, 21, 0.1);
    under(b, 0, 21.5, 125, "предприятие, организация"_cp);
}

// The table of date, accounts and sum of a cash order at y.
void orderTable(rt::ReportBand& b, double y, CashValues& v) {
    // Eight edges bound seven columns. The headings and fields below repeat these numbers as their
    // x and width (the sum stands at 84 with width 108 - 84 = 24), so moving an edge means moving
    // them too.
    const double edges[] = {0, 12, 24, 38, 62, 84, 108, 125};
    for (double x : edges) b.addLine(x, y, x, y + 14);
    b.addLine(0, y, 125, y);
    // The heading row takes 9 and leaves 5 for the values.
    b.addLine(0, y + 9, 125, y + 9);
    b.addLine(0, y + 14, 125, y + 14);
    b.addText(0, y + 1, "Число"_cp, Align::Center, 12).font = kLabel;
    b.addText(12, y + 1, "Месяц"_cp, Align::Center, 12).font = kLabel;
    b.addText(24, y + 1, "г."_cp, Align::Center, 14).font = kLabel;
    b.addText(38, y + 1, "Корреспондирую-"_cp, Align::Center, 24).font = kLabel;
    b.addText(38, y + 4, "щий счет, субсчет"_cp, Align::Center, 24).font = kLabel;
    b.addText(62, y + 1, "Код аналити-"_cp, Align::Center, 22).font = kLabel;
    b.addText(62, y + 4, "ческого учета"_cp, Align::Center, 22).font = kLabel;
    b.addText(84, y + 1, "Сумма"_cp, Align::Center, 24).font = kLabel;
    b.addText(108, y + 1, "Код целево-"_cp, Align::Center, 17).font = kLabel;
    b.addText(108, y + 4, "го назнач."_cp, Align::Center, 17).font = kLabel;
    // Four of the seven columns are filled; the account, analytic code and purpose code columns
    // stay empty on paper. The date parts come from v, where they are 0 for an operation without a
    // date.
    b.addField(0, y + 10, 11, [&v] { return Decimal(v.day); }, "n3", Align::Center);
    b.addField(12, y + 10, 11, [&v] { return Decimal(v.month); }, "n3", Align::Center);
    b.addField(24, y + 10, 14, [&v] { return Decimal(v.year); }, "n04", Align::Center);
    // Right-aligned in 23.5 rather than 24, which keeps the last digit half a millimetre off the
    // rule at 108.
    b.addField(84, y + 10, 23.5, [&v] { return v.figures; }, "s20", Align::Right);
}

// Fixed text with blanks to be completed by hand; nothing from the operation is put here.
void dateLine(rt::ReportBand& b, double x, double y) {
    b.addText(x, y, "\"____\" _______________ 19___ г."_cp);
}

// Two documents side by side: the order from 0 to 125 and the receipt from 135 to 190, with a
// dashed cut line at 130 between them. The dashes are 2 long at every 4, the last from 116 to 118,
// so they stay within the band's 120. Amount, number, payer and purpose appear in both parts and
// have to be changed in both.
void inOrder(rt::ReportLayout& lay, CashValues& v) {
    page(lay, "Приходный кассовый ордер"_cp);
    rt::ReportBand& b = lay.addDetail(1, 120);
    orderHead(b, "Форма № КО-1"_cp, "0308001 1");
    b.addText(0, 27, "ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР №"_cp).font = arial(10, true);
    b.addField(68, 27, 20, text(KAS->No_Kas), "n_5").font = arial(10, true);
    orderTable(b, 33, v);
    b.addText(0, 51, "Принято от"_cp);
    // The payer is the party read by ID_OUT; the name stays blank when that party is no client.
    b.addField(20, 51, 105, text(ACLI->Name), "s40");
    b.addLine(20, 55, 125, 55, 0.1);
    under(b, 20, 55.5, 105, "фамиля, имя, отчество"_cp);
    b.addText(0, 60, "ИНН"_cp);
    b.addField(10, 60, 50, text(ACLI->INN), "s20");
    b.addText(0, 65, "Основание"_cp);
    b.addTextBox(20, 65, 105, 8, text(KAS->Plat));
    b.addLine(20, 73, 125, 73, 0.1);
    b.addText(0, 76, "Сумма"_cp);
    b.addTextBox(20, 76, 105, 8, [&v] { return v.words; });
    b.addLine(20, 84, 125, 84, 0.1);
    under(b, 20, 84.5, 105, "прописью"_cp);
    b.addText(0, 90, "Приложение"_cp);
    b.addLine(22, 94, 125, 94, 0.1);
    b.addText(0, 99, "Главный бухгалтер"_cp);
    b.addLine(35, 103, 125, 103, 0.1);
    b.addText(0, 108, "Получил кассир"_cp);
    b.addLine(35, 112, 125, 112, 0.1);

    // the tear-off receipt
    for (double y = 0; y < 118; y += 4) b.addLine(130, y, 130, y + 2, 0.1);
    b.addText(131, 0, "линия отреза"_cp).font = kLabel;
    // 135 + 55 = 190, so the receipt ends at the right edge of the body. Its coordinates are
    // written from x and w, which lets the whole part be moved by these two values.
    const double x = 135, w = 55;
    b.addField(x, 8, w, [] { return core::FirmName.clip(); }, "s40");
    b.addLine(x, 12, x + w, 12, 0.1);
    under(b, x, 12.5, w, "предприятие, организация"_cp);
    b.addText(x, 18, "КВИТАНЦИЯ"_cp, Align::Center, w).font = arial(10, true);
    b.addText(x, 23, "к приходному кассовому"_cp, Align::Center, w);
    b.addText(x, 27, "ордеру № ___________"_cp, Align::Center, w);
    // Laid over the underscores of the line above, half a millimetre higher so that the digits
    // stand on them.
    b.addField(x + 31, 26.5, 16, text(KAS->No_Kas), "n_5", Align::Center);
    b.addText(x, 33, "Принято от"_cp);
    b.addTextBox(x, 37, w, 8, text(ACLI->Name));
    b.addLine(x, 45, x + w, 45, 0.1);
    b.addText(x, 48, "Основание"_cp);
    b.addTextBox(x, 52, w, 8, text(KAS->Plat));
    b.addLine(x, 60, x + w, 60, 0.1);
    b.addText(x, 64, "Сумма"_cp);
    // The receipt has no table, so the figures get a line of their own here.
    b.addField(x + 12, 64, w - 12, [&v] { return v.figures; }, "s20", Align::Right);
    b.addLine(x + 12, 68, x + w, 68, 0.1);
    b.addTextBox(x, 70, w, 12, [&v] { return v.words; });
    b.addLine(x, 82, x + w, 82, 0.1);
    under(b, x, 82.5, w, "прописью"_cp);
    dateLine(b, x, 88);
    b.addText(x, 95, "МП"_cp);
    b.addText(x, 101, "Главный бухгалтер"_cp);
    b.addLine(x + 30, 105, x + w, 105, 0.1);
    b.addText(x, 108, "Кассир"_cp);
    b.addLine(x + 30, 112, x + w, 112, 0.1);
}

// Takes the full height for a single order with no receipt; the last rule at 134 just fits the
// band of 135.
void outOrder(rt::ReportLayout& lay, CashValues& v) {
    page(lay, "Расходный кассовый ордер"_cp);
    rt::ReportBand& b = lay.addDetail(1, 135);
    orderHead(b, "Форма № КО-2"_cp, "0308002 8");
    b.addText(0, 27, "РАСХОДНЫЙ КАССОВЫЙ ОРДЕР №"_cp).font = arial(10, true);
    b.addField(68, 27, 20, text(KAS->No_Kas), "n_5").font = arial(10, true);
    orderTable(b, 33, v);
    b.addText(0, 51, "Выдать"_cp);
    // The receiver's name comes from the operation itself and not from CLI, so the order names a
    // person even when the receiving party's id is 0.
    b.addField(20, 51, 105, text(KAS->Family_In), "s40");
    b.addLine(20, 55, 125, 55, 0.1);
    under(b, 20, 55.5, 105, "фамиля, имя, отчество"_cp);
    b.addText(0, 60, "Основание"_cp);
    b.addTextBox(20, 60, 105, 8, text(KAS->Plat));
    b.addLine(20, 68, 125, 68, 0.1);
    b.addText(0, 71, "Сумма"_cp);
    b.addTextBox(20, 71, 105, 8, [&v] { return v.words; });
    b.addLine(20, 79, 125, 79, 0.1);
    under(b, 20, 79.5, 105, "прописью"_cp);
    b.addText(0, 85, "Приложение"_cp);
    b.addLine(22, 89, 125, 89, 0.1);
    b.addText(0, 93, "Руководитель"_cp);
    b.addLine(25, 97, 60, 97, 0.1);
    b.addText(65, 93, "Главный бухгалтер"_cp);
    b.addLine(97, 97, 125, 97, 0.1);
    b.addText(0, 101, "Получил"_cp);
    b.addLine(18, 105, 125, 105, 0.1);
    under(b, 18, 105.5, 107, "прописью"_cp);
    dateLine(b, 0, 111);
    b.addText(85, 111, "Подпись"_cp);
    b.addLine(100, 115, 125, 115, 0.1);
    b.addText(0, 118, "По "_cp);
    b.addLine(6, 122, 125, 122, 0.1);
    under(b, 6, 122.5, 119, "наименование, номер, серия, дата и место выдачи документа"_cp);
    under(b, 6, 125.5, 119, "удостоверяющего личность получателя"_cp);
    b.addText(0, 130, "Выдал кассир"_cp);
    b.addLine(25, 134, 125, 134, 0.1);
}

}  // namespace

// The layout holds references to v, so v must outlive it and any run made from it. Each builder
// adds its one band under the number 1, the number the callers print. The switch has no default: a
// value outside the enum would return a layout without bands.
rt::ReportLayout cashLayout(CashForm form, CashValues& v) {
    rt::ReportLayout lay;
    switch (form) {
    case CashForm::PayOrder: payOrder(lay, v); break;
    case CashForm::PayDemand: payDemand(lay, v); break;
    case CashForm::InOrder: inOrder(lay, v); break;
    case CashForm::OutOrder: outOrder(lay, v); break;
    }
    return lay;
}

}  // namespace printing
