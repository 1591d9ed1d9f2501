/*
 * Runs keyed record files through FileRef on real files, and in two tests looks at the SQLite
 * tables underneath. Data passes through a buffer: a test sets fields with ->, add and put store
 * them, and get, next and previous fill them again. Choosing an order or resetting to a position
 * decides where the next step starts, so those calls come before the reads that depend on them.
 * Buffer, position and open state belong to one reference in one thread context, while the stored
 * records are shared. Failures come back as codes, with errorCode() and errorText() telling of the
 * last one.
 */
#include "platform/store/file_ref.h"

#include <sqlite3.h>

#include <map>

#include "platform/store/store_test_util.h"
#include "platform/text/charcase.h"
#include "platform/thread/per_thread.h"

namespace rt::store::testing {
namespace {

// Sets the paths but opens nothing, so each test decides whether a file is created, opened plainly
// or expected to be missing. STV and ASTV share one declaration and therefore one table.
class FileRefTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        stvPath = path("Stv.tps");
        cliPath = path("Cli.tps");
        hnPath = path("Hn.tps");
    }
    void TearDown() override {
        // Runs for all four references, opened or not, so a test that stops half way leaves no
        // file open.
        STV.close(), ASTV.close(), CLI.close(), HN.close();
        StoreTest::TearDown();
    }

    // Clears the buffer first, so no field of an earlier record slips into the new one. The added
    // record stays in the buffer of STV. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void addGoods(Long id, std::string_view ttv, std::string_view name) {
        STV.clear();
        STV->ID = id;
        STV->ID_TTV = ttv;
        STV->Name = name;
        ASSERT_EQ(STV.add(), 0) << errorText();
    }
    // The IDs read by next() from the current position until 33.
    std::vector<Long> forward() {
        std::vector<Long> ids;
        while (STV.next() == 0) ids.push_back(STV->ID);
        // Any other failure of next would also end the loop, so the code is checked to be the one
        // for the end of the records.
        EXPECT_EQ(errorCode(), err::RecordNotAvailable);
        return ids;
    }

    // The strings stand before the declarations that keep their addresses. Tests change them
    // later, and the next open, create or remove goes by the new value.
    std::string stvPath, cliPath, hnPath;
    std::string password;
    FileDecl<Goods> stvDecl{.record = goodsDecl, .path = &stvPath};
    FileDecl<Client> cliDecl{.record = clientDecl, .path = &cliPath, .owner = true, .password = &password};
    FileDecl<Header> hnDecl{.record = headerDecl, .path = &hnPath};
    FileRef<Goods> STV{stvDecl, "STV"};
    FileRef<Goods> ASTV{stvDecl, "ASTV"};
    FileRef<Client> CLI{cliDecl, "CLI"};
    FileRef<Header> HN{hnDecl, "HN"};
};

TEST_F(FileRefTest, KeyOrders) {
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
    addGoods(1, "12", "APPLE");
    addGoods(2, "9", "banana");
    addGoods(3, "", "apple");
    addGoods(4, "12", "Apple");
    addGoods(5, "100", "яблоко"_cp);
    addGoods(6, "", "Яблоко"_cp);
    const struct {
        const char* key;
        std::vector<Long> ids;
    } cases[] = {
        {"BY_ID", {1, 2, 3, 4, 5, 6}},
        // text ids: "100" < "12" < "9"; blank ids are left out
        {"BY_TTV", {5, 1, 4, 2}},
        // case-sensitive: lower case just before its capital; Cyrillic after Latin
        {"BY_NAME", {3, 4, 1, 2, 5, 6}},
        // case-insensitive: case variants are equal and keep the order of adding
        {"BY_NAME_NC", {1, 3, 4, 2, 5, 6}},
    };
    // setOrder also goes back to the start, so each pass reads the whole key although the one
    // before it stopped at the end.
    for (const auto& c : cases) {
        ASSERT_EQ(STV.setOrder(c.key), 0);
        EXPECT_EQ(forward(), c.ids) << c.key;
    }
}

