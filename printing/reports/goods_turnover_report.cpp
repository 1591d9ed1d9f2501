/*
 * Prints quantity and amount per goods item over a period, grouped by goods type, for sales or for
 * receipts depending on flow_. start() checks the window's values, then nests two loops: GoodsScan
 * supplies the goods items, and sumLines() reads each item's waybill lines with their headers into
 * goods_. TypeGroups calls back to print group headings and totals between the detail rows. The
 * bands read members and the shared STV and TTV buffers at print time, so a buffer must not move
 * on before the band that shows it has printed.
 */
#include "printing/reports/goods_turnover_report.h"

#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/standard_message.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_codes.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "printing/builtin_run.h"
#include "printing/reports/goods_columns.h"
#include "printing/reports/goods_scan.h"
#include "printing/reports/pay_type_mask.h"
#include "printing/reports/report_bands.h"
#include "printing/reports/report_messages.h"
#include "printing/reports/type_groups.h"

#include <algorithm>

namespace printing::reports {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::SEL;
using core::STP;
using core::STV;
using core::TTV;

namespace {

enum Band { kDetail = 1, kGroupHeader, kGroupFooter, kTotal };

// Only sales look up payment types, so only they list STP.
std::vector<core::RecordFile> filesOf(Flow flow) {
    std::vector<core::RecordFile> files{&HN, &NData, &STV, &SEL, &TTV};
    if (flow == Flow::Sales) files.push_back(&STP);
    return files;
}

}  // namespace

// The entry of each date is its prompt's number plus 1, so start = 1 means entry 2 and end = 3
// means entry 4. For receipts payTypes is 0 because that button is not created. Both tables are
// static, which lets c_ hold a reference for the whole life of the window.
const GoodsTurnoverReport::Controls& GoodsTurnoverReport::controlsOf(Flow flow) {
    static const Controls out{.start = 1, .end = 3, .warehouseLabel = 5, .warehouse = 6, .kind = 7, .all = 8,
                              .presented = 9, .open = 10, .payTypes = 11, .useSelection = 12, .selection = 13,
                              .run = 14, .exit = 15};
    static const Controls in{.start = 1, .end = 3, .warehouseLabel = 5, .warehouse = 12, .kind = 6, .all = 7,
                             .presented = 8, .open = 9, .payTypes = 0, .useSelection = 10, .selection = 11,
                             .run = 13, .exit = 14};
    return flow == Flow::Sales ? out : in;
}

GoodsTurnoverReport::GoodsTurnoverReport(Flow flow, rt::PrintSink* sink)
    : Procedure(flow == Flow::Sales ? core::Proc::Check_Out : core::Proc::Check_In, filesOf(flow)),
      flow_(flow), c_(controlsOf(flow)), sink_(sink) {
    keepNoPosition();
}

void GoodsTurnoverReport::layout(rt::Window& w) {
    w.setCaption(sales() ? "Отчет по продажам"_cp : "Отчет по поступлениям"_cp);
    warehouses_ = warehouseEntries("Все склады"_cp, 40);
    warehouseText_ = warehouses_[0];
    startDate_ = endDate_ = rt::today();
    // The mask is a global that can still hold an earlier choice; 255 sets all eight bits and so
    // takes every type.
    if (sales()) PayTypeMask = 255;
    w.prompt(c_.start, "Начальная дата"_cp);
    w.entry(c_.start + 1, rt::bind(startDate_), "@d6");
    w.prompt(c_.end, "Конечная дата"_cp);
    w.entry(c_.end + 1, rt::bind(endDate_), "@d6");
    w.prompt(c_.warehouseLabel, "Склады :"_cp);
    w.dropList(c_.warehouse, rt::bind(warehouseText_), rt::textRows(warehouses_));  // beside its prompt
    w.radioGroup(c_.kind, "Типы накладных"_cp, rt::bind(kind_));
    w.into(c_.kind);
    w.radio(c_.all, "Все"_cp, "1");
    w.radio(c_.presented, "Предъявленные к оплате"_cp, "2");
    w.radio(c_.open, "Не предъявленные к оплате"_cp, "3");
    w.into(0);
    if (sales()) button(c_.payTypes, "Виды оплат"_cp, [this] { choosePayTypes(); });
    w.check(c_.useSelection, "Использовать выборку"_cp, rt::bind(useSelection_));
    button(c_.selection, "Параметры выборки"_cp, [this] {
        // Only receipts set the request code; sales call the selection with the code as it stands.
        if (!sales()) core::RequestCode() = core::Request::Select;
        core::callNamed(core::Proc::Select_HS);
        window().display();
    });
    button(c_.run, "Начать"_cp, [this] { start(); });
    w.sameRow();
    button(c_.exit, "Выход"_cp, [this] { window().close(); });
}

// Row 1 is the all-warehouses entry, matching the text set in layout(). The selection button
// starts hidden because useSelection_ starts at 0, and onEvent() keeps the two in step.
void GoodsTurnoverReport::onOpened() {
    window().setSelected(c_.warehouse, 1);
    window().setHidden(c_.selection, true);
}

void GoodsTurnoverReport::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Accepted && ev.control == c_.useSelection)
        window().setHidden(c_.selection, useSelection_ == 0);
}

