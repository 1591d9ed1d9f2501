/*
 * Lets the user set filters and mark buyers in a two-page window, then prints one band per
 * matching waybill and a total. layout() fills the lists and binds the members, onOpened() selects
 * the first rows, and runReport() turns the selected rows into filters and drives the printing
 * through LoopSteps. The print fields are lambdas over members and the current file records, so a
 * step must set these before it prints a band. Apart from a rejected date range, a run ends the
 * procedure whether it succeeded or failed.
 */
#include "printing/reports/sales_profit_report.h"

#include "core/data/records.h"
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
#include <set>

namespace printing::reports {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;

namespace {
// Band numbers shared by reportLayout(), which defines the bands, and runReport(), which prints
// them by number.
enum Band { kDetail = 1, kTotals, kSelectionTitle, kSelectionName };
constexpr int kDigits = 21;
}  // namespace

// The sink is kept as a plain pointer and handed on to the run; this class does not delete it.
SalesProfitReport::SalesProfitReport(rt::PrintSink* sink)
    : Procedure(core::Proc::Check_Prib, {&ACLI, &CLI, &HN, &NData, &STP, &STV}), sink_(sink) {}

void SalesProfitReport::layout(rt::Window& w) {
    w.setCaption("Отчет продаж по прибыли"_cp);
    w.setIcon("BOOK04.ICO");
    warehouses_ = warehouseEntries("Все"_cp, 40);
    purchases_ = priceColumnEntries(40);
    // The sale list is the purchase list with the waybill's own total put in front, so sale row n
    // + 1 and purchase row n name the same price. profitOf() relies on this shift.
    sales_ = {std::string("Накладной"_cp)};
    for (const std::string& p : purchases_) sales_.push_back(p);
    auto payTypes = payTypeEntries("Все"_cp, 40);
    // Names and codes stay parallel: runReport() uses the row picked among the names as the index
    // into the codes.
    payNames_ = std::move(payTypes.names);
    payCodes_ = std::move(payTypes.codes);
    CLI.clear();
    // Name order matters beyond display, because search() takes the first name not below the text
    // and uses its position as the list row.
    CLI.setOrder("BY_NAME");
    while (CLI.next() == 0) buyers_.add({CLI->Name.clip(), CLI->ID, 0});
    CLI.clear();
    warehouseText_ = warehouses_[0];
    purchaseText_ = purchases_[0];
    saleText_ = sales_[0];
    payText_ = payNames_[0];
    // The start date stays 0, so by default the period has no lower limit and runs up to today.
    endDate_ = rt::today();

    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kPage1, "Tab 1");
    w.into(kPage1);
    const auto framed = [&w](int group, std::string_view caption, const std::function<void()>& controls) {
        framedGroup(w, group, caption, kPage1, controls);
    };
    framed(kPeriod, "Период"_cp, [&] {
        w.prompt(kStartLabel, "Даты начальная"_cp);
        w.entry(kStart, rt::bind(startDate_), "@d6");
        w.sameRow();
        w.prompt(kEndLabel, "конечная"_cp);
        w.sameRow();
        w.entry(kEnd, rt::bind(endDate_), "@d6");
    });
    framed(kWarehouseGroup, "Склады"_cp,
           [&] { w.dropList(kWarehouse, rt::bind(warehouseText_), rt::textRows(warehouses_)); });
    // The chosen value, 0, 1 or 2, lands in paid_ and goes unchanged into the register filter.
    w.radioGroup(kPaid, "Накладные"_cp, rt::bind(paid_));
    w.into(kPaid);
    w.radio(kPaidAll, "Все"_cp, "0");
    w.radio(kPaidYes, "Оплаченные"_cp, "1");
    w.radio(kPaidNo, "Не оплаченные"_cp, "2");
    w.into(kPage1);
    framed(kPurchaseGroup, "Цены покупки"_cp,
           [&] { w.dropList(kPurchase, rt::bind(purchaseText_), rt::textRows(purchases_)); });
    framed(kSaleGroup, "Цены продажи"_cp, [&] { w.dropList(kSale, rt::bind(saleText_), rt::textRows(sales_)); });
    framed(kPayGroup, "Вид оплаты"_cp, [&] { w.dropList(kPay, rt::bind(payText_), rt::textRows(payNames_)); });
    // Only turns the page; the dates are not checked until the report is run.
    button(kNext, "Дальше >>>"_cp, [this] { window().setSelected(kSheet, 2); });
    w.into(kSheet);
    w.tab(kPage2, "Tab 2");
    w.into(kPage2);
    w.prompt(kSearchLabel, "Поиск"_cp);
    w.entry(kSearch, rt::bind(searchText_), "@s40");
    button(kMarkAll, "Отметить все"_cp, [this] { markAll(1); });
    w.sameRow();
    button(kUnmarkAll, "Снять все"_cp, [this] { markAll(0); });
    // Rows are drawn from buyers_, with the mark shown as an asterisk, so code that changes a mark
    // must redisplay the list.
    w.list(kClients, "12C~ ~@s1@160L(2)~Клиент~@s40@"_cp,
           rt::queueRows(buyers_, [](const Buyer& b) { return std::string(b.mark ? "*" : ""); }, &Buyer::name), 12);
    button(kRun, "Выполнить"_cp, [this] { runReport(); });
    w.sameRow();
    button(kCancel, "Отменить"_cp, [this] { window().close(); });
    w.sameRow();
    button(kBack, "<<< Назад"_cp, [this] { window().setSelected(kSheet, 1); });
    w.check(kPrintSelection, "Печатать параметры выборки"_cp, rt::bind(printSelection_));
    w.into(0);
}

