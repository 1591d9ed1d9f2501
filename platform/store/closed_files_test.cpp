// What a thread keeps of the files it closes: their connections, statements and attachments,
// used again on the next open only while the file is the one SQLite left; a file replaced on
// disk, put back by a copy or given another password is opened afresh; nothing kept holds a
// lock; the kept connections stay within their limit and go after a failure.

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/store/child_process_test_util.h"
#include "platform/store/cipher_vfs.h"
#include "platform/store/closed_files.h"
#include "platform/store/fault_vfs.h"
#include "platform/store/sql_trace_test_util.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ClosedFilesTest : public StoreTest {
protected:
    static void SetUpTestSuite() { traceStatements([](std::string_view) {}); }
    static void TearDownTestSuite() { stopTracingStatements(); }
    void SetUp() override {
        StoreTest::SetUp();
        hnPath = path("Hn.tps");
        cliPath = path("Cli.tps");
    }
    void TearDown() override {
        HN.close();
        CLI.close();
        letGoOfClosedFiles();
        StoreTest::TearDown();
    }
    void open() {
        ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
        ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
    }
    // A header and a client in one transaction over both files.
    void post(Long id, std::string_view name) {
        ASSERT_EQ(begin({&HN, &CLI}, std::chrono::milliseconds(2000)), 0) << errorText();
        HN.clear(), HN->ID = id, CLI.clear(), CLI->ID = id, CLI->Name = name;
        ASSERT_EQ(HN.add(), 0) << errorText();
        ASSERT_EQ(CLI.add(), 0) << errorText();
        ASSERT_EQ(commit(), 0) << errorText();
    }
    // The client names in stored order, or the code of the failing read.
    std::string names() {
        std::string out;
        CLI.setStoredOrder();
        int rc;
        while ((rc = CLI.next()) == 0) out += std::string(CLI->Name.clipped()) + ";";
        return rc == err::RecordNotAvailable ? out : "error " + std::to_string(rc);
    }
    static void startTrace() {
        connectionsOpened() = 0;
        freshStatements().clear();
    }

    std::string hnPath, cliPath, password;
    FileDecl<Header> hnDecl{.record = headerDecl, .path = &hnPath};
    FileDecl<Client> cliDecl{.record = clientDecl, .path = &cliPath, .password = &password, .enciphered = true};
    FileRef<Header> HN{hnDecl, "HN"};
    FileRef<Client> CLI{cliDecl, "CLI"};
};

// Opened again on the same thread, the files neither connect, attach nor prepare again: only
// the transaction's own BEGIN and COMMIT are new statements.
TEST_F(ClosedFilesTest, AFileOpenedAgainUsesWhatTheThreadKept) {
    for (const std::string& pw : {std::string(), std::string("пароль"_cp)}) {
        SCOPED_TRACE(pw.size());
        letGoOfClosedFiles();
        fs::remove(hnPath), fs::remove(cliPath);
        password = pw;
        open();
        post(1, "Первый"_cp);
        std::string expected("Первый;"_cp);
        EXPECT_EQ(names(), expected);
        HN.close(), CLI.close();
        startTrace();
        for (Long id = 2; id <= 3; ++id) {
            open();
            const std::string name = std::string("Ещё "_cp) + std::to_string(id);
            post(id, name);
            expected += name + ";";
            EXPECT_EQ(names(), expected);
            HN.close(), CLI.close();
        }
        EXPECT_EQ(connectionsOpened(), 0);
        for (const std::string& sql : freshStatements()) EXPECT_TRUE(sql == "BEGIN IMMEDIATE" || sql == "COMMIT") << sql;
        letGoOfClosedFiles();
        startTrace();
        open();
        EXPECT_EQ(connectionsOpened(), 2);  // let go: opened afresh
        EXPECT_EQ(names(), expected);
        HN.close(), CLI.close();
    }
}

