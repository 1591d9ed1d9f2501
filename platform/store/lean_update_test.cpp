// A put writes only the columns whose values change: a key left as it was keeps its index
// entries untouched, with or without a watch.

#include <sqlite3.h>

#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

class LeanUpdateTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        stvPath = path("Stv.tps");
        ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0);
        STV.clear();
        STV->ID = 1, STV->ID_TTV = "7", STV->Name = "Гвозди"_cp, STV->Price = Decimal(5);
        ASSERT_EQ(STV.add(), 0);
        // "UPDATE OF column" triggers fire only for the columns an UPDATE sets (the last made first).
        sql("CREATE TABLE written (what TEXT)");
        for (const char* c : {"key_BY_ID", "key_BY_TTV", "key_BY_NAME", "key_BY_NAME_NC", "Name", "Price"})
            sql(std::string("CREATE TRIGGER \"w_") + c + "\" AFTER UPDATE OF \"" + c +
                "\" ON STV BEGIN INSERT INTO written VALUES ('" + c + "'); END");
    }
    void sql(const std::string& statement) { runSql(stvPath, statement); }
    // The columns written since the last call.
    std::string written() {
        sqlite3* db = nullptr;
        std::string out;
        EXPECT_EQ(sqlite3_open(stvPath.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(
            db, "SELECT what FROM written ORDER BY rowid; DELETE FROM written",
            [](void* o, int, char** v, char**) {
                auto& s = *static_cast<std::string*>(o);
                s += (s.empty() ? "" : " ") + std::string(v[0]);
                return 0;
            },
            &out, &err);
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
        return out;
    }

    std::string stvPath;
    FileDecl<Goods> stvDecl{.record = goodsDecl, .path = &stvPath};
    FileRef<Goods> STV{stvDecl, "STV"};
};

TEST_F(LeanUpdateTest, APutWritesOnlyWhatChanged) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        if (watched) STV.watch();
        const struct {
            const char* what;
            std::function<void()> change;
            std::string written;
        } cases[] = {
            {"the price", [&] { STV->Price = STV->Price + Decimal(1); }, "Price"},
            {"nothing", [] {}, ""},
            {"the name", [&] { STV->Name = watched ? "Болты"_cp : "Шурупы"_cp; }, "Name key_BY_NAME_NC key_BY_NAME"},
            {"the type", [&] { STV->ID_TTV = watched ? "8" : "9"; }, "key_BY_TTV"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            STV->ID = 1;
            ASSERT_EQ(STV.get("BY_ID"), 0);
            c.change();
            const Goods wanted = STV.rec();
            ASSERT_EQ(STV.put(), 0) << errorText();
            EXPECT_EQ(written(), c.written);
            STV.clear();
            STV->ID = 1;
            ASSERT_EQ(STV.get("BY_ID"), 0);
            EXPECT_EQ(std::string(STV->Name), std::string(wanted.Name));
            EXPECT_EQ(STV->Price, wanted.Price);
            STV->Name = wanted.Name;
            EXPECT_EQ(STV.get("BY_NAME"), 0);  // the changed key found by its new value
        }
    }
}

}  // namespace
}  // namespace rt::store::testing
