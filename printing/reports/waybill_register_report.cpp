/*
 * Prints the sales, receipts or by-manager register from one window class, with kind_ choosing the
 * captions, files and filters. runRegister() checks the window, copies its choices into
 * RegisterOptions and walks the waybills by date; each one that registerListed accepts has its
 * partner and pay type looked up, its amount computed and checked, and its line printed. The
 * report's fields read the HN, ACLI and STP records and members such as amount_ when a band
 * prints, so the print step must leave all of them on the current waybill before it calls
 * printBand.
 */
#include "printing/reports/waybill_register_report.h"

#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_codes.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "printing/builtin_run.h"
#include "printing/reports/framed_group.h"
#include "printing/reports/goods_columns.h"
#include "printing/reports/report_bands.h"
#include "printing/reports/report_messages.h"

#include <algorithm>
#include <functional>

namespace printing::reports {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;

namespace {
enum Band { kDetail = 1, kTotals };
}  // namespace

namespace {
const char* nameOf(WaybillRegisterReport::Kind k) {
    using K = WaybillRegisterReport::Kind;
    return k == K::Sales ? core::Proc::Reestr_Out : k == K::Receipts ? core::Proc::Reestr_In : core::Proc::Check_MN;
}
std::vector<core::RecordFile> filesOf(WaybillRegisterReport::Kind k) {
    std::vector<core::RecordFile> files{&ACLI, &CLI, &HN, &NData, &STP, &STV};
    // fillManagers reads MN, and it is called for this kind alone.
    if (k == WaybillRegisterReport::Kind::ByManager) files.push_back(&core::MN);
    return files;
}
}  // namespace

// The by-manager register is a sales register: flow_ is Receipts for Kind::Receipts alone.
WaybillRegisterReport::WaybillRegisterReport(Kind kind, rt::PrintSink* sink)
    : Procedure(nameOf(kind), filesOf(kind)), kind_(kind),
      flow_(kind == Kind::Receipts ? Flow::Receipts : Flow::Sales), sink_(sink) {}

// Reads the names of MN in BY_NAME order into managers_ and hands them to the drop list. It works
// on the open window, so onOpened calls it and layout() leaves the list empty.
void WaybillRegisterReport::fillManagers() {
    managers_.clear();
    core::MN.clear();
    if (core::MN.setOrder("BY_NAME") != 0) core::StandardMessage(core::Msg::ListOpenFailed);
    for (;;) {
        const int rc = core::MN.next();
        // The normal end of the records; another code is a failed read, which closes the window.
        if (rc == rt::err::RecordNotAvailable) break;
        if (rc != 0) {
            core::StandardMessage(core::Msg::ReadFailed, "MN");
            window().close();
            break;
        }
        managers_.push_back(core::MN->NAME.clip());
    }
    managerText_.clear();
    window().setRows(kManager, rt::textRows(managers_));
}

void WaybillRegisterReport::layout(rt::Window& w) {
    w.setCaption(byManager() ? "Составление реестра продаж по менеджерам"_cp
                 : sales()   ? "Составление реестра продаж"_cp
                             : "Составление реестра поступлений"_cp);
    w.setIcon("BOOK04.ICO");
    warehouses_ = warehouseEntries("Все"_cp, 40);
    // The waybill's own total comes first, so list position p is what waybillAmount expects: 1 the
    // total, 5 price column 4.
    prices_ = {std::string(sales() ? "Продажи"_cp : "Поступления"_cp)};
    for (const std::string& p : priceColumnEntries(40)) prices_.push_back(p);
    auto payTypes = payTypeEntries("Все"_cp, 40);
    // Names and codes run in parallel: the position picked among the names gives the code in
    // runRegister().
    payNames_ = std::move(payTypes.names);
    payCodes_ = std::move(payTypes.codes);
    warehouseText_ = warehouses_[0];
    priceText_ = prices_[0];
    payText_ = payNames_[0];
    endDate_ = rt::today();

    const auto framed = [&w](int group, std::string_view caption, const std::function<void()>& controls) {
        framedGroup(w, group, caption, 0, controls);
    };
    framed(kPeriod, "Период"_cp, [&] {
        if (byManager()) {
            w.prompt(kStartLabel, "Даты начальная"_cp);
            w.entry(kStart, rt::bind(startDate_), "@d6");
            w.entry(kEnd, rt::bind(endDate_), "@d6");
            w.sameRow();
            w.prompt(kEndLabel, "конечная"_cp);  // beside the end date it names
        } else {
            w.prompt(kStartLabel, "Начальная дата"_cp);
            w.entry(kStart, rt::bind(startDate_), "@d6");
            w.prompt(kEndLabel, "Конечная дата"_cp);
            w.entry(kEnd, rt::bind(endDate_), "@d6");
        }
    });
    w.radioGroup(kPartners, sales() ? "Покупатели"_cp : "Поставщики"_cp, rt::bind(partnerMode_));
    w.into(kPartners);
    w.radio(kAll, "Все"_cp, "0");
    w.radio(kOne, "Один"_cp, "1");
    w.into(0);
    button(kPick, "...", [this] {
        // The picked partner comes back in the CLI record: the entry below shows its name and
        // runRegister() takes its ID.
        core::RequestCode() = core::Request::Select;
        core::callNamed(core::Proc::Browse_CLI);
        window().display();
    });
    w.sameRow();
    w.readOnlyEntry(kPartner, rt::bind(CLI->Name), "@s40");
    framed(kWarehouseGroup, "Склады"_cp,
           [&] { w.dropList(kWarehouse, rt::bind(warehouseText_), rt::textRows(warehouses_)); });
    w.radioGroup(kPaid, "Накладные"_cp, rt::bind(paid_));
    w.into(kPaid);
    w.radio(kPaidAll, "Все"_cp, "0");
    w.radio(kPaidYes, "Оплаченные"_cp, "1");
    w.radio(kPaidNo, "Не оплаченные"_cp, "2");
    w.into(0);
    framed(kPriceGroup, "Цены"_cp, [&] { w.dropList(kPrice, rt::bind(priceText_), rt::textRows(prices_)); });
    framed(kPayGroup, "Вид оплаты"_cp, [&] { w.dropList(kPay, rt::bind(payText_), rt::textRows(payNames_)); });
    if (byManager())
        framed(kManagerGroup, "Менеджеры"_cp,
               [&] { w.dropList(kManager, rt::bind(managerText_), rt::textRows({})); });
    button(byManager() ? kManagerRun : kRun, "Выполнить"_cp, [this] { runRegister(); });
    w.sameRow();
    button(byManager() ? kManagerCancel : kCancel, "Отменить"_cp, [this] { window().close(); });
}

void WaybillRegisterReport::onOpened() {
    rt::Window& w = window();
    w.setSelected(kWarehouse, 1);
    w.setSelected(kPrice, 1);
    w.setSelected(kPay, 1);
    w.setHidden(kPick, true);
    w.setHidden(kPartner, true);
    if (byManager()) fillManagers();
}

void WaybillRegisterReport::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Accepted && ev.control == kPartners) {
        window().setHidden(kPick, partnerMode_ != 1);
        window().setHidden(kPartner, partnerMode_ != 1);
    }
}

