// The posting of one cash operation (the operation and its client read and written in one
// transaction over the two files, the payment type read) beside plain SQLite doing the same
// reads and writes on the same files through the same page cipher (the files are enciphered
// with the data-file password): prints each time and the ratio posting / plain.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_support.h"
#include "cash/engine/posting.h"
#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "platform/store/cipher_vfs.h"
#include "platform/text/cp1251.h"
#include "platform/store/key_codec.h"
#include "platform/store/transaction.h"

namespace {

using core::CLI;
using core::KAS;
using core::STP;
using rt::Long;

constexpr Long kOperations = 3000;  // each run posts a fresh one
constexpr Long kClient = 200;

struct Files {
    bench::TempFolder folder{"cash_posting_bench_XXXXXX"};
    std::unique_ptr<core::FileUse> use;
    Files() {
        std::filesystem::current_path(folder.path);
        core::Kas_File = (folder.path / "Kas.tps").string();
        core::Cli_file = (folder.path / "Cli.tps").string();
        core::STP_File = (folder.path / "STP.tps").string();
        core::DBPassword = "pw";
        core::setUpgradeHandler([](rt::FileBase&, bool, std::string_view) {});
        for (rt::FileBase* f : {static_cast<rt::FileBase*>(&KAS), static_cast<rt::FileBase*>(&CLI),
                                static_cast<rt::FileBase*>(&STP)}) {
            f->open(rt::FileBase::kReadWriteDenyNone, true);
            f->close();
        }
        use = std::make_unique<core::FileUse>(std::initializer_list<std::reference_wrapper<rt::FileBase>>{KAS, CLI, STP});
        STP.clear();
        STP->ID = 1;
        STP->No = 5;
        STP.add();
        CLI.clear();
        CLI->ID = kClient;
        CLI->Name = "Client";
        CLI.add();
        rt::store::begin({&KAS}, std::chrono::seconds(5));
        for (Long id = 10; id < 10 + 2 * kOperations; ++id) {
            KAS.clear();
            KAS->ID = id;
            KAS->Many = 100;
            KAS->ID_IN = 1;
            KAS->ID_OUT = kClient;
            KAS->CHECK = 1;
            KAS.add();
        }
        rt::store::commit();
    }
};

Files& files() {
    static Files f;
    return f;
}

void Post_Store(benchmark::State& st) {
    files();
    Long id = 10;
    for (auto _ : st) {
        core::CashOperation op{};
        op.ID = id++;
        if (!cash::postCashOperation(op)) st.SkipWithError("not posted");
    }
}

// The same on one connection: the client file attached, the parameters read on their own.
struct Plain {
    sqlite3* db = nullptr;
    sqlite3* params = nullptr;
    sqlite3_stmt *kas = nullptr, *cli = nullptr, *stp = nullptr, *putKas = nullptr, *putCli = nullptr;
    int kasCols = 0, cliCols = 0, provCol = 0, turnoverCol = 0;

