/*
 * Lays out the printed card and runs it over the rows on show. The layout's fields hold lambdas
 * that read the window and row_ when they are printed, so print() moves row_ on to a row before
 * the detail band is drawn for it. One closing band with the balances or the turnover follows the
 * rows.
 */
#include "printing/cards/client_card_report.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "printing/builtin_run.h"

namespace printing::cards {

using namespace rt::literals;
using core::CLI;

namespace {
// These numbers tie addDetail in the layout to printBand in print().
enum Band { kDetail = 1, kTurnoverBand, kBalances };
constexpr double kRowHeight = 5;
}  // namespace

ClientCardReport::ClientCardReport(rt::PrintSink* sink) : ClientCardWindow(core::Proc::Print_Cli_Card), sink_(sink) {}

rt::ReportLayout ClientCardReport::reportLayout() {
    rt::ReportLayout lay;
    lay.title = "Карточка клиента"_cp;
    lay.paper = rt::Paper::a4();
    lay.font = rt::ReportFont{"Arial Cyr", 9};
    lay.body = {10, 48, 190, 240};
    const rt::ReportFont bold{"Arial Cyr", 12, true};

    rt::ReportBand& head = lay.setPageHeader(10, 8, 190, 40);
    head.addText(0, 0, "Карточка клиента"_cp).font = bold;
    head.addPageNumber(150, 0, 40, "@pСтр. <<#p"_cp, rt::Align::Right);
    head.addField(0, 7, 120, [] { return std::string(rt::clip(CLI->Name.view())); }, "@s40").font = bold;
    head.addText(0, 15, "Оборот по клиенту за пероид с"_cp);
    head.addField(50, 15, 20, [this] { return rt::Decimal(startDate()); }, "@d6");
    head.addText(72, 15, "по"_cp);
    head.addField(78, 15, 20, [this] { return rt::Decimal(endDate()); }, "@d6");
    head.addText(0, 21, "Вид выборки:"_cp);
    head.addField(25, 21, 100, [this] { return std::string(kindText(kind())); }, "@s40");
    head.addLine(0, 32, 190, 32);
    head.addText(2, 33.5, "Дата"_cp);
    head.addText(24, 33.5, "Действие"_cp);
    head.addText(150, 33.5, "Сумма"_cp, rt::Align::Right, 38);
    head.addLine(0, 38, 190, 38);

    rt::ReportBand& detail = lay.addDetail(kDetail, kRowHeight);
    detail.addField(2, 0.5, 20, [this] { return rt::Decimal(row_->date); }, "@d6");
    detail.addField(24, 0.5, 125, [this] { return row_->action.substr(0, 40); }, "@s40");
    detail.addField(150, 0.5, 38, [this] { return row_->total; }, "@n-13.2b", rt::Align::Right);
    // The column edges are as tall as the row, so the lines of neighbouring rows meet and the
    // table looks unbroken.
    for (double x : {0.0, 22.0, 149.0, 190.0}) detail.addLine(x, 0, x, kRowHeight, 0.1);
    detail.addLine(0, kRowHeight, 190, kRowHeight, 0.1);

    rt::ReportBand& turnoverBand = lay.addDetail(kTurnoverBand, 8);
    turnoverBand.addText(100, 2, "Итого оборот:"_cp);
    turnoverBand.addField(150, 2, 38, [this] { return turnover(); }, "@n-13.2", rt::Align::Right);

    rt::ReportBand& balances = lay.addDetail(kBalances, 14);
    balances.addText(100, 2, "Сальдо на начало"_cp);
    balances.addField(150, 2, 38, [this] { return opening(); }, "@n-13.2", rt::Align::Right);
    balances.addText(100, 8, "Сальдо на конец"_cp);
    balances.addField(150, 8, 38, [this] { return closing(); }, "@n-13.2", rt::Align::Right);
    return lay;
}

void ClientCardReport::print() {
    BuiltInRun run(reportLayout());
    run.report().setPrintSink(sink_);
    auto next = shown().begin();
    LoopSteps steps;
    steps.records = static_cast<long>(shown().count());
    // Sets row_ and steps past it in one go, so the detail band draws the row just taken. With no
    // rows on show the first call already returns false.
    steps.next = [&] {
        if (next == shown().end()) return false;
        row_ = &*next++;
        return true;
    };
    steps.print = [&] { run.printBand(kDetail); };
    // The balances belong to the card as a whole, so a single kind gets its turnover instead: the
    // sum of the rows printed.
    steps.closing = [&] { run.printBand(kind() == CardKind::All ? kBalances : kTurnoverBand); };
    steps.found = [] { return true; };
    steps.finish = Finish::WithPageChoice;
    loopRun(run, steps);
    // row_ points into the window's rows and is dropped once no band will read it.
    row_ = nullptr;
}

}  // namespace printing::cards