// Between a close and the next open the client file is changed behind the store: the open reads
// what is on disk now, through a new connection where the kept one no longer fits.
TEST_F(ClosedFilesTest, AFileChangedOnDiskIsReadAsItIsNow) {
    struct Case {
        const char* name;
        bool enciphered;
        std::function<void()> change;  // with the files closed
        std::string names;             // read after it
        bool afresh;                   // a new connection to the client file
    };
    // Another file of the same history (the same change counter and size), other names.
    const auto twin = [this](const std::string& to) {
        const std::string keep = cliPath;
        cliPath = to;
        ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
        ASSERT_EQ(begin({&CLI}, std::chrono::milliseconds(2000)), 0);
        CLI.clear(), CLI->ID = 1, CLI->Name = "Другой"_cp;
        ASSERT_EQ(CLI.add(), 0) << errorText();
        ASSERT_EQ(commit(), 0);
        CLI.close();
        cliPath = keep;
    };
    const auto renamedOver = [&] {
        twin(path("Twin.tps"));
        fs::rename(path("Twin.tps"), cliPath);
    };
    const auto copiedOver = [&] {
        twin(path("Twin.tps"));
        std::ofstream(cliPath, std::ios::binary | std::ios::trunc) << bytesOf(path("Twin.tps"));
    };
    // The bytes put back after one more posting, as the fault tests do.
    const auto putBack = [&] {
        const std::string before = bytesOf(cliPath);
        open();
        post(2, "Второй"_cp);
        HN.close(), CLI.close();
        std::ofstream(cliPath, std::ios::binary | std::ios::trunc) << before;
    };
    const Case cases[] = {
        {"renamed over", false, renamedOver, std::string("Другой;"_cp), true},
        {"copied over in place", false, copiedOver, std::string("Другой;"_cp), true},
        {"copied over in place, enciphered", true, copiedOver, std::string("Другой;"_cp), true},
        {"put back as it was", false, putBack, std::string("Первый;"_cp), false},
        {"put back as it was, enciphered", true, putBack, std::string("Первый;"_cp), false},
        {"enciphered anew under another password", true,
         [&] {
             password = "другой"_cp;
             renamedOver();
         },
         std::string("Другой;"_cp), true},
        {"written by another program", false,
         [&] { runSql(cliPath, "UPDATE CLI SET Name = 'Changed' WHERE ID = 1"); }, "Changed;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        letGoOfClosedFiles();
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        password = c.enciphered ? std::string("пароль"_cp) : std::string();
        open();
        post(1, "Первый"_cp);
        HN.close(), CLI.close();
        c.change();
        startTrace();
        ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone), 0) << errorText();
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(connectionsOpened(), c.afresh ? 1 : 0);
        // and it takes writes as the file it is now
        ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone), 0) << errorText();
        post(5, "Пятый"_cp);
        EXPECT_EQ(names(), c.names + std::string("Пятый;"_cp));
        HN.close(), CLI.close();
    }
}

// A kept connection holds no lock: another connection writes the file at once, also while the
// thread writes in a transaction that does not name it on the connection it was attached to;
// and the file can be removed while it is kept.
TEST_F(ClosedFilesTest, AKeptFileIsFreeForOthers) {
    open();
    post(1, "Первый"_cp);
    EXPECT_EQ(names(), std::string("Первый;"_cp));
    HN.close(), CLI.close();
    const auto othersWrite = [](const std::string& p) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << p;  // no wait
        EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    othersWrite(hnPath);
    othersWrite(cliPath);
    ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone), 0);
    ASSERT_EQ(begin({&HN}, std::chrono::milliseconds(2000)), 0);
    HN.clear(), HN->ID = 2;
    ASSERT_EQ(HN.add(), 0);
    othersWrite(cliPath);
    ASSERT_EQ(commit(), 0);
    HN.close();
    ASSERT_EQ(CLI.remove(), 0) << errorText();
    EXPECT_FALSE(fs::exists(cliPath));
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
    EXPECT_EQ(names(), "");
}

