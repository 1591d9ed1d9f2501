// The waybill lists over 10 000, 100 000 and 1 000 000 headers (two years; the newest 30 are
// today's, all sent from warehouse 1; eight warehouses; every tenth a receipt), read through
// the view the sales list builds (its joins of payment types and buyers, its orders and tab
// filters): the opening of a tab (its first page of 10 rows, as the list's refill reads it),
// its last page (the end key, or a page that starts from the end), choosing warehouse 2 on
// "Сегодня" (nothing there today), a page each way from a random date on "По дате накладной",
// and the receipts list's first page. Beside them, over data that grows with the size: the cash
// book's opening (as many cash operations as headers, newest entry first, cash only, its
// page of 8 rows), the client card's gathering of one client (50 waybills and 50 cash
// operations at every size), and the stock report's pass over warehouse 2 (a goods item for
// ten headers, 100 of them with stock there), the report's scan and balance without its
// bands. Each sales case also runs with
// its filter wrapped so that no key range follows from it (the whole order read and
// filtered, as before ranges were derived), at 10 000 and 100 000. The reads of a page run in
// one read scope, as the list's refill reads them; TodayAllWarehouses_Unscoped takes a lock a
// statement, as before read scopes. After the table: each
// case beside its size, and a line `growth 10k->1M <case> <ratio>`.
// Goal: every list opens within 1.5 times its cost at 10 000 and under 50 ms at 1 000 000.
// Run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "bench/ratio_reporter.h"
#include "core/data/file_names.h"
#include "core/data/records.h"
#include "platform/datetime/date.h"
#include "platform/eval/bind_scope.h"
#include "platform/store/read_scope.h"
#include "platform/store/transaction.h"
#include "platform/view/view.h"
#include "printing/cards/client_card_gathering.h"
#include "printing/reports/goods_scan.h"
#include "printing/reports/stock_balance.h"

