// Other processes on the same files: killed in the middle of sale transactions, writing
// alongside this one, and holding records and locks.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/store/child_process_test_util.h"
#include "platform/store/cipher_vfs.h"
#include "platform/store/store_child.h"
#include "platform/store/driver.h"
#include "platform/store/fault_vfs.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

using namespace rt::store::child;

std::string integrity(const std::string& path, const std::string& password) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (cipher::openDatabase(path, password, &db) == SQLITE_OK) {
        result.clear();
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* r, int, char** v, char**) {
                *static_cast<std::string*>(r) += v[0] ? v[0] : "null";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

// Every case runs on files in the clear and on enciphered ones (the headers stay in the
// clear, so the transactions span both kinds).
class ChildTest : public StoreTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ::setenv(kPasswordVariable, GetParam(), 1);  // the children inherit it
        files = std::make_unique<SaleFiles>(dir.string(), GetParam());
        ASSERT_EQ(files->open(true), 0);
        SaleFiles& f = *files;
        ASSERT_EQ(begin(f.all(), std::chrono::milliseconds(2000)), 0);
        for (Long id = 1; id <= kGoods; ++id)
            f.STV.clear(), f.STV->ID = id, f.STV->Name = "g" + std::to_string(id), f.STV->Ost = kStartStock, f.STV.add();
        for (Long id = 1; id <= kHeaders; ++id) f.HN.clear(), f.HN->ID = id, f.HN.add();
        for (Long id = 1; id <= kClients; ++id) f.CLI.clear(), f.CLI->ID = id, f.CLI->Name = "c" + std::to_string(id), f.CLI.add();
        ASSERT_EQ(commit(), 0);
        files->close();
    }
    void TearDown() override {
        rollback();
        files->close();
        ::unsetenv(kPasswordVariable);
        StoreTest::TearDown();
    }

    // Every file is sound and every sale is there whole or not at all; gives the lines.
    long checkSales() {
        SaleFiles& f = *files;
        for (const std::string* p : {&f.goodsPath, &f.linePath, &f.headerPath, &f.clientPath})
            EXPECT_EQ(integrity(*p, f.password), "ok") << *p;
        EXPECT_EQ(f.open(), 0) << errorText();
        std::map<Long, Decimal> sold, perHeader;
        std::map<Long, long> linesOf;
        Decimal amount;
        long lines = 0;
        f.ND.setStoredOrder();
        while (f.ND.next() == 0) {
            ++lines, ++linesOf[f.ND->ID_HN];
            sold[f.ND->ID_Tov] = sold[f.ND->ID_Tov] + f.ND->Kol;
            perHeader[f.ND->ID_HN] = perHeader[f.ND->ID_HN] + f.ND->Sum;
            amount = amount + f.ND->Sum;
        }
        f.STV.setStoredOrder();
        while (f.STV.next() == 0) EXPECT_EQ(Decimal(kStartStock) - f.STV->Ost, sold[f.STV->ID]) << "goods " << f.STV->ID;
        f.HN.setStoredOrder();
        while (f.HN.next() == 0) {
            EXPECT_EQ(f.HN->Total, perHeader[f.HN->ID]) << "header " << f.HN->ID;
            EXPECT_EQ(f.HN->Lines, linesOf[f.HN->ID]) << "header " << f.HN->ID;
        }
        Decimal owed;
        long counted = 0;
        f.CLI.setStoredOrder();
        while (f.CLI.next() == 0) owed = owed + f.CLI->Current[1], counted += f.CLI->Count;
        EXPECT_EQ(owed, amount);
        EXPECT_EQ(counted, lines);
        f.close();
        return lines;
    }

    // Sale children killed at random moments, each followed by checkSales.
    void killSales(int kills, unsigned seed) {
        std::mt19937 rnd(seed);
        long lines = 0;
        for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
            Child c = spawn({"sale", dir.string(), std::to_string(kill)});
            ASSERT_TRUE(waitReady(c)) << "the child did not start";
            std::this_thread::sleep_for(std::chrono::microseconds(500 + rnd() % 30000));
            // On a loaded machine the first rounds may end before any commit: wait longer then.
            if (lines == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20 * kill));
            const int status = finish(c, true);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
            const long now = checkSales();
            EXPECT_GE(now, lines);  // committed sales never go
            lines = now;
        }
        EXPECT_GT(lines, 0);
    }

    std::unique_ptr<SaleFiles> files;
};

TEST_P(ChildTest, SalesKilledAtRandomMomentsAreWholeOrAbsent) { killSales(50, 20240611); }

// With a write or sync failing now and then (a full or failing disk that frees again): no
// sale is half there either.
TEST_P(ChildTest, SalesOnAFailingDiskKilledAtRandomMomentsAreWholeOrAbsent) {
    ::setenv(kFaultsVariable, "200", 1);
    killSales(20, 20261227);
    ::unsetenv(kFaultsVariable);
}

