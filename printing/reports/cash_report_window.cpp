/*
 * Takes a period, a document kind and two money check boxes from a window and prints the matching
 * cash records with a running sum. The window writes straight into bound members; start() checks
 * them, copies them into a CashOptions and gives loopRun() a set of callbacks, and cashStep()
 * decides whether a record is listed, passed over or ends the reading. The report fields are
 * callbacks as well: they read the members and the KAS buffer when a band prints, so whatever a
 * band shows must be set before its printBand().
 */
#include "printing/reports/cash_report_window.h"

#include "core/data/records.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/standard_message.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_texts.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "printing/builtin_run.h"
#include "printing/reports/goods_columns.h"
#include "printing/reports/report_bands.h"
#include "printing/reports/report_messages.h"

namespace printing::reports {

using namespace rt::literals;
using core::CLI;
using core::KAS;

namespace {
// Ties the bands declared in reportLayout() to the printBand() calls in start(), so the numbers
// must stay distinct.
enum Band { kDetail = 1, kTurnover };
}  // namespace

// The sink is kept as a bare pointer and passed to each run, so one that is not null has to
// outlive the window.
CashReportWindow::CashReportWindow(rt::PrintSink* sink)
    : Procedure(core::Proc::Check_Kassa_Day, {&CLI, &KAS}), sink_(sink) {}

void CashReportWindow::layout(rt::Window& w) {
    w.setCaption("Кассовые операции"_cp);
    w.setIcon("CLIP01.ICO");
    startDate_ = endDate_ = rt::today();
    w.prompt(kStartLabel, "Начальная дата"_cp);
    w.entry(kStart, rt::bind(startDate_), "@d6");
    w.prompt(kEndLabel, "Конечная дата"_cp);
    w.entry(kEnd, rt::bind(endDate_), "@d6");
    w.radioGroup(kKind, "Типы документов"_cp, rt::bind(kind_));
    // The radios lie in the group because they are added between into(kKind) and into(0); their
    // values 1 to 3 are the range start() accepts.
    w.into(kKind);
    w.radio(kAll, "Все"_cp, "1");
    w.radio(kPosted, "Проведенные"_cp, "2");
    w.radio(kOpen, "Не проведенные"_cp, "3");
    w.into(0);
    w.group(kMoney, {});
    w.into(kMoney);
    w.check(kCash, "Наличные"_cp, rt::bind(cash_));
    w.check(kNonCash, "Безналичные"_cp, rt::bind(nonCash_));
    w.into(0);
    button(kRun, "Начать"_cp, [this] { start(); }).icon = "Wizok.ico";
    w.sameRow();
    button(kCancel, "Отменить"_cp, [this] { window().close(); }).icon = "Cancel.ico";
}

rt::ReportLayout CashReportWindow::reportLayout() {
    rt::ReportLayout lay = a4Layout("Отчет по кассе"_cp, 34);
    rt::ReportBand& head = lay.setPageHeader(10, 8, 190, 34);
    head.addBox(0, 0, 190, 12, 0, kLightGrey);
    head.addText(2, 1.5, "Отчет по кассе c"_cp).font = boldFont(10);
    head.addField(34, 1.5, 22, [this] { return rt::Decimal(startDate_); }, "@d6").font = boldFont(10);
    head.addText(56, 1.5, "по "_cp).font = boldFont(10);
    head.addField(62, 1.5, 22, [this] { return rt::Decimal(endDate_); }, "@d6").font = boldFont(10);
    head.addText(150, 1.5, "Страница №"_cp);
    head.addPageNumber(170, 1.5, 10, "@n3", rt::Align::Right);
    head.addText(150, 6, "Составлен"_cp);
    head.addField(166, 6, 22, [this] { return rt::Decimal(madeOn_); }, "@d6");
    head.addField(2, 7, 140, [] { return clipped(core::FirmName.view()); }, "@s80");
    head.addLine(0, 13, 190, 13);
    head.addText(2, 15, "Тип отчета:"_cp);
    head.addField(22, 15, 100, [this] { return kindText_; }, "@s40");
    head.addLine(0, 20, 190, 20);
    const std::string_view left[] = {"Предприятие"_cp, "Сумма"_cp, "Дата"_cp};
    const std::string_view right[] = {"Наименование"_cp, "Сумма"_cp, "Дата"_cp};
    // Sets the headings twice, 95 apart, for two columns of rows: the second sum heading stands at
    // 95 + 58 = 153.
    for (int half = 0; half < 2; ++half) {
        const double x = half * 95.0;
        const auto& texts = half == 0 ? left : right;
        head.addText(x + 2, 23, texts[0]).font = boldFont();
        head.addText(x + 58, 23, texts[1]).font = boldFont();
        head.addText(x + 78, 23, texts[2]).font = boldFont();
    }
    head.addLine(0, 28, 190, 28);

    rt::ReportBand& detail = lay.addDetail(kDetail, 4.5, 93, 0);
    detail.addField(1, 0.5, 50, [this] { return name_; }, "@s40");
    detail.addField(51, 0.5, 24, [] { return rt::Decimal(KAS->Many); }, "@n-13.2", rt::Align::Right);
    detail.addField(77, 0.5, 16, [] { return rt::Decimal(KAS->Date); }, "@d6");
    detail.addLine(0, 4.5, 93, 4.5, 0.1);
    detail.addLine(76, 0, 76, 4.5, 0.1);

    rt::ReportBand& total = lay.addDetail(kTurnover, 9);
    total.addBox(0, 1, 190, 7, 0.2, kLightGrey);
    total.addText(2, 2.8, "Оборот за указанный период"_cp).font = boldFont(10);
    total.addField(110, 2.8, 50, [this] { return turnover_; }, "@n-13.2", rt::Align::Right).font = boldFont(10);
    total.addText(162, 2.8, "рублей"_cp).font = boldFont(10);
    return lay;
}

void CashReportWindow::start() {
    rt::Window& w = window();
    if (endDate_ < startDate_) {
        rt::beep();
        w.select(kEnd);
        return;
    }
    // Keeps the index kind_ - 1 inside the three texts below: 3 gives index 2, while the initial 0
    // would give -1.
    if (kind_ < 1 || kind_ > 3) {
        rt::beep();
        w.select(kKind);
        return;
    }
    static constexpr std::string_view kinds[] = {"Все"_cp, "Проведенные"_cp, "Не проведенные"_cp};
    kindText_ = kinds[kind_ - 1];
    // The window stays open between runs, so the sum of the previous run has to be dropped here.
    turnover_ = rt::Decimal(0);
    madeOn_ = rt::today();
    const CashOptions options{.from = startDate_, .to = endDate_, .kind = kind_, .cash = cash_ != 0,
                              .nonCash = nonCash_ != 0};

    BuiltInRun run(reportLayout());
    run.report().setPrintSink(sink_);
    KAS.clear();
    // The start date must be in the cleared buffer before setOrderAt(), which takes its place in
    // the order from it.
    KAS->Date_Kas = startDate_;
    KAS.setOrderAt("BY_DATE");
    bool failed = false, found = false;
    LoopSteps steps;
    steps.records = KAS.records();
    // Returns false at the end, after a read error and on Stop; only the error sets failed. A
    // record that is merely passed over still returns true, and print then leaves it out.
    steps.next = [&] {
        const int rc = KAS.previous();
        if (rc != 0) {
            if (rc != rt::err::RecordNotAvailable) {
                failed = true;
                core::StandardMessage(core::Msg::ReadFailed, KAS.label());
            }
            return false;
        }
        return cashStep(*KAS, options) != CashStep::Stop;
    };
    steps.print = [&] {
        if (cashStep(*KAS, options) != CashStep::List) return;
        const rt::Decimal sum = turnover_ + rt::Decimal(KAS->Many);
        // Tests the new sum before storing it, so turnover_ never leaves its field: 13 digits with
        // 2 decimals allow 99999999999.99 but not 100000000000.00.
        if (!fits(sum, 13, 2)) {
            failed = true;
            tooLarge(KAS->No_Kas.view());
            return;
        }
        turnover_ = sum;
        CLI.clear();
        CLI->ID = counterpartOf(*KAS);
        const int rc = CLI.get("BY_ID");
        // A failed look-up does not end the report: the row prints with the error text in place of
        // the name.
        name_ = rc == 0 ? clipped(CLI->Name.view()) : rt::errorTextFor(rc);
        found = true;
        run.printBand(kDetail);
    };
    steps.failed = [&] { return failed; };
    steps.found = [&] { return found; };
    steps.closing = [&] { run.printBand(kTurnover); };
    loopRun(run, steps);
}

}  // namespace printing::reports
