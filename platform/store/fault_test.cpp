// The store under a failing disk: a write or sync that fails ends its transaction as failed,
// and nothing of it reaches the files.

#include "platform/store/fault_vfs.h"

#include <memory>

#include "platform/errors/error_codes.h"
#include "platform/store/fault_test_util.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

class FaultTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* name : {"A.tps", "B.tps"}) {
            paths.push_back(std::make_unique<std::string>(path(name)));
            decls.push_back(std::make_unique<FileDecl<Client>>(FileDecl<Client>{.record = clientDecl, .path = paths.back().get()}));
            files.push_back(std::make_unique<FileRef<Client>>(*decls.back(), name));
            ASSERT_EQ(files.back()->open(FileBase::kReadWriteDenyNone, true), 0);
            files.back()->close();
        }
    }
    void TearDown() override {
        faults::clear();
        rollback();
        for (auto& f : files) f->close();
        StoreTest::TearDown();
    }
    int add(FileRef<Client>& f, Long id) {
        f.clear();
        f->ID = id;
        f->Name = "n" + std::to_string(id);
        return f.add();
    }
    void open() {
        for (auto& f : files) ASSERT_EQ(f->open(), 0);
    }
    void close() {
        for (auto& f : files) f->close();
    }
    Long records(FileRef<Client>& f) {
        f.open();
        const Long n = f.records();
        f.close();
        return n;
    }

    std::vector<std::unique_ptr<std::string>> paths;
    std::vector<std::unique_ptr<FileDecl<Client>>> decls;
    std::vector<std::unique_ptr<FileRef<Client>>> files;
};

// Ten rows into each of two files in one transaction, at every write position.
TEST_F(FaultTest, ATransactionOverTwoFilesIsAllOrNothingAtEveryWrite) {
    FileRef<Client>& a = *files[0];
    FileRef<Client>& b = *files[1];
    Long next = 1;
    atEveryWritePosition(dir, {}, {
        .lay = [&] {
            open();
            for (auto& f : files) ASSERT_EQ(f->empty(), 0);
            ASSERT_EQ(add(a, 1000), 0);
            close();
            next = 1;
        },
        .post = [&]() -> Posted {
            open();
            Posted r;
            {
                Transaction tx({&a, &b});
                if (!tx) return close(), Posted{false, errorText()};
                int rc = 0;
                for (int i = 0; i < 10; ++i) {
                    const int ra = add(a, next + i), rb = add(b, next + i);
                    rc = rc ? rc : ra ? ra : rb;
                }
                // Every write after a failed one is refused as it was.
                if (rc) {
                    EXPECT_EQ(transactionFailure(), rc);
                }
                if (rc == 0) rc = tx.commit();
                r = {rc == 0, rc ? errorText() : std::string()};
            }
            close();
            return r;
        },
        .once = [&](const std::string& where) {
            EXPECT_EQ(records(a), 11) << where;
            EXPECT_EQ(records(b), 10) << where;
        },
    });
}

// A disk that is free again right after one failed write: the rest of the transaction is
// still refused, without a call on the files, and its commit answers the failure.
TEST_F(FaultTest, AWriteAfterAFailedOneIsRefusedEvenWhenTheDiskIsFreeAgain) {
    FileRef<Client>& a = *files[0];
    FileRef<Client>& b = *files[1];
    open();
    faults::inject({.folder = dir.string(), .at = 1, .times = 1, .code = SQLITE_FULL});
    Transaction tx({&a, &b});
    ASSERT_TRUE(tx);
    int first = 0;
    Long id = 1;
    while (first == 0 && id < 1000) first = add(a, id++);
    ASSERT_NE(first, 0);
    EXPECT_NE(errorText().find("disk is full"), std::string::npos) << errorText();
    EXPECT_EQ(transactionFailure(), first);
    const int calls = faults::calls();
    EXPECT_EQ(add(a, 5000), first);
    EXPECT_EQ(add(b, 5000), first);
    a->ID = 1;
    EXPECT_EQ(a.get("BY_ID"), first);
    EXPECT_EQ(faults::calls(), calls);  // not a write or sync more
    EXPECT_EQ(tx.commit(), first);
    EXPECT_NE(errorText().find("disk is full"), std::string::npos) << errorText();
    EXPECT_EQ(transactionFailure(), 0);
    faults::clear();
    close();
    EXPECT_EQ(records(a), 0);
    EXPECT_EQ(records(b), 0);
}

// A refusal that leaves the transaction whole (a duplicate key) is no failure of it.
TEST_F(FaultTest, ADuplicateKeyLeavesTheTransactionWhole) {
    FileRef<Client>& a = *files[0];
    open();
    {
        Transaction tx({&a});
        ASSERT_EQ(add(a, 1), 0);
        EXPECT_EQ(add(a, 1), err::DuplicateKey);
        EXPECT_EQ(transactionFailure(), 0);
        ASSERT_EQ(add(a, 2), 0);
        EXPECT_EQ(tx.commit(), 0);
    }
    close();
    EXPECT_EQ(records(a), 2);
}

// SQLite seeds its generator through the store's lowest VFS, which draws from the system's
// generator call, never from a file such as /dev/urandom.
TEST(StoreRandomness, SQLiteDrawsFromTheSystemsGenerator) {
    sqlite3_vfs* v = faults::lowerVfs();
    EXPECT_EQ(sqlite3_vfs_find(nullptr), v);
    char a[32] = {}, b[32] = {};
    EXPECT_EQ(v->xRandomness(v, sizeof a, a), static_cast<int>(sizeof a));
    EXPECT_EQ(v->xRandomness(v, sizeof b, b), static_cast<int>(sizeof b));
    EXPECT_NE(std::string(a, sizeof a), std::string(b, sizeof b));
    EXPECT_NE(v->xRandomness, sqlite3_vfs_find("unix")->xRandomness);
}

}  // namespace
}  // namespace rt::store::testing