void SalesProfitReport::onOpened() {
    rt::Window& w = window();
    // runReport() reads the selected rows, not the bound texts, so the selection has to agree with
    // the first entries that layout() put into the texts.
    w.setSelected(kWarehouse, 1);
    w.setSelected(kPurchase, 1);
    w.setSelected(kSale, 1);
    w.setSelected(kPay, 1);
    // The list must be told to report these two keys; onEvent() handles them as AlertKey events.
    w.alert(kClients, rt::Key::MouseLeft2);
    w.alert(kClients, rt::Key::Space);
}

void SalesProfitReport::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::Accepted && ev.control == kSearch) search();
    // A double click or the space bar on a buyer marks or unmarks it.
    if (ev.event == rt::Ev::AlertKey && ev.control == kClients &&
        (ev.key == rt::Key::MouseLeft2 || ev.key == rt::Key::Space)) {
        const int r = window().selected(kClients);
        // The pointer is checked because the list may have no row to act on, as when there are no
        // buyers.
        if (Buyer* b = buyers_.get(static_cast<std::size_t>(r))) {
            b->mark = b->mark ? 0 : 1;
            window().display(kClients);
        }
    }
}

void SalesProfitReport::search() {
    std::vector<std::string> names;
    // Copied in queue order, so the 1-based result of searchPosition() is also the row in the
    // list.
    for (const Buyer& b : buyers_) names.push_back(b.name);
    const std::size_t at = searchPosition(names, searchText_);
    if (at == 0) return;
    // A text past the last name gives names.size() + 1, which is pulled back to the last row: with
    // 3 buyers, 4 becomes 3.
    window().setSelected(kClients, static_cast<int>(std::min(at, names.size())));
}

void SalesProfitReport::markAll(rt::Byte mark) {
    // Queue positions start at 1, hence the loop up to and including count().
    for (std::size_t i = 1; i <= buyers_.count(); ++i) buyers_.get(i)->mark = mark;
    window().display(kClients);
}

