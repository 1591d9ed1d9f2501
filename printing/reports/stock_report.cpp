/*
 * Runs the stock balance report from its parameter window. start() copies the window's choices
 * into StockOptions and the heading texts, then hands loopRun a set of callbacks: the scan
 * supplies the next goods item, StockBalance decides whether it prints and keeps the sums, and its
 * group callbacks print the type bands in between. The layout's fields hold no values; they read
 * members such as line_, groupAmount_ and total_ and the STV and TTV records, so these must be set
 * before the band that shows them is printed.
 */
#include "printing/reports/stock_report.h"

#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "platform/datetime/date.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "printing/reports/goods_columns.h"
#include "printing/reports/goods_scan.h"
#include "printing/reports/report_bands.h"
#include "printing/reports/report_messages.h"

namespace printing::reports {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::SEL;
using core::STV;
using core::TTV;

namespace {
enum Band { kDetail = 1, kGroupHeader, kGroupFooter, kTotal };
}  // namespace

StockReport::StockReport(rt::PrintSink* sink)
    : Procedure(core::Proc::Print_Ost, {&HN, &NData, &STV, &SEL, &TTV}), sink_(sink) {}

void StockReport::layout(rt::Window& w) {
    w.setCaption("Отчет по остаткам"_cp);
    warehouses_ = warehouseEntries("Все склады"_cp, 40);
    prices_ = priceColumnEntries(20);
    warehouseText_ = warehouses_[0];
    // List positions count from 1 and the vector from 0: prices_[3] is the entry 4 that onOpened
    // selects.
    priceText_ = prices_[3];
    w.prompt(kWarehouseLabel, "Склады :"_cp);
    w.dropList(kWarehouse, rt::bind(warehouseText_), rt::textRows(warehouses_));
    w.prompt(kPriceLabel, "Цены"_cp);
    w.dropList(kPrice, rt::bind(priceText_), rt::textRows(prices_));
    w.check(kZero, "Нулевые остатки"_cp, rt::bind(zero_));
    w.radioGroup(kThird, "Третий столбец"_cp, rt::bind(third_));
    w.into(kThird);
    // The radio values go into third_; start() takes 1 as the value column.
    w.radio(kValue, "Стоимость"_cp, "1");
    w.radio(kPriceOnly, "Цена"_cp, "0");
    w.into(0);
    w.check(kUseSelection, "Использовать выборку"_cp, rt::bind(useSelection_));
    button(kSelection, "Параметры выборки"_cp, [this] {
        // The request has to be set before the call, for the called procedure to find it.
        core::RequestCode() = core::Request::Select;
        core::callNamed(core::Proc::Select_HS);
        window().display();
    });
    w.check(kBlank, "Печатать бланк"_cp, rt::bind(blank_));
    button(kStart, "Начать"_cp, [this] { start(); });
    w.sameRow();
    button(kCancel, "Отменить"_cp, [this] { window().close(); });
}

void StockReport::onOpened() {
    rt::Window& w = window();
    w.setSelected(kWarehouse, 1);
    w.setSelected(kPrice, 4);
    // useSelection_ starts at 0, so its button starts hidden; onEvent shows it once the box is
    // checked.
    w.setHidden(kSelection, true);
}

void StockReport::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Accepted && ev.control == kUseSelection)
        window().setHidden(kSelection, useSelection_ == 0);
}

