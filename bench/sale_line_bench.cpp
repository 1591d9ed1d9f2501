// The posting of one sale line as the line form runs it (a new line identifier, the line
// added, the goods' warehouse and total stock and the header's totals written, the buyer and
// the payment type read, in one transaction over the files) beside plain SQLite doing the
// same reads and writes with prepared statements on the same files in one transaction of one
// connection. Both commit synchronously. Prints each time and the ratio posting / plain; the
// posting keeps the counter file open across the lines, as the header form's lines tab does,
// and Post_Store_CounterReopened shows the same with the counter file opened for each line.
// Post_Form is the line form's "Записать" without its window: the form's files taken for the
// line (the form opens them on each call), the goods read as the picker leaves them, the stock
// tests and the reservation rows, then the same posting routine. The whole set runs in a disk
// folder and in a memory folder (/dev/shm, or the folder given by --memory_folder=…), and
// the last line is `form posting ratio <disk> <memory>` (Post_Form / Post_Plain).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "bench/plain_sqlite.h"
#include "bench/ratio_reporter.h"
#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/start_settings.h"
#include "platform/store/key_codec.h"
#include "platform/store/transaction.h"
#include "stock/engine/sale_line_posting.h"
#include "stock/engine/sale_rules.h"
#include "stock/line_form_rows.h"

namespace {

namespace plain = bench::plain;
using core::CLI;
using core::HN;
using core::IDAUTO;
using core::NData;
using core::STP;
using core::STV;
using rt::Long;

constexpr Long kLines = 2000;
constexpr Long kWaybill = 50, kGoods = 10, kBuyer = 400;

struct Files {
    bench::TempFolder folder;
    std::unique_ptr<core::FileUse> use;
    explicit Files(const std::filesystem::path& parent) : folder("sale_line_bench_XXXXXX", parent) {
        std::filesystem::current_path(folder.path);
        const auto in = [&](const char* name) { return (folder.path / name).string(); };
        core::HN_file = in("HN.tps");
        core::NData_file = in("NData.tps");
        core::Stv_file = in("Stv.tps");
        core::Cli_file = in("Cli.tps");
        core::STP_File = in("STP.tps");
        core::IDAUTO_file = in("IDAUTO.tps");
        core::DBPassword = "";  // plain files, so that SQLite reads them too
        core::Usr = "Bench";
        core::setUpgradeHandler([](rt::FileBase&, bool, std::string_view) {});
        std::vector<rt::FileBase*> all{&HN, &NData, &STV, &CLI, &STP, &IDAUTO};
        for (rt::FileBase* f : all) {
            f->open(rt::FileBase::kReadWriteDenyNone, true);
            f->close();
        }
        use = std::make_unique<core::FileUse>(std::vector<rt::FileBase*>{&HN, &NData, &STV, &CLI, &STP});
        STP.clear();
        STP->ID = 1;
        STP->No = 5;
        STP.add();
        CLI.clear();
        CLI->ID = kBuyer;
        CLI->Name = "Buyer";
        CLI.add();
        STV.clear();
        STV->ID = kGoods;
        STV->Name = "Goods";
        STV->Ost[1] = 900000;
        STV->Ost[9] = 900000;
        STV.add();
        HN.clear();
        HN->ID = kWaybill;
        HN->From = 1;
        HN->To_ = kBuyer;
        HN->Pay_Type = 1;
        HN.add();
        core::GetNewID(NData);  // the counter record exists before either side runs
    }
};

// The folder the run uses; the files are made in it on first use.
std::filesystem::path parentFolder = std::filesystem::temp_directory_path();
std::optional<Files> made;

Files& files() {
    if (!made) made.emplace(parentFolder);
    return *made;
}

// Through the line form's own routine, the buffers as the form leaves them; with `kept` the
// counter file stays open across the lines, as the line forms keep it.
void post(benchmark::State& st, bool kept) {
    files();
    std::optional<core::CounterFile> counters;
    if (kept) counters.emplace();
    for (auto _ : st) {
        HN->ID = kWaybill;
        HN.get("BY_ID");
        STV->ID = kGoods;
        STV.get("BY_ID");
        NData.clear();
        NData->ID_Tov = kGoods;
        NData->Kol = 1;
        NData->Price = 1;
        NData->Price_ = 1;
        if (!stock::engine::addSaleLine({*HN, *NData, *STV}, true).done()) st.SkipWithError("not posted");
    }
}
void Post_Store(benchmark::State& st) { post(st, true); }
void Post_Store_CounterReopened(benchmark::State& st) { post(st, false); }

// The line form's "Записать" on the engine: its files taken for each line, the goods read, the
// stock tests and rows, the posting; the counter kept by the lines list around the forms.
void Post_Form(benchmark::State& st) {
    files();
    core::CounterFile counters;
    for (auto _ : st) {
        core::FileUse use{core::AHN, CLI, HN, NData, STV, core::ASTV, STP};
        HN->ID = kWaybill;
        HN.get("BY_ID");
        STV->ID = kGoods;
        if (STV.get("BY_ID") != 0) STV.clear();
        *core::ASTV = *STV;
        NData.clear();
        NData->ID_HN = kWaybill;
        NData->ID_Tov = kGoods;
        NData->Kol = 1;
        NData->Price = 1;
        NData->Price_ = 1;
        stock::ReservedToday rows;
        rows.take(*STV, static_cast<long>(HN->From));
        if (!stock::stockAllows(*STV, static_cast<int>(HN->From), NData->Kol.value(), rt::Decimal(0), false) ||
            !stock::engine::addSaleLine({*HN, *NData, *STV}, false).done())
            st.SkipWithError("not posted");
    }
}

// The same on one connection with the other files attached.
struct Plain {
    sqlite3* db = nullptr;
    sqlite3_stmt *counter = nullptr, *readCounter = nullptr, *addLine = nullptr, *goods = nullptr,
                 *header = nullptr, *buyer = nullptr, *payType = nullptr, *putGoods = nullptr,
                 *putHeader = nullptr;
    int goodsCols = 0, headerCols = 0, ost1 = 0, ost9 = 0, total = 0, current = 0;
    static inline Long nextLine = 1000000;  // on across repetitions, which share the files

