#pragma once
// The state of one file on one program thread (internal to the store).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/driver.h"
#include "platform/store/file_ref.h"

namespace rt::store {

// Everything of the store that belongs to one program thread.
struct ThreadFiles {
    std::unique_ptr<Driver> driver = makeSqliteDriver();  // destroyed after the instances
    std::vector<std::unique_ptr<FileInstance>> instances;
};
ThreadFiles& threadFiles();

class FileInstance {
public:
    FileInstance(const FileBase& ref);
    ~FileInstance();
    // The calling thread's instance of a file.
    static FileInstance& of(const FileBase& f) { return f.instance(); }

    void* buffer() { return buffer_; }
    bool open() const { return open_; }
    const TableSpec& spec() const { return spec_; }

    int doOpen(int mode, bool createIfMissing);
    int doCreate();
    int doClose();
    int doRemove();
    int doRename(std::string_view newPath);
    Long doRecords();
    int doSetOrder(int key);
    int doSetOrderAt(int key, std::size_t components);
    int doSetStoredOrder();
    bool doNarrow(int key, std::string_view low, std::string_view high, int atMost);
    bool doOnlyNonzero(std::string_view field, std::uint32_t element);
    int doResetTo(std::string_view position);
    int doNext(bool backward);
    int doGet(int key);
    int doGetAt(std::string_view position);
    std::string doPosition() const;
    int doAdd();
    int doPut();
    int doErase();
    int doEmpty();
    int doBuildKeys();

    int doWatch();
    int doHold(int seconds);
    int doRelease();
    int doLock(int seconds);
    int doUnlock();
    int doPack();
    int doOpenTemporary(bool removeOnClose);
    int doBlobSize(std::string_view field, std::int64_t& size);
    int doBlobRead(std::string_view field, std::size_t offset, std::size_t n, std::string& out);
    int doBlobWrite(std::string_view field, std::size_t offset, std::string_view bytes);
    // The thread's transaction ended: locks taken inside it go.
    void transactionEnded();

private:
    int duplicateKey();
    int written(std::int64_t rowid);
    // Where next and previous go on from: the start, the end, a record read (Record: the gap
    // just after it), a record reset to (Before: the gap just before it), a key value sought.
    enum class Gap { Unset, Start, End, Record, Before, Seek };
    struct Row {
        std::int64_t rowid = 0;
        std::string key;
        void* rec = nullptr;
    };

    Driver& driver() { return *driver_; }
    void resolve();
    int need(bool write);
    int readInto(std::int64_t rowid);
    void becomeCurrent(std::int64_t rowid);
    void dropBlock() { blockSize_ = 0, blockNext_ = 0, blockValid_ = false; }
    int fetchBlock(bool backward, int rows);
    int failWith(int code);
    int finishRead(int rc);
    int takeWithWait(std::uint64_t slot, int seconds, int busyCode);
    void giveHold();
    void giveEverything();
    int blobColumn(std::string_view field, int& column, int& fieldIndex);

    const FileBase& ref_;  // used only while the FileRef lives (never in the destructor)
    const RecordLayout& layout_;
    Driver* driver_;
    RecordLayout::Destroyer destroy_;
    void* buffer_;
    bool open_ = false;
    bool readOnly_ = false;
    TableSpec spec_;
    std::string fileId_;
    std::atomic<std::uint64_t>* writes_ = nullptr;

    int order_ = -1;  // key index, -1 stored order
    std::optional<KeyWithin> within_;  // the reads narrowed by another key
    int nonzero_ = -1;                 // the reads narrowed to a nonzero order of the layout
    Gap gap_ = Gap::Unset;
    std::string gapKey_;
    std::int64_t gapRowid_ = 0;
    std::int64_t current_ = 0;  // rowid of the current record, 0 none

    std::vector<Row> block_;  // read ahead, in the direction of blockBackward_
    std::size_t blockSize_ = 0, blockNext_ = 0;
    int blockRows_ = 0;  // the rows the block was read for
    bool blockValid_ = false, blockBackward_ = false, blockAtEnd_ = false;
    std::uint64_t blockStamp_ = 0;
    std::string scratch_;

    bool watching_ = false;
    void* watchRec_ = nullptr;       // the record as read under watch
    std::int64_t watchRowid_ = 0;
    int holdArmed_ = -1;             // seconds the next read waits for its hold; -1 no hold
    std::int64_t heldRowid_ = 0;
    bool locked_ = false, lockedInTransaction_ = false;
    bool temporary_ = false;         // removed on close
};

}  // namespace rt::store