void GoodsTurnoverReport::choosePayTypes() {
    core::callNamed(core::Proc::Select_Type_Price);
    payTypesText_.clear();
    // Each payment type's ID is its own bit of the mask, so a mask of 5 looks up the IDs 1 and 4.
    for (int bit = 1; bit <= 128; bit <<= 1) {
        if (!(PayTypeMask & bit)) continue;
        STP.clear();
        STP->ID = bit;
        // Blanks the buffer after a failed look-up so that no name left from elsewhere is added to
        // the text.
        if (STP.get("BY_ID") != 0) STP.clear();
        payTypesText_ = std::string(rt::clip(payTypesText_)) + " " + std::string(rt::clip(STP->Data.view()));
    }
    if (payTypesText_.size() > 255) payTypesText_.resize(255);
    window().display();
}

rt::ReportLayout GoodsTurnoverReport::reportLayout() {
    // Sales need 8 more in height for the payment-type row, the same 8 by which y moves from 26 to
    // 34 below; change them together.
    rt::ReportLayout lay = a4Layout(sales() ? "Отчет по продажам"_cp : "Отчет по поступлениям"_cp, sales() ? 46 : 38);
    rt::ReportBand& head = lay.setPageHeader(10, 8, 190, sales() ? 46 : 38);
    head.addBox(0, 0, 190, 17, 0.2, kSilver);
    head.addText(2, 1.5, sales() ? "Отчет по продажам c"_cp : "Отчет по поступлениям c"_cp).font = boldFont(10);
    const double dates = sales() ? 40 : 48;
    head.addField(dates, 1.5, 22, [this] { return rt::Decimal(startDate_); }, "@d6").font = boldFont(10);
    head.addText(dates + 22, 1.5, "по "_cp).font = boldFont(10);
    head.addField(dates + 28, 1.5, 22, [this] { return rt::Decimal(endDate_); }, "@d6").font = boldFont(10);
    head.addText(150, 1.5, "Страница №"_cp);
    head.addPageNumber(170, 1.5, 10, "@n3", rt::Align::Right);
    head.addText(150, 6, "Составлен"_cp);
    head.addField(166, 6, 22, [this] { return rt::Decimal(madeOn_); }, "@d6");
    head.addField(2, 7, 140, [] { return clipped(core::FirmName.view()); }, "@s80");
    head.addField(2, 12, 100, [this] { return warehouseName_; }, "@s40");
    head.addLine(0, 19, 190, 19);
    head.addText(2, 21, "Тип накладных:"_cp);
    head.addField(26, 21, 100, [this] { return kindText_; }, "@s40");
    double y = 26;
    if (sales()) {
        head.addText(2, 26, "Тип отчета:"_cp);
        head.addTextBox(26, 25.3, 162, 7, [this] { return std::string(rt::clip(payTypesText_)); });
        y = 34;
    }
    head.addLine(0, y, 190, y);
    // Two sets of headings for two columns of rows; the detail band is 95 wide, half of the 190.
    for (double x : {0.0, 95.0}) {
        head.addText(x + 2, y + 2, "Наименование"_cp).font = boldFont();
        head.addText(x + 58, y + 2, "Объем"_cp).font = boldFont();
        head.addText(x + 80, y + 2, "Сумма"_cp).font = boldFont();
    }
    head.addLine(0, y + 7, 190, y + 7);

    rt::ReportBand& detail = lay.addDetail(kDetail, 4.5, 95);
    detail.addField(1, 0.5, 54, [] { return clipped(STV->Name.view()); }, "@s80");
    detail.addField(55, 0.5, 15, [this] { return goods_.quantity; }, "@n-13.3", rt::Align::Right);
    detail.addField(71, 0.5, 8, [] { return clipped(STV->Ed_R.view()); }, "@s6");
    detail.addField(79, 0.5, 15, [this] { return goods_.amount; }, sales() ? "@n-12.2b" : "@n-12.2", rt::Align::Right);
    detail.addLine(0, 4.5, 95, 4.5, 0.1);
    detail.addLine(95, 0, 95, 4.5, 0.1);

    rt::ReportBand& group = lay.addDetail(kGroupHeader, 7);
    group.addBox(0, 1, 190, 5, 0.2, kSilver);
    group.addLine(0, 6, 190, 6);
    group.addField(2, 2, 150, [] { return clipped(TTV->Name.view()); }, "@s80").font = boldFont();

    rt::ReportBand& footer = lay.addDetail(kGroupFooter, 7);
    footer.addBox(0, 1, 190, 5, 0.2, kSilver);
    footer.addText(2, 2, sales() ? "Итого продаж по группе"_cp : "Итого по группе"_cp).font = boldFont();
    // Reads the name from TTV, so a group's footer has to print before the heading callback loads
    // the next type.
    footer.addField(45, 2, 100, [] { return clipped(TTV->Name.view()); }, "@s80");
    footer.addField(150, 2, 38, [this] { return groupAmount_; }, "@n-17.2", rt::Align::Right).font = boldFont();

    rt::ReportBand& total = lay.addDetail(kTotal, 8);
    total.addBox(0, 1, 190, 6, 0.2, kSilver);
    total.addText(2, 2.5, sales() ? "За указанный период продаж на"_cp : "За указанный период поступлений на"_cp)
        .font = boldFont(10);
    total.addField(110, 2.5, 50, [this] { return total_; }, "@n-17.2", rt::Align::Right).font = boldFont(10);
    total.addText(162, 2.5, "рублей"_cp).font = boldFont(10);
    return lay;
}