rt::ReportLayout StockReport::reportLayout() {
    rt::ReportLayout lay = a4Layout("Отчет по остаткам"_cp, 36);
    rt::ReportBand& head = lay.setPageHeader(10, 8, 190, 36);
    head.addBox(0, 0, 190, 12, 0.2, kSilver);
    head.addText(2, 1.5, "Отчет по остаткам на"_cp).font = boldFont(10);
    head.addField(48, 1.5, 30, [this] { return rt::Decimal(madeOn_); }, "@d6").font = boldFont(10);
    head.addText(150, 1.5, "Страница №"_cp);
    head.addPageNumber(170, 1.5, 10, "@n3", rt::Align::Right);
    head.addField(2, 7, 186, [] { return clipped(core::FirmName.view()); }, "@s80");
    head.addField(2, 14, 100, [this] { return warehouseName_; }, "@s40");
    head.addLine(0, 19, 190, 19);
    head.addText(2, 21, "Цены"_cp);
    head.addField(12, 21, 60, [this] { return priceName_; }, "@s20");
    head.addLine(0, 26, 190, 26);
    // Two headings side by side: a detail band is 95 wide, half of the 190 of the page, so goods
    // print in two columns.
    for (double x : {0.0, 95.0}) {
        head.addText(x + 2, 28, "Наименование"_cp).font = boldFont();
        head.addText(x + 58, 28, "Объем"_cp).font = boldFont();
        head.addField(x + 76, 28, 17, [this] { return columnTitle_; }, {}, rt::Align::Right).font = boldFont();
    }
    head.addLine(0, 33, 190, 33);

    rt::ReportBand& detail = lay.addDetail(kDetail, 4.5, 95);
    detail.addField(1, 0.5, 54, [] { return clipped(STV->Name.view()); }, "@s80");
    // The b at the end of the picture prints 0 as blank, which is how the blank form's zeros leave
    // the column empty.
    detail.addField(55, 0.5, 15, [this] { return line_.quantity; }, "@n-13.3b", rt::Align::Right);
    detail.addField(71, 0.5, 8, [] { return clipped(STV->Ed_R.view()); }, "@s6");
    detail.addField(79, 0.5, 15, [this] { return line_.third; }, "@n-14.2b", rt::Align::Right);
    detail.addLine(0, 4.5, 95, 4.5, 0.1);
    detail.addLine(95, 0, 95, 4.5, 0.1);

    rt::ReportBand& group = lay.addDetail(kGroupHeader, 7);
    group.addBox(0, 1, 190, 5, 0.2, kSilver);
    group.addLine(0, 6, 190, 6);
    group.addField(2, 2, 150, [] { return clipped(TTV->Name.view()); }, "@s80").font = boldFont();

    rt::ReportBand& footer = lay.addDetail(kGroupFooter, 7);
    footer.addBox(0, 1, 190, 5, 0.2, kSilver);
    footer.addText(2, 2, "Итого остаток по группе"_cp).font = boldFont();
    footer.addLine(40, 6, 190, 6);
    footer.addField(45, 2, 100, [] { return clipped(TTV->Name.view()); }, "@s80");
    footer.addField(150, 2, 38, [this] { return groupAmount_; }, "@n-17.2", rt::Align::Right).font = boldFont();

    rt::ReportBand& total = lay.addDetail(kTotal, 8);
    total.addBox(0, 1, 190, 6, 0.2, kSilver);
    total.addText(2, 2.5, "Полный остаток"_cp).font = boldFont(10);
    total.addField(110, 2.5, 50, [this] { return total_; }, "@n-17.2", rt::Align::Right).font = boldFont(10);
    total.addText(162, 2.5, "рублей"_cp).font = boldFont(10);
    return lay;
}

void StockReport::start() {
    rt::Window& w = window();
    // The price position is held to 1..8, so it is a valid column and, less 1, the index into
    // prices_ below; with nothing selected (0) column 1 is taken.
    const StockOptions options{.warehouse = warehouseOfEntry(w.selected(kWarehouse)),
                               .priceColumn = std::clamp(w.selected(kPrice), 1, 8),
                               .zeroStock = zero_ != 0,
                               .valueColumn = third_ == 1,
                               .blankForm = blank_ != 0};
    madeOn_ = rt::today();
    warehouseName_ = clipped(warehouses_[static_cast<std::size_t>(std::clamp(w.selected(kWarehouse), 1, 9) - 1)]);
    priceName_ = clipped(prices_[static_cast<std::size_t>(options.priceColumn - 1)]);
    columnTitle_ = options.valueColumn ? "Сумма"_cp : "Цена"_cp;

    BuiltInRun run(reportLayout());
    run.report().setPrintSink(sink_);
    StockBalance balance(options);
    // loadType must come first: the header band takes the type's name from TTV.
    balance.groups.header = [&](long type) {
        GoodsScan::loadType(type);
        run.printBand(kGroupHeader);
    };
    // TypeGroups closes the old group before it calls header, so this footer prints before
    // loadType replaces the old type in TTV.
    balance.groups.footer = [&](const rt::Decimal& amount) {
        groupAmount_ = amount;
        run.printBand(kGroupFooter);
    };
    balance.start();
    GoodsScan scan;
    balance.startScan(scan);
    bool failed = false, found = false;
    LoopSteps steps;
    steps.records = scan.records();
    steps.next = [&] { return scan.next(); };
    steps.print = [&] {
        // Goods outside the selection stop here, before add(), so they count in no sum and open no
        // group.
        if (useSelection_ && !GoodsScan::inSelection(STV->ID)) return;
        switch (balance.add(*STV, line_)) {
        case Added::Printed:
            found = true;
            run.printBand(kDetail);
            break;
        case Added::Skipped:
            break;
        case Added::TooLarge:
            failed = true;
            tooLarge(STV->Name.view());
            break;
        }
    };
    // A refused value and a read error of the scan both count as a failed run.
    steps.failed = [&] { return failed || scan.error(); };
    steps.found = [&] { return found; };
    steps.closing = [&] {
        // finish() prints the last group's footer, which no later type would bring about, so it
        // must come before the total band.
        balance.finish();
        total_ = balance.total();
        run.printBand(kTotal);
    };
    // The callbacks hold references to locals of start(), so the run has to be over before start()
    // returns.
    loopRun(run, steps);
}

}  // namespace printing::reports
