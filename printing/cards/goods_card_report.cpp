/*
 * Prints one tab of the goods card as a built-in report. reportLayout() describes the bands with
 * callbacks that read tab_, row_ and the footer members when a band is printed, not when the
 * layout is built. print() therefore sets those members first and moves row_ along the card's rows
 * as the loop runs.
 */
#include "printing/cards/goods_card_report.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/numeric/decimal_field.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "printing/builtin_run.h"

namespace printing::cards {

using namespace rt::literals;
using core::STV;

namespace {
enum Band { kDetail = 1 };
constexpr double kRowHeight = 5;
// The places of the vertical lines. Texts start 2 to the right of a line, and right-aligned ones
// end 2 before the next: 100 + 28 = 128 against the line at 130.
constexpr double kColumns[] = {0, 22, 100, 130, 155, 190};
}  // namespace

GoodsCardReport::GoodsCardReport(rt::PrintSink* sink) : GoodsCardWindow(core::Proc::Print_STV_Card), sink_(sink) {}

rt::ReportLayout GoodsCardReport::reportLayout() {
    rt::ReportLayout lay;
    lay.title = "Карточка товара"_cp;
    lay.paper = rt::Paper::a4();
    lay.font = rt::ReportFont{"Arial Cyr", 9};
    // The parts are stacked: the header takes 8 + 34 = 42, where the body starts, and the body
    // ends at 42 + 235 = 277, ahead of the footer at 280. A new height for one means moving the
    // others.
    lay.body = {10, 42, 190, 235};
    const rt::ReportFont bold{"Arial Cyr", 11, true};

    rt::ReportBand& head = lay.setPageHeader(10, 8, 190, 34);
    head.addText(0, 0, "Карточка товара"_cp).font = bold;
    head.addField(36, 0, 110, [] { return std::string(rt::clip(STV->Name.view())); }, "@s40").font = bold;
    head.addPageNumber(150, 0, 40, "@pСтр. <<#p"_cp, rt::Align::Right);
    head.addText(0, 8, "Оборот товара за пероид с"_cp);
    head.addField(45, 8, 20, [this] { return rt::Decimal(startDate()); }, "@d6");
    head.addText(67, 8, "по"_cp);
    head.addField(73, 8, 20, [this] { return rt::Decimal(endDate()); }, "@d6");
    head.addText(0, 14, "Вид выборки:"_cp);
    head.addField(25, 14, 100, [this] { return std::string(tabKind(tab_)); }, "@s40");
    head.addLine(0, 25, 190, 25);
    head.addText(2, 26.5, "Дата"_cp);
    head.addText(24, 26.5, "Действие"_cp);
    head.addText(100, 26.5, "Количество"_cp, rt::Align::Right, 28);
    head.addText(130, 26.5, "Цена"_cp, rt::Align::Right, 23);
    head.addText(155, 26.5, "Стоимость"_cp, rt::Align::Right, 33);
    head.addLine(0, 31, 190, 31);

    rt::ReportBand& detail = lay.addDetail(kDetail, kRowHeight);
    detail.addField(2, 0.5, 20, [this] { return rt::Decimal(row_->date); }, "@d6");
    // The full list and the receipts keep up to 200 characters, but the column prints 40.
    detail.addField(24, 0.5, 76, [this] { return row_->action.substr(0, 40); }, "@s40");
    detail.addField(100, 0.5, 28, [this] { return row_->quantity; }, "@n-16.3b", rt::Align::Right);
    detail.addField(130, 0.5, 23, [this] { return row_->price; }, "@n9.2b", rt::Align::Right);
    detail.addField(155, 0.5, 33, [this] { return row_->value; }, "@n-13.2b", rt::Align::Right);
    // The lines run the full height of the band, so those of successive rows join into unbroken
    // columns.
    for (double x : kColumns) detail.addLine(x, 0, x, kRowHeight, 0.1);
    detail.addLine(0, kRowHeight, 190, kRowHeight, 0.1);

    rt::ReportBand& foot = lay.setPageFooter(10, 280, 190, 8);
    foot.addField(0, 1, 30, [this] { return std::string(tabFooterLabel(tab_)); }, "@s20");
    // This is the total of the whole tab, fixed before printing, whereas the value beside it grows
    // with each row.
    foot.addField(30, 1, 30, [this] { return footerQuantity_; }, "@n-13.3", rt::Align::Right);
    foot.addText(100, 1, "Итого оборот:"_cp);
    foot.addField(150, 1, 38, [this] { return footerValue_; }, "@n-13.2", rt::Align::Right);
    return lay;
}

void GoodsCardReport::print(GoodsTab tab) {
    tab_ = tab;
    const GoodsCardTotals& t = card().totals();
    switch (tab) {
    case GoodsTab::All: footerQuantity_ = t.allQuantity; break;
    case GoodsTab::Receipts: footerQuantity_ = t.receiptsQuantity; break;
    case GoodsTab::Sales: footerQuantity_ = t.salesQuantity; break;
    case GoodsTab::Corrections: footerQuantity_ = t.correctionsQuantity; break;
    }
    // Starts from zero at each print; otherwise printing a second tab would add to the sum of the
    // first.
    footerValue_ = rt::Decimal();
    const std::vector<GoodsCardRow>& rows = card().rows(tab);
    BuiltInRun run(reportLayout());
    run.report().setPrintSink(sink_);
    std::size_t next = 0;
    bool failed = false;
    window().setHourglass(true);
    LoopSteps steps;
    steps.records = static_cast<long>(rows.size());
    steps.next = [&] {
        if (next == rows.size()) return false;
        // Points into the card's own list, which must stay unchanged until the loop ends.
        row_ = &rows[next++];
        return true;
    };
    steps.print = [&] {
        footerValue_ += row_->value;
        rt::DecimalField<13, 2> field;
        // finish() does not rule this out: it allows 15 digits for the sales value and checks no
        // value total for the full list. A sum of 100000000000.00 passes there as sales but
        // exceeds the 11 whole digits of this field. The test comes before the band, so the row
        // that overflows is not printed.
        if (!field.tryAssign(footerValue_)) {
            failed = true;
            rt::message("Итог оборота не помещается в поле отчета."_cp, "Ошибка!"_cp, rt::Icon::Stop, rt::Button::Ok);
            return;
        }
        run.printBand(kDetail);
    };
    steps.failed = [&] { return failed; };
    steps.found = [] { return true; };
    steps.finish = tab == GoodsTab::All ? Finish::WithPageChoice : Finish::WithoutPageChoice;
    window().setHourglass(false);
    loopRun(run, steps);
    // Nothing may read a row through this pointer once the loop is over.
    row_ = nullptr;
}

}  // namespace printing::cards
