// Read scopes: one shared lock a file for all the reads of a scope, let go before the thread
// writes or waits for another file.

#include "platform/store/read_scope.h"

#include <functional>

#include "platform/store/store_test_util.h"
#include "platform/store/wait_hook.h"
#include "platform/thread/scheduler.h"

namespace rt::store::testing {
namespace {

class ReadScopes : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        hnPath = path("Hn.tps");
        cliPath = path("Cli.tps");
        ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0);
        ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
        for (Long i = 1; i <= 3; ++i) {
            HN.clear(), HN->ID = i;
            ASSERT_EQ(HN.add(), 0);
            CLI.clear(), CLI->ID = i;
            ASSERT_EQ(CLI.add(), 0);
        }
    }
    void TearDown() override {
        setWaitHook({});
        HN.close();
        CLI.close();
        StoreTest::TearDown();
    }

    // Another station's write of one header, through a connection of its own: the SQLite code
    // of its commit.
    static int writeElsewhere(const std::string& file, const char* sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    }

    // Another station holds CLI by `hold` while `step` waits for it, and at the first wait
    // writes HN: the code of that write (-1 when the step never waited).
    int writtenWhileWaiting(const char* hold, const std::function<void()>& step) {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open_v2(cliPath.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, hold, nullptr, nullptr, nullptr), SQLITE_OK);
        int waits = 0, written = -1;
        setWaitHook([&](std::chrono::milliseconds) {
            if (++waits == 1) {
                written = writeElsewhere(hnPath, "UPDATE HN SET \"Time\" = 9");
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            }
        });
        step();
        setWaitHook({});
        sqlite3_close(other);
        return written;
    }

    std::string hnPath, cliPath;
    FileDecl<Header> hnDecl{.record = headerDecl, .path = &hnPath};
    FileRef<Header> HN{hnDecl, "HN"};
    FileDecl<Client> cliDecl{.record = clientDecl, .path = &cliPath};
    FileRef<Client> CLI{cliDecl, "CLI"};
};

TEST_F(ReadScopes, HoldEachFileReadFromItsFirstReadToTheirEnd) {
    const char* elsewhere = "UPDATE HN SET \"Time\" = 7";
    {
        ReadScope outer;
        HN->ID = 2;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        {
            ReadScope inner;
            CLI->ID = 1;
            ASSERT_EQ(CLI.get("BY_ID"), 0);
        }
        // Held through the inner scope's end: the other station's commit waits.
        EXPECT_EQ(writeElsewhere(hnPath, elsewhere), SQLITE_BUSY);
        EXPECT_EQ(writeElsewhere(cliPath, "DELETE FROM CLI WHERE \"ID\" = 3"), SQLITE_BUSY);
        endReads();
        EXPECT_EQ(writeElsewhere(cliPath, "DELETE FROM CLI WHERE \"ID\" = 3"), SQLITE_OK);
        HN.setOrder("BY_ID");
        ASSERT_EQ(HN.next(), 0);  // the next read begins again
        EXPECT_EQ(writeElsewhere(hnPath, elsewhere), SQLITE_BUSY);
    }
    EXPECT_EQ(writeElsewhere(hnPath, elsewhere), SQLITE_OK);
    HN->ID = 2;
    ASSERT_EQ(HN.get("BY_ID"), 0);
    EXPECT_EQ(HN->Time, 7);
}

TEST_F(ReadScopes, EndBeforeTheThreadWrites) {
    ReadScope reads;
    HN->ID = 1;
    ASSERT_EQ(HN.get("BY_ID"), 0);
    {
        Transaction tx({&HN, &CLI});
        ASSERT_TRUE(tx);
        HN->Time = 5;
        ASSERT_EQ(HN.put(), 0);
        ASSERT_EQ(tx.commit(), 0);
    }
    HN->ID = 2;
    ASSERT_EQ(HN.get("BY_ID"), 0);
    HN->Time = 6;
    ASSERT_EQ(HN.put(), 0);  // a write of its own, outside a transaction
    EXPECT_EQ(writeElsewhere(hnPath, "UPDATE HN SET \"From\" = 1"), SQLITE_OK);
}

TEST_F(ReadScopes, StayBesideATransactionOverOtherFilesUntilItWaits) {
    const char* elsewhere = "UPDATE HN SET \"Time\" = 4";
    ReadScope reads;
    Transaction tx({&CLI});
    ASSERT_TRUE(tx);
    HN->ID = 1;
    ASSERT_EQ(HN.get("BY_ID"), 0);
    CLI.clear(), CLI->ID = 7;
    ASSERT_EQ(CLI.add(), 0);  // a write of the transaction keeps the read of HN
    HN->ID = 2;
    ASSERT_EQ(HN.get("BY_ID"), 0);
    EXPECT_EQ(writeElsewhere(hnPath, elsewhere), SQLITE_BUSY);
    CLI->ID = 7;
    ASSERT_EQ(CLI.get("BY_ID"), 0);  // the transaction's own file is read in it
    // Another station reads CLI: the commit waits for it, holding nothing of HN meanwhile.
    EXPECT_EQ(writtenWhileWaiting("BEGIN; SELECT count(*) FROM CLI", [&] { EXPECT_EQ(tx.commit(), 0); }), SQLITE_OK);
    EXPECT_EQ(writeElsewhere(cliPath, "DELETE FROM CLI WHERE \"ID\" = 7"), SQLITE_OK);
}

TEST_F(ReadScopes, LetGoOfTheirFilesWhileWaitingForABusyOne) {
    ReadScope reads;
    HN->ID = 1;
    ASSERT_EQ(HN.get("BY_ID"), 0);
    // Another station holds CLI: the read of it waits, and meanwhile HN is free to write.
    EXPECT_EQ(writtenWhileWaiting("BEGIN EXCLUSIVE", [&] {
                  CLI->ID = 2;
                  EXPECT_EQ(CLI.get("BY_ID"), 0);
              }),
              SQLITE_OK);
}

TEST_F(ReadScopes, EndWhenTheThreadLetsOthersRun) {
    const char* elsewhere = "UPDATE HN SET \"Time\" = 3";
    int held = -1, freed = -1;
    rt::runScheduler([&] {
        ReadScope reads;
        HN->ID = 1;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        held = writeElsewhere(hnPath, elsewhere);
        rt::yield();
        freed = writeElsewhere(hnPath, elsewhere);
    });
    EXPECT_EQ(held, SQLITE_BUSY);
    EXPECT_EQ(freed, SQLITE_OK);
}

}  // namespace
}  // namespace rt::store::testing