namespace {

using core::ACLI;
using core::CLI;
using core::HN;
using core::KAS;
using core::OOP;
using core::STP;
using core::STV;
using core::TTV;
using rt::Long;

constexpr int kPage = 10;  // the sales list's rows
constexpr int kToday = 30;
constexpr Long kCardClient = 1100;  // the client of the card: 50 waybills, 50 cash operations
constexpr int kCardRecords = 50, kStockedGoods = 100;

Long today() { return rt::dateOf(6, 15, 2026); }

void fill(Long n) {
    const Long first = today() - 730;
    for (Long i = 1; i <= n;) {
        rt::store::Transaction tx({&HN}, {.timeout = std::chrono::seconds(30)});
        for (int j = 0; j < 20000 && i <= n; ++j, ++i) {
            HN.clear();
            HN->ID = i;
            HN->No = i;
            const bool isToday = i > n - kToday;
            HN->Date = isToday ? today() : first + static_cast<Long>((i - 1) * 730 / (n - kToday));
            HN->Time = 100 + i % 8'000'000;
            HN->Date_N = HN->Date;
            const Long warehouse = isToday ? 1 : i % 8 + 1;
            const Long party = i % (n / kCardRecords) == 1 ? kCardClient : 100 + i % 1000;
            const bool receipt = !isToday && i % 10 == 0;
            HN->From = receipt ? party : warehouse;
            HN->To_ = receipt ? warehouse : party;
            HN->Pay_Type = static_cast<rt::Byte>(1 + i % 8);
            HN->Total = 100;
            HN.add();
        }
        tx.commit();
    }
}

// Cash operations 4..n+3 (1..3 hold the totals) over the two years, half of them cash, paid
// by the clients; goods n/10 in fifty types, 100 of them with stock at warehouse 2.
void fillOthers(Long n) {
    const Long first = today() - 730;
    for (Long i = 1; i <= n;) {
        rt::store::Transaction tx({&KAS}, {.timeout = std::chrono::seconds(30)});
        for (int j = 0; j < 20000 && i <= n; ++j, ++i) {
            KAS.clear();
            KAS->ID = i + 3;
            KAS->Date = first + static_cast<Long>((i - 1) * 730 / n);
            KAS->Date_Kas = KAS->Date;
            KAS->Time = 100 + i % 8'000'000;
            KAS->No_Kas = std::to_string(i);
            KAS->Nal = static_cast<rt::Byte>(i % 2);
            KAS->Many = 100;
            KAS->ID_OUT = i % (n / kCardRecords) == 1 ? kCardClient : 100 + i % 1000;
            KAS->ID_IN = 1;
            KAS->CHECK = 1 << (i % 8);
            KAS->Prov = 1;
            KAS.add();
        }
        tx.commit();
    }
    const Long goods = n / 10;
    for (Long i = 1; i <= goods;) {
        rt::store::Transaction tx({&STV}, {.timeout = std::chrono::seconds(30)});
        for (int j = 0; j < 20000 && i <= goods; ++j, ++i) {
            STV.clear();
            STV->ID = i;
            STV->ID_TTV = std::to_string(i % 50);
            STV->Name = bench::goodsName(i);
            STV->Ost[1] = 5;
            if (i % (goods / kStockedGoods) == 0) STV->Ost[2] = 3;
            STV->Ost[9] = STV->Ost[1].value() + STV->Ost[2].value();
            STV->Price_U = i % 1000;
            STV.add();
        }
        tx.commit();
    }
}

// One folder for the run; the headers, cash operations and goods a file each per size, the
// payment types, clients, goods types and the log shared.
void useSize(Long n) {
    static bench::TempFolder folder("document_list_bench_XXXXXX");
    static std::map<Long, std::string> files;
    static bool shared = false;
    if (!shared) {
        shared = true;
        core::DBPassword.clear();
        core::STP_File = (folder.path / "Stp.tps").string();
        core::Cli_file = (folder.path / "Cli.tps").string();
        core::Ttv_file = (folder.path / "Ttv.tps").string();
        core::OOP_file = (folder.path / "Oop.tps").string();
        STP.open(rt::FileBase::kReadWriteDenyNone, true);
        ACLI.open(rt::FileBase::kReadWriteDenyNone, true);
        CLI.open();
        TTV.open(rt::FileBase::kReadWriteDenyNone, true);
        OOP.open(rt::FileBase::kReadWriteDenyNone, true);
        rt::store::Transaction tx({&STP, &ACLI});
        for (Long i = 1; i <= 8; ++i) {
            STP.clear(), STP->ID = i, STP->Data = "Pay " + std::to_string(i), STP.add();
        }
        for (Long i = 100; i <= kCardClient; ++i) {
            ACLI.clear(), ACLI->ID = i, ACLI->Name = "Buyer " + std::to_string(i), ACLI.add();
        }
        tx.commit();
        rt::setClockOverride(today(), 100);
    }
    const bool made = files.count(n) != 0;
    const std::string size = std::to_string(n);
    const auto sized = [&](const char* name) { return (folder.path / (name + size + ".tps")).string(); };
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&HN, &KAS, &STV})
        if (f->isOpen()) f->close();
    core::HN_file = sized("Hn_");
    core::Kas_File = sized("Kas_");
    core::Stv_file = sized("Stv_");
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&HN, &KAS, &STV})
        f->open(rt::FileBase::kReadWriteDenyNone, !made);
    if (!made) {
        fill(n);
        fillOthers(n);
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&HN, &KAS, &STV}) f->close();
        ::sync();
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&HN, &KAS, &STV}) f->open();
        files[n] = core::HN_file;
    }
}

rt::Byte N_Quelt = 1, Filter_On = 0;
Long No_Quelt = 1;

const std::string kWarehouse = "((HN:From = N_Quelt) or (N_Quelt = 0))";
const std::string kTodayFilter = "(" + kWarehouse + " and (HN:From < 100) and (HN:Date = Today()))";
const std::string kDateFilter = "( " + kWarehouse + " and (HN:From < 100))";
const std::string kReceived = "((HN:To_ = No_Quelt) or ((Filter_On = 1) and (HN:To_ < 10)))";

struct Tab {
    const char* order;
    const std::string* filter;
    rt::Byte warehouse;
};