TEST_F(FileRefTest, NewestFirstInDescendingDateAndTime) {
    ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0);
    // The columns are ID, Date and Time. Date 101 comes before 100, and within a date the later
    // time comes first: 5 (101, 20), 2 (101, 10), 3 (100, 70), 1 (100, 50).
    const Long rows[][3] = {{1, 100, 50}, {2, 101, 10}, {3, 100, 70}, {4, 0, 0}, {5, 101, 20}};
    for (auto& r : rows) {
        HN.clear();
        HN->ID = r[0], HN->Date = r[1], HN->Time = r[2];
        ASSERT_EQ(HN.add(), 0);
    }
    HN.setOrder("BY_DATE");
    std::vector<Long> ids;
    while (HN.next() == 0) ids.push_back(HN->ID);
    EXPECT_EQ(ids, (std::vector<Long>{5, 2, 3, 1}));  // 4 has a blank key
}

TEST_F(FileRefTest, NextAndPreviousStopAtBothEnds) {
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
    for (Long id = 1; id <= 40; ++id) addGoods(id, "", "x");  // more than one read-ahead block
    STV.setOrder("BY_ID");
    EXPECT_EQ(forward().size(), 40u);
    // A further next at the end does not move the position, which stays behind the last record;
    // previous therefore reads 40, not 39.
    EXPECT_EQ(STV.next(), err::RecordNotAvailable);
    ASSERT_EQ(STV.previous(), 0);
    EXPECT_EQ(STV->ID, 40);
    std::vector<Long> back;
    // Record 40 is already in the buffer, so it is stored before the first step back; otherwise
    // only 39 would be counted.
    do back.push_back(STV->ID);
    while (STV.previous() == 0);
    EXPECT_EQ(errorCode(), err::RecordNotAvailable);
    EXPECT_EQ(back.size(), 40u);
    EXPECT_EQ(back.back(), 1);
    // The failed previous left the position before the first record, so next reads 1 again.
    ASSERT_EQ(STV.next(), 0);
    EXPECT_EQ(STV->ID, 1);

    // From the start of an order, previous reads the last record.
    STV.setOrder("BY_ID");
    ASSERT_EQ(STV.previous(), 0);
    EXPECT_EQ(STV->ID, 40);
}

// Reset to a record among equal key values (ties in the order they were added): next reads
// it, previous the one just before it; also in stored order.
TEST_F(FileRefTest, ResetAmongEqualKeysStepsToTheNeighbours) {
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
    // Added out of ID order on purpose of the ties: with "7" three times, 103, 100, 102 can only
    // come from the order of adding, not from the IDs.
    for (Long id : {103, 100, 102}) addGoods(id, "7", "x");
    addGoods(1, "6", "x");
    // Positions are collected in stored order and used later under another order too: a position
    // names the record, not its place in one key.
    std::map<Long, std::string> at;
    STV.setStoredOrder();
    while (STV.next() == 0) at[STV->ID] = STV.position();
    EXPECT_TRUE(at[103] < at[100] && at[100] < at[102] && at[102] < at[1]) << "positions order as stored";
    struct Case {
        const char* order;  // key name, or "" for the stored order
        // In BY_TTV "6" sorts before "7", which gives 1, 103, 100, 102; the stored order is 103,
        // 100, 102, 1. So a reset to 103 in BY_TTV reads 103 forwards and 1 backwards.
        Long resetTo;
        Long next, previous;
    } cases[] = {{"BY_TTV", 102, 102, 100}, {"BY_TTV", 100, 100, 103}, {"BY_TTV", 103, 103, 1},
                 {"", 102, 102, 100},       {"", 100, 100, 103}};
    for (const Case& c : cases) {
        *c.order ? STV.setOrder(c.order) : STV.setStoredOrder();
        ASSERT_EQ(STV.resetTo(at[c.resetTo]), 0);
        ASSERT_EQ(STV.next(), 0);
        EXPECT_EQ(STV->ID, c.next) << c.order << " " << c.resetTo;
        // Reset again because next has moved the position; previous is to be tried from the same
        // place.
        ASSERT_EQ(STV.resetTo(at[c.resetTo]), 0);
        ASSERT_EQ(STV.previous(), 0);
        EXPECT_EQ(STV->ID, c.previous) << c.order << " " << c.resetTo;
    }
}

