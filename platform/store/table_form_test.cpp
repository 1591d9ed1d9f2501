// The stored form of a table: a table made by earlier builds (no row number column, an index
// on the key column alone) takes the declared form, covering indexes included, on an open
// that no other station shares when it is small, or when its keys are rebuilt, keeping every
// record and its position; until then it is read as it is.

#include <sqlite3.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

// The table as earlier builds laid it out, with its rows and their row ids.
const char* kEarlierForm = R"(
    CREATE TABLE old ("ID" INTEGER, "Date" INTEGER, "Time" INTEGER, "From" INTEGER,
                      "key_BY_ID" BLOB, "key_BY_DATE" BLOB, "key_BY_FROM" BLOB);
    INSERT INTO old (rowid, "ID", "Date", "Time", "From", "key_BY_ID", "key_BY_DATE", "key_BY_FROM")
        SELECT rt_row, "ID", "Date", "Time", "From", "key_BY_ID", "key_BY_DATE", "key_BY_FROM" FROM "HN";
    DROP TABLE "HN";
    ALTER TABLE old RENAME TO "HN";
    CREATE UNIQUE INDEX "HN$BY_ID" ON "HN" ("key_BY_ID") WHERE "key_BY_ID" IS NOT NULL;
    CREATE INDEX "HN$BY_DATE" ON "HN" ("key_BY_DATE") WHERE "key_BY_DATE" IS NOT NULL;
    CREATE INDEX "HN$BY_FROM" ON "HN" ("key_BY_FROM") WHERE "key_BY_FROM" IS NOT NULL;
)";

using Seen = std::vector<std::tuple<std::string, Long, Long>>;  // position, ID, Time

Seen readAll(FileRef<Header>& H, const char* order) {
    Seen seen;
    H.setOrder(order);
    while (H.next() == 0) seen.emplace_back(H.position(), H->ID, H->Time);
    return seen;
}

std::string planOfFromRead(const std::string& file) {
    const auto plan = answer(file, "EXPLAIN QUERY PLAN SELECT rowid, \"key_BY_FROM\", \"ID\", \"Date\", \"Time\", \"From\" "
                                   "FROM \"HN\" WHERE \"key_BY_FROM\" > x'00' ORDER BY \"key_BY_FROM\", rowid LIMIT 30");
    return plan.empty() ? std::string() : plan.back();
}

// A new file of n headers, closed again: many equal dates, times and senders.
void makeHeaders(FileRef<Header>& H, Long n) {
    ASSERT_EQ(H.open(FileBase::kReadWriteDenyNone, true), 0);
    for (Long i = 1; i <= n; ++i) {
        H.clear(), H->ID = i, H->Date = 80000 + i % 4, H->Time = i % 3, H->From = i % 5;
        ASSERT_EQ(H.add(), 0);
    }
    H.close();
}

TEST_F(StoreTest, AnEarlierTableTakesTheDeclaredFormOnAnOpenWhenNoOneElseHasIt) {
    const std::string file = path("Hn.tps");
    FileDecl<Header> decl{.record = coveredHeaderDecl, .path = &file};
    FileRef<Header> H{decl, "HN"};
    makeHeaders(H, 200);
    ASSERT_EQ(H.open(), 0);
    for (Long i = 7; i <= 200; i += 7) {  // gaps in the row ids
        H->ID = i;
        ASSERT_EQ(H.get("BY_ID"), 0);
        ASSERT_EQ(H.erase(), 0);
    }
    const Seen byFrom = readAll(H, "BY_FROM"), byDate = readAll(H, "BY_DATE");
    ASSERT_EQ(byFrom.size(), 172u);
    H.close();
    runSql(file, kEarlierForm);

    {
        // Another station reading the file: the open leaves the form alone and reads it as it is.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_exec(other, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM \"HN\"", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        ASSERT_EQ(H.open(), 0);
        EXPECT_EQ(readAll(H, "BY_FROM"), byFrom);
        EXPECT_EQ(readAll(H, "BY_DATE"), byDate);
        H.close();
        sqlite3_finalize(st);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(planOfFromRead(file).find("COVERING"), std::string::npos);
    }

    ASSERT_EQ(H.open(), 0);
    EXPECT_EQ(readAll(H, "BY_FROM"), byFrom);
    EXPECT_EQ(readAll(H, "BY_DATE"), byDate);
    EXPECT_EQ(answer(file, "SELECT name FROM pragma_table_info('HN') WHERE pk = 1"), std::vector<std::string>{"rt_row"});
    EXPECT_NE(planOfFromRead(file).find("USING COVERING INDEX HN$BY_FROM"), std::string::npos) << planOfFromRead(file);
    EXPECT_EQ(answer(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});

    // Writes keep the covering index in step: a changed record reads back changed in its order.
    H->ID = 50;
    ASSERT_EQ(H.get("BY_ID"), 0);
    H->Time = 9;
    ASSERT_EQ(H.put(), 0);
    H.clear(), H->ID = 500, H->Date = 80001, H->Time = 1, H->From = 4;
    ASSERT_EQ(H.add(), 0);
    const Seen after = readAll(H, "BY_FROM");
    ASSERT_EQ(after.size(), 173u);
    int changed = 0, added = 0;
    for (const auto& [pos, id, time] : after) changed += id == 50 && time == 9, added += id == 500;
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(added, 1);
    H.close();
}

