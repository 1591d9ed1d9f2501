/*
 * Describes a one-form report whose fields read a Waybill when they are printed, and drives a run
 * over it with computed goods lines. The layout holds references to the Waybill, so the data must
 * outlive both layout and run. Printing works by changing the Waybill first and then printing the
 * band that shows it; the driver also decides where pages break.
 */
#pragma once
// A short waybill form (portrait, A4) over fixed data, shared by the run and render tests.

#include "platform/datetime/date.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_run.h"
#include "platform/text/cp1251.h"

#include <string>

namespace rt::testing_waybill {

using namespace rt::literals;

enum Band { kParty = 1, kHeadings = 2, kLine = 3, kTotals = 4, kBreak = 5 };

struct Waybill {
    int number = 1234;
    Long date = calendarDate(2026, 3, 1);
    std::string continuation;
    std::string sender = std::string("ООО \"Квелт\" Склад №1"_cp);
    std::string buyer = std::string("ЗАО \"Покупатель и сыновья\""_cp);
    int lineNo = 0;
    std::string goods;
    std::string quantity;
    std::string unit = std::string("шт"_cp);
    Decimal price;
    Decimal sum;
    Decimal total;
    std::string words;
};

// The lambdas capture w by reference: nothing is copied here, and w must stay in place while the
// returned layout is in use.
inline ReportLayout waybillLayout(Waybill& w) {
    ReportLayout lay;
    lay.title = std::string("Накладная"_cp);
    lay.paper = Paper::a4(Orientation::Portrait);
    lay.body = {10, 14, 190, 267};
    lay.font = {"Arial", 10};
    const ReportFont bold12{"Arial", 12, true};
    const ReportFont bold10{"Arial", 10, true};
    const ReportFont small{"Arial", 8};
    const ReportFont smallBold{"Arial", 8, true};
    const ReportFont smallItalic{"Arial", 8, false, true};

    ReportBand& head = lay.setPageHeader(10, 8, 190, 6);
    head.font = bold12;
    head.addText(33, 0, "НАКЛАДНАЯ №"_cp);
    head.addField(71, 0, 0, [&w] { return Decimal(w.number); }, "n6");
    head.addText(88, 0, "от"_cp);
    head.addField(94, 0, 0, [&w] { return Decimal(w.date); }, "d6");
    // Empty until runWaybill makes its first page break, so the first page's header shows no
    // continuation mark.
    head.addField(119, 0, 0, [&w] { return w.continuation; }, "s20").font = bold10;

    ReportBand& party = lay.addDetail(kParty, 36);
    party.addText(2, 0, "Отправитель"_cp);
    party.addField(25, 0, 106, [&w] { return w.sender; }, "s60");
    party.addText(150, 0, "Типовая форма № 116"_cp).font = smallItalic;
    party.addText(2, 4, "Получатель"_cp);
    party.addField(25, 4, 106, [&w] { return w.buyer; }, "s80");
    party.addBox(150, 4, 29, 17);
    party.addText(150, 5, "ШИФР"_cp, Align::Center, 29).font = smallItalic;
    party.addLine(150, 10, 179, 10);
    party.addLine(25, 8, 131, 8, 0.1);

    ReportBand& cols = lay.addDetail(kHeadings, 10);
    cols.font = smallBold;
    // Seven rules bound six columns: column i lies between rules[i] and rules[i + 1], so the goods
    // column (i = 1) runs from 6 to 73 and is 67 wide. The kLine band draws the same rules, which
    // joins its lines to the headings.
    const double rules[] = {0, 6, 73, 113, 131, 150, 188};
    for (double x : rules) cols.addLine(x, 0, x, 10);
    cols.addLine(0, 0, 188, 0);
    cols.addLine(0, 6, 188, 6);
    cols.addLine(0, 10, 188, 10);
    const char* heads[] = {"№", "Наименование товара", "Количество", "Цена", "Стоимость", "Примечание"};
    for (int i = 0; i < 6; ++i) {
        cols.addText(rules[i], 1, fromUtf8(heads[i]), Align::Center, rules[i + 1] - rules[i]);
        cols.addText(rules[i], 6.5, std::to_string(i + 1), Align::Center, rules[i + 1] - rules[i]);
    }

    ReportBand& line = lay.addDetail(kLine, 4);
    line.font = small;
    for (double x : rules) line.addLine(x, 0, x, 4);
    line.addLine(0, 4, 188, 4);
    line.addField(0, 0, 5, [&w] { return Decimal(w.lineNo); }, "n_2b", Align::Right);
    line.addField(8, 0, 63, [&w] { return w.goods; }, "s40");
    line.addField(75, 0, 27, [&w] { return w.quantity; }, "s16");
    line.addField(102, 0, 13, [&w] { return w.unit; }, "s6");
    line.addField(113, 0, 17.5, [&w] { return w.price; }, "n11.2b", Align::Right);
    line.addField(131, 0, 18.5, [&w] { return w.sum; }, "n13.2b", Align::Right);

    ReportBand& totals = lay.addDetail(kTotals, 41);
    totals.addText(94, 0, "Сумма накладной"_cp).font = small;
    totals.addField(125, 0, 0, [&w] { return w.total; }, "n13.2b").font = bold10;
    totals.addText(4, 6, "Итого"_cp);
    // The box starts at 6 and is 8 high; the rules at 10 and 14 underline two text lines of 4
    // each.
    totals.addTextBox(15, 6, 173, 8, [&w] { return w.words; });
    totals.addLine(15, 10, 188, 10, 0.1);
    totals.addLine(15, 14, 188, 14, 0.1);
    totals.addText(4, 17, "Отпустил"_cp).font = bold10;
    totals.addText(108, 17, "Получил"_cp).font = bold10;
    totals.addText(31, 35, "М.П."_cp);

    lay.addDetail(kBreak, 2).endsPage = true;
    return lay;
}

// Runs the waybill with n lines: 42 on the first page, 51 on every later one.
inline void runWaybill(ReportRun& run, PageList& pages, Waybill& w, int lines) {
    // Expects a fresh Waybill: the total is added to what w holds, and a continuation that is
    // already set would make the first page break as a later one.
    run.open(waybillLayout(w), pages);
    run.printBand(kParty);
    run.printBand(kHeadings);
    // Starts at 1 here but at 0 after a break. The first page therefore breaks when the count
    // reaches 43, after 42 lines, and later pages at 51, after 51 lines. With exactly 42 lines the
    // break still comes, and the totals follow on a second page under new headings.
    int onPage = 1;
    for (int i = 1; i <= lines; ++i) {
        w.lineNo = i;
        w.goods = std::string("Товар номер "_cp) + std::to_string(i);
        const Decimal qty = i % 4 == 0 ? Decimal::fromMantissa(25, 1) : Decimal(i);
        w.quantity = qty.toString();
        w.price = Decimal::fromMantissa(1050 + 25 * i, 2);
        w.sum = (qty * w.price).rounded(2);
        w.total = w.total + w.sum;
        run.printBand(kLine);
        ++onPage;
        if ((onPage == 43 && w.continuation.empty()) || (onPage == 51 && !w.continuation.empty())) {
            // Set before the break so that it is in place when the next page's header asks for it;
            // from here on it also selects the limit of 51 lines.
            w.continuation = std::string("(продолжение)"_cp);
            onPage = 0;
            run.printBand(kBreak);
            run.printBand(kHeadings);
        }
    }
    w.lineNo = 0;
    w.goods.clear();
    // A fixed text, independent of the total computed above.
    w.words = std::string("Сорок пять тысяч шестьсот семьдесят восемь рублей 90 копеек, "
                          "без налога на добавленную стоимость, согласно договору поставки"_cp);
    run.printBand(kTotals);
    run.endPage();
}

}  // namespace rt::testing_waybill
