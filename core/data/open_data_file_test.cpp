/*
 * Runs OpenDataFile against files put into the state under test, such as missing, of another
 * layout, with stale keys or locked. The fixture records what the call sets off in upgrades,
 * messages and halts, which the tests compare afterwards. The end of the program arrives here as
 * rt::ThreadCancelled, so paths that must not return are checked with EXPECT_THROW. upgradeAction
 * and answers steer a call and must be set before it.
 */
#include "core/data/open_data_file.h"

#include <sqlite3.h>

#include <fstream>

#include "core/data/data_test_util.h"
#include "core/data/encipher_notices.h"
#include "core/data/records.h"
#include "platform/errors/error_state.h"
#include "platform/store/cipher_vfs.h"
#include "platform/store/driver.h"

namespace core::testing {
namespace {

using std::chrono::milliseconds;

// The goods table under another layout, as an earlier version wrote it.
struct OldGoods {
    rt::Long ID;
    rt::String<40> Name;
};
const rt::RecordDecl<OldGoods> oldGoodsRecord{"STV", {rt::field("ID", &OldGoods::ID), rt::field("Name", &OldGoods::Name)}};

class OpenDataFileTest : public DataTest {
protected:
    // Opens the file through the cipher layer with the store's password and changes it behind the
    // store's back. A failing ASSERT_EQ leaves only this helper; the calling test runs on.
    void sql(const std::string& file, const std::string& statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(rt::store::cipher::openDatabase(file, DBPassword, &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Takes the label, path and password of the real goods file, so that a later open of STV finds
    // this table and fails on its layout alone.
    void writeOldGoods() {
        const rt::FileDecl<OldGoods> decl{.record = oldGoodsRecord, .path = &Stv_file, .owner = true, .password = &DBPassword};
        rt::FileRef<OldGoods> old{decl, "STV"};
        ASSERT_EQ(old.open(rt::FileBase::kReadWriteDenyNone, true), 0);
        old->ID = 1;
        ASSERT_EQ(old.add(), 0);
        old.close();
    }
};

// The first open gives NoFile, the upgrade is recorded but makes no file, its open fails too, and
// only then does createIfStillMissing make an empty one.
TEST_F(OpenDataFileTest, MissingFileIsCreatedAfterTheUpgradeHadItsTurn) {
    OpenDataFile(STV);
    EXPECT_TRUE(STV.isOpen());
    EXPECT_EQ(STV.records(), 0);
    EXPECT_EQ(upgrades, (std::vector<Upgrade>{{"STV", true, ""}}));
    OpenDataFile(STV);  // already open on this thread: nothing to do
    EXPECT_TRUE(messages.empty() && halts.empty());
}

TEST_F(OpenDataFileTest, UpgradeThatMakesTheFileOpensIt) {
    // as the upgrade of an old file would: the converted file appears
    upgradeAction = [](rt::FileBase& f) {
        // With the file in place, the open inside upgradeAndOpen succeeds and the create step is
        // not reached.
        f.create();
    };
    OpenDataFile(STV);
    EXPECT_TRUE(STV.isOpen());
    EXPECT_EQ(upgrades.size(), 1u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(OpenDataFileTest, OtherLayoutGoesThroughTheUpgrade) {
    writeOldGoods();
    upgradeAction = [](rt::FileBase& f) { f.create(); };  // converted (here: emptied)
    OpenDataFile(STV);
    EXPECT_TRUE(STV.isOpen());
    EXPECT_EQ(upgrades, (std::vector<Upgrade>{{"STV", true, ""}}));
    EXPECT_TRUE(messages.empty());
}

// No upgradeAction is set, so the open after the upgrade meets the old layout again and message 1
// follows.
TEST_F(OpenDataFileTest, OtherLayoutThatStaysEndsTheProgram) {
    writeOldGoods();
    EXPECT_THROW(OpenDataFile(STV), rt::ThreadCancelled);
    EXPECT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(messages, (std::vector<Message>{{1, Stv_file}}));
    EXPECT_FALSE(STV.isOpen());
}

TEST_F(OpenDataFileTest, StaleKeysAreRebuiltOnYesAndEndTheProgramOnNo) {
    ASSERT_EQ(CLI.create(), 0);
    // Touches the keys column alone, so that open reports RebuildKey and not another layout.
    sql(Cli_file, "UPDATE rt_tables SET keys = 'stale'");
    answers[2] = {rt::Button::No};
    EXPECT_THROW(OpenDataFile(CLI), rt::ThreadCancelled);
    EXPECT_EQ(messages, (std::vector<Message>{{2, Cli_file}}));

    messages.clear();
    answers[2] = {rt::Button::Yes};
    OpenDataFile(CLI);
    EXPECT_TRUE(CLI.isOpen());
    EXPECT_EQ(messages, (std::vector<Message>{{2, Cli_file}}));
    CLI.close();
    EXPECT_EQ(CLI.open(), 0);  // mended for good
}

TEST_F(OpenDataFileTest, LockedFileIsOpenedAfterRecoveryWithoutAMessage) {
    ASSERT_EQ(TTV.create(), 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(Ttv_file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // With no waiting for the lock, open reports FileLocked at once and the recovery gets its
    // turn.
    rt::store::setBusyTimeout(milliseconds(0));
    int recoveries = 0;
    setLockedFileRecovery([&](rt::FileBase& f) {
        EXPECT_EQ(&f, &TTV);
        if (++recoveries == 1) sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    OpenDataFile(TTV);
    EXPECT_TRUE(TTV.isOpen());
    EXPECT_EQ(recoveries, 1);
    EXPECT_TRUE(messages.empty());
    TTV.close();

    // still locked after the recovery: the program ends after message 30
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The recovery runs once per call, so the count goes from 1 to 2. This time it leaves the
    // lock, and the second FileLocked matches no case and ends at message 30.
    EXPECT_THROW(OpenDataFile(TTV), rt::ThreadCancelled);
    EXPECT_EQ(recoveries, 2);
    EXPECT_EQ(messages, (std::vector<Message>{{30, Ttv_file}}));
    EXPECT_EQ(halts, (std::vector<Halt>{{0, "Disk Error"}}));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

TEST_F(OpenDataFileTest, NotADataFileTriesTheUpgradeThenEndsWithDiskError) {
    std::ofstream(Mem_File) << "this is a text file, not a data file of any kind";
    EXPECT_THROW(OpenDataFile(MEM), rt::ThreadCancelled);
    EXPECT_EQ(upgrades, (std::vector<Upgrade>{{"MEM", true, ""}}));
    EXPECT_EQ(messages, (std::vector<Message>{{30, Mem_File}}));
    EXPECT_EQ(halts, (std::vector<Halt>{{0, "Disk Error"}}));
}

TEST_F(OpenDataFileTest, FileThatCannotBeCreatedEndsAfterMessage4) {
    // The declaration of KAS holds the address of Kas_File, so the new path counts from the next
    // open.
    Kas_File = path("no-such-folder/Kas.tps");
    EXPECT_THROW(OpenDataFile(KAS), rt::ThreadCancelled);
    EXPECT_EQ(messages, (std::vector<Message>{{4, Kas_File}}));
    EXPECT_EQ(halts.size(), 1u);
}

// A file the store kept in the clear is told once, after an open outside any transaction.
TEST_F(OpenDataFileTest, AnEncipheringFailureIsToldAfterAnOpenOutsideTransactions) {
    std::vector<std::string> told;
    setNoticeHandler([&](std::string_view text) { told.emplace_back(text); });
    collectEncipherFailures();
    OpenDataFile(STV);
    rt::store::encipherFailed("/data/Cli.tps", "disk is full");
    {
        // The failure is already waiting here, yet opening HN inside the transaction must not show
        // it.
        rt::store::Transaction tx({&STV}, {.timeout = milliseconds(1000)});
        ASSERT_TRUE(tx);
        OpenDataFile(HN);
        EXPECT_TRUE(told.empty());
    }
    OpenDataFile(STV);
    OpenDataFile(STV);
    rt::store::setEncipherFailureHook({});
    // The handler refers to the local told, so it is taken off before the size check, where a
    // failing ASSERT_EQ would leave the test.
    setNoticeHandler({});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("/data/Cli.tps"), std::string::npos);
    EXPECT_NE(told[0].find("disk is full"), std::string::npos);
    EXPECT_NE(told[0].find("незашифрованным"_cp), std::string::npos);
}

}  // namespace
}  // namespace core::testing