TEST_F(FileRefTest, SeekToPrefixOfAscendingAndDescendingComponents) {
    ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0);
    // BY_FROM: +From, -Date, -ID
    const Long rows[][3] = {{1, 1, 100}, {2, 2, 100}, {3, 2, 300}, {4, 2, 200}, {5, 3, 100}, {6, 2, 300}};
    for (auto& r : rows) {
        HN.clear();
        HN->ID = r[0], HN->From = r[1], HN->Date = r[2];
        ASSERT_EQ(HN.add(), 0);
    }
    // The whole key runs 1, 6, 3, 4, 2, 5. Fields left at 0 at the end of the key are not part of
    // the search, so {2, 0} matches 6, 3, 4, 2: next enters at 6, previous at 2. For {9, 0}
    // nothing matches and the position is after 5. In firstNext, -1 stands for no record.
    const struct {
        Long from, date;
        Long firstNext, firstPrevious;
    } cases[] = {
        {2, 0, 6, 2},    // the first of party 2 is its newest; previous gives its oldest
        {2, 200, 4, 4},  // inside the descending dates: the one of that date
        {9, 0, -1, 5},   // beyond every party: nothing after, the last before
        {0, 0, 1, 5},    // nothing given: the whole key
    };
    for (const auto& c : cases) {
        HN.clear();
        HN->From = c.from, HN->Date = c.date;
        ASSERT_EQ(HN.setOrderAt("BY_FROM"), 0);
        const int rc = HN.next();
        EXPECT_EQ(rc == 0 ? HN->ID : -1, c.firstNext) << c.from << "/" << c.date;
        // The buffer is filled anew because next may have overwritten it with a record, and
        // setOrderAt takes its values from the buffer.
        HN.clear();
        HN->From = c.from, HN->Date = c.date;
        HN.setOrderAt("BY_FROM");
        ASSERT_EQ(HN.previous(), 0);
        EXPECT_EQ(HN->ID, c.firstPrevious) << c.from << "/" << c.date;
    }
}

TEST_F(FileRefTest, UniqueKeysRefuseDuplicatesNamingTheKey) {
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    const std::string name("Рога и копыта"_cp);
    CLI->ID = 100, CLI->Name = name;
    ASSERT_EQ(CLI.add(), 0);
    CLI->ID = 200;
    CLI->Name = upper(name);  // differs only in case: a case-sensitive key lets it in
    ASSERT_EQ(CLI.add(), 0);

    // ID 300 is free and only the name is taken; the following add reverses this, with ID 100
    // taken and the name free. The error text must name the key that clashed, not just the file.
    CLI->ID = 300, CLI->Name = name;
    EXPECT_EQ(CLI.add(), err::DuplicateKey);
    EXPECT_NE(errorText().find("CLI:BY_NAME"), std::string::npos) << errorText();
    CLI->ID = 100, CLI->Name = "Other";
    EXPECT_EQ(CLI.add(), err::DuplicateKey);
    EXPECT_NE(errorText().find("CLI:BY_ID"), std::string::npos) << errorText();

    // A put that would clash leaves the stored record as it was.
    CLI->ID = 200;
    ASSERT_EQ(CLI.get("BY_ID"), 0);
    CLI->Name = name;
    EXPECT_EQ(CLI.put(), err::DuplicateKey);
    // The buffer still holds the refused name, so the record is read again to see what the file
    // has.
    CLI->ID = 200;
    ASSERT_EQ(CLI.get("BY_ID"), 0);
    EXPECT_EQ(CLI->Name, upper(name));
    // Neither refused add has left a row behind.
    EXPECT_EQ(CLI.records(), 2);
}

