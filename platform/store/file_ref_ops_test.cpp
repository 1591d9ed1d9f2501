// Watch, pack, temporary files and BLOB ranges of keyed record files.

#include <filesystem>

#include "platform/store/store_test_util.h"
#include "platform/thread/per_thread.h"

namespace rt::store::testing {
namespace {

using std::chrono::milliseconds;

// Every test starts from a file holding clients 1 ("c1") and 2 ("c2"), open through CLI. The
// helpers reach the same table from another thread context or another reference, so that a test
// can place a competing write between its own read and put.
class OpsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        file = path("Cli.tps");
        // The true lets open create the missing file; without it, open answers NoFile.
        ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
        for (Long id : {1, 2}) {
            CLI.clear(), CLI->ID = id, CLI->Name = "c" + std::to_string(id);
            ASSERT_EQ(CLI.add(), 0);
        }
    }
    void TearDown() override {
        // A failed ASSERT can leave a test between begin and commit, so the transaction is ended
        // before the file is closed.
        rollback();
        CLI.close();
        StoreTest::TearDown();
    }
    // Unsaved fields of f are lost by the clear. The code of get is handed back, and on 0 the
    // buffer holds the stored record.
    int read(FileRef<Client>& f, Long id) {
        f.clear();
        f->ID = id;
        return f.get("BY_ID");
    }
    // Another program thread of this process renames client id.
    void renameElsewhere(Long id, const char* name) {
        // No second system thread runs: the open state, position and buffer of CLI belong to the
        // current context, so switching it gives CLI a fresh state. CLI is closed while `other` is
        // still current, and `mine` is put back before `other` goes out of scope.
        ThreadContext other;
        ThreadContext* mine = ThreadContext::makeCurrent(&other);
        EXPECT_EQ(CLI.open(), 0);
        EXPECT_EQ(read(CLI, id), 0);
        CLI->Name = name;
        EXPECT_EQ(CLI.put(), 0);
        CLI.close();
        ThreadContext::makeCurrent(mine);
    }
    std::string storedName(Long id) {
        // A reference of its own keeps the buffer of CLI, and the version it watches, out of the
        // check.
        FileRef<Client> probe{decl, "PROBE"};
        probe.open();
        read(probe, id);
        std::string n = probe->Name.clip();
        probe.close();
        return n;
    }

    // Must precede decl, which keeps its address; SetUp fills it in after construction, and open
    // reads the path through the pointer.
    std::string file;
    FileDecl<Client> decl{.record = clientDecl, .path = &file};
    FileRef<Client> CLI{decl, "CLI"};
};

TEST_F(OpsTest, WatchedPutFailsWhenTheRecordChangedMeanwhile) {
    ASSERT_EQ(CLI.watch(), 0);
    ASSERT_EQ(read(CLI, 1), 0);
    // The rename falls between the read and the put, the very gap a watch covers.
    renameElsewhere(1, "theirs");
    CLI->Name = "mine";
    EXPECT_EQ(CLI.put(), err::RecordChanged);
    EXPECT_EQ(errorCode(), err::RecordChanged);
    EXPECT_EQ(storedName(1), "theirs");  // nothing written
    ASSERT_EQ(read(CLI, 1), 0);          // a new read refreshes the watch
    CLI->Name = "mine";
    ASSERT_EQ(CLI.put(), 0);
    CLI->Name = "mine again";
    EXPECT_EQ(CLI.put(), 0);  // so does its own put
    EXPECT_EQ(storedName(1), "mine again");

    // next and previous remember the version too; an alias is another writer
    FileRef<Client> ACLI{decl, "ACLI"};
    ACLI.open();
    CLI.setOrder("BY_ID");
    // setOrder went back to the start of the key, so this reads client 1, the record the alias
    // changes next.
    ASSERT_EQ(CLI.next(), 0);
    ASSERT_EQ(read(ACLI, 1), 0);
    ACLI->Name = "alias";
    ASSERT_EQ(ACLI.put(), 0);
    EXPECT_EQ(CLI.put(), err::RecordChanged);
    ACLI.close();
}