void GoodsTurnoverReport::start() {
    rt::Window& w = window();
    if (endDate_ < startDate_) {
        rt::beep();
        w.select(c_.end + 1);
        return;
    }
    // Guards the index kind_ - 1 into the three texts below; the initial 0 is refused here.
    if (kind_ < 1 || kind_ > 3) {
        rt::beep();
        w.select(c_.kind);
        return;
    }
    static constexpr std::string_view kinds[] = {"Все"_cp, "Предъявленные к оплате"_cp, "Не предъявленные к оплате"_cp};
    kindText_ = kinds[kind_ - 1];
    madeOn_ = rt::today();
    // The clamp keeps the index valid even if the list reports no row. Entry 4 takes the name at
    // index 3 and becomes warehouse 3; entry 1 takes index 0 and becomes 9.
    const int entry = std::clamp(w.selected(c_.warehouse), 1, 9);
    warehouseName_ = clipped(warehouses_[static_cast<std::size_t>(entry - 1)]);
    // Copies the choices for the whole run. Receipts pass the mask too, but lineCounts() looks at
    // it for sales only.
    const TurnoverOptions options{.flow = flow_,
                                  .from = startDate_,
                                  .to = endDate_,
                                  .warehouse = warehouseOfEntry(entry),
                                  .waybills = static_cast<int>(kind_),
                                  .payTypes = PayTypeMask};

    BuiltInRun run(reportLayout());
    run.report().setPrintSink(sink_);
    TypeGroups groups;
    // The type must be loaded first, as the heading band takes its name from TTV.
    groups.header = [&](long type) {
        GoodsScan::loadType(type);
        run.printBand(kGroupHeader);
    };
    // The footer field reads groupAmount_, so the amount is stored before the band prints.
    groups.footer = [&](const rt::Decimal& amount) {
        groupAmount_ = amount;
        run.printBand(kGroupFooter);
    };
    groups.reset();
    // The window can start several runs, and each has to begin its total at zero.
    total_ = rt::Decimal(0);
    GoodsScan scan;
    scan.start();
    bool failed = false, found = false;

    // Sums the goods item's counted lines into goods_; false after a read error (reported).
    const auto sumLines = [&]() -> bool {
        // Starts the item from zero, then places NData by the goods ID, which must be in the
        // buffer before setOrderAt(). If that call fails, goods_ stays empty and the item is
        // passed over without ending the report.
        goods_ = GoodsTurnover{};
        NData.clear();
        NData->ID_Tov = STV->ID;
        if (NData.setOrderAt("BY_TOV") != 0) return true;
        for (;;) {
            const int rc = NData.next();
            if (rc == rt::err::RecordNotAvailable) return true;
            if (rc != 0) {
                core::StandardMessage(core::Msg::ReadFailed, NData.label());
                return false;
            }
            // BY_TOV keeps an item's lines together, so the first line of another item ends the
            // sum.
            if (NData->ID_Tov != STV->ID) return true;
            HN.clear();
            HN->ID = NData->ID_HN;
            if (const int h = HN.get("BY_ID"); h != 0) {
                if (h != rt::err::NotFound) {
                    core::StandardMessage(core::Msg::ReadFailed, HN.label());
                    return false;
                }
                // A line whose header is missing is not an error: the cleared header makes
                // lineCounts() reject it.
                HN.clear();
            }
            if (lineCounts(*HN, options)) {
                goods_.add(*NData);
                // Returns true because nothing failed to read; print checks the overflow flag
                // itself and names the goods item.
                if (goods_.overflow) return true;
            }
            if (sales()) rt::yield();
        }
    };

    LoopSteps steps;
    steps.records = scan.records();
    steps.next = [&] { return scan.next(); };
    steps.print = [&] {
        // Tested before sumLines() to spare reading the lines of goods that will not be printed.
        if (useSelection_ && !GoodsScan::inSelection(STV->ID)) return;
        if (!sumLines()) {
            failed = true;
            return;
        }
        // Tests the grand total before adding, so total_ stays within 11 integer digits.
        if (goods_.overflow || !fits(total_ + goods_.amount, 13, 2)) {
            failed = true;
            tooLarge(STV->Name.view());
            return;
        }
        // Leaves before groups.enter(), so a type with nothing to show gets no heading.
        if (goods_.empty()) return;
        total_ += goods_.amount;
        // The group is entered before the row prints, so that a change of type can print its bands
        // first, and before the amount is added, so that it counts in the new group.
        groups.enter(typeNumber(STV->ID_TTV.view()));
        found = true;
        run.printBand(kDetail);
        groups.add(goods_.amount);
        // The group needs a test of its own: with negative amounts in other groups it can exceed
        // the field while the grand total still fits.
        if (!fits(groups.amount(), 13, 2)) {
            failed = true;
            tooLarge(STV->Name.view());
        }
    };
    // Joins both sources of failure: the goods loop keeps its own error flag, while failed covers
    // lines and sums.
    steps.failed = [&] { return failed || scan.error(); };
    steps.found = [&] { return found; };
    steps.closing = [&] {
        // Closes the last group first, so its footer stands above the grand total.
        groups.close();
        run.printBand(kTotal);
    };
    loopRun(run, steps);
}

}  // namespace printing::reports