TEST_F(FileRefTest, GetPutEraseAndPositions) {
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
    for (Long id = 1; id <= 5; ++id) addGoods(id, "", "n" + std::to_string(id));
    STV.clear();
    STV->ID = 9;
    EXPECT_EQ(STV.get("BY_ID"), err::NotFound);
    STV->ID = 3;
    ASSERT_EQ(STV.get("BY_ID"), 0);
    EXPECT_EQ(STV->Name, "n3");
    // Kept as a bookmark: it finds record 3 again after other reads and after a put, until the
    // record is erased.
    const std::string pos3 = STV.position();
    EXPECT_LE(pos3.size(), 512u);

    // next goes on from the record just got, in the current order
    STV.setOrder("BY_ID");
    STV->ID = 3;
    STV.get("BY_ID");
    ASSERT_EQ(STV.next(), 0);
    EXPECT_EQ(STV->ID, 4);
    EXPECT_NE(STV.position(), pos3);

    ASSERT_EQ(STV.getAt(pos3), 0);
    EXPECT_EQ(STV->ID, 3);
    EXPECT_EQ(STV.position(), pos3);
    STV->Name = "changed";
    ASSERT_EQ(STV.put(), 0);
    // With the buffer emptied, "changed" below can come only from the file.
    STV.clear();
    ASSERT_EQ(STV.getAt(pos3), 0);
    EXPECT_EQ(STV->Name, "changed");

    // a reset position is read again by next
    STV.setOrder("BY_ID");
    ASSERT_EQ(STV.resetTo(pos3), 0);
    ASSERT_EQ(STV.next(), 0);
    EXPECT_EQ(STV->ID, 3);

    ASSERT_EQ(STV.erase(), 0);
    // After its own erase STV has no current record, so put has nothing to write to. This differs
    // from the removal through ASTV further down, where STV still has record 4 as current and only
    // the write finds it gone, giving NotFound.
    EXPECT_EQ(STV.put(), err::RecordNotAvailable);
    EXPECT_EQ(STV.getAt(pos3), err::NotFound);
    EXPECT_EQ(STV.records(), 4);
    ASSERT_EQ(STV.next(), 0);  // after the deleted record
    EXPECT_EQ(STV->ID, 4);

    // an alias removed the record meanwhile: put says so
    ASTV.open();
    ASTV->ID = 4;
    ASSERT_EQ(ASTV.get("BY_ID"), 0);
    ASSERT_EQ(ASTV.erase(), 0);
    EXPECT_EQ(STV.put(), err::NotFound);

    STV.setStoredOrder();
    EXPECT_EQ(forward(), (std::vector<Long>{1, 2, 5}));
    ASSERT_EQ(STV.empty(), 0);
    EXPECT_EQ(STV.records(), 0);
}

TEST_F(FileRefTest, BufferBelongsToTheThreadAndAliasesHaveTheirOwn) {
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
    addGoods(1, "", "one");
    addGoods(2, "", "two");
    ASSERT_EQ(ASTV.open(), 0);
    ASTV->ID = 2;
    ASSERT_EQ(ASTV.get("BY_ID"), 0);
    EXPECT_EQ(STV->Name, "two");  // the last one added
    // Reading through STV must not touch the buffer of ASTV, which still holds "two".
    STV->ID = 1;
    STV.get("BY_ID");
    EXPECT_EQ(ASTV->Name, "two");
    // The buffer outlives the file being open: its fields can be read after close, and a new open
    // does not clear them.
    ASSERT_EQ(STV.close(), 0);
    EXPECT_EQ(STV->Name, "one");
    ASSERT_EQ(STV.open(), 0);
    EXPECT_EQ(STV->Name, "one");
    // A second open of the same reference is refused, although ASTV has the same file open at this
    // time.
    EXPECT_EQ(STV.open(), err::FileAlreadyOpen);
    EXPECT_TRUE(STV.isOpen());
}

