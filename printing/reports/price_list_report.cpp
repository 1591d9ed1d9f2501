/*
 * Collects the settings of a price list in a window and prints the list as a report made of bands.
 * start copies the settings into options and title members, then gives loopRun a set of callbacks:
 * the scan moves through the goods, PriceList accepts or refuses the current one and fills line_,
 * and printBand puts it out. The layout's fields read STV, TTV and the members at the moment a
 * band is printed, so these must be filled before the printBand call.
 */
#include "printing/reports/price_list_report.h"

#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_texts.h"
#include "platform/profile/profile.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "printing/builtin_run.h"
#include "printing/reports/goods_columns.h"
#include "printing/reports/goods_scan.h"
#include "printing/reports/report_bands.h"

#include <algorithm>

namespace printing::reports {

using namespace rt::literals;
using core::SEL;
using core::STV;
using core::TTV;

namespace {
// These numbers tie the addDetail calls in reportLayout to the printBand calls in start.
enum Band { kDetail = 1, kGroupHeader, kRemark };
}  // namespace

// The sink is kept as a plain pointer and passed to each run, so it must outlive this object; null
// is the default.
PriceListReport::PriceListReport(rt::PrintSink* sink)
    : Procedure(core::Proc::Print_PriceList, {&STV, &SEL, &TTV}), sink_(sink) {}

void PriceListReport::layout(rt::Window& w) {
    w.setCaption("Подготовка прайс-листа"_cp);
    w.setIcon("CLIP01.ICO");
    // Kept as members because start later takes the printed names from these lists by index.
    prices_ = priceColumnEntries(20);
    warehouses_ = warehouseEntries("Все склады"_cp, 20);
    // Indexes 1 and 0 match the selections 2 and 1 that onOpened sets, as selections count from 1.
    priceText_ = prices_[1];
    warehouseText_ = warehouses_[0];
    w.radioGroup(kKind, "Включать наименования"_cp, rt::bind(kind_));
    w.into(kKind);
    w.radio(kRetail, "Розничные"_cp, "1");
    w.radio(kWholesale, "Оптовые"_cp, "2");
    w.into(0);
    w.prompt(kPriceLabel, "Использовать цену:"_cp);
    w.dropList(kPrice, rt::bind(priceText_), rt::textRows(prices_));
    w.check(kUseSelection, "Использовать выборку"_cp, rt::bind(useSelection_));
    button(kSelection, "Параметры выборки"_cp, [this] {
        core::callNamed(core::Proc::Select_HS);
        window().display();
    });
    w.prompt(kWarehouseLabel, "Наличие на складах"_cp);
    w.dropList(kWarehouse, rt::bind(warehouseText_), rt::textRows(warehouses_));
    w.prompt(kFileLabel, "Включить информацию из файла"_cp);
    button(kFileButton, "...", [this] { chooseFile(); });
    w.sameRow();
    // Bound straight to the global, so a name typed here holds for the next start without going
    // through chooseFile.
    w.entry(kFile, rt::bind(core::PriceListRemark), "@s20");
    button(kStart, "Начать"_cp, [this] { start(); });
    w.sameRow();
    button(kExit, "Выход"_cp, [this] { window().close(); });
}

void PriceListReport::onOpened() {
    rt::Window& w = window();
    w.setSelected(kPrice, 2);
    w.setSelected(kWarehouse, 1);
    w.setHidden(kSelection, true);
}

// Shows the selection button while its check box is ticked; onOpened hides it at first, in step
// with useSelection_ being 0.
void PriceListReport::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Accepted && ev.control == kUseSelection)
        window().setHidden(kSelection, useSelection_ == 0);
}

// A cancelled dialog leaves the name alone. The settings file is written either way, so a name
// typed into the entry is stored by this button too.
void PriceListReport::chooseFile() {
    if (auto f = rt::fileDialog("Выбор файла"_cp, "Все файлы|*.*"_cp, core::PriceListRemark.clip())) {
        core::PriceListRemark = *f;
        window().display();
    }
    rt::putProfileString(core::kIniFile, "Отчеты"_cp, "Ремарка_прайс_листа"_cp, core::PriceListRemark.clip());
}

