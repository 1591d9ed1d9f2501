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
#include "bench/plain_sqlite.h"
#include "bench/ratio_reporter.h"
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

namespace plain = bench::plain;
using core::CLI;
using core::KAS;
using core::STP;
using rt::Long;

constexpr Long kOperations = 3000;  // each run posts operations of its own, none posted before
// The same ID is given to the client record, to the outgoing side of each added operation and to
// the client lookup in Plain::post, so both benchmarks update one and the same client row.
constexpr Long kClient = 200;

// The members are destroyed in reverse order, so the file use ends before the temporary folder
// that holds the files goes away. The paths and the password are set before the first open.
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
        // Plain::post looks up the parameter row under ID 1, so this ID and the key used there
        // must stay the same.
        STP.clear();
        STP->ID = 1;
        STP->No = 5;
        STP.add();
        CLI.clear();
        CLI->ID = kClient;
        CLI->Name = "Client";
        CLI.add();
    }
    // The first of `count` operations added now, none of them posted.
    Long fresh(Long count) {
        // IDs run on from one call to the next: with 3,000 operations a call, the first gets 10 to
        // 3009 and the second 3010 to 6009. This is why the benchmark that runs second still finds
        // operations nobody has posted.
        const Long first = next;
        rt::store::Transaction tx({&KAS}, {.timeout = std::chrono::seconds(5)});
        for (; next < first + count; ++next) {
            KAS.clear();
            KAS->ID = next;
            KAS->Many = 100;
            KAS->ID_IN = 1;
            KAS->ID_OUT = kClient;
            KAS->CHECK = 1;
            KAS.add();
        }
        // Both a transaction that did not start and a commit with a nonzero result stop the
        // benchmark here, since a run over missing operations would time the wrong work.
        if (!tx || tx.commit() != 0) throw std::runtime_error("cash operations not added");
        return first;
    }
    Long next = 10;
};

// Built on the first call and shared by both benchmarks. That call comes before the timed loop, so
// neither making the files nor adding the operations counts in the times.
Files& files() {
    static Files f;
    return f;
}

void Post_Store(benchmark::State& st) {
    Long id = files().fresh(kOperations);
    for (auto _ : st) {
        core::CashOperation op{};
        op.ID = id++;
        if (!cash::postCashOperation(op).done()) st.SkipWithError("not posted");
    }
}

// The same on one connection: the client file attached, the parameters read on their own.
struct Plain {
    sqlite3* db = nullptr;
    sqlite3* params = nullptr;
    sqlite3_stmt *kas = nullptr, *cli = nullptr, *stp = nullptr, *putKas = nullptr, *putCli = nullptr;
    // The two counts are filled in by selectById and later bound the loop in put. The two column
    // numbers count fields from zero, without the rowid that comes first in a selected row.
    int kasCols = 0, cliCols = 0, provCol = 0, turnoverCol = 0;

    Plain() {
        rt::store::cipher::openDatabase(core::Kas_File, core::DBPassword, &db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
        // ATTACH opens the client file, so its password has to be registered before that statement
        // runs. The statements on cli.CLI can be prepared only after the attach, because preparing
        // resolves the table name.
        rt::store::cipher::usePassword(core::Cli_file, core::DBPassword, false);
        must(sqlite3_exec(db, ("ATTACH DATABASE '" + core::Cli_file + "' AS cli").c_str(), nullptr, nullptr, nullptr));
        sqlite3_open_v2(core::STP_File.c_str(), &params, SQLITE_OPEN_READWRITE, nullptr);
        must(sqlite3_prepare_v2(db, plain::selectById(core::cashOperationRecord, "KAS", kasCols).c_str(), -1, &kas, nullptr));
        must(sqlite3_prepare_v2(db, plain::selectById(core::clientRecord, "cli.CLI", cliCols).c_str(), -1, &cli, nullptr));
        int n = 0;
        sqlite3_prepare_v2(params, plain::selectById(core::parameterRecord, "STP", n).c_str(), -1, &stp, nullptr);
        must(sqlite3_prepare_v2(db, plain::updateByRowid(core::cashOperationRecord, "KAS").c_str(), -1, &putKas, nullptr));
        must(sqlite3_prepare_v2(db, plain::updateByRowid(core::clientRecord, "cli.CLI").c_str(), -1, &putCli, nullptr));
        provCol = plain::column(core::cashOperationRecord, "Prov");
        turnoverCol = plain::column(core::clientRecord, "Current_3");
    }
    ~Plain() {
        // The statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized statements.
        for (sqlite3_stmt* s : {kas, cli, stp, putKas, putCli}) sqlite3_finalize(s);
        sqlite3_close(db);
        sqlite3_close(params);
    }
    // SQLITE_ROW and SQLITE_DONE are the normal results of a step, so they pass along with
    // SQLITE_OK. The message is taken from the main connection, not from the one for the
    // parameters.
    void must(int rc) const {
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error("plain SQLite: " + std::to_string(rc) + " " + sqlite3_errmsg(db));
    }
    // The row read by `from` written back with one column changed.
    static int put(sqlite3_stmt* to, sqlite3_stmt* from, int cols, int changed, sqlite3_int64 value) {
        // Field i sits in result column i + 1, because column 0 is the rowid, and also in
        // parameter i + 1, because SQLite numbers parameters from 1. Field 0 is thus read from
        // column 1 and bound to parameter 1.
        for (int i = 0; i < cols; ++i) {
            if (i == changed) sqlite3_bind_int64(to, i + 1, value);
            else sqlite3_bind_value(to, i + 1, sqlite3_column_value(from, i + 1));
        }
        // The rowid is the last parameter, after all the fields, and picks the row to update.
        sqlite3_bind_int64(to, cols + 1, sqlite3_column_int64(from, 0));
        const int rc = sqlite3_step(to);
        sqlite3_reset(to);
        return rc;
    }
    void post(Long id) {
        // The write lock is taken before the reads, so no other writer can change the rows between
        // reading them and writing them back.
        must(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        must(plain::find(kas, plain::idKey(id)));
        must(plain::find(cli, plain::idKey(kClient)));
        plain::find(stp, plain::idKey(1));
        must(put(putCli, cli, cliCols, turnoverCol, sqlite3_column_int64(cli, turnoverCol + 1) + 10000));
        must(put(putKas, kas, kasCols, provCol, 1));
        // Only after both updates, which still take their values from the current rows of kas and
        // cli. Left unreset, the open reads would keep their read locks past the COMMIT.
        for (sqlite3_stmt* s : {kas, cli, stp}) sqlite3_reset(s);
        must(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
};

void Post_Plain(benchmark::State& st) {
    Long id = files().fresh(kOperations);
    // Opening, attaching and preparing happen before the loop, so the plain side is timed on its
    // transactions alone.
    Plain p;
    for (auto _ : st) p.post(id++);
}

// The iteration count is fixed to the number of operations fresh adds; more iterations would run
// past the last added ID.
BENCHMARK(Post_Store)->Iterations(kOperations)->Unit(benchmark::kMicrosecond);
BENCHMARK(Post_Plain)->Iterations(kOperations)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The library appends the fixed iteration count to a benchmark's name, so these two strings
    // must change together with kOperations.
    bench::RatioReporter reporter("posting", "Post_Store/iterations:3000", "Post_Plain/iterations:3000");
    return bench::runBenchmarks(argc, argv, reporter);
}
