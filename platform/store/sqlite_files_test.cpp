#include "platform/store/sqlite_files.h"

#include <unistd.h>

#include <fstream>

#include "platform/store/closed_files.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

namespace fs = std::filesystem;

class SqliteFiles : public StoreTest {
protected:
    void TearDown() override {
        STV.close();
        StoreTest::TearDown();
    }
    static void write(const fs::path& p, const std::string& bytes, bool old) {
        std::ofstream(p, std::ios::binary) << bytes;
        if (old) fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    std::string stvPath;
    FileDecl<Goods> stvDecl{.record = goodsDecl, .path = &stvPath};
    FileRef<Goods> STV{stvDecl, "STV"};
};

// A name configured as "file:…?nolock=1" is a file of that name, never a URI that opens
// another file with its locking off.
TEST_F(SqliteFiles, ConfiguredNamesAreNeverUris) {
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    struct Case {
        std::string configured;
        std::string created;  // "" when nothing may be created
    };
    const Case cases[] = {
        {"file:Stv.tps?nolock=1", "file:Stv.tps?nolock=1"},
        {"file:Stv.tps", "file:Stv.tps"},
        {"file:" + (dir / "Stv.tps").string() + "?nolock=1", ""},
    };
    for (const Case& c : cases) {
        stvPath = c.configured;
        const int rc = STV.open(FileBase::kReadWriteDenyNone, true);
        EXPECT_FALSE(fs::exists(dir / "Stv.tps")) << c.configured;
        if (!c.created.empty()) {
            EXPECT_EQ(rc, 0) << c.configured << ": " << errorText();
            EXPECT_TRUE(fs::exists(dir / c.created)) << c.configured;
        } else {
            EXPECT_NE(rc, 0) << c.configured;
        }
        STV.close();
    }
    fs::current_path(old);
}

// The same for the files a transaction attaches to the first one's connection.
TEST_F(SqliteFiles, AttachedNamesAreNeverUris) {
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    stvPath = "Stv.tps";
    std::string hnPath = "file:Hn.tps?nolock=1";
    FileDecl<Header> hnDecl{.record = headerDecl, .path = &hnPath};
    FileRef<Header> HN{hnDecl, "HN"};
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
    ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
    {
        Transaction tx({&STV, &HN});
        ASSERT_TRUE(tx) << errorText();
        HN.clear();
        HN->ID = 1;
        ASSERT_EQ(HN.add(), 0) << errorText();
        ASSERT_EQ(tx.commit(), 0) << errorText();
    }
    HN.close();
    EXPECT_FALSE(fs::exists(dir / "Hn.tps"));
    ASSERT_EQ(HN.open(), 0) << errorText();
    EXPECT_EQ(HN.records(), 1);
    HN.close();
    fs::current_path(old);
}

// Super-journals of commits killed half-way are removed when the file is next opened afresh, unless
// one is young (a commit may be under way) or a child journal still names it.
TEST_F(SqliteFiles, StaleSuperJournalsAreSweptOnOpen) {
    stvPath = path("Stv.tps");
    ASSERT_EQ(STV.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
    STV.close();
    const std::string named = "Stv.tps-mj1111119CD";
    write(dir / "Hn.tps-journal", std::string(4096, 'p') + path(named) + std::string(16, '\xd9'), true);
    struct Case {
        std::string name;
        std::string children;
        bool old;
        bool kept;
    };
    const Case cases[] = {
        {"Stv.tps-mj0123459AB", path("Gone.tps-journal") + '\0' + path("Lost.tps-journal") + '\0', true, false},
        {"Stv.tps-mj4444449AB", "", true, false},
        {named, path("Gone.tps-journal") + '\0' + path("Hn.tps-journal") + '\0', true, true},
        {"Stv.tps-mj2222229EF", path("Gone.tps-journal") + '\0', false, true},
        {"Cli.tps-mj3333339EF", path("Gone.tps-journal") + '\0', true, true},
    };
    for (const Case& c : cases) write(dir / c.name, c.children, c.old);
    letGoOfClosedFiles();  // a kept connection is not opened again
    ASSERT_EQ(STV.open(), 0) << errorText();
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), c.kept) << c.name;
    EXPECT_TRUE(fs::exists(dir / "Hn.tps-journal"));
}

}  // namespace
}  // namespace rt::store::testing
