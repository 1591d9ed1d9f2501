// The password stretch begun ahead on a worker thread, and what the empty password costs.

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/store/file_keys.h"
#include "platform/store/sha256.h"
#include "platform/store/stretch_ahead.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

TEST(FileKeysTest, AStretchBegunAheadGivesTheKeyOfOneAtUse) {
    keys::StretchSalt salt;
    keys::randomBytes(salt.data(), salt.size());
    const std::string password(std::string_view("ключ"_cp));
    keys::Key atUse{}, ahead{};
    ASSERT_TRUE(keys::stretched(salt, password, atUse));
    keys::forgetStretches();
    const std::size_t before = keys::stretchesBegun();
    keys::stretchAhead(salt, password);
    ASSERT_TRUE(keys::stretched(salt, password, ahead));  // waits for the worker
    EXPECT_EQ(ahead, atUse);
    keys::stretchAhead(salt, password);  // done already
    EXPECT_EQ(keys::stretchesBegun(), before + 1);
}

class StretchAheadTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        cliPath = path("Cli.tps");
        ttvPath = path("Ttv.tps");
    }
    // The file made with `made`, with 20 clients.
    void make(FileRef<Client>& f, const std::string& made) {
        password = made;
        ASSERT_EQ(f.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
        ASSERT_EQ(begin({&f}, std::chrono::milliseconds(2000)), 0);
        for (int i = 1; i <= 20; ++i) {
            f.clear();
            f->ID = i;
            ASSERT_EQ(f.add(), 0) << errorText();
        }
        ASSERT_EQ(commit(), 0);
        f.close();
    }
    int count(FileRef<Client>& f) {
        int n = 0;
        f.setStoredOrder();
        while (f.next() == 0) ++n;
        return n;
    }

    std::string cliPath, ttvPath, password;
    FileDecl<Client> cliDecl{.record = clientDecl, .path = &cliPath, .owner = true, .password = &password,
                             .enciphered = true};
    FileDecl<Client> ttvDecl{.record = clientDecl, .path = &ttvPath, .owner = true, .password = &password};
    FileRef<Client> CLI{cliDecl, "CLI"};
    FileRef<Client> TTV{ttvDecl, "TTV"};  // protected, in the clear
};

// Each open right after the stretch was begun, in a process that has stretched nothing yet:
// the open waits for the stretch and takes it, and it is the only one.
TEST_F(StretchAheadTest, TheFirstOpenWaitsForTheStretchBegunForItsFolder) {
    const std::string right(std::string_view("пароль"_cp)), wrong(std::string_view("Пароль"_cp));
    make(CLI, right);
    make(TTV, right);
    const struct {
        const char* name;
        std::string ahead, opened;
        int code;
        std::size_t stretches;
    } cases[] = {
        {"the password", right, right, 0, 1},
        {"with trailing blanks", right + "  ", right, 0, 1},
        {"another password", wrong, wrong, err::AccessDenied, 1},
        {"begun for another one", wrong, right, 0, 2},  // the open stretches its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys::forgetStretches();
        const std::size_t before = keys::stretchesBegun();
        const std::vector<std::string> folder = {path("Missing.tps"), ttvPath, cliPath};
        stretchAhead(folder, c.ahead);
        password = c.opened;
        EXPECT_EQ(CLI.open(), c.code);
        if (c.code == 0) {
            EXPECT_EQ(count(CLI), 20);
        }
        CLI.close();
        EXPECT_EQ(keys::stretchesBegun(), before + c.stretches);
    }
}

// With no enciphered file yet the stretch takes the salt that new files then get.
TEST_F(StretchAheadTest, NewFilesTakeTheSaltOfTheStretchBegunAhead) {
    keys::forgetStretches();
    const std::size_t before = keys::stretchesBegun();
    stretchAhead(std::vector<std::string>{cliPath}, "пароль"_cp);
    const std::string pw(std::string_view("пароль"_cp));
    make(CLI, pw);
    make(TTV, pw);
    password = pw;
    ASSERT_EQ(CLI.open(), 0);
    EXPECT_EQ(count(CLI), 20);
    CLI.close();
    EXPECT_EQ(keys::stretchesBegun(), before + 1);
}

// The empty password is no secret: files made and opened without a password cost no stretch,
// and still refuse every other password.
TEST_F(StretchAheadTest, TheEmptyPasswordCostsNoStretch) {
    keys::forgetStretches();
    const std::size_t before = keys::stretchesBegun();
    stretchAhead(std::vector<std::string>{cliPath}, "   ");
    make(CLI, "");
    make(TTV, "");
    for (FileRef<Client>* f : {&CLI, &TTV}) {
        SCOPED_TRACE(f->label());
        password = "";
        ASSERT_EQ(f->open(), 0);
        EXPECT_EQ(count(*f), 20);
        f->close();
        password = "пароль"_cp;
        EXPECT_EQ(f->open(), err::AccessDenied);  // and the file stays as it is
        f->close();
        EXPECT_EQ(keys::stretchesBegun(), before);
    }
    password = "";
    ASSERT_EQ(CLI.open(), 0);
    EXPECT_EQ(count(CLI), 20);
}

// A verifier of the empty password of an earlier version is written anew on the first open,
// so that later starts cost no stretch; the file still refuses every other password.
TEST_F(StretchAheadTest, AnEarlierVerifierOfTheEmptyPasswordIsWrittenAnew) {
    make(TTV, "");
    std::string earlier = "pbkdf2-sha256$20000$" + std::string(32, 'a') + "$";
    for (unsigned char b : pbkdf2Sha256("", std::string(16, '\xaa'), 20000, 32)) {
        static const char* d = "0123456789abcdef";
        earlier += d[b >> 4], earlier += d[b & 15];
    }
    auto owner = [&](const char* change) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(ttvPath.c_str(), &db), SQLITE_OK);
        if (change) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "UPDATE rt_tables SET owner = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, change, -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        std::string v;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT owner FROM rt_tables", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return v;
    };
    ASSERT_EQ(owner(earlier.c_str()), earlier);
    password = "";
    ASSERT_EQ(TTV.open(), 0) << errorText();
    EXPECT_EQ(count(TTV), 20);
    TTV.close();
    EXPECT_EQ(owner(nullptr), "blank");
    password = "пароль"_cp;
    EXPECT_EQ(TTV.open(), err::AccessDenied);
    TTV.close();
    EXPECT_EQ(owner(nullptr), "blank");
}

}  // namespace
}  // namespace rt::store::testing