TEST_F(OpsTest, WatchedPutOfADeletedRecordIs35AndUnwatchedPutsOverwrite) {
    CLI.watch();
    ASSERT_EQ(read(CLI, 2), 0);
    {
        FileRef<Client> other{decl, "OTHER"};
        other.open();
        ASSERT_EQ(read(other, 2), 0);
        ASSERT_EQ(other.erase(), 0);
        other.close();
    }
    // An erased record is told apart from a changed one: NotFound, not RecordChanged.
    EXPECT_EQ(CLI.put(), err::NotFound);

    FileRef<Client> plain{decl, "PLAIN"};
    plain.open();
    ASSERT_EQ(read(plain, 1), 0);
    // PLAIN was never told to watch, so its put replaces "theirs" without an error.
    renameElsewhere(1, "theirs");
    plain->Name = "last writer";
    EXPECT_EQ(plain.put(), 0);
    EXPECT_EQ(storedName(1), "last writer");
    plain.close();
}

TEST_F(OpsTest, PackGivesBackTheSpaceOfDeletedRecords) {
    const std::string big(900, 'x');
    ASSERT_EQ(begin({&CLI}, milliseconds(2000)), 0);
    for (Long id = 10; id < 1500; ++id) {
        CLI.clear(), CLI->ID = id, CLI->Name = std::to_string(id) + big.substr(0, 30);
        ASSERT_EQ(CLI.add(), 0);
    }
    // The adds are not committed yet, and pack refuses to run inside a transaction.
    EXPECT_EQ(CLI.pack(), err::TransactionActive);
    ASSERT_EQ(commit(), 0);
    CLI.setOrder("BY_ID");
    Long kept = 0;
    ASSERT_EQ(begin({&CLI}, milliseconds(2000)), 0);
    // Erasing the current record does not disturb the walk: next goes on behind it. Clients 1 and
    // 2 and the multiples of 100 from 100 to 1400 stay, so kept ends at 16 out of 1492.
    while (CLI.next() == 0)
        if (CLI->ID >= 10 && CLI->ID % 100) ASSERT_EQ(CLI.erase(), 0);
        else ++kept;
    ASSERT_EQ(commit(), 0);
    // Taken after the commit, when the erased records still count in the file's size.
    const auto before = std::filesystem::file_size(file);
    ASSERT_EQ(CLI.pack(), 0);
    EXPECT_LT(std::filesystem::file_size(file) * 4, before);
    EXPECT_EQ(CLI.records(), kept);
    ASSERT_EQ(read(CLI, 1400), 0);
    EXPECT_EQ(CLI->Name.clip(), "1400" + big.substr(0, 30));

    CLI.close();
    // The same pack that has just succeeded is refused under access mode 0.
    ASSERT_EQ(CLI.open(0), 0);
    EXPECT_EQ(CLI.pack(), err::AccessDenied);
}

TEST_F(OpsTest, TemporaryFilesAreCreatedExclusivelyAndRemovedOnClose) {
    // tdecl points at this string, so each later assignment sends the next open of T to another
    // file.
    std::string tmpName = path("_T1.tps");
    FileDecl<Client> tdecl{.record = clientDecl, .path = &tmpName};
    FileRef<Client> T{tdecl, "_T"};
    ASSERT_EQ(T.openTemporary(), 0);
    T->ID = 5, T->Name = "temp";
    ASSERT_EQ(T.add(), 0);
    // No unlock follows, so close has to clear up after the lock as well: neither the data file
    // nor its "-locks" companion may remain.
    T.lock(0);
    EXPECT_EQ(T.records(), 1);
    EXPECT_TRUE(std::filesystem::exists(tmpName));
    ASSERT_EQ(T.close(), 0);
    EXPECT_FALSE(std::filesystem::exists(tmpName));
    EXPECT_FALSE(std::filesystem::exists(tmpName + "-locks"));

    // an existing name is refused and left as it is
    tmpName = file;
    EXPECT_EQ(T.openTemporary(), err::AccessDenied);
    EXPECT_FALSE(T.isOpen());
    EXPECT_EQ(CLI.records(), 2);

    tmpName = path("no such folder/_T.tps");
    EXPECT_EQ(T.openTemporary(), err::NoPath);

    tmpName = path("_T2.tps");
    // With false the file is still created by the call but outlives the close.
    ASSERT_EQ(T.openTemporary(false), 0);
    T.close();
    EXPECT_TRUE(std::filesystem::exists(tmpName));
    EXPECT_EQ(T.open(), 0);  // an ordinary file now
    T.close();
}

