// Enciphered data files: what a copy of the file shows, passwords, damage, files made in the
// clear, rollback journals; and owner verifiers that a file cannot make slow or throwing.

#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "platform/store/cipher_vfs.h"
#include "platform/store/sha256.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

// Reads the file directly, past the store and its VFS, so the result is what lies on the disk. A
// file that cannot be opened gives an empty string.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs each test on one clients file declared as enciphered. Tests change cliPath and password
// between opens to reach another file or try another password.
class CipherTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        cliPath = path("Cli.tps");
    }
    // `n` clients named "Рога и копыта <i>".
    void addClients(FileRef<Client>& f, int n) {
        // All records go in under one transaction. A failing ASSERT leaves just this helper, not
        // the test that called it.
        ASSERT_EQ(begin({&f}, std::chrono::milliseconds(2000)), 0);
        for (int i = 1; i <= n; ++i) {
            f.clear();
            f->ID = i;
            f->Name = std::string("Рога и копыта "_cp) + std::to_string(i);
            ASSERT_EQ(f.add(), 0) << errorText();
        }
        ASSERT_EQ(commit(), 0);
    }
    // The code of the first failing read of every record, 0 when all are read.
    int readAll(FileRef<Client>& f, int& n) {
        // Walks the records in stored order, so no key is involved. Running out of records is the
        // normal end and becomes 0; any other code is returned, with n holding the records read
        // before it.
        n = 0;
        f.setStoredOrder();
        int rc;
        while ((rc = f.next()) == 0) ++n;
        return rc == err::RecordNotAvailable ? 0 : rc;
    }
    // A raw statement on the file as the store opens it.
    void sql(const std::string& statement) {
        sqlite3* db = nullptr;
        // openDatabase registers the password without asking for encipherment, so a file in the
        // clear stays in the clear under these statements.
        ASSERT_EQ(cipher::openDatabase(cliPath, password, &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::string cliPath, password = std::string("пароль"_cp);
    // Holds pointers to cliPath and password, which is why assigning to either takes effect at the
    // next open.
    FileDecl<Client> cliDecl{.record = clientDecl, .path = &cliPath, .owner = true, .password = &password,
                             .enciphered = true};
    FileRef<Client> CLI{cliDecl, "CLI"};
};

TEST_F(CipherTest, ACopyOfTheFileShowsNothingWithoutThePassword) {
    // The run in the clear proves that the search and the query do find the data, which gives
    // their failure on the enciphered file its meaning.
    for (const bool enciphered : {true, false}) {
        SCOPED_TRACE(enciphered);
        std::filesystem::remove(cliPath);
        password = enciphered ? std::string("пароль"_cp) : "";
        ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
        addClients(CLI, 50);
        CLI.close();
        const std::string bytes = bytesOf(cliPath);
        // The names were given in cp1251, but the literal searched for is in the encoding of the
        // source: the file in the clear holds them in that form.
        EXPECT_EQ(bytes.find("Рога и копыта") != std::string::npos, !enciphered);  // grep -a
        // what SQLite's own tools see
        sqlite3* db = nullptr;
        // No VFS is named, so SQLite's default one reads the stored bytes. Opening succeeds either
        // way because SQLite does not read the header until the first statement.
        ASSERT_EQ(sqlite3_open_v2(cliPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM CLI", nullptr, nullptr, nullptr);
        EXPECT_EQ(rc, enciphered ? SQLITE_NOTADB : SQLITE_OK);
        sqlite3_close(db);
    }
}

TEST_F(CipherTest, OnlyThePasswordOpensTheFile) {
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    addClients(CLI, 20);
    CLI.close();
    // The passwords differ in case, are empty, or carry trailing blanks; the blanks do not count,
    // so the last one opens the file.
    const struct {
        std::string password;
        int code;
    } cases[] = {{std::string("пароль"_cp), 0}, {std::string("Пароль"_cp), err::AccessDenied}, {"", err::AccessDenied}, {std::string("пароль   "_cp), 0}};
    for (const auto& c : cases) {
        password = c.password;
        EXPECT_EQ(CLI.open(), c.code) << c.password;
        if (c.code == 0) {
            int n = 0;
            EXPECT_EQ(readAll(CLI, n), 0);
            EXPECT_EQ(n, 20);
        }
        CLI.close();
    }
}

TEST_F(CipherTest, AChangedByteIsDamageNeverData) {
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    addClients(CLI, 400);
    CLI.close();
    const std::string clean = bytesOf(cliPath);
    // With four pages or more, the offset 2 * 4096 + 1000 = 9192 falls in page 3, apart from both
    // the first and the last page.
    ASSERT_GE(clean.size(), 4u * 4096);
    // Byte 40 lies outside the salts, the key check and the fields that identify an enciphered
    // file, so the password is still accepted and the page's tag has to catch the change. The last
    // offset, 5 bytes before the end, falls within the 16-byte tag.
    const struct {
        const char* what;
        std::size_t offset;
    } cases[] = {
        {"the readable header", 40},
        {"page 1 past the header", 200},
        {"a middle page", 2 * 4096 + 1000},
        {"the tag of the last page", clean.size() - 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = clean;
        bad[c.offset] = static_cast<char>(bad[c.offset] ^ 0x01);
        std::ofstream(cliPath, std::ios::binary | std::ios::trunc) << bad;
        // Damage may show at the open or not until its page is read, so the first failing code of
        // the two is the one compared.
        int rc = CLI.open();
        int n = 0;
        if (rc == 0) rc = readAll(CLI, n);
        EXPECT_EQ(rc, err::BadDataFile);
        CLI.close();
    }
}

TEST_F(CipherTest, AFileInTheClearIsEncipheredOnItsFirstOpenWithThePassword) {
    const std::string pw = password;
    password.clear();
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    addClients(CLI, 300);
    CLI.close();
    // made by an earlier version: in the clear, its verifier for the password
    FileDecl<Client> protectedDecl{.record = clientDecl, .path = &cliPath, .owner = true, .password = &password};
    FileRef<Client> old{protectedDecl, "CLI"};
    std::filesystem::remove(cliPath);
    password = pw;
    ASSERT_EQ(old.open(FileBase::kReadWriteDenyNone, true), 0);
    addClients(old, 300);
    old.close();
    ASSERT_NE(bytesOf(cliPath).find("Рога и копыта"), std::string::npos);
    // with the verifier earlier versions wrote
    const std::string salt = "0123456789abcdef";
    // Two digits a byte, high half first: 0x3A gives "3a".
    auto hex = [](std::string_view b) {
        std::string h;
        for (unsigned char c : b) h += "0123456789abcdef"[c >> 4], h += "0123456789abcdef"[c & 15];
        return h;
    };
    // The salt of 16 bytes becomes 32 digits and the hash of 32 bytes becomes 64, the lengths the
    // malformed verifiers further down are varied from.
    sql("UPDATE rt_tables SET owner = 'pbkdf2-sha256$20000$" + hex(salt) + "$" +
        hex(pbkdf2Sha256(password, salt, 20000, 32)) + "'");

    password = std::string("другой"_cp);  // a wrong password converts nothing
    EXPECT_EQ(CLI.open(), err::AccessDenied);
    ASSERT_NE(bytesOf(cliPath).find("Рога и копыта"), std::string::npos);

    password = pw;
    ASSERT_EQ(CLI.open(), 0) << errorText();
    int n = 0;
    EXPECT_EQ(readAll(CLI, n), 0);
    EXPECT_EQ(n, 300);
    CLI->Name = std::string("Рога и копыта 7"_cp);
    // A look-up by name shows that the key still leads to its record after the conversion, which a
    // walk in stored order would not.
    EXPECT_EQ(CLI.get("BY_NAME"), 0);
    EXPECT_EQ(CLI->ID, 7);
    CLI.close();
    EXPECT_EQ(bytesOf(cliPath).find("Рога и копыта"), std::string::npos);
    for (const auto& e : std::filesystem::directory_iterator(dir))  // no copy left beside it
        EXPECT_TRUE(e.path().filename() == "Cli.tps" || e.path().filename() == "Cli.tps-locks") << e.path();
    sqlite3* db = nullptr;
    ASSERT_EQ(cipher::openDatabase(cliPath, password, &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT owner FROM rt_tables", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // rfind with position 0 tests for a prefix: the conversion has also replaced the old verifier
    // by one of the argon2id form.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).rfind("argon2id$", 0), 0u);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(CipherTest, AJournalLeftByACrashRollsBackAndShowsNothing) {
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    addClients(CLI, 300);
    CLI.close();
    // A transaction that has written changed pages into the file, stopped before commit:
    // the file and its journal copied at that moment are what a crash leaves.
    const std::string crashed = path("Crashed.tps");
    sqlite3* db = nullptr;
    ASSERT_EQ(cipher::openDatabase(cliPath, password, &db), SQLITE_OK);
    // A cache of two pages forces SQLite to write changed pages into the file before any commit,
    // and it must journal their old images first. The update touches every name and its key, so a
    // page left unrestored would show in the reads below.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; UPDATE CLI SET Name = 'x' || Name, key_BY_NAME = NULL",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    const std::string journal = bytesOf(cliPath + "-journal");
    // More than one page long, so the journal holds page images and the search on the next line
    // has something to look through.
    ASSERT_GT(journal.size(), 4096u);
    EXPECT_EQ(journal.find("Рога и копыта"), std::string::npos);
    // Both copies must be taken before the ROLLBACK below, which restores the file and finishes
    // with the journal. The copy keeps the "-journal" suffix because SQLite finds a journal by its
    // database's name.
    std::filesystem::copy_file(cliPath, crashed);
    std::filesystem::copy_file(cliPath + "-journal", crashed + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    // The declaration points at cliPath, so CLI now opens the copy. The journal's pages are bound
    // to their offsets and not to a path, so they can be read under the new name.
    cliPath = crashed;
    ASSERT_EQ(CLI.open(), 0) << errorText();
    int n = 0;
    EXPECT_EQ(readAll(CLI, n), 0);
    EXPECT_EQ(n, 300);
    CLI->Name = std::string("Рога и копыта 42"_cp);
    EXPECT_EQ(CLI.get("BY_NAME"), 0);
    CLI.close();
    EXPECT_FALSE(std::filesystem::exists(crashed + "-journal"));
}

// pack must keep the records as well as the encipherment: the count is checked first, then the
// bytes on the disk.
TEST_F(CipherTest, PackKeepsTheFileEnciphered) {
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    addClients(CLI, 300);
    ASSERT_EQ(CLI.pack(), 0) << errorText();
    int n = 0;
    EXPECT_EQ(readAll(CLI, n), 0);
    EXPECT_EQ(n, 300);
    CLI.close();
    EXPECT_EQ(bytesOf(cliPath).find("Рога и копыта"), std::string::npos);
}

TEST_F(CipherTest, TwoConnectionsThatBothFoundTheFileEmptyAgreeOnItsKey) {
    // Asks for encipherment directly, because openDatabase would register the password without it
    // and the new file would begin in the clear.
    cipher::usePassword(cliPath, password, true);
    sqlite3 *a = nullptr, *b = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // Both opens come before any write, so each connection sees an empty file and draws a file
    // salt of its own.
    ASSERT_EQ(sqlite3_open_v2(cliPath.c_str(), &a, flags, cipher::vfsName()), SQLITE_OK);
    ASSERT_EQ(sqlite3_open_v2(cliPath.c_str(), &b, flags, cipher::vfsName()), SQLITE_OK);
    for (sqlite3* db : {a, b}) {
        EXPECT_EQ(cipher::stateOf(db, "main"), cipher::State::Enciphered);
        // Must be set before the first write: page 1 is refused unless its header reserves exactly
        // the room for nonce and tag.
        int reserve = cipher::kReserve;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
    }
    ASSERT_EQ(sqlite3_exec(a, "CREATE TABLE t (x); INSERT INTO t VALUES ('one')", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(a);
    // b still holds the keys of its own salt here; reading the page 1 that a wrote makes it take
    // over a's salts. The update through a then has to read what b wrote.
    ASSERT_EQ(sqlite3_exec(b, "INSERT INTO t VALUES ('two')", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(b);
    ASSERT_EQ(sqlite3_exec(a, "UPDATE t SET x = x || '!'", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(a);
    sqlite3_close(a);
    sqlite3_close(b);
    sqlite3* c = nullptr;
    ASSERT_EQ(cipher::openDatabase(cliPath, password, &c), SQLITE_OK);
    std::string all;
    EXPECT_EQ(sqlite3_exec(
                  c, "SELECT x FROM t ORDER BY rowid",
                  [](void* o, int, char** v, char**) { return static_cast<std::string*>(o)->append(v[0]), 0; }, &all,
                  nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(c);
    // Both rows carry the mark, so a's update saw b's row as well, and a third connection reads it
    // all with the password alone.
    EXPECT_EQ(all, "one!two!");
    sqlite3_close(c);
}

// A verifier the program did not write is damage (36), however it is malformed: never an
// exception, never a stretch of a cost the file names.
TEST_F(CipherTest, AMalformedOwnerVerifierIsADamagedFile) {
    // Hex digits for 16, 32 and 12 bytes: the salt and hash of the pbkdf2 form, and the extra salt
    // of the argon2id form.
    const std::string h32(32, 'a'), h64(64, 'b'), h24(24, 'c');
    // Covers an unknown form, a huge cost, a cost beyond 64 bits, a salt that is not hex, a field
    // too many, a hash one byte short and a missing field.
    const std::string cases[] = {
        "a$1$zz$",
        "pbkdf2-sha256$4000000000$" + h32 + "$" + h64,
        "pbkdf2-sha256$99999999999999999999$" + h32 + "$" + h64,
        "pbkdf2-sha256$20000$zz$" + h64,
        "pbkdf2-sha256$20000$" + h32 + "$" + h64 + "$",
        "argon2id$" + h24 + "$" + h32 + "$" + h64.substr(2),
        "argon2id$" + h24 + "$" + h32,
        "$$$",
        "",   // emptied
        " ",
        "NULL",
    };
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    CLI.close();
    for (const std::string& v : cases) {
        SCOPED_TRACE(v);
        // The word NULL stands for the SQL null, the other entries are stored as text.
        sql(v == "NULL" ? std::string("UPDATE rt_tables SET owner = NULL") : "UPDATE rt_tables SET owner = '" + v + "'");
        EXPECT_EQ(CLI.open(), err::BadDataFile);
        CLI.close();
    }
    // a well-formed one of another password is a wrong password
    sql("UPDATE rt_tables SET owner = 'pbkdf2-sha256$20000$" + h32 + "$" + h64 + "'");
    EXPECT_EQ(CLI.open(), err::AccessDenied);
}

}  // namespace
}  // namespace rt::store::testing