rt::ReportLayout SalesProfitReport::reportLayout() {
    // Header 34 and footer 8 must agree with the bands set below: the body runs from 42 to 281,
    // and the page footer starts at 283.
    rt::ReportLayout lay = a4Layout("Реестр продаж по прибыли"_cp, 34, 8);
    rt::ReportBand& head = lay.setPageHeader(10, 8, 190, 34);
    head.addText(2, 1, "Реестр продаж по прибыли"_cp).font = boldFont(12);
    head.addText(80, 1.5, "с   "_cp).font = boldFont(10);
    // Field lambdas capture this and are read at print time, so the layout can be built before the
    // values exist.
    head.addField(86, 1.5, 24, [this] { return rt::Decimal(startDate_); }, "@d6").font = boldFont(10);
    head.addText(112, 1.5, "по  "_cp).font = boldFont(10);
    head.addField(120, 1.5, 24, [this] { return rt::Decimal(endDate_); }, "@d6").font = boldFont(10);
    head.addText(2, 9, "Склады"_cp);
    head.addField(16, 9, 100, [this] { return warehouseName_; }, "@s40");
    // Seven edges make six columns; column i runs from cols[i] to cols[i + 1]. Header and detail
    // both use them, which keeps the vertical lines aligned.
    const double cols[] = {0, 20, 34, 86, 124, 156, 190};
    head.addBox(0, 18, 190, 14, 0.3);
    for (int i = 1; i < 6; ++i) head.addLine(cols[i], 18, cols[i], 32, 0.3);
    const auto caption = [&](int col, double y, std::string_view t) {
        head.addText(cols[col], y, t, rt::Align::Center, cols[col + 1] - cols[col]).font = boldFont();
    };
    caption(0, 23, "ДАТА"_cp);
    caption(1, 23, "№"_cp);
    caption(2, 23, "ПОКУПАТЕЛЬ"_cp);
    // Purchase price name above, sale price name below: the detail band prints cost and sale in
    // the same order.
    head.addField(cols[3], 20, cols[4] - cols[3], [this] { return purchaseName_; }, "@s20", rt::Align::Center).font =
        boldFont();
    head.addField(cols[3], 26, cols[4] - cols[3], [this] { return saleName_; }, "@s20", rt::Align::Center).font =
        boldFont();
    caption(4, 23, "РАСЧЕТНАЯ  ПРИБЫЛЬ"_cp);
    // Changes the control added last, so this must directly follow the caption call it belongs to.
    std::get<rt::TextControl>(head.controls.back()).font = boldFont(6.5);  // fits its column
    caption(5, 20, "ПРОДАВЕЦ"_cp);
    caption(5, 26, "ВИД ОПЛАТЫ"_cp);

    rt::ReportBand& detail = lay.addDetail(kDetail, 9);
    detail.addField(1, 0.5, 18, [] { return rt::Decimal(HN->Date_N); }, "@d6");
    detail.addField(20, 0.5, 13, [] { return rt::Decimal(HN->No); }, "@n7", rt::Align::Right);
    detail.addField(35, 0.5, 50, [] { return clipped(ACLI->Name.view()); }, "@s30");
    detail.addField(87, 0.5, 36, [this] { return profit_.cost; }, "@n-24.2", rt::Align::Right);
    detail.addField(157, 0.5, 33, [this] { return lineWarehouse_; }, "@s20");
    detail.addField(125, 2.5, 30, [this] { return profit_.profit; }, "@n-24.2", rt::Align::Right);
    detail.addField(87, 4.5, 36, [this] { return profit_.sale; }, "@n-24.2", rt::Align::Right);
    detail.addField(157, 4.5, 33, [] { return clipped(STP->Data.view()); }, "@s20");
    detail.addLine(0, 9, 190, 9, 0.1);
    // The lines span the full band height of 9, so they join up from one waybill to the next.
    for (int i = 1; i < 6; ++i) detail.addLine(cols[i], 0, cols[i], 9, 0.1);

    rt::ReportBand& totals = lay.addDetail(kTotals, 10);
    totals.addLine(0, 1, 190, 1, 0.4);
    totals.addText(100, 3.5, "Итого:"_cp).font = boldFont(10);
    totals.addField(120, 3.5, 35, [this] { return total_; }, "@n-24.2", rt::Align::Right).font = boldFont(10);
    totals.addLine(0, 8.5, 190, 8.5, 0.4);

    lay.addDetail(kSelectionTitle, 7).addText(2, 2, "Использована выборка:"_cp).font = boldFont();
    lay.addDetail(kSelectionName, 4.5, 63).addField(2, 0.5, 60, [this] { return buyerName_; }, "@s40");

    rt::ReportBand& foot = lay.setPageFooter(10, 283, 190, 6);
    foot.addText(150, 1, "Страница "_cp);
    foot.addPageNumber(166, 1, 10, "@n3");
    return lay;
}