    static std::string select(const rt::RecordLayout& l, const std::string& table, int& n) {
        std::string cols;
        n = 0;
        for (const auto& c : l.columns()) cols += ", \"" + rt::toUtf8(c.name) + "\"", ++n;
        for (const auto& k : l.keys()) cols += ", \"key_" + k.name + "\"", ++n;
        return "SELECT rowid" + cols + " FROM " + table + " WHERE key_BY_ID = ?1 ORDER BY rowid LIMIT 1";
    }
    static std::string update(const rt::RecordLayout& l, const std::string& table) {
        std::string set;
        int n = 0;
        for (const auto& c : l.columns()) set += "\"" + rt::toUtf8(c.name) + "\" = ?" + std::to_string(++n) + ", ";
        for (const auto& k : l.keys()) set += "\"key_" + k.name + "\" = ?" + std::to_string(++n) + ", ";
        set.resize(set.size() - 2);
        return "UPDATE " + table + " SET " + set + " WHERE rowid = ?" + std::to_string(n + 1);
    }
    static int column(const rt::RecordLayout& l, const std::string& name) {
        int i = 0;
        for (const auto& c : l.columns()) {
            if (c.name == name) return i;
            ++i;
        }
        return -1;
    }
    Plain() {
        rt::store::cipher::openDatabase(core::Kas_File, core::DBPassword, &db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
        rt::store::cipher::usePassword(core::Cli_file, core::DBPassword, false);
        must(sqlite3_exec(db, ("ATTACH DATABASE '" + core::Cli_file + "' AS cli").c_str(), nullptr, nullptr, nullptr));
        sqlite3_open_v2(core::STP_File.c_str(), &params, SQLITE_OPEN_READWRITE, nullptr);
        must(sqlite3_prepare_v2(db, select(core::cashOperationRecord, "KAS", kasCols).c_str(), -1, &kas, nullptr));
        must(sqlite3_prepare_v2(db, select(core::clientRecord, "cli.CLI", cliCols).c_str(), -1, &cli, nullptr));
        int n = 0;
        sqlite3_prepare_v2(params, select(core::parameterRecord, "STP", n).c_str(), -1, &stp, nullptr);
        must(sqlite3_prepare_v2(db, update(core::cashOperationRecord, "KAS").c_str(), -1, &putKas, nullptr));
        must(sqlite3_prepare_v2(db, update(core::clientRecord, "cli.CLI").c_str(), -1, &putCli, nullptr));
        provCol = column(core::cashOperationRecord, "Prov");
        turnoverCol = column(core::clientRecord, "Current_3");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {kas, cli, stp, putKas, putCli}) sqlite3_finalize(s);
        sqlite3_close(db);
        sqlite3_close(params);
    }
    void must(int rc) const {
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error("plain SQLite: " + std::to_string(rc) + " " + sqlite3_errmsg(db));
    }
    static std::string key(Long id) {
        std::string k;
        rt::store::appendSigned(k, id, 4, false);
        return k;
    }
    static int find(sqlite3_stmt* s, const std::string& k) {
        sqlite3_bind_blob(s, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
        return sqlite3_step(s);
    }
    // The row read by `from` written back with one column changed.
    static int put(sqlite3_stmt* to, sqlite3_stmt* from, int cols, int changed, sqlite3_int64 value) {
        for (int i = 0; i < cols; ++i) {
            if (i == changed) sqlite3_bind_int64(to, i + 1, value);
            else sqlite3_bind_value(to, i + 1, sqlite3_column_value(from, i + 1));
        }
        sqlite3_bind_int64(to, cols + 1, sqlite3_column_int64(from, 0));
        const int rc = sqlite3_step(to);
        sqlite3_reset(to);
        return rc;
    }
    void post(Long id) {
        must(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        must(find(kas, key(id)));
        must(find(cli, key(kClient)));
        find(stp, key(1));
        must(put(putCli, cli, cliCols, turnoverCol, sqlite3_column_int64(cli, turnoverCol + 1) + 10000));
        must(put(putKas, kas, kasCols, provCol, 1));
        for (sqlite3_stmt* s : {kas, cli, stp}) sqlite3_reset(s);
        must(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
};

void Post_Plain(benchmark::State& st) {
    files();
    Plain p;
    Long id = 10 + kOperations;
    for (auto _ : st) p.post(id++);
}

BENCHMARK(Post_Store)->Iterations(kOperations)->Unit(benchmark::kMicrosecond);
BENCHMARK(Post_Plain)->Iterations(kOperations)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto s = times_.find("Post_Store/iterations:3000"), p = times_.find("Post_Plain/iterations:3000");
        if (s != times_.end() && p != times_.end())
            std::printf("\nposting %.1f us, plain %.1f us, ratio %.2f (goal at most 1.3)\n", s->second, p->second,
                        s->second / p->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