rt::ReportLayout WaybillRegisterReport::reportLayout() {
    rt::ReportLayout lay = a4Layout(sales() ? "Реестр продаж"_cp : "Реестр поступлений"_cp, 30, 8);
    rt::ReportBand& head = lay.setPageHeader(10, 8, 190, 30);
    head.addText(2, 1, sales() ? "Реестр продаж"_cp : "Реестр поступлений"_cp).font = boldFont(12);
    head.addText(70, 1.5, "с   "_cp).font = boldFont(10);
    head.addField(76, 1.5, 24, [this] { return rt::Decimal(startDate_); }, "@d6").font = boldFont(10);
    head.addText(102, 1.5, "по  "_cp).font = boldFont(10);
    head.addField(110, 1.5, 24, [this] { return rt::Decimal(endDate_); }, "@d6").font = boldFont(10);
    head.addText(2, 9, "Склады"_cp);
    head.addField(16, 9, 100, [this] { return warehouseName_; }, "@s40");
    head.addBox(0, 20, 190, 8, 0.3);
    // Seven edges for six columns: column i runs from cols[i] to cols[i + 1], so the sum column
    // (3) starts at 90 and is 34 wide. The detail band draws its lines at the same edges.
    const double cols[] = {0, 20, 34, 90, 124, 158, 190};
    const std::string_view captions[] = {"ДАТА"_cp, "№"_cp, sales() ? "ПОКУПАТЕЛЬ"_cp : "ПОСТАВЩИК"_cp,
                                         "СУММА НАКЛАДНОЙ"_cp, "ВИД ОПЛАТЫ"_cp,
                                         sales() ? "ПРОДАВЕЦ"_cp : "ПОЛУЧАТЕЛЬ"_cp};
    for (int i = 0; i < 6; ++i) {
        head.addText(cols[i], 22, captions[i], rt::Align::Center, cols[i + 1] - cols[i]).font = boldFont();
        if (i > 0) head.addLine(cols[i], 20, cols[i], 28, 0.3);
    }

    rt::ReportBand& detail = lay.addDetail(kDetail, 5);
    detail.addField(1, 0.5, 18, [] { return rt::Decimal(HN->Date_N); }, "@d6");
    detail.addField(20, 0.5, 13, [] { return rt::Decimal(HN->No); }, "@n7", rt::Align::Right);
    detail.addField(35, 0.5, 54, [] { return clipped(ACLI->Name.view()); }, "@s30");
    detail.addField(90, 0.5, 33, [this] { return amount_; }, "@n-19.2", rt::Align::Right);
    detail.addField(125, 0.5, 32, [] { return clipped(STP->Data.view()); }, "@s20");
    detail.addField(159, 0.5, 31, [this] { return lineWarehouse_; }, "@s20");
    detail.addLine(0, 5, 190, 5, 0.1);
    for (int i = 1; i < 6; ++i) detail.addLine(cols[i], 0, cols[i], 5, 0.1);

    rt::ReportBand& totals = lay.addDetail(kTotals, 12);
    totals.addLine(0, 1, 190, 1, 0.4);
    totals.addText(2, 4, "Цены:"_cp);
    totals.addField(14, 4, 60, [this] { return priceName_; }, "@s20");
    totals.addText(80, 4, "Итого:"_cp).font = boldFont(10);
    totals.addField(90, 4, 33, [this] { return total_; }, "@n-19.2", rt::Align::Right).font = boldFont(10);
    totals.addLine(0, 10, 190, 10, 0.4);

    rt::ReportBand& foot = lay.setPageFooter(10, 283, 190, 6);
    foot.addText(150, 1, "Страница "_cp);
    foot.addPageNumber(166, 1, 10, "@n3");
    return lay;
}

