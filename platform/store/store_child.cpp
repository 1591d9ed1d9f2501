// The other process of the store's tests.
//
//   rt_store_child sale <dir> <seed>            sale transactions until killed; writes "R"
//                                               once its files are open
//   rt_store_child writer <dir> <seed> <rounds> the two-process workload; prints
//                                               "<increments> <adds> <duplicates> <transactions> <conflicts>"
//   rt_store_child hold <dir> record|file       holds client 1 or locks the client file,
//                                               writes "R" and waits to be killed
//   rt_store_child refill <dir> <first> <count> empties the goods, packs their file and adds
//                                               goods first..first+count-1 ("g<id>")
//   rt_store_child busy <file>                  exits 0 when another process keeps it from
//                                               being written (BEGIN EXCLUSIVE busy), 1 if not
// Exit codes: 0 done, 2 bad arguments, 3 an operation failed with a code it must not give.

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "platform/errors/error_state.h"
#include "platform/store/fault_vfs.h"
#include "platform/store/store_child.h"
#include "platform/store/transaction.h"
#include "platform/store/wait_hook.h"

namespace {

using namespace rt;
using namespace rt::store::child;
using std::chrono::milliseconds;

[[noreturn]] void fatal(const char* what, int rc) {
    std::fprintf(stderr, "rt_store_child: %s failed with %d (%s %s)\n", what, rc, errorText().c_str(),
                 fileErrorText().c_str());
    std::exit(3);
}

void ready() {
    if (::write(1, "R", 1) != 1) std::exit(3);
}

// One sale line: goods stock down, a line added, header and client totals up.
std::string password() {
    const char* p = std::getenv(kPasswordVariable);
    return p ? p : "";
}

int sale(SaleFiles& f, std::mt19937& rnd, Long& lastLine) {
    const Long g = static_cast<Long>(rnd() % kGoods) + 1, h = static_cast<Long>(rnd() % kHeaders) + 1,
               c = static_cast<Long>(rnd() % kClients) + 1;
    const int q = static_cast<int>(rnd() % 5) + 1;
    const Decimal amount = Decimal::fromMantissa(static_cast<__int128>(q) * g * 125, 2);
    if (int rc = store::begin(f.all(), milliseconds(2000))) return rc;
    int rc = 0;
    auto step = [&](int r) { return rc ? rc : (rc = r); };
    f.STV.clear(), f.STV->ID = g;
    if (!step(f.STV.get("BY_ID"))) f.STV->Ost -= Decimal(q), step(f.STV.put());
    f.ND.clear(), f.ND->ID = lastLine + 1, f.ND->ID_HN = h, f.ND->ID_Tov = g, f.ND->Kol = q, f.ND->Sum = amount;
    step(f.ND.add());
    f.HN.clear(), f.HN->ID = h;
    if (!step(f.HN.get("BY_ID"))) f.HN->Total += amount, f.HN->Lines += 1, step(f.HN.put());
    f.CLI.clear(), f.CLI->ID = c;
    if (!step(f.CLI.get("BY_ID"))) f.CLI->Current[1] += amount, f.CLI->Count += 1, step(f.CLI.put());
    if (!step(store::commit())) return ++lastLine, 0;
    store::rollback();
    return rc;
}

int runSale(const std::string& dir, unsigned seed) {
    SaleFiles f(dir, password());
    if (int rc = f.open()) fatal("open", rc);
    Long lastLine = 0;
    f.ND.setOrder("BY_ID");
    if (f.ND.previous() == 0) lastLine = f.ND->ID;
    std::mt19937 rnd(seed);
    // With faults: every so many writes and syncs one fails (a full disk or an I/O error that
    // goes at once); the sale that met it is rolled back and the next goes on.
    const char* every = std::getenv(kFaultsVariable);
    const int period = every ? std::atoi(every) : 0;
    const auto arm = [&] {
        if (period > 0)
            store::faults::inject({.folder = dir, .at = 1 + static_cast<int>(rnd() % static_cast<unsigned>(period)), .times = 1,
                            .code = rnd() % 2 ? SQLITE_FULL : SQLITE_IOERR});
    };
    arm();
    ready();
    for (;;) {
        const int rc = sale(f, rnd, lastLine);
        if (rc && !(period > 0 && store::faults::failures() > 0)) fatal("sale", rc);
        if (period > 0 && store::faults::failures() > 0) arm();
    }
}

bool conflict(int rc) { return rc == err::FileLocked || rc == err::RecordChanged; }

int runWriter(const std::string& dir, unsigned seed, int rounds) {
    SaleFiles f(dir, password());
    if (int rc = f.open()) fatal("open", rc);
    f.CLI.watch();
    std::mt19937 rnd(seed);
    long increments = 0, adds = 0, duplicates = 0, transactions = 0, conflicts = 0;
    for (int r = 1; r <= rounds; ++r) {
        // a counter under watch: read, change, write; 89 or 32 read it again
        for (;;) {
            f.CLI.clear(), f.CLI->ID = 1;
            int rc = f.CLI.get("BY_ID");
            if (rc == 0) {
                f.CLI->Count += 1;
                std::this_thread::sleep_for(std::chrono::microseconds(rnd() % 3000));  // the user thinks
                rc = f.CLI.put();
            }
            if (rc == 0) break;
            if (!conflict(rc)) fatal("counter", rc);
            ++conflicts;
        }
        ++increments;
        // both processes add the same identifiers: one of them gets 40
        for (;;) {
            f.ND.clear(), f.ND->ID = 100000 + r, f.ND->ID_HN = 1;
            const int rc = f.ND.add();
            if (rc == 0) {
                ++adds;
                break;
            }
            if (rc == err::DuplicateKey) {
                ++duplicates;
                break;
            }
            if (!conflict(rc)) fatal("add", rc);
            ++conflicts;
        }
        // a transaction over two files
        for (;;) {
            int rc = store::begin({&f.HN, &f.CLI}, milliseconds(500 + rnd() % 500));
            if (rc == 0) {
                f.HN.clear(), f.HN->ID = 1;
                if ((rc = f.HN.get("BY_ID")) == 0) f.HN->Lines += 1, rc = f.HN.put();
                f.CLI.clear(), f.CLI->ID = 2;
                if (rc == 0 && (rc = f.CLI.get("BY_ID")) == 0) f.CLI->Count += 1, rc = f.CLI.put();
                if (rc == 0) rc = store::commit();
                if (rc) store::rollback();
            }
            if (rc == 0) break;
            if (!conflict(rc)) fatal("transaction", rc);
            ++conflicts;
        }
        ++transactions;
    }
    std::printf("%ld %ld %ld %ld %ld\n", increments, adds, duplicates, transactions, conflicts);
    f.close();
    return 0;
}

int runHold(const std::string& dir, const std::string& what) {
    SaleFiles f(dir, password());
    if (int rc = f.CLI.open()) fatal("open", rc);
    if (what == "record") {
        f.CLI.hold(0);
        f.CLI.clear(), f.CLI->ID = 1;
        if (int rc = f.CLI.get("BY_ID")) fatal("hold", rc);
    } else if (int rc = f.CLI.lock(0)) {
        fatal("lock", rc);
    }
    ready();
    for (;;) ::pause();
}

// Opens the clients' file (enciphering a file in the clear on the way), then waits.
int runOpen(const std::string& dir) {
    SaleFiles f(dir, password());
    ready();
    if (int rc = f.CLI.open()) fatal("open", rc);
    if (::write(1, "O", 1) != 1) return 3;
    for (;;) ::pause();
}

int runRefill(const std::string& dir, Long first, Long count) {
    SaleFiles f(dir, password());
    if (int rc = f.STV.open()) fatal("open", rc);
    if (int rc = f.STV.empty()) fatal("empty", rc);
    if (int rc = f.STV.pack()) fatal("pack", rc);
    for (Long done = 0; done < count;) {
        if (int rc = store::begin({&f.STV}, milliseconds(2000))) fatal("begin", rc);
        for (int i = 0; i < 1000 && done < count; ++i, ++done) {
            f.STV.clear(), f.STV->ID = first + done, f.STV->Name = "g" + std::to_string(first + done);
            if (int rc = f.STV.add()) fatal("add", rc);
        }
        if (int rc = store::commit()) fatal("commit", rc);
    }
    f.STV.close();
    return 0;
}

int runBusy(const std::string& file) {
    sqlite3* db = nullptr;
    const bool busy = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
    sqlite3_close(db);
    return busy ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    rt::store::setWaitHook([](milliseconds ms) { std::this_thread::sleep_for(ms); });
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "sale" && argc == 4) return runSale(argv[2], static_cast<unsigned>(std::atoi(argv[3])));
    if (mode == "writer" && argc == 5)
        return runWriter(argv[2], static_cast<unsigned>(std::atoi(argv[3])), std::atoi(argv[4]));
    if (mode == "hold" && argc == 4) return runHold(argv[2], argv[3]);
    if (mode == "open" && argc == 3) return runOpen(argv[2]);
    if (mode == "busy" && argc == 3) return runBusy(argv[2]);
    if (mode == "refill" && argc == 5) return runRefill(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    std::fprintf(stderr, "usage: rt_store_child sale|writer|hold|open|refill|busy <dir> ...\n");
    return 2;
}