    static std::string table(const std::string& file) {
        sqlite3* d = nullptr;
        sqlite3_open_v2(file.c_str(), &d, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(d, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'rt_tables'", -1, &s,
                           nullptr);
        std::string name = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
        sqlite3_finalize(s);
        sqlite3_close(d);
        return name;
    }
    static std::string insert(const rt::RecordLayout& l, const std::string& t) {
        std::string cols, marks;
        int n = 0;
        for (const auto& c : l.columns()) cols += "\"" + c.name + "\", ", marks += "?" + std::to_string(++n) + ", ";
        for (const auto& k : l.keys()) cols += "\"key_" + k.name + "\", ", marks += "?" + std::to_string(++n) + ", ";
        cols.resize(cols.size() - 2);
        marks.resize(marks.size() - 2);
        return "INSERT INTO " + t + " (" + cols + ") VALUES (" + marks + ")";
    }
    // The row read by `from` written back with two columns moved by a delta.
    static void put(sqlite3_stmt* to, sqlite3_stmt* from, int cols, int a, int b, sqlite3_int64 delta) {
        for (int i = 0; i < cols; ++i) {
            if (i == a || i == b)
                sqlite3_bind_int64(to, i + 1, sqlite3_column_int64(from, i + 1) + delta);
            else
                sqlite3_bind_value(to, i + 1, sqlite3_column_value(from, i + 1));
        }
        sqlite3_bind_int64(to, cols + 1, sqlite3_column_int64(from, 0));
        if (sqlite3_step(to) != SQLITE_DONE) std::abort();
        sqlite3_reset(to);
    }
    void check(int rc, const char* what) const {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
            std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
            std::abort();
        }
    }
    void prepare(const std::string& sql, sqlite3_stmt** s) { check(sqlite3_prepare_v2(db, sql.c_str(), -1, s, nullptr), sql.c_str()); }
    void exec(const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql); }
    void attach(const std::string& file, const char* as) {
        sqlite3_exec(db, ("ATTACH DATABASE '" + file + "' AS " + as).c_str(), nullptr, nullptr, nullptr);
    }
    Plain() {
        const std::string hn = table(core::HN_file), nd = table(core::NData_file), stv = table(core::Stv_file),
                          cli = table(core::Cli_file), stp = table(core::STP_File), ida = table(core::IDAUTO_file);
        sqlite3_open_v2(core::HN_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
        attach(core::NData_file, "nd");
        attach(core::Stv_file, "stv");
        attach(core::Cli_file, "cli");
        attach(core::STP_File, "stp");
        attach(core::IDAUTO_file, "ida");
        int n = 0;
        prepare("UPDATE ida." + ida + " SET \"ID\" = \"ID\" + 1 WHERE rowid = 1", &counter);
        prepare("SELECT \"ID\" FROM ida." + ida + " WHERE rowid = 1", &readCounter);
        prepare(insert(core::waybillLineRecord, "nd." + nd), &addLine);
        prepare(plain::selectById(core::goodsRecord, "stv." + stv, goodsCols), &goods);
        prepare(plain::selectById(core::waybillHeaderRecord, hn, headerCols), &header);
        prepare(plain::selectById(core::clientRecord, "cli." + cli, n), &buyer);
        prepare(plain::selectById(core::parameterRecord, "stp." + stp, n), &payType);
        prepare(plain::updateByRowid(core::goodsRecord, "stv." + stv), &putGoods);
        prepare(plain::updateByRowid(core::waybillHeaderRecord, hn), &putHeader);
        ost1 = plain::column(core::goodsRecord, "Ost_1");
        ost9 = plain::column(core::goodsRecord, "Ost_9");
        total = plain::column(core::waybillHeaderRecord, "Total");
        current = plain::column(core::waybillHeaderRecord, "Current");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {counter, readCounter, addLine, goods, header, buyer, payType, putGoods, putHeader})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    void post() {
        exec("BEGIN IMMEDIATE");
        sqlite3_step(counter);
        sqlite3_reset(counter);
        sqlite3_step(readCounter);
        const Long id = nextLine++;
        sqlite3_reset(readCounter);
        // ID, ID_HN, ID_Tov, Kol, OST, Price, Price_ and the keys BY_ID, BY_HN, BY_TOV.
        const sqlite3_int64 values[] = {id, kWaybill, kGoods, 1000, 1000, 100, 100};
        int i = 1;
        for (sqlite3_int64 v : values) sqlite3_bind_int64(addLine, i++, v);
        for (Long k : {id, kWaybill, kGoods}) {
            const std::string b = plain::idKey(k);
            sqlite3_bind_blob(addLine, i++, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
        check(sqlite3_step(addLine), "add line");
        sqlite3_reset(addLine);
        plain::find(goods, plain::idKey(kGoods));
        put(putGoods, goods, goodsCols, ost1, ost9, -1000);
        plain::find(header, plain::idKey(kWaybill));
        put(putHeader, header, headerCols, total, current, 100);
        plain::find(buyer, plain::idKey(kBuyer));
        plain::find(payType, plain::idKey(1));
        for (sqlite3_stmt* s : {goods, header, buyer, payType}) sqlite3_reset(s);
        exec("COMMIT");
    }
};

void Post_Plain(benchmark::State& st) {
    files();
    Plain p;
    for (auto _ : st) p.post();
}

BENCHMARK(Post_Store)->Iterations(kLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(Post_Store_CounterReopened)->Iterations(kLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(Post_Form)->Iterations(kLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(Post_Plain)->Iterations(kLines)->Unit(benchmark::kMicrosecond);

class FormRatio : public bench::RatioReporter {
public:
    FormRatio() : RatioReporter("sale line", "Post_Store/iterations:2000", "Post_Plain/iterations:2000") {}
    double ratio() const {
        const double f = time("Post_Form/iterations:2000"), p = time("Post_Plain/iterations:2000");
        return p > 0 ? f / p : 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path memory = "/dev/shm";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--memory_folder=")) {
            memory = std::string_view(argv[i]).substr(16);
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    FormRatio disk, inMemory;
    std::printf("disk folder %s\n", parentFolder.c_str());
    benchmark::RunSpecifiedBenchmarks(&disk);
    made.reset();
    parentFolder = memory;
    std::printf("\nmemory folder %s\n", parentFolder.c_str());
    benchmark::RunSpecifiedBenchmarks(&inMemory);
    made.reset();
    benchmark::Shutdown();
    std::printf("\nform posting ratio %.2f %.2f (Post_Form / Post_Plain; goal at most 1.3 on both)\n", disk.ratio(),
                inMemory.ratio());
    return 0;
}