// The sales list's view of a tab: its joins, order and filter (wrapped: nothing derived).
struct ListView {
    rt::BindScope scope;
    rt::View v{HN};
    ListView(const Tab& t, bool whole) {
        rt::bindVariable("HN:From", rt::VarRef(&HN->From));
        rt::bindVariable("HN:To_", rt::VarRef(&HN->To_));
        rt::bindVariable("HN:Date", rt::VarRef(&HN->Date));
        rt::bindVariable("HN:Date_N", rt::VarRef(&HN->Date_N));
        rt::bindVariable("N_Quelt", rt::VarRef(&N_Quelt));
        rt::bindVariable("No_Quelt", rt::VarRef(&No_Quelt));
        rt::bindVariable("Filter_On", rt::VarRef(&Filter_On));
        v.join(STP, "BY_ID", {"Pay_Type"});
        v.join(ACLI, "BY_ID", {"To_"});
        v.setOrder(t.order);
        v.setFilter(whole ? "CHOOSE(" + *t.filter + ")" : *t.filter);
        N_Quelt = t.warehouse;
    }
};

int page(rt::View& v, bool backward = false) {
    int n = 0;
    while (n < kPage && (backward ? v.previous() : v.next()) == 0) {
        benchmark::DoNotOptimize(ACLI->Name);
        ++n;
    }
    return n;
}

void opening(benchmark::State& state, Tab t, bool whole, bool fromEnd = false, bool scoped = true) {
    useSize(state.range(0));
    ListView l(t, whole);
    int rows = 0;
    for (auto _ : state) {
        std::optional<rt::store::ReadScope> reads;
        if (scoped) reads.emplace();
        l.v.open(rt::View::From::Start);
        rows = page(l.v, fromEnd);
    }
    state.counters["rows"] = rows;
}

void Today(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 1}, false); }
void Today_Whole(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 1}, true); }
void TodayLastPage(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 1}, false, true); }
void TodayLastPage_Whole(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 1}, true, true); }
void TodayAllWarehouses(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 0}, false); }
void TodayAllWarehouses_Unscoped(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 0}, false, false, false); }
void TodayAllWarehouses_Whole(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 0}, true); }
void Warehouse2Today(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 2}, false); }
void Warehouse2Today_Whole(benchmark::State& s) { opening(s, {"BY_DATE_N", &kTodayFilter, 2}, true); }
void ByDateOpen(benchmark::State& s) { opening(s, {"BY_DATE_N", &kDateFilter, 1}, false); }
void ReceiptsOpen(benchmark::State& s) { opening(s, {"BY_DATE_N", &kReceived, 0}, false); }
void ReceiptsOpen_Whole(benchmark::State& s) { opening(s, {"BY_DATE_N", &kReceived, 0}, true); }

// "По дате накладной" located at a random day: a page down, then a page up from there.
void ByDatePaging(benchmark::State& state) {
    useSize(state.range(0));
    ListView l({"BY_DATE_N", &kDateFilter, 1}, false);
    std::mt19937 rng(7);
    for (auto _ : state) {
        rt::store::ReadScope reads;
        HN.clear();
        HN->Date_N = today() - static_cast<Long>(rng() % 730);
        l.v.open(rt::View::From::AtKey);
        const std::string at = l.v.next() == 0 ? l.v.position() : std::string();
        page(l.v);
        if (!at.empty()) l.v.reset(at);
        page(l.v, true);
    }
}

