// Files with the right table name whose insides were made by someone else: every operation
// ends in a code, none throws out of the store.

#include <sqlite3.h>

#include "platform/errors/error_codes.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

class ForeignFile : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        stvPath = path("Stv.tps");
    }
    void TearDown() override {
        STV.close();
        StoreTest::TearDown();
    }

    // A file of the program with two records, then the script run over it.
    void make(const std::string& script) {
        std::filesystem::remove(stvPath);
        ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
        for (Long id : {1, 2}) {
            STV.clear();
            STV->ID = id;
            STV->Name = "goods";
            ASSERT_EQ(STV.add(), 0) << errorText();
        }
        STV.close();
        runSql(stvPath, script);
    }

    // Every operation of a procedure on the file, each answering a code.
    std::vector<int> useEverything() {
        std::vector<int> codes;
        const auto run = [&](int rc) {
            codes.push_back(rc);
            return rc;
        };
        if (int rc = run(STV.open()); rc != 0) {
            if (rc == err::RebuildKey) run(STV.buildKeys());
            if (run(STV.open()) != 0) return codes;
        }
        run(static_cast<int>(STV.records() >= 0 ? 0 : -1));
        for (const char* key : {"BY_ID", "BY_TTV", "BY_NAME", "BY_NAME_NC"}) {
            run(STV.setOrder(key));
            for (int i = 0; i < 5 && run(STV.next()) == 0; ++i) {
            }
            for (int i = 0; i < 5 && run(STV.previous()) == 0; ++i) {
            }
            STV.clear();
            STV->ID = 1;
            STV->Name = "goods";
            run(STV.setOrderAt(key));
            run(STV.next());
            run(STV.get(key));
        }
        run(STV.setStoredOrder());
        run(STV.next());
        run(STV.put());
        STV.clear();
        STV->ID = 7;
        run(STV.add());
        run(STV.put());
        run(STV.erase());
        run(STV.buildKeys());
        run(STV.empty());
        run(STV.close());
        return codes;
    }

    std::string stvPath;
    FileDecl<Goods> stvDecl{.record = goodsDecl, .path = &stvPath};
    FileRef<Goods> STV{stvDecl, "STV"};
};

TEST_F(ForeignFile, EveryOperationAnswersACode) {
    const std::string columns =
        "ID, ID_TTV, Name, Archive, Price, Ost_1, Ost_2, Ost_3, Ost_4, Ost_5, Ost_6, Ost_7, Ost_8, "
        "Ost_9, Note, key_BY_ID, key_BY_TTV, key_BY_NAME, key_BY_NAME_NC";
    const std::string rows = "INSERT INTO STV (" + columns + ") VALUES ";
    const std::string scripts[] = {
        // Other columns altogether.
        "DROP TABLE STV; CREATE TABLE STV (x, y);",
        // No key columns.
        "DROP TABLE STV; CREATE TABLE STV (ID, ID_TTV, Name, Archive, Price, Ost_1, Ost_2, Ost_3,"
        " Ost_4, Ost_5, Ost_6, Ost_7, Ost_8, Ost_9, Note);",
        // Every value of another type than written.
        "DROP TABLE STV; CREATE TABLE STV (" + columns + ");" + rows +
            "('x', 5, X'FF00FE', 'b', 'p', 1e300, -1e300, 'q', X'00', NULL, 9223372036854775807,"
            " -9223372036854775808, 99999999999999999999, 0.5, X'C0C1F5FF', 'text', 12, 1.5, NULL),"
            "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            " NULL, X'', X'', X'', X'');",
        // A column named rowid that hides the row's number: text, repeated and fractional.
        "DROP TABLE STV; CREATE TABLE STV (rowid, " + columns + ");"
            "INSERT INTO STV (rowid, ID, Name) VALUES ('a', 1, 'x'), ('a', 2, 'y'), (1.5, 3, 'z'),"
            " (1.5, 4, 'w'), (NULL, 5, 'v');",
        // No row numbers at all.
        "DROP TABLE STV; CREATE TABLE STV (" + columns + ", PRIMARY KEY (ID)) WITHOUT ROWID;" +
            rows + "(1, '', 'x', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', X'01', NULL, X'02', X'03');",
        // A view.
        "DROP TABLE STV; CREATE VIEW STV AS SELECT 1 AS ID;",
        // Writes refused by a trigger and by a check.
        "CREATE TRIGGER no_add BEFORE INSERT ON STV BEGIN SELECT RAISE(ABORT, 'no'); END;"
        "CREATE TRIGGER no_put BEFORE UPDATE ON STV BEGIN SELECT RAISE(FAIL, 'no'); END;"
        "CREATE TRIGGER no_erase BEFORE DELETE ON STV BEGIN SELECT RAISE(IGNORE); END;",
        "DROP TABLE STV; CREATE TABLE STV (" + columns + ", CHECK (ID < 0));",
        // Owner check values that are not of the program's form.
        "UPDATE rt_tables SET owner = 'a$1$zz$';",
        "UPDATE rt_tables SET owner = 'a$99999999999999999999$00$00';",
        "UPDATE rt_tables SET owner = 'a$x$$';",
        "UPDATE rt_tables SET owner = X'FF24FF24FF24';",
        // The largest row number, so that adding finds none free.
        "UPDATE STV SET rowid = 9223372036854775807 WHERE ID = 2;",
        // The table list with other values, and the table list as a view.
        "UPDATE rt_tables SET layout = NULL, keys = X'00FF';",
        "UPDATE rt_tables SET keys = 7;",
        "DROP TABLE rt_tables; CREATE VIEW rt_tables AS SELECT 'STV' AS name, 1 AS layout;",
        "DROP TABLE rt_tables; CREATE TABLE rt_tables (name);",
        // Keys of odd lengths.
        "UPDATE STV SET key_BY_ID = X'' WHERE ID = 1;"
        "UPDATE STV SET key_BY_NAME = zeroblob(100000), key_BY_NAME_NC = 'text';",
    };
    for (const std::string& script : scripts) {
        make(script);
        try {
            const std::vector<int> codes = useEverything();
            EXPECT_FALSE(codes.empty());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "threw " << e.what() << " for\n" << script;
        } catch (...) {
            ADD_FAILURE() << "threw for\n" << script;
        }
        STV.close();
    }
}

// Keys are rebuilt over the rows with their numbers; a table whose "rowid" is a column of its
// own hides them, and the rebuild stops as on a damaged file.
TEST_F(ForeignFile, KeyRebuildStopsWhenRowNumbersDoNotRise) {
    for (const char* values : {"('a', 1), ('a', 2)", "(1.5, 1), (1.5, 2)", "(3, 1), (3, 2)"}) {
        make(std::string("ALTER TABLE STV RENAME TO old; CREATE TABLE STV AS SELECT * FROM old;"
                         "DROP TABLE old; ALTER TABLE STV ADD COLUMN rowid; DELETE FROM STV;"
                         "INSERT INTO STV (rowid, ID) VALUES ") +
             values + "; UPDATE rt_tables SET keys = 'other';");
        ASSERT_EQ(STV.open(), err::RebuildKey) << values;
        EXPECT_EQ(STV.buildKeys(), err::BadDataFile) << values;
        STV.close();
    }
}

}  // namespace
}  // namespace rt::store::testing