TEST_F(StoreTest, RebuildingKeysGivesTheDeclaredFormKeepingPositions) {
    const std::string file = path("Hn.tps");
    FileDecl<Header> plainDecl{.record = headerDecl, .path = &file}, coveredDecl{.record = coveredHeaderDecl, .path = &file};
    FileRef<Header> P{plainDecl, "HN"}, H{coveredDecl, "HN"};
    makeHeaders(P, 100);
    // Row numbers as high as a large table's: an open leaves the form to the key rebuild.
    runSql(file, std::string(kEarlierForm) + "UPDATE \"HN\" SET rowid = 100001 WHERE \"ID\" = 100;");
    ASSERT_EQ(P.open(), 0);  // no covering key: an earlier table stays as it is
    const Seen byFrom = readAll(P, "BY_FROM");
    P.close();
    EXPECT_TRUE(answer(file, "SELECT name FROM pragma_table_info('HN') WHERE pk = 1").empty());
    ASSERT_EQ(H.open(), 0);
    EXPECT_EQ(readAll(H, "BY_FROM"), byFrom);
    EXPECT_EQ(planOfFromRead(file).find("COVERING"), std::string::npos);
    ASSERT_EQ(H.buildKeys(), 0);
    EXPECT_EQ(readAll(H, "BY_FROM"), byFrom);
    EXPECT_NE(planOfFromRead(file).find("USING COVERING INDEX HN$BY_FROM"), std::string::npos) << planOfFromRead(file);
    H.close();
}

// Stale keys of two records that each hold the other's right one: the rebuild writes one
// before the other without a unique index refusing the passing clash.
TEST_F(StoreTest, RebuildingSwappedUniqueKeysPasses) {
    const std::string file = path("Hn.tps");
    FileDecl<Header> decl{.record = headerDecl, .path = &file};
    FileRef<Header> H{decl, "HN"};
    makeHeaders(H, 3);
    runSql(file, R"(
        CREATE TEMP TABLE k AS SELECT "ID", "key_BY_ID" AS v FROM "HN";
        UPDATE "HN" SET "key_BY_ID" = X'00' WHERE "ID" = 1;
        UPDATE "HN" SET "key_BY_ID" = (SELECT v FROM k WHERE "ID" = 1) WHERE "ID" = 2;
        UPDATE "HN" SET "key_BY_ID" = (SELECT v FROM k WHERE "ID" = 2) WHERE "ID" = 1;
        UPDATE "rt_tables" SET keys = 'other';
    )");
    ASSERT_EQ(H.open(), err::RebuildKey);
    ASSERT_EQ(H.buildKeys(), 0);
    ASSERT_EQ(H.open(), 0);
    for (Long i = 1; i <= 3; ++i) {
        H->ID = i;
        ASSERT_EQ(H.get("BY_ID"), 0) << i;
        EXPECT_EQ(H->Date, 80000 + i % 4);
    }
    H.close();
}

struct Picture {
    Long ID;
    Long Kind;
    Blob Image;
};

TEST(CoveringKey, OnlyAKeyOfEqualValuesOverARecordWithoutBlobCovers) {
    auto decl = [](KeyFlags flags, bool withImage) {
        std::vector<FieldDecl> fields = {field("ID", &Picture::ID), field("Kind", &Picture::Kind)};
        if (withImage) fields.push_back(field("Image", &Picture::Image));
        return RecordDecl<Picture>("PIC", fields, {key("BY_KIND", {asc(&Picture::Kind)}, flags)});
    };
    EXPECT_NO_THROW(decl({.optional = true, .covering = true}, false));
    EXPECT_THROW(decl({.unique = true, .covering = true}, false), std::logic_error);
    EXPECT_THROW(decl({.covering = true}, true), std::logic_error);
    EXPECT_NO_THROW(decl({}, true));
}

}  // namespace
}  // namespace rt::store::testing