// Built anew for each run. The fields are lambdas, many of them holding this, so one layout serves
// all lines: a change of line_ or remark_ shows in the next band without touching the layout.
rt::ReportLayout PriceListReport::reportLayout() {
    rt::ReportLayout lay = a4Layout("Прайс-лист"_cp, 24);
    rt::ReportBand& head = lay.setPageHeader(10, 8, 190, 24);
    head.addText(2, 1, "Прайс-лист на"_cp).font = boldFont(12);
    head.addField(35, 1, 30, [this] { return rt::Decimal(madeOn_); }, "@d6").font = boldFont(12);
    head.addField(90, 1, 98, [this] { return kindTitle_; }, "@s40", rt::Align::Right).font = boldFont(12);
    head.addField(2, 8, 186, [] { return clipped(core::FirmName.view()); }, "@s80").font = boldFont(10);
    head.addField(2, 14, 100, [this] { return warehouseName_; }, "@s40");
    head.addLine(0, 20, 190, 20, 0.4);

    rt::ReportBand& group = lay.addDetail(kGroupHeader, 9);
    group.addField(2, 2, 100, [] { return clipped(TTV->Name.view()); }, "@s80").font = boldFont(10);
    group.addText(112, 2.5, "Цена"_cp).font = boldFont();
    group.addField(120, 2.5, 30, [this] { return priceName_; }, "@s20").font = boldFont();
    group.addField(152, 2.5, 36, [this] { return packCaption_; }, "@s20").font = boldFont();
    group.addLine(0, 7.5, 190, 7.5);

    rt::ReportBand& detail = lay.addDetail(kDetail, 4.5);
    detail.addField(0, 0.5, 7, [this] { return rt::Decimal(line_.number); }, "@n3", rt::Align::Right);
    detail.addField(9, 0.5, 80, [] { return clipped(STV->Name.view()); }, "@s80");
    detail.addText(90, 0.5, "1");
    detail.addField(93, 0.5, 10, [] { return clipped(STV->Ed_R.view()); }, "@s6");
    detail.addField(104, 0.5, 18, [this] { return line_.price; }, "@n-12.2", rt::Align::Right);
    detail.addField(123, 0.5, 45, [this] { return line_.packing; }, "@s40");
    detail.addField(168, 0.5, 20, [this] { return line_.packPrice; }, "@n-16.2b", rt::Align::Right);
    detail.addLine(0, 4.5, 190, 4.5, 0.1);

    rt::ReportBand& remark = lay.addDetail(kRemark, 4);
    remark.addField(0, 0.5, 190, [this] { return remark_; }, "@s200");
    return lay;
}

void PriceListReport::start() {
    rt::Window& w = window();
    // kind_ starts at 0 with neither radio button chosen, so a start without a choice ends here,
    // before anything is printed.
    if (kind_ != 1 && kind_ != 2) {
        rt::beep();
        w.select(kKind);
        return;
    }
    const bool wholesale = kind_ == 2;
    // The clamp turns a selection of 0 into column 1, which keeps the index into prices_ below
    // from going under 0. Column 2 takes its name from prices_[1].
    const PriceListOptions options{.wholesale = wholesale,
                                   .priceColumn = std::clamp(w.selected(kPrice), 1, 8),
                                   .warehouse = warehouseOfEntry(w.selected(kWarehouse))};
    // Taken once per run, so the date in the page header is the same on all pages even past
    // midnight.
    madeOn_ = rt::today();
    kindTitle_ = wholesale ? "Оптовые продажи"_cp : "Розничные продажи"_cp;
    packCaption_ = wholesale ? "Упаковка"_cp : "Расфасовка"_cp;
    priceName_ = clipped(prices_[static_cast<std::size_t>(options.priceColumn - 1)]);
    // The name is looked up by list entry and not by options.warehouse, because warehouseOfEntry
    // translates between the two numberings.
    warehouseName_ = clipped(warehouses_[static_cast<std::size_t>(std::clamp(w.selected(kWarehouse), 1, 9) - 1)]);

    // The callbacks below capture run, list, scan and found by reference, so loopRun has to be
    // called while these locals are alive.
    BuiltInRun run(reportLayout());
    run.report().setPrintSink(sink_);
    PriceList list(options);
    // Runs inside list.add, which puts the group header ahead of the detail band of the first line
    // in the group. The type is loaded first because the band prints TTV->Name.
    list.header = [&](long type) {
        GoodsScan::loadType(type);
        run.printBand(kGroupHeader);
    };
    list.start();
    GoodsScan scan;
    scan.start();
    scan.onlyWithStockAt(options.warehouse);  // goods without stock there are never listed
    bool found = false;
    LoopSteps steps;
    steps.records = scan.records();
    steps.next = [&] { return scan.next(); };
    steps.print = [&] {
        // Tested before add, since an item outside the selection must not take a number or open a
        // group.
        if (useSelection_ && !GoodsScan::inSelection(STV->ID)) return;
        if (!list.add(*STV, line_)) return;
        // Set for a listed line and not for a scanned record, so goods that are all refused leave
        // it false.
        found = true;
        run.printBand(kDetail);
    };
    steps.failed = [&] { return scan.error(); };
    steps.found = [&] { return found; };
    // Prints the remark file, if one is named. A file that cannot be read costs a message and the
    // remark, not the list.
    steps.closing = [&] {
        if (core::PriceListRemark.clip().empty()) return;
        int error = 0;
        const auto lines = remarkLines(core::PriceListRemark.clip(), error);
        if (!lines) {
            rt::message(rt::errorTextFor(error) + std::string(core::PriceListRemark.clip()));
            return;
        }
        for (const std::string& l : *lines) {
            // The band reads remark_, so the line is copied there before each call.
            remark_ = l;
            run.printBand(kRemark);
        }
    };
    loopRun(run, steps);
}

}  // namespace printing::reports