// Closing a file inside a transaction that writes it keeps the transaction's locks: another
// process cannot write it until the commit.
TEST_F(ClosedFilesTest, ClosingAFileKeepsTheLocksOfTheTransaction) {
    open();
    post(1, "Первый"_cp);
    ASSERT_EQ(begin({&HN, &CLI}, std::chrono::milliseconds(2000)), 0);
    CLI.clear(), CLI->ID = 2, CLI->Name = "Второй"_cp;
    ASSERT_EQ(CLI.add(), 0) << errorText();
    CLI.close();
    // BEGIN EXCLUSIVE in another process: 0 when it is refused as busy.
    const auto othersWrite = [](const std::string& p) {
        Child c = spawn({"busy", p});
        const int status = finish(c, false);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(othersWrite(cliPath), 0);
    ASSERT_EQ(commit(), 0) << errorText();
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone), 0);
    EXPECT_EQ(names(), std::string("Первый;Второй;"_cp));
}

// At most eight closed files are kept, the least recently closed going first, and as many
// stay attached; a file whose transaction failed on the disk is not kept.
TEST_F(ClosedFilesTest, KeptFilesStayWithinTheirLimit) {
    std::vector<std::unique_ptr<std::string>> paths;
    std::vector<std::unique_ptr<FileDecl<Client>>> decls;
    std::vector<std::unique_ptr<FileRef<Client>>> files;
    for (int i = 0; i < 10; ++i) {
        paths.push_back(std::make_unique<std::string>(path("C" + std::to_string(i) + ".tps")));
        decls.push_back(std::make_unique<FileDecl<Client>>(FileDecl<Client>{.record = clientDecl, .path = paths.back().get()}));
        files.push_back(std::make_unique<FileRef<Client>>(*decls.back(), "C"));
        ASSERT_EQ(files.back()->open(FileBase::kReadWriteDenyNone, true), 0) << errorText();
    }
    for (auto& f : files) f->close();
    const auto opening = [&](int i) {
        startTrace();
        EXPECT_EQ(files[i]->open(FileBase::kReadWriteDenyNone), 0) << errorText();
        files[i]->close();
        return connectionsOpened();
    };
    EXPECT_EQ(opening(9), 0);
    EXPECT_EQ(opening(2), 0);
    EXPECT_EQ(opening(0), 1);  // the first two closed went
    EXPECT_EQ(opening(1), 1);

    // Transactions of the header with one file after another: eight stay attached to its
    // connection, the least recently named going first.
    ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0);
    for (auto& f : files) ASSERT_EQ(f->open(FileBase::kReadWriteDenyNone), 0);
    const auto attaching = [&](int i) {
        startTrace();
        EXPECT_EQ(begin({&HN, files[i].get()}, std::chrono::milliseconds(2000)), 0) << errorText();
        EXPECT_EQ(commit(), 0);
        return static_cast<int>(std::count_if(freshStatements().begin(), freshStatements().end(),
                                              [](const std::string& sql) { return sql.starts_with("ATTACH"); }));
    };
    for (int i = 0; i < 10; ++i) EXPECT_EQ(attaching(i), 1);
    EXPECT_EQ(attaching(9), 0);
    EXPECT_EQ(attaching(2), 0);
    EXPECT_EQ(attaching(0), 1);  // in place of 3, the least recently named
    EXPECT_EQ(attaching(2), 0);
    EXPECT_EQ(attaching(3), 1);
    for (auto& f : files) f->close();
    HN.close();

    open();
    post(1, "Первый"_cp);
    faults::inject({.folder = dir.string(), .at = 1, .code = SQLITE_IOERR});
    ASSERT_EQ(begin({&HN, &CLI}, std::chrono::milliseconds(2000)), 0);
    HN.clear(), HN->ID = 2;
    const int rc = HN.add();
    const int done = rc ? rc : commit();
    faults::clear();
    EXPECT_NE(done, 0);
    rollback();
    HN.close(), CLI.close();
    startTrace();
    open();
    EXPECT_EQ(connectionsOpened(), 1);  // the transaction's connection, opened afresh
    EXPECT_EQ(names(), std::string("Первый;"_cp));
    post(3, "Третий"_cp);
}

}  // namespace
}  // namespace rt::store::testing
