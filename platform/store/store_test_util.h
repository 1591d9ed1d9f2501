/*
 * Gives the store's tests record layouts to declare files with, a fixture that owns a folder on
 * disk, and two helpers that reach a file through SQLite directly. A test takes a path from the
 * fixture, opens a file there through the store with one of the declarations, and can then change
 * or read the same file with plain SQL, to set up a state or check what was stored. Several
 * declarations carry the same record name with different fields or keys, so one file can be met
 * under more than one declaration. The SQL helpers pass no password, so they work on files in the
 * clear only.
 */
#pragma once
// Small record types and a temporary folder for the store's tests.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors/error_state.h"
#include "platform/store/file_ref.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

namespace rt::store::testing {

using namespace rt::literals;

// rt::store::child has a Goods, Client and Header too, with other fields. Code in this namespace
// that also has a using-directive for child still gets these ones by the bare name, because the
// directive's names rank as members of rt::store, one level further out.
struct Goods {
    Long ID;
    String<20> ID_TTV;
    String<40> Name;
    Byte Archive;
    DecimalField<9, 2> Price;
    Array1<DecimalField<9, 3>, 9> Ost;
    Memo<256> Note;
};

// BY_NAME and BY_NAME_NC sort the same field and differ only in noCase, so a test can compare the
// two orders on the same rows. Only BY_ID is unique.
inline const RecordDecl<Goods> goodsDecl{
    "STV",
    {field("ID", &Goods::ID), field("ID_TTV", &Goods::ID_TTV), field("Name", &Goods::Name),
     field("Archive", &Goods::Archive), field("Price", &Goods::Price), field("Ost", &Goods::Ost),
     field("Note", &Goods::Note)},
    {key("BY_ID", {asc(&Goods::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     key("BY_TTV", {asc(&Goods::ID_TTV)}, {.optional = true, .noCase = true}),
     key("BY_NAME", {asc(&Goods::Name)}, {.optional = true}),
     key("BY_NAME_NC", {asc(&Goods::Name)}, {.optional = true, .noCase = true})}};

// The same record with one more field: another layout.
struct GoodsV2 {
    Long ID;
    String<20> ID_TTV;
    String<40> Name;
    Byte Archive;
    DecimalField<9, 2> Price;
    Array1<DecimalField<9, 3>, 9> Ost;
    Memo<256> Note;
    String<40> Country;
};
// Besides the added Country, this declares BY_ID alone: the three other keys of goodsDecl are
// absent here.
inline const RecordDecl<GoodsV2> goodsV2Decl{
    "STV",
    {field("ID", &GoodsV2::ID), field("ID_TTV", &GoodsV2::ID_TTV), field("Name", &GoodsV2::Name),
     field("Archive", &GoodsV2::Archive), field("Price", &GoodsV2::Price), field("Ost", &GoodsV2::Ost),
     field("Note", &GoodsV2::Note), field("Country", &GoodsV2::Country)},
    {key("BY_ID", {asc(&GoodsV2::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true})}};

struct Client {
    Long ID;
    String<40> Name;
};
// BY_NAME is unique here, unlike the name keys of the goods, so test clients need different names.
inline const RecordDecl<Client> clientDecl{
    "CLI",
    {field("ID", &Client::ID), field("Name", &Client::Name)},
    {key("BY_ID", {asc(&Client::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     key("BY_NAME", {asc(&Client::Name)}, {.unique = true, .optional = true})}};

struct Header {
    Long ID;
    Long Date;
    Long Time;
    Long From;
};
// BY_DATE runs newest first: date 11 time 1, then date 10 time 9, then date 10 time 5. BY_FROM
// groups by ascending From, and within a group puts later dates first, with the higher ID first on
// equal dates.
inline const RecordDecl<Header> headerDecl{
    "HN",
    {field("ID", &Header::ID), field("Date", &Header::Date), field("Time", &Header::Time), field("From", &Header::From)},
    {key("BY_ID", {asc(&Header::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     key("BY_DATE", {desc(&Header::Date), desc(&Header::Time)}, {.optional = true, .noCase = true}),
     key("BY_FROM", {asc(&Header::From), desc(&Header::Date), desc(&Header::ID)}, {.optional = true, .noCase = true})}};

// The header's orders with their indexes holding every column.
inline const RecordDecl<Header> coveredHeaderDecl{
    "HN",
    {field("ID", &Header::ID), field("Date", &Header::Date), field("Time", &Header::Time), field("From", &Header::From)},
    {key("BY_ID", {asc(&Header::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     key("BY_DATE", {desc(&Header::Date), desc(&Header::Time)}, {.optional = true, .noCase = true, .covering = true}),
     key("BY_FROM", {asc(&Header::From), desc(&Header::Date), desc(&Header::ID)}, {.optional = true, .noCase = true, .covering = true})}};

// Goods with their stock in three warehouses, in the order of their type (a covering key);
// stockedDecl declares the nonzero orders of that key over the stock, earlierStockedDecl
// (an earlier build's) does not: the same stored layout.
struct Stocked {
    Long ID;
    String<20> ID_TTV;
    Array1<DecimalField<9, 3>, 3> Ost;
};
// Both declarations below build from these two functions, so a change to the fields or keys
// reaches both and their layouts cannot drift apart.
inline std::vector<FieldDecl> stockedFields() {
    return {field("ID", &Stocked::ID), field("ID_TTV", &Stocked::ID_TTV), field("Ost", &Stocked::Ost)};
}
inline std::vector<KeyDecl> stockedKeys() {
    return {key("BY_ID", {asc(&Stocked::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
            key("BY_TTV", {asc(&Stocked::ID_TTV)}, {.optional = true, .noCase = true, .covering = true})};
}
// The name given to nonzeroOrder repeats that of a key in stockedKeys; rename them together.
inline const RecordDecl<Stocked> stockedDecl{"STV", stockedFields(), stockedKeys(),
                                             {nonzeroOrder("BY_TTV", &Stocked::Ost)}};
inline const RecordDecl<Stocked> earlierStockedDecl{"STV", stockedFields(), stockedKeys()};

// What one SQL statement answers, as text rows.
inline std::vector<std::string> answer(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails the check instead of appearing as an empty
    // database.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql << sqlite3_errmsg(db);
    // A failed prepare leaves st null; the test is then marked failed and the result is empty.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            row += (i ? "|" : "") + std::string(t ? t : "");
        }
        out.push_back(row);
    }
    // The statement must go before the connection: sqlite3_close refuses to close while one is
    // still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Runs an SQL script on a database file in the clear, as another program would.
inline void runSql(const std::string& path, const std::string& script) {
    sqlite3* db = nullptr;
    // ASSERT leaves the function at once, which works only because it returns void; answer returns
    // a value and so has to use EXPECT.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "") << "\n" << script;
    sqlite3_free(msg);
    sqlite3_close(db);
}

// A fresh folder per test, removed afterwards.
class StoreTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this calls it first, as dir is empty until then, and calls
    // the base TearDown last, after closing its files.
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rt_store_XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

}  // namespace rt::store::testing