// "Кассовые операции" on "По дате создания", cash: its first page of 8 rows.
void CashBookOpen(benchmark::State& state) {
    useSize(state.range(0));
    rt::Byte nal = 0;
    rt::BindScope scope;
    rt::bindVariable("Nal", rt::VarRef(&nal));
    rt::bindVariable("KAS:Nal", rt::VarRef(&KAS->Nal));
    rt::View v{KAS};
    v.join(ACLI, "BY_ID", {"ID_OUT"});
    v.join(CLI, "BY_ID", {"ID_IN"});
    v.setOrder("BY_DATE_CREATE");
    v.setFilter("(Nal = KAS:Nal)");
    int rows = 0;
    for (auto _ : state) {
        rt::store::ReadScope reads;
        v.open(rt::View::From::Start);
        rows = 0;
        while (rows < 8 && v.next() == 0) {
            benchmark::DoNotOptimize(CLI->Name);
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

// The client card of the card client over the two years, gathered at once.
void ClientCard(benchmark::State& state) {
    useSize(state.range(0));
    std::size_t rows = 0;
    printing::cards::GatherProgress quiet;
    quiet.phase = [](std::string_view, long) {};
    quiet.step = [](long) {};
    quiet.attempt = [](int) {};
    for (auto _ : state) {
        printing::cards::ClientCard card(
            {.client = kCardClient, .startDate = today() - 731, .endDate = today(), .mask = 255});
        if (printing::cards::gatherClientCard(card, quiet) != printing::cards::Gathered::Done)
            state.SkipWithError("not gathered");
        rows = card.rows().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The stock report's pass over warehouse 2 (goods in type order, the balance of each).
void StockReport(benchmark::State& state) {
    useSize(state.range(0));
    int printed = 0;
    for (auto _ : state) {
        rt::store::ReadScope reads;
        printing::reports::StockBalance balance({.warehouse = 2});
        balance.groups.header = [](long type) { printing::reports::GoodsScan::loadType(type); };
        balance.groups.footer = [](const rt::Decimal&) {};
        balance.start();
        printing::reports::GoodsScan scan;
        balance.startScan(scan);
        printing::reports::StockLine line;
        printed = 0;
        while (scan.next())
            if (balance.add(*STV, line) == printing::reports::Added::Printed) ++printed;
        balance.finish();
        if (scan.error()) state.SkipWithError("not read");
    }
    state.counters["rows"] = printed;
}

#define SIZES ->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
#define SMALL ->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)
BENCHMARK(Today) SIZES;
BENCHMARK(Today_Whole) SMALL;
BENCHMARK(TodayLastPage) SIZES;
BENCHMARK(TodayLastPage_Whole) SMALL;
BENCHMARK(TodayAllWarehouses) SIZES;
BENCHMARK(TodayAllWarehouses_Unscoped) SIZES;
BENCHMARK(TodayAllWarehouses_Whole) SMALL;
BENCHMARK(Warehouse2Today) SIZES;
BENCHMARK(Warehouse2Today_Whole) SMALL;
BENCHMARK(ByDateOpen) SIZES;
BENCHMARK(ByDatePaging) SIZES;
BENCHMARK(ReceiptsOpen) SIZES;
BENCHMARK(ReceiptsOpen_Whole) SMALL;
BENCHMARK(CashBookOpen) SIZES;
BENCHMARK(ClientCard) SIZES;
BENCHMARK(StockReport) SIZES;

class GrowthReporter : public bench::TimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* cases[] = {"Today", "Today_Whole", "TodayLastPage", "TodayLastPage_Whole", "TodayAllWarehouses", "TodayAllWarehouses_Unscoped", "TodayAllWarehouses_Whole",
                               "Warehouse2Today", "Warehouse2Today_Whole", "ByDateOpen", "ByDatePaging",
                               "ReceiptsOpen", "ReceiptsOpen_Whole", "CashBookOpen", "ClientCard", "StockReport"};
        std::printf("\n%-26s %10s %10s %10s\n", "case (ms)", "10 000", "100 000", "1 000 000");
        for (const char* c : cases) {
            const std::string name(c);
            std::printf("%-26s %10.3f %10.3f %10.3f\n", c, time(name + "/10000"), time(name + "/100000"),
                        time(name + "/1000000"));
        }
        std::printf("\n");
        for (const char* c : cases) {
            const std::string name(c);
            const double small = time(name + "/10000"), large = time(name + "/1000000");
            if (small > 0 && large > 0) std::printf("growth 10k->1M %s %.2f\n", c, large / small);
        }
        std::printf("(goal: at most 1.5, and under 50 ms at 1 000 000)\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    GrowthReporter reporter;
    return bench::runBenchmarks(argc, argv, reporter);
}