void WaybillRegisterReport::runRegister() {
    rt::Window& w = window();
    // An end date is required and may equal the start; a start of 0 passes, so the dates then have
    // no lower limit.
    if (endDate_ == 0 || endDate_ < startDate_) return w.select(kEnd);
    // Without this check an ID of 0 would go into the options, where partner 0 means every
    // partner.
    if (partnerMode_ == 1 && CLI->ID == 0) return w.select(kPick);
    const int entry = std::clamp(w.selected(kWarehouse), 1, 9);
    const int price = std::clamp(w.selected(kPrice), 1, 9);
    const int pay = std::clamp(w.selected(kPay), 1, static_cast<int>(payCodes_.size()));
    if (byManager()) {
        const int m = w.selected(kManager);
        // With no manager picked the name is empty, and registerListed then accepts waybills with
        // a blank Visa_Man alone.
        managerText_ = m >= 1 && m <= static_cast<int>(managers_.size()) ? managers_[static_cast<std::size_t>(m - 1)]
                                                                         : std::string();
    }
    warehouseName_ = clipped(warehouses_[static_cast<std::size_t>(entry - 1)]);
    priceName_ = clipped(prices_[static_cast<std::size_t>(price - 1)].substr(0, 20));
    const RegisterOptions options{.flow = flow_,
                                  .partner = partnerMode_ == 1 ? CLI->ID : 0,
                                  .warehouseEntry = entry,
                                  .paid = static_cast<int>(paid_),
                                  .payKind = payCodes_[static_cast<std::size_t>(pay - 1)],
                                  .byManager = byManager(),
                                  .manager = managerText_};
    // total_ is a member and outlives a run, so a second run in the same window would otherwise go
    // on from the first.
    total_ = rt::Decimal(0);

    BuiltInRun report(reportLayout());
    report.report().setPrintSink(sink_);
    // Positions the scan by the start date. The loop below reads with previous() and stops at the
    // first date after endDate_, so it relies on previous() giving rising dates in this order.
    HN.clear();
    HN->Date_N = startDate_;
    HN.setOrderAt("BY_DATE_N");
    bool priceError = false, tooBig = false, readError = false, found = false;

    // Overwrites the STV record; a goods item that cannot be read gives nullopt, and waybillAmount
    // then gives no amount at all rather than a partial sum.
    const auto goodsOf = [](rt::Long id) -> std::optional<core::Goods> {
        STV.clear();
        STV->ID = id;
        if (STV.get("BY_ID") != 0) return std::nullopt;
        return *STV;
    };
    // Collects the lines of one waybill. The order puts them together, so the first line of
    // another waybill ends the loop.
    const auto linesOf = [&](rt::Long waybill) {
        std::vector<core::WaybillLine> out;
        NData.clear();
        NData->ID_HN = waybill;
        NData.setOrderAt("BY_HN");
        while (NData.next() == 0 && NData->ID_HN == waybill) out.push_back(*NData);
        return out;
    };

    LoopSteps steps;
    steps.records = HN.records();
    steps.finish = Finish::WithoutPageChoice;
    steps.next = [&] {
        // The loop is there for undated waybills alone: one with Date_N 0 is passed over, while a
        // date after endDate_ ends the run.
        for (;;) {
            const int rc = HN.previous();
            if (rc != 0) {
                if (rc != rt::err::RecordNotAvailable) {
                    readError = true;
                    core::StandardMessage(core::Msg::ReadFailed, HN.label());
                }
                return false;
            }
            if (HN->Date_N == 0) continue;  // undated waybills are not in the register
            return HN->Date_N <= endDate_;
        }
    };
    steps.print = [&] {
        if (!registerListed(*HN, options)) return;
        const rt::Long warehouse = warehouseOf(*HN, flow_);
        // registerListed sets no lower limit on the firm's side, so the number is checked before
        // it indexes Qlt_Name; outside 1..9 the name stays empty.
        lineWarehouse_ = warehouse >= 1 && warehouse <= 9
                             ? clipped(core::Qlt_Name[static_cast<std::size_t>(warehouse)].view().substr(0, 20))
                             : std::string();
        // The partner is read through ACLI, as CLI holds the one picked in the window. A failed
        // lookup clears the record, so the line prints without a name.
        ACLI.clear();
        ACLI->ID = partnerOf(*HN, flow_);
        if (ACLI.get("BY_ID") != 0) ACLI.clear();
        STP.clear();
        STP->ID = HN->Pay_Type;
        if (STP.get("BY_ID") != 0) STP.clear();
        // The waybill is copied and put back because the detail band prints its date and number
        // from HN after the lines and goods have been read.
        const core::WaybillHeader h = *HN;
        // Price 1 is the waybill's own total, so its lines are not read.
        const std::optional<rt::Decimal> a =
            waybillAmount(h, price, price > 1 ? linesOf(h.ID) : std::vector<core::WaybillLine>{}, goodsOf);
        *HN = h;
        if (!a) {
            priceError = true;
            return;
        }
        // Checked before anything is added, so a refused amount leaves total_ as it was. Of the 15
        // digits 2 are decimals, which leaves 13 before the point.
        if (!fits(*a, 15, 2) || !fits(total_ + *a, 15, 2)) {
            tooBig = true;
            tooLarge(ACLI->Name.view());
            return;
        }
        amount_ = *a;
        total_ += amount_;
        found = true;
        report.printBand(kDetail);
    };
    steps.failed = [&] { return priceError || tooBig || readError; };
    steps.found = [&] { return found; };
    steps.closing = [&] { report.printBand(kTotals); };
    loopRun(report, steps);
    // The other two failures have shown their message when they occurred; a price error is told
    // here, once the run is over, and the procedure is left.
    if (priceError) {
        rt::message("Ошибка вычисления цен"_cp, "Отчет содержит ошибки"_cp, rt::Icon::Question);
        leave();
    }
}

}  // namespace printing::reports