void SalesProfitReport::runReport() {
    rt::Window& w = window();
    // A missing end date or one before the start puts the user back in the end date field, with
    // the window still open. A start date of 0 passes.
    if (endDate_ == 0 || endDate_ < startDate_) return w.select(kEnd);
    // Rows are clamped so that the lookups below stay in range even when nothing is selected: 0
    // becomes 1. Sale allows 9 rows because of the extra waybill entry.
    const int entry = std::clamp(w.selected(kWarehouse), 1, 9);
    const int purchase = std::clamp(w.selected(kPurchase), 1, 8);
    const int sale = std::clamp(w.selected(kSale), 1, 9);
    const int pay = std::clamp(w.selected(kPay), 1, static_cast<int>(payCodes_.size()));
    warehouseName_ = clipped(warehouses_[static_cast<std::size_t>(entry - 1)]);
    // Rows count from 1 and vectors from 0, hence the - 1; the cut to 20 matches the @s20 heading
    // fields.
    purchaseName_ = clipped(purchases_[static_cast<std::size_t>(purchase - 1)].substr(0, 20));
    saleName_ = clipped(sales_[static_cast<std::size_t>(sale - 1)].substr(0, 20));
    const RegisterOptions options{.flow = Flow::Sales,
                                  .warehouseEntry = entry,
                                  .paid = static_cast<int>(paid_),
                                  .payKind = payCodes_[static_cast<std::size_t>(pay - 1)]};
    std::set<rt::Long> marked;
    for (const Buyer& b : buyers_)
        if (b.mark) marked.insert(b.id);
    total_ = rt::Decimal(0);

    BuiltInRun report(reportLayout());
    report.report().setPrintSink(sink_);
    HN.clear();
    // Reading starts at the start date in date order; the loop below steps with previous() and
    // relies on dates rising that way.
    HN->Date_N = startDate_;
    HN.setOrderAt("BY_DATE_N");
    bool priceError = false, tooBig = false, readError = false;

    // Reads into the shared STV record and returns a copy. A failed read becomes an empty result,
    // which profitOf() passes on and the print step turns into priceError.
    const auto goodsOf = [](rt::Long id) -> std::optional<core::Goods> {
        STV.clear();
        STV->ID = id;
        if (STV.get("BY_ID") != 0) return std::nullopt;
        return *STV;
    };
    LoopSteps steps;
    steps.records = HN.records();
    steps.next = [&] {
        for (;;) {
            const int rc = HN.previous();
            if (rc != 0) {
                // RecordNotAvailable is the normal end of the file; another code is reported here
                // and makes the run fail.
                if (rc != rt::err::RecordNotAvailable) {
                    readError = true;
                    core::StandardMessage(core::Msg::ReadFailed, HN.label());
                }
                return false;
            }
            // Undated waybills are skipped, not treated as the end; they would come up when the
            // start date is 0.
            if (HN->Date_N == 0) continue;
            // The first waybill past the end date stops the reading.
            return HN->Date_N <= endDate_;
        }
    };
    steps.print = [&] {
        if (!profitTaken(*HN, options, marked)) return;
        // The range test guards the index into Qlt_Name; a sender outside 1 to 9 prints as blank.
        lineWarehouse_ = HN->From >= 1 && HN->From <= 9
                             ? clipped(core::Qlt_Name[static_cast<std::size_t>(HN->From)].view().substr(0, 20))
                             : std::string();
        ACLI.clear();
        ACLI->ID = HN->To_;
        // When the buyer cannot be read, the record is cleared so that the line prints an empty
        // name. The pay type below is treated likewise.
        if (ACLI.get("BY_ID") != 0) ACLI.clear();
        STP.clear();
        STP->ID = HN->Pay_Type;
        if (STP.get("BY_ID") != 0) STP.clear();
        std::vector<core::WaybillLine> lines;
        NData.clear();
        NData->ID_HN = HN->ID;
        // Positions on the waybill's first line; the loop then stops as soon as a line belongs to
        // another waybill.
        NData.setOrderAt("BY_HN");
        while (NData.next() == 0 && NData->ID_HN == HN->ID) lines.push_back(*NData);
        const std::optional<Profit> p = profitOf(*HN, sale, purchase, lines, goodsOf);
        if (!p) {
            priceError = true;
            return;
        }
        // Checked before total_ changes and before the band prints, so a waybill that does not fit
        // leaves neither a line nor a share in the total.
        if (!fits(p->sale, kDigits, 2) || !fits(p->cost, kDigits, 2) || !fits(total_ + p->profit, kDigits, 2)) {
            tooBig = true;
            tooLarge(ACLI->Name.view());
            return;
        }
        // profit_ must be set before printBand(), since the detail fields read it.
        profit_ = *p;
        total_ += p->profit;
        report.printBand(kDetail);
    };
    // Any of the three flags, set by the steps above, marks the run as failed.
    steps.failed = [&] { return priceError || tooBig || readError; };
    steps.closing = [&] {
        report.printBand(kTotals);
        if (!printSelection_) return;
        report.printBand(kSelectionTitle);
        std::vector<std::string> names;
        // Lists the marked buyers, including those with no sale in the period.
        for (const Buyer& b : buyers_)
            if (b.mark) names.push_back(b.name);
        std::stable_sort(names.begin(), names.end());
        for (const std::string& n : names) {
            buyerName_ = n;
            report.printBand(kSelectionName);
        }
    };
    loopRun(report, steps);
    // The print step only raises the flag for a price error, so its message comes here; the other
    // two failures have already shown theirs.
    if (priceError) rt::message("Ошибка вычисления цен"_cp, "Отчет содержит ошибки"_cp, rt::Icon::Question);
    leave();
}

}  // namespace printing::reports