TEST_F(FileRefTest, TwoProgramThreadsShareTheFileNotTheirState) {
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
    for (Long id = 1; id <= 3; ++id) addGoods(id, "", "n" + std::to_string(id));
    STV.setOrder("BY_ID");
    ASSERT_EQ(STV.next(), 0);  // main thread at record 1
    {
        // One system thread plays both program threads by switching the current context.
        // makeCurrent returns the context it replaces, which is kept to switch back.
        ThreadContext other;
        ThreadContext* mainCtx = ThreadContext::makeCurrent(&other);
        EXPECT_EQ(STV->ID, 0);  // a fresh buffer
        EXPECT_FALSE(STV.isOpen());
        ASSERT_EQ(STV.open(), 0);
        STV.setOrder("BY_ID");
        // Starting at the beginning of its own order, previous reads the last record, 3; the main
        // context stays at record 1.
        ASSERT_EQ(STV.previous(), 0);
        EXPECT_EQ(STV->ID, 3);
        STV->Name = "by other";
        ASSERT_EQ(STV.put(), 0);
        ThreadContext::makeCurrent(mainCtx);

        EXPECT_EQ(STV->ID, 1);
        ASSERT_EQ(STV.next(), 0);
        EXPECT_EQ(STV->ID, 2);
        ASSERT_EQ(STV.next(), 0);
        // Two steps from record 1 reach record 3 with the text the other context stored, so the
        // read does not serve an older copy.
        EXPECT_EQ(STV->Name, "by other");
        // This clears and refills the buffer of the main context only; the other one still shows
        // 3, and its next then finds the new record 4.
        addGoods(4, "", "by main");

        ThreadContext::makeCurrent(&other);
        EXPECT_EQ(STV->ID, 3);
        ASSERT_EQ(STV.next(), 0);
        EXPECT_EQ(STV->Name, "by main");
        // Must come before `other` goes out of scope, since it is the current context until then.
        ThreadContext::makeCurrent(mainCtx);
    }
}

TEST_F(FileRefTest, OpenRules) {
    EXPECT_EQ(STV.open(), err::NoFile);
    EXPECT_EQ(STV.create(), 0);
    ASSERT_EQ(STV.open(), 0);
    addGoods(1, "", "x");
    STV.close();

    // another layout of the same table
    FileDecl<GoodsV2> v2Decl{.record = goodsV2Decl, .path = &stvPath};
    FileRef<GoodsV2> v2{v2Decl, "STV"};
    EXPECT_EQ(v2.open(), err::BadStructure);

    // a file that is not a data file
    const std::string junk = path("junk.tps");
    { std::FILE* f = std::fopen(junk.c_str(), "w"); std::fputs("not a database at all, just text", f); std::fclose(f); }
    std::string junkPath = junk;
    FileDecl<Goods> junkDecl{.record = goodsDecl, .path = &junkPath};
    FileRef<Goods> J{junkDecl, "J"};
    EXPECT_EQ(J.open(), err::BadDataFile);

    // read-only access refuses writes
    ASSERT_EQ(STV.open(0x40), 0);
    STV->ID = 2;
    EXPECT_EQ(STV.add(), err::AccessDenied);
    STV.close();

    // found without regard to case; removed and renamed as files
    stvPath = path("STV.TPS");
    ASSERT_EQ(STV.open(), 0);
    EXPECT_EQ(STV.remove(), err::FileAlreadyOpen);
    STV.close();
    // rename moves the file but leaves stvPath alone, so open answers NoFile until the string is
    // set to the new name.
    ASSERT_EQ(STV.rename(path("Moved.tps")), 0);
    EXPECT_EQ(STV.open(), err::NoFile);
    stvPath = path("Moved.tps");
    ASSERT_EQ(STV.open(), 0);
    EXPECT_EQ(STV.records(), 1);
    STV.close();
    ASSERT_EQ(STV.remove(), 0);
    EXPECT_FALSE(std::filesystem::exists(path("Moved.tps")));
}