struct Archive {
    Long ID;
    Memo<2000> Dop;
    Blob DND;
};
// The blob calls find a field by the name given here without regard to case: "dnd" reaches DND.
// Dop, being a memo, is answered with BadFieldType.
const RecordDecl<Archive> archiveDecl{
    "BN",
    {field("ID", &Archive::ID), field("Dop", &Archive::Dop), field("DND", &Archive::DND)},
    {key("BY_ID", {asc(&Archive::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true})}};

class BlobTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        file = path("Bn.tps");
        ASSERT_EQ(BN.open(FileBase::kReadWriteDenyNone, true), 0);
    }
    void TearDown() override {
        BN.close();
        StoreTest::TearDown();
    }
    std::string file;
    FileDecl<Archive> decl{.record = archiveDecl, .path = &file};
    FileRef<Archive> BN{decl, "BN"};
};

TEST_F(BlobTest, MemosAndBlobsTravelWithTheRecord) {
    std::string lines;
    // The cast keeps the low byte of i * 7. As 7 is odd, all 256 values occur, zero included, so a
    // blob cut at a zero byte would fail the comparison.
    for (int i = 0; i < 300000; ++i) lines.push_back(static_cast<char>(i * 7));
    BN->ID = 1, BN->Dop = "Примечание"_cp, BN->DND = lines;
    ASSERT_EQ(BN.add(), 0);
    BN.clear();
    BN->ID = 1;
    ASSERT_EQ(BN.get("BY_ID"), 0);
    EXPECT_EQ(BN->Dop, "Примечание"_cp);
    EXPECT_EQ(BN->DND.view(), lines);
}

TEST_F(BlobTest, StoredByteRanges) {
    BN->ID = 1, BN->DND = "hello";
    ASSERT_EQ(BN.add(), 0);
    std::int64_t size = 0;
    ASSERT_EQ(BN.blobSize("dnd", size), 0);
    EXPECT_EQ(size, 5);

    struct Case {
        std::size_t offset, n;
        const char* bytes;
    };
    // Of the five bytes of "hello", 10 from offset 3 are cut to "lo". An offset at or past the end
    // is no error: it gives 0 and empties `out`, hence the "junk" put there first.
    for (const Case& c : {Case{1, 3, "ell"}, Case{3, 10, "lo"}, Case{5, 1, ""}, Case{9, 1, ""}}) {
        std::string out = "junk";
        ASSERT_EQ(BN.blobRead("DND", c.offset, c.n, out), 0);
        EXPECT_EQ(out, c.bytes) << c.offset;
    }

    ASSERT_EQ(BN.blobWrite("DND", 1, "EL"), 0);     // inside
    ASSERT_EQ(BN.blobWrite("DND", 4, "O world"), 0);  // growing
    ASSERT_EQ(BN.blobWrite("DND", 13, "!"), 0);       // past the end: zero-filled
    // "hello" becomes "hELlo", then "hELlO world" (11 bytes); writing at 13 fills 11 and 12 with
    // zeros. The length 14 is spelled out because the literal would otherwise end at its first
    // zero.
    const std::string want("hELlO world\0\0!", 14);
    EXPECT_EQ(BN->DND.view(), want);  // the buffer follows
    BN.clear();
    BN->ID = 1;
    ASSERT_EQ(BN.get("BY_ID"), 0);
    EXPECT_EQ(BN->DND.view(), want);
    ASSERT_EQ(BN.blobSize("DND", size), 0);
    EXPECT_EQ(size, 14);

    EXPECT_EQ(BN.blobSize("Dop", size), err::BadFieldType);
    EXPECT_EQ(BN.blobSize("Nothing", size), err::BadFieldType);
    ASSERT_EQ(BN.erase(), 0);
    // erase leaves no current record, and a blob call needs one.
    EXPECT_EQ(BN.blobSize("DND", size), err::RecordNotAvailable);
}

TEST_F(BlobTest, RangesOfABlobInTheBuffer) {
    Blob b("abc");
    EXPECT_EQ(b.range(1, 5), "bc");
    EXPECT_EQ(b.range(3, 1), "");
    // The three bytes grow to six, with zeros at 3 and 4; the later write at 0 replaces two bytes
    // and keeps the length.
    b.write(5, "z");
    EXPECT_EQ(b.view(), std::string("abc\0\0z", 6));
    b.write(0, "XY");
    EXPECT_EQ(b.view(), std::string("XYc\0\0z", 6));
}

}  // namespace
}  // namespace rt::store::testing