TEST_P(ChildTest, TwoWritersLoseNothing) {
    const int rounds = 40;
    Child a = spawn({"writer", dir.string(), "1", std::to_string(rounds)});
    Child b = spawn({"writer", dir.string(), "2", std::to_string(rounds)});
    const std::string outA = readAll(a), outB = readAll(b);
    EXPECT_EQ(finish(a, false), 0);
    EXPECT_EQ(finish(b, false), 0);
    long inc[2] = {}, adds[2] = {}, dups[2] = {}, txs[2] = {}, conflicts[2] = {};
    int i = 0;
    for (const std::string* out : {&outA, &outB}) {
        std::istringstream in(*out);
        ASSERT_TRUE(in >> inc[i] >> adds[i] >> dups[i] >> txs[i] >> conflicts[i]) << *out;
        ++i;
    }
    RecordProperty("conflicts", std::to_string(conflicts[0] + conflicts[1]));
    EXPECT_EQ(inc[0] + inc[1], 2 * rounds);
    EXPECT_EQ(adds[0] + adds[1], rounds);
    EXPECT_EQ(dups[0] + dups[1], rounds);
    EXPECT_EQ(txs[0] + txs[1], 2 * rounds);

    SaleFiles& f = *files;
    ASSERT_EQ(f.open(), 0);
    f.CLI->ID = 1;
    ASSERT_EQ(f.CLI.get("BY_ID"), 0);
    EXPECT_EQ(f.CLI->Count, 2 * rounds);  // no increment lost under watch
    f.CLI->ID = 2;
    ASSERT_EQ(f.CLI.get("BY_ID"), 0);
    EXPECT_EQ(f.CLI->Count, 2 * rounds);
    f.HN->ID = 1;
    ASSERT_EQ(f.HN.get("BY_ID"), 0);
    EXPECT_EQ(f.HN->Lines, 2 * rounds);
    EXPECT_EQ(f.ND.records(), rounds);
}

TEST_P(ChildTest, HoldsAndLocksOfAnotherProcessEndWithIt) {
    SaleFiles& f = *files;
    ASSERT_EQ(f.CLI.open(), 0);
    auto holdRead = [&](Long id) {
        f.CLI.hold(0);
        f.CLI->ID = id;
        return f.CLI.get("BY_ID");
    };

    Child holder = spawn({"hold", dir.string(), "record"});
    ASSERT_TRUE(waitReady(holder));
    EXPECT_EQ(holdRead(1), err::RecordHeld);
    EXPECT_EQ(holdRead(2), 0);
    EXPECT_EQ(f.CLI.lock(0), 0);  // a held record does not lock the file
    f.CLI.unlock();
    finish(holder, true);
    EXPECT_EQ(holdRead(1), 0);  // the stopped holder left nothing behind

    Child locker = spawn({"hold", dir.string(), "file"});
    ASSERT_TRUE(waitReady(locker));
    EXPECT_EQ(f.CLI.lock(0), err::FileLocked);
    EXPECT_EQ(holdRead(1), 0);
    finish(locker, true);
    EXPECT_EQ(f.CLI.lock(0), 0);
    f.CLI.close();
}

// Plain files are read through a memory map: a file another process empties, packs and
// fills again under a reader that keeps it open (shrinking below what the reader mapped, and
// growing back to the same size with other records) reads as that process left it.
TEST_P(ChildTest, ReadersFollowAFileAnotherProcessPacksAndRefills) {
    SaleFiles& f = *files;
    ASSERT_EQ(f.STV.open(), 0);
    const KeyId byId = f.STV.key("BY_ID");
    auto readAll = [&](Long& first, Long& count) {
        first = 0, count = 0;
        f.STV.setOrder(byId);
        while (f.STV.next() == 0) {
            if (count == 0) first = f.STV->ID;
            EXPECT_EQ(f.STV->ID, first + count);
            EXPECT_EQ(f.STV->Name, "g" + std::to_string(f.STV->ID));
            ++count;
        }
        EXPECT_EQ(errorCode(), err::RecordNotAvailable) << errorText();
    };
    Long first = 0, count = 0;
    readAll(first, count);
    EXPECT_EQ(count, kGoods);
    const struct Round {
        Long first, count;
    } rounds[] = {{1000, 5000}, {20000, 40}, {30000, 5000}, {40000, 5000}};
    for (const Round& r : rounds) {
        Child c = spawn({"refill", dir.string(), std::to_string(r.first), std::to_string(r.count)});
        EXPECT_EQ(finish(c, false), 0);
        readAll(first, count);
        EXPECT_EQ(first, r.first);
        EXPECT_EQ(count, r.count);
        f.STV.clear(), f.STV->ID = r.first + r.count / 2;
        EXPECT_EQ(f.STV.get(byId), 0);
    }
    f.STV.close();
    EXPECT_EQ(integrity(f.goodsPath, f.password), "ok");
}