TEST_F(FileRefTest, OwnerPassword) {
    password = "secret";
    ASSERT_EQ(CLI.create(), 0);
    // Spaces after the password do not count, but the case of its letters does.
    const struct {
        std::string password;
        int code;
    } cases[] = {{"secret", 0}, {"other", err::AccessDenied}, {"", err::AccessDenied}, {"secret   ", 0}, {"Secret", err::AccessDenied}};
    for (const auto& c : cases) {
        password = c.password;
        EXPECT_EQ(CLI.open(), c.code) << c.password;
        // Called after refused opens too, so that each case starts with CLI closed.
        CLI.close();
    }
    // the file keeps a verifier, never the password
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(cliPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT owner FROM rt_tables", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const std::string owner = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    EXPECT_EQ(owner.find("secret"), std::string::npos);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(FileRefTest, StoredFormIsPlainSqlite) {
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
    STV.clear();
    STV->ID = 7;
    STV->Name = "Гвозди «100»"_cp;
    STV->Price = Decimal::parse("12.34").value();
    STV->Ost[9] = Decimal::parse("-1.5").value();
    STV->Note = "Примечание"_cp;
    ASSERT_EQ(STV.add(), 0);
    // Closed first, so that the SQLite connection below is the only one on the file.
    STV.close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(stvPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Name, Price, Ost_9, Note FROM STV", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The column holds UTF-8 text without the blanks that pad the field in the buffer; the plain
    // literal, without _cp, is therefore the expected value.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), "Гвозди «100»");
    // Decimals are stored as whole numbers scaled by the field's decimal places: 12.34 becomes
    // 1234 with two places, -1.5 becomes -1500 with three. Element 9 of Ost has a column of its
    // own, Ost_9.
    EXPECT_EQ(sqlite3_column_int64(st, 1), 1234);
    EXPECT_EQ(sqlite3_column_int64(st, 2), -1500);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))), "Примечание");
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), "delete");
    sqlite3_finalize(st);
    // keys built under another collation must be rebuilt
    sqlite3_exec(db, "UPDATE rt_tables SET keys = 'old'; UPDATE STV SET key_BY_NAME = x'00'", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    STV.clear();
    // The changed `keys` value makes open refuse the file. The name key was also overwritten with
    // a single zero byte, so the get by BY_NAME below succeeds only if buildKeys, run on the
    // closed file, has computed it again from the stored name.
    EXPECT_EQ(STV.open(), err::RebuildKey);
    ASSERT_EQ(STV.buildKeys(), 0);
    ASSERT_EQ(STV.open(), 0);
    STV->Name = "Гвозди «100»"_cp;
    ASSERT_EQ(STV.get("BY_NAME"), 0);
    EXPECT_EQ(STV->ID, 7);
    EXPECT_EQ(STV->Note, "Примечание"_cp);
    EXPECT_EQ(STV->Ost[9].raw(), -1500);
    EXPECT_EQ(STV->Name.view().size(), 40u);  // padded again
}

TEST_F(FileRefTest, SeveralTablesInOneFile) {
    // The part after "\!" names a table within File.upg, so both references work on one file.
    std::string a = path("File.upg") + "\\!Version", b = path("File.upg") + "\\!Other";
    FileDecl<Client> da{.record = clientDecl, .path = &a}, db{.record = clientDecl, .path = &b};
    FileRef<Client> A{da, "A"}, B{db, "B"};
    ASSERT_EQ(A.open(FileBase::kReadWriteDenyNone, true), 0);
    // The file exists by now, but its table for B does not, and that counts as a missing file.
    EXPECT_EQ(B.open(), err::NoFile);
    ASSERT_EQ(B.open(FileBase::kReadWriteDenyNone, true), 0);
    A->ID = 1, A->Name = "a";
    // ID 1 is used in both tables without a clash: unique keys hold within one table.
    B->ID = 1, B->Name = "b";
    ASSERT_EQ(A.add(), 0);
    ASSERT_EQ(B.add(), 0);
    EXPECT_EQ(A.records(), 1);
    A->ID = 1;
    ASSERT_EQ(A.get("BY_ID"), 0);
    EXPECT_EQ(A->Name, "a");
    A.close(), B.close();
    // Removes only the table of B; the file and the record of A must survive, as the last open
    // shows.
    ASSERT_EQ(B.remove(), 0);
    EXPECT_EQ(B.open(), err::NoFile);
    ASSERT_EQ(A.open(), 0);
    EXPECT_EQ(A.records(), 1);
    A.close();
}

}  // namespace
}  // namespace rt::store::testing