INSTANTIATE_TEST_SUITE_P(Files, ChildTest, ::testing::Values("", "пароль"),
                         [](const auto& info) { return std::string(*info.param ? "Enciphered" : "Clear"); });


// A clients' file in the clear of about `mb` megabytes: ten clients and a table of filler.
class LargeClearFile : public StoreTest {
protected:
    void make(int mb) {
        SaleFiles clear(dir.string());
        ASSERT_EQ(clear.CLI.open(FileBase::kReadWriteDenyNone, true), 0);
        for (Long id = 1; id <= 10; ++id) {
            clear.CLI.clear(), clear.CLI->ID = id, clear.CLI->Name = "c" + std::to_string(id);
            ASSERT_EQ(clear.CLI.add(), 0);
        }
        clear.CLI.close();
        fillers = mb * 262;
        runSql(clear.clientPath, "CREATE TABLE filler(b BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                     std::to_string(fillers) + ") INSERT INTO filler SELECT randomblob(4000) FROM n;");
    }
    bool inTheClear(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        char h[16] = {};
        in.read(h, sizeof h);
        return std::string_view(h, 15) == "SQLite format 3";
    }
    // Every row there, read as the store reads the file.
    void expectWhole(const std::string& path, const std::string& password) {
        EXPECT_EQ(integrity(path, password), "ok");
        sqlite3* db = nullptr;
        ASSERT_EQ(cipher::openDatabase(path, password, &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM CLI), (SELECT count(*) FROM filler)", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 10);
        EXPECT_EQ(sqlite3_column_int(st, 1), fillers);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    void expectNoCopyLeft() {
        for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find("$$$"), std::string::npos) << e.path();
    }
    int fillers = 0;
    const std::string password = "secret";
};

// A file in the clear of any size is enciphered in place on its first open with a password.
TEST_F(LargeClearFile, IsEncipheredInPlaceWhateverItsSize) {
    for (const int mb : {1, 3, 20, 80}) {
        SCOPED_TRACE(std::to_string(mb) + " MB");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        make(mb);
        SaleFiles f(dir.string(), password);
        ASSERT_EQ(f.CLI.open(), 0);
        f.CLI.close();
        EXPECT_FALSE(inTheClear(f.clientPath));
        expectWhole(f.clientPath, password);
        expectNoCopyLeft();
    }
}

// A copy that cannot be made leaves the file in the clear and in use, says why, and removes
// what it had made.
TEST_F(LargeClearFile, AFailedConversionKeepsTheClearFileInUse) {
    make(3);
    std::vector<std::string> told;
    setEncipherFailureHook([&](const std::string& path, const std::string& why) { told.push_back(path + ": " + why); });
    SaleFiles f(dir.string(), password);
    faults::inject({.folder = f.clientPath + ".enc$$$", .at = 20, .code = SQLITE_FULL});
    const int rc = f.CLI.open();
    faults::clear();
    setEncipherFailureHook({});
    ASSERT_EQ(rc, 0);
    f.CLI.clear(), f.CLI->ID = 3;
    EXPECT_EQ(f.CLI.get("BY_ID"), 0);
    f.CLI.close();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("disk is full"), std::string::npos) << told[0];
    EXPECT_TRUE(inTheClear(f.clientPath));
    expectWhole(f.clientPath, {});
    expectNoCopyLeft();
}

// A station killed while it enciphers a file of 20 MB leaves it clear and whole; the next
// open enciphers it.
TEST_F(LargeClearFile, AKillDuringTheConversionLeavesTheFileWhole) {
    make(20);
    const std::string path = SaleFiles(dir.string()).clientPath;
    const std::string copy = path + ".enc$$$";
    ::setenv(kPasswordVariable, password.c_str(), 1);
    for (const std::uintmax_t at : {std::uintmax_t{1} << 20, std::uintmax_t{12} << 20}) {
        Child c = spawn({"open", dir.string()});
        ASSERT_TRUE(waitReady(c));
        // Killed once the copy holds `at` bytes (or the conversion has ended).
        for (;;) {
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(copy, ec);
            if (ec ? !inTheClear(path) : size >= at) break;
            std::this_thread::yield();
        }
        finish(c, true);
        if (inTheClear(path)) expectWhole(path, {});
        else expectWhole(path, password);
    }
    ::unsetenv(kPasswordVariable);
    SaleFiles f(dir.string(), password);
    ASSERT_EQ(f.CLI.open(), 0);
    f.CLI.close();
    EXPECT_FALSE(inTheClear(path));
    expectWhole(path, password);
    expectNoCopyLeft();
}

}  // namespace
}  // namespace rt::store::testing
