/*
 * Carries out the file operations for one thread's view of a file: its record buffer, current
 * record, sort order, locks and open state. FileBase holds the declaration and forwards each
 * operation to the calling thread's FileInstance, made on first use; the instances of a thread
 * share one driver and so one transaction. Sequential reads go on from a gap, a place at or
 * between records, and are served from a block of rows read ahead until a write or a change of
 * order or place makes it stale. Reads by key or position, adds and puts set the gap anew through
 * becomeCurrent.
 */
#include "platform/store/file_instance.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/errors/error_state.h"
#include "platform/errors/error_texts.h"
#include "platform/fs/dos_path.h"
#include "platform/store/closed_files.h"
#include "platform/store/file_locks.h"
#include "platform/store/narrowing.h"
#include "platform/store/nonzero_order.h"
#include "platform/store/sha256.h"
#include "platform/store/wait_hook.h"
#include "platform/store/transaction.h"
#include "platform/thread/per_thread.h"

namespace rt::store {

namespace {

// Rows read ahead: a read that goes on past its block reads the next one twice as large, up to
// kBlockRows; any other starts with kFirstBlockRows, so a seek for a few records reads few.
constexpr int kFirstBlockRows = 8;
// fetchBlock gives block_ this many rows and its callback does not check the index, so no caller
// may ask for more.
constexpr int kBlockRows = 32;

// Eight bytes, highest first, the front half of a position: 258 ends in the bytes 1 and 2. The
// shift is done unsigned so that a negative rowid survives the way back through getRowid.
void putRowid(std::string& out, std::int64_t v) {
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<char>(static_cast<std::uint64_t>(v) >> (8 * i)));
}

// The caller has checked that at least eight bytes are there. Without the cast to unsigned char a
// byte of 0x80 or more would be sign-extended and spoil the higher ones.
std::int64_t getRowid(std::string_view in) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(in[i]);
    return static_cast<std::int64_t>(v);
}

}  // namespace

ThreadFiles& threadFiles() { return perThread<ThreadFiles>(); }

// The destructor works with the driver pointer and the destroy function saved here and asks
// neither threadFiles() nor the layout for them again.
FileInstance::FileInstance(const FileBase& ref)
    : ref_(ref), layout_(ref.layout()), driver_(threadFiles().driver.get()), destroy_(layout_.destroyer()),
      buffer_(layout_.make()) {}

// Locks are given back first, then the table is detached, and only then is a temporary file
// removed. Its lock file goes only if the data file did.
FileInstance::~FileInstance() {
    giveEverything();
    if (open_) driver_->detach(spec_);
    if (open_ && temporary_ && driver_->removeFile(spec_.path) == 0) dropLockFile(spec_.path);
    if (watchRec_) destroy_(watchRec_);
    for (Row& r : block_) destroy_(r.rec);
    destroy_(buffer_);
}

int FileInstance::failWith(int code) {
    setError(code);
    return code;
}

// Splits the declared path at its mark: data.tps\!orders gives the file data.tps and the table
// orders, while a path without the mark takes the layout's name as table. The path and password
// are pointers to strings that can change between calls, so they are read afresh here.
void FileInstance::resolve() {
    const std::string raw = ref_.path_ ? *ref_.path_ : std::string();
    const auto bang = raw.find("\\!");
    spec_.path = resolvePath(bang == std::string::npos ? raw : raw.substr(0, bang));
    spec_.table = bang == std::string::npos ? layout_.name() : raw.substr(bang + 2);
    spec_.layout = &layout_;
    spec_.owner = ref_.owner_;
    spec_.password = ref_.password_ ? std::string(clip(*ref_.password_)) : std::string();
    spec_.enciphered = ref_.enciphered_;
    // Eight bytes of a hash over path and table mark the positions of this file, so that another
    // file refuses them. The NUL between the two keeps path ab with table c apart from path a with
    // table bc.
    const auto d = Sha256::hash(spec_.path + '\0' + spec_.table);
    fileId_.assign(reinterpret_cast<const char*>(d.data()), 8);
    // The counter is looked up by path. fetchBlock notes its value and doNext compares it, so a
    // change means the rows read ahead may be out of date.
    writes_ = &Driver::writeCounter(spec_.path);
}

// Guards the operations that need an open file; 0 means go on. Readers pass false, so a file
// opened read-only refuses changes alone.
int FileInstance::need(bool write) {
    if (!open_) return failWith(err::FileNotOpen);
    if (write && readOnly_) return failWith(err::AccessDenied);
    return 0;
}

int FileInstance::doOpen(int mode, bool createIfMissing) {
    if (open_) return failWith(err::FileAlreadyOpen);
    resolve();
    if (spec_.path.empty()) return failWith(err::BadFileName);
    // Any of the low four bits set asks for write access; with all of them zero the file is
    // read-only and need(true) answers AccessDenied.
    const bool writes = (mode & 0x0F) != 0;
    int rc = driver().attach(spec_, true, writes);
    // Only a missing file is created. Any other failure to attach is passed on, so an existing
    // file that cannot be opened is not replaced.
    if (rc == err::NoFile && createIfMissing) {
        rc = driver().create(spec_);
        if (!rc) rc = driver().attach(spec_, true, writes);
    }
    if (rc) return rc;
    // State changes only once the table is attached, so a failed open leaves the instance closed
    // and may be tried again. An order of -1 is the stored order, and a nonzero_ of -1 means no
    // such index is in use.
    open_ = true;
    readOnly_ = !writes;
    order_ = -1;
    within_.reset();
    nonzero_ = -1;
    gap_ = Gap::Unset;
    current_ = 0;
    dropBlock();
    clearError();
    return 0;
}

int FileInstance::doCreate() {
    // An open instance keeps the path and table it was attached with, even if the declared path
    // has changed since.
    if (!open_) resolve();
    if (spec_.path.empty()) return failWith(err::BadFileName);
    if (int rc = driver().create(spec_)) return rc;
    current_ = 0;
    gap_ = Gap::Unset;
    dropBlock();
    clearError();
    return 0;
}

// Answers 0 on a closed file too, so it may be called twice. A watch and an armed hold end here,
// but the watch's record stays allocated for the next doWatch.
int FileInstance::doClose() {
    giveEverything();
    watching_ = false;
    if (open_) {
        driver().detach(spec_);
        const ErrorState saved = errorState();
        if (temporary_ && driver().removeFile(spec_.path) == 0) dropLockFile(spec_.path);
        errorState() = saved;
    }
    temporary_ = false;
    open_ = false;
    current_ = 0;
    within_.reset();
    nonzero_ = -1;
    dropBlock();
    clearError();
    return 0;
}

int FileInstance::doRemove() {
    if (open_) return failWith(err::FileAlreadyOpen);
    resolve();
    // A path that names its table may share the file with other tables, so only that table is
    // dropped. Otherwise the whole file goes, and its lock file after it.
    const bool ownTable = ref_.path_ && ref_.path_->find("\\!") != std::string::npos;
    if (int rc = ownTable ? driver().dropTable(spec_) : driver().removeFile(spec_.path)) return rc;
    if (!ownTable) dropLockFile(spec_.path);
    clearError();
    return 0;
}

int FileInstance::doRename(std::string_view newPath) {
    if (open_) return failWith(err::FileAlreadyOpen);
    resolve();
    // Only the file on disk moves. The next open resolves the declared path again, so the caller
    // must change that string to follow the file.
    if (int rc = driver().renameFile(spec_.path, resolvePath(newPath))) return rc;
    clearError();
    return 0;
}

Long FileInstance::doRecords() {
    // Zero stands for a failure as well as for an empty file; the error state is cleared only when
    // the count succeeded.
    if (need(false)) return 0;
    std::int64_t n = 0;
    if (driver().count(spec_, n)) return 0;
    clearError();
    return static_cast<Long>(n);
}

// A narrowing or a nonzero index belongs to the order it was made for, so both are dropped with
// it. The gap returns to Unset: next then starts from the first record of the new order and
// previous from the last.
int FileInstance::doSetOrder(int key) {
    if (int rc = need(false)) return rc;
    if (key < 0 || key >= static_cast<int>(layout_.keys().size())) return failWith(err::BadSortOrder);
    order_ = key;
    within_.reset();
    nonzero_ = -1;
    gap_ = Gap::Unset;
    dropBlock();
    clearError();
    return 0;
}

bool FileInstance::doNarrow(int key, std::string_view low, std::string_view high, int atMost) {
    if (need(false) || key < 0 || key >= static_cast<int>(layout_.keys().size())) return false;
    KeyWithin w{key, std::string(low), prefixUpperBound(high)};
    std::int64_t n = 0;
    // Counting one row more than allowed is enough to see that there are too many: with atMost 100
    // the count need not pass 101. A refusal returns before within_ is touched, so an earlier
    // narrowing stays in force.
    if (driver().countWithin(spec_, w, atMost + 1, n) || n > atMost) return false;
    within_ = std::move(w);
    dropBlock();
    clearError();
    return true;
}

// The index is looked up for the current key, so a keyed order must be set first. If the layout
// has none for this field, the answer is false and reading goes on as before; doSetOrder undoes a
// successful call.
bool FileInstance::doOnlyNonzero(std::string_view field, std::uint32_t element) {
    if (need(false) || order_ < 0) return false;
    const int o = layout_.nonzeroOrder(order_, field, element);
    if (o < 0) return false;
    nonzero_ = o;
    dropBlock();
    clearError();
    return true;
}

// Starts reading at the key values now in the buffer, taking the first components of the key. The
// prefix is set after doSetOrder because that call resets the gap. An empty prefix leaves the gap
// Unset, so reading starts from an end of the order.
int FileInstance::doSetOrderAt(int key, std::size_t components) {
    if (int rc = doSetOrder(key)) return rc;
    layout_.keyPrefix(key, buffer_, components, gapKey_);
    gap_ = gapKey_.empty() ? Gap::Unset : Gap::Seek;
    return 0;
}

int FileInstance::doSetStoredOrder() {
    if (int rc = need(false)) return rc;
    order_ = -1;
    nonzero_ = -1;
    gap_ = Gap::Unset;
    dropBlock();
    clearError();
    return 0;
}

int FileInstance::doResetTo(std::string_view position) {
    if (int rc = need(false)) return rc;
    // A position is 16 bytes, the rowid and then the file's id. An empty one, or one from another
    // file or table, is refused before anything is read.
    if (position.size() != 16 || position.substr(8) != fileId_) return failWith(err::NotFound);
    const std::int64_t rowid = getRowid(position);
    // Keep the buffer: read the record aside for its key.
    void* rec = layout_.make();
    std::string key;
    const int rc = driver().fetch(spec_, rowid, order_, [&](std::int64_t, std::string_view k, RowIn& in) {
        layout_.readRow(rec, in);
        key = k;
    });
    destroy_(rec);
    // On a failure the gap and the block are still as they were, so sequential reading can go on
    // from its old place.
    if (rc) return rc;
    dropBlock();
    // Just before the record: next reads it, previous the one before it (also among equal keys).
    gap_ = Gap::Before, gapRowid_ = rowid;
    // In stored order the rowid alone fixes the place, so no key is kept.
    if (order_ < 0)
        gapKey_.clear();
    else
        gapKey_ = key;
    clearError();
    return 0;
}

// Turns the gap into a starting point for the driver's scan and fills block_ in reading direction.
// The gap and the buffer do not move here; doNext moves them as it hands out each row.
int FileInstance::fetchBlock(bool backward, int rows) {
    ScanFrom from;
    if (within_) from.within = &*within_;
    from.nonzero = nonzero_;
    switch (gap_) {
        case Gap::Unset: break;
        // Start and End are set when a read has run out. Reading on the same way fails at once
        // without a scan, while turning round starts from that end, so the record last read comes
        // again.
        case Gap::Start:
            if (backward) return failWith(err::RecordNotAvailable);
            break;
        case Gap::End:
            if (!backward) return failWith(err::RecordNotAvailable);
            break;
        case Gap::Record:
            from.kind = ScanFrom::Kind::After, from.key = gapKey_, from.rowid = gapRowid_;
            break;
        // The scan begins past the given rowid, so going forward it is lowered by one to let the
        // record itself come first. With rowid 7, next starts past 6 and finds 7, while previous
        // starts from 7 and finds the record before it.
        case Gap::Before:
            from.kind = ScanFrom::Kind::After, from.key = gapKey_, from.rowid = backward ? gapRowid_ : gapRowid_ - 1;
            break;
        // Forward, the scan starts at the first key not below the prefix. Backward, it starts from
        // the first key beyond all those that begin with the prefix, so previous finds the last
        // match. If no such bound exists, it starts from the end of the order.
        case Gap::Seek:
            if (!backward) {
                from.kind = ScanFrom::Kind::AtLeast, from.key = gapKey_;
            } else if (auto up = prefixUpperBound(gapKey_)) {
                from.kind = ScanFrom::Kind::AtLeast, from.key = *up;
            }
            break;
    }
    // The records of the block are made once and filled again by later scans.
    if (block_.size() < static_cast<std::size_t>(kBlockRows)) {
        block_.resize(kBlockRows);
        for (Row& r : block_)
            if (!r.rec) r.rec = layout_.make();
    }
    blockSize_ = 0;
    blockNext_ = 0;
    // Noted before the scan, so that a write made while it runs leaves the block stale instead of
    // going unnoticed.
    blockStamp_ = writes_->load();
    bool bad = false;
    const int rc = driver().scan(spec_, order_, from, backward, rows, [&](std::int64_t id, std::string_view k, RowIn& in) {
        Row& r = block_[blockSize_++];
        r.rowid = id;
        r.key.assign(k);
        if (!layout_.readRow(r.rec, in)) bad = true;
    });
    if (rc) return dropBlock(), rc;
    // One row that does not fit the layout makes the whole block unusable, even if the rows before
    // it were good.
    if (bad) return dropBlock(), failWith(err::BadDataFile);
    blockValid_ = true;
    blockBackward_ = backward;
    blockRows_ = rows;
    // Fewer rows than asked for means the scan reached the end, so doNext need not ask again. A
    // full block may also be the last one; the next scan then brings no rows.
    blockAtEnd_ = blockSize_ < static_cast<std::size_t>(rows);
    return 0;
}

int FileInstance::doNext(bool backward) {
    if (int rc = need(false)) return finishRead(rc);
    // A block serves only the direction it was read in and only while the write counter stands
    // still. Otherwise reading goes on from the gap, which is the last record handed out, so rows
    // read ahead but not yet delivered are neither lost nor repeated.
    const bool usable = blockValid_ && blockBackward_ == backward && blockStamp_ == writes_->load();
    if (!usable || (blockNext_ == blockSize_ && !blockAtEnd_)) {
        const int rows = usable ? std::min(2 * blockRows_, kBlockRows) : kFirstBlockRows;
        if (int rc = fetchBlock(backward, rows)) return finishRead(rc);
    }
    if (blockNext_ == blockSize_) {
        // The buffer and the current record stay those of the last successful read; only the gap
        // moves to the end that was passed.
        gap_ = backward ? Gap::Start : Gap::End;
        dropBlock();
        return finishRead(failWith(err::RecordNotAvailable));
    }
    const Row& r = block_[blockNext_++];
    layout_.copy(buffer_, r.rec);
    current_ = r.rowid;
    gap_ = Gap::Record;
    gapKey_ = r.key;
    gapRowid_ = r.rowid;
    clearError();
    return finishRead(0);
}

// Puts the gap at a record reached other than by sequential reading, so that next and previous
// give its neighbours in the current order. The block is dropped because its rows follow on from
// another place.
void FileInstance::becomeCurrent(std::int64_t rowid) {
    current_ = rowid;
    dropBlock();
    if (order_ < 0) {
        gap_ = Gap::Record, gapKey_.clear(), gapRowid_ = rowid;
    } else if (layout_.keyBytes(order_, buffer_, gapKey_)) {
        gap_ = Gap::Record, gapRowid_ = rowid;
    } else {
        gap_ = Gap::Unset;  // not in the current key: next starts from the first record
    }
}

int FileInstance::readInto(std::int64_t rowid) {
    bool bad = false;
    const int rc = driver().fetch(spec_, rowid, -1, [&](std::int64_t, std::string_view, RowIn& in) {
        if (!layout_.readRow(buffer_, in)) bad = true;
    });
    if (rc) return rc;
    if (bad) return failWith(err::BadDataFile);
    return 0;
}

int FileInstance::doGet(int key) {
    if (int rc = need(false)) return finishRead(rc);
    if (key < 0 || key >= static_cast<int>(layout_.keys().size())) return finishRead(failWith(err::BadSortOrder));
    // The key is built from the values the caller put in the buffer, which the row found then
    // overwrites. A false answer means these values have no entry in the key, so nothing can
    // match.
    if (!layout_.keyBytes(key, buffer_, scratch_)) return finishRead(failWith(err::NotFound));
    bool bad = false;
    std::int64_t found = 0;
    const int rc = driver().find(spec_, key, scratch_, [&](std::int64_t id, std::string_view, RowIn& in) {
        found = id;
        if (!layout_.readRow(buffer_, in)) bad = true;
    });
    if (rc) return finishRead(rc);
    if (bad) return finishRead(failWith(err::BadDataFile));
    // The order stays as it was: after a get by another key, next goes on from the record found in
    // the order set before.
    becomeCurrent(found);
    clearError();
    return finishRead(0);
}

int FileInstance::doGetAt(std::string_view position) {
    if (int rc = need(false)) return finishRead(rc);
    if (position.size() != 16 || position.substr(8) != fileId_) return finishRead(failWith(err::NotFound));
    const std::int64_t rowid = getRowid(position);
    if (int rc = readInto(rowid)) return finishRead(rc);
    becomeCurrent(rowid);
    clearError();
    return finishRead(0);
}

std::string FileInstance::doPosition() const {
    // Without a current record the position is empty, and doGetAt and doResetTo answer NotFound to
    // it because of its length.
    if (!open_ || !current_) return {};
    std::string p;
    putRowid(p, current_);
    return p + fileId_;
}

// 40, with the key that clashed named in the error text ("CLI:BY_NAME").
int FileInstance::duplicateKey() {
    const int k = driver().clashKey();
    const std::string keyName = k >= 0 ? layout_.keys()[k].name : std::string("?");
    setError(err::DuplicateKey, errorTextFor(err::DuplicateKey) + " " + ref_.label() + ":" + keyName);
    return err::DuplicateKey;
}

// After an add or put: the record written is current, and a watch follows it.
int FileInstance::written(std::int64_t rowid) {
    becomeCurrent(rowid);
    // The stored row now equals the buffer. Without this copy a second put would be compared with
    // the version before the first and would look like a change by somebody else.
    if (watching_) layout_.copy(watchRec_, buffer_), watchRowid_ = rowid;
    clearError();
    return 0;
}

int FileInstance::doAdd() {
    if (int rc = need(true)) return rc;
    std::int64_t rowid = 0;
    const int rc = driver().insert(spec_, [&](RowOut& out) { layout_.writeRow(buffer_, out, scratch_); }, rowid);
    if (rc == err::DuplicateKey) return duplicateKey();
    return rc ? rc : written(rowid);
}

int FileInstance::doPut() {
    if (int rc = need(true)) return rc;
    if (!current_) return failWith(err::RecordNotAvailable);
    const auto row = [&](RowOut& out) { layout_.writeRow(buffer_, out, scratch_); };
    // The old and the new row get separate scratch strings, so that writing one cannot overwrite
    // bytes of the other.
    std::string oldScratch;
    // The put is conditional only if the watch belongs to this very record; updateIf then also
    // gets the row as it was last read or written. A watch that has seen no read yet has rowid 0,
    // which is no current record, so the put is a plain update.
    const int rc = watching_ && watchRowid_ == current_
                       ? driver().updateIf(spec_, current_, row,
                                           [&](RowOut& out) { layout_.writeRow(watchRec_, out, oldScratch); })
                       : driver().update(spec_, current_, row);
    if (rc == err::DuplicateKey) return duplicateKey();
    return rc ? rc : written(current_);
}

int FileInstance::doErase() {
    if (int rc = need(true)) return rc;
    if (!current_) return failWith(err::RecordNotAvailable);
    if (int rc = driver().erase(spec_, current_)) return rc;
    current_ = 0;  // the gap stays where the record was: next and previous go on from there
    dropBlock();
    clearError();
    return 0;
}

int FileInstance::doEmpty() {
    if (int rc = need(true)) return rc;
    if (int rc = driver().empty(spec_)) return rc;
    current_ = 0;
    gap_ = Gap::Unset;
    dropBlock();
    clearError();
    return 0;
}

int FileInstance::doBuildKeys() {
    // Stale keys (46) refuse an open, so the table is taken without that check here.
    const bool wasOpen = open_;
    if (!wasOpen) {
        resolve();
        if (int rc = driver().attach(spec_, false)) return rc;
    }
    void* rec = layout_.make();
    std::string bytes;
    // For each row the callback gives one value per key, numbered as in the layout: the key's
    // bytes, or null if the record is not in that key. Rows are read into a record of their own,
    // so the caller's buffer keeps its contents.
    const int rc = driver().rebuildKeys(spec_, [&](RowIn& in, RowOut& out) {
        const bool ok = layout_.readRow(rec, in);
        for (std::size_t k = 0; k < layout_.keys().size(); ++k) {
            if (layout_.keyBytes(static_cast<int>(k), rec, bytes)) out.blob(static_cast<int>(k), bytes);
            else out.null(static_cast<int>(k));
        }
        return ok;
    });
    destroy_(rec);
    // Detached before the result is looked at, so that a failed rebuild does not leave the table
    // attached.
    if (!wasOpen) driver().detach(spec_);
    if (rc) return rc;
    dropBlock();
    clearError();
    return 0;
}

// The common end of doNext, doGet and doGetAt, failed reads included. An armed hold serves one
// read, so it is disarmed before the result is checked; a failed read uses it up too. After a
// success the watch takes the record as its version, then the hold is taken.
int FileInstance::finishRead(int rc) {
    const int wait = holdArmed_;
    holdArmed_ = -1;
    if (rc) return rc;
    if (watching_) layout_.copy(watchRec_, buffer_), watchRowid_ = current_;
    if (wait >= 0) {
        // An instance holds one record at a time. Reading the held record again keeps its lock;
        // reading another gives the old lock back first.
        if (heldRowid_ && heldRowid_ != current_) giveHold();
        // If the lock cannot be had, the record is nevertheless in the buffer and current; only
        // the hold is missing.
        if (int code = takeWithWait(lockSlot(spec_.table, current_), wait, err::RecordHeld)) return code;
        heldRowid_ = current_;
    }
    return 0;
}

int FileInstance::takeWithWait(std::uint64_t slot, int seconds, int busyCode) {
    // The wait is counted in the time handed to the wait hook.
    const std::chrono::milliseconds limit(std::int64_t{std::max(seconds, 0)} * 1000);
    std::chrono::milliseconds waited(0);
    for (int n = 0;; ++n) {
        switch (takeLock(spec_.path, slot, this)) {
            case Take::Taken: return 0;
            case Take::Failed: return err::DriverError;
            case Take::Busy: break;
        }
        if (waited >= limit) return failWith(busyCode);
        // The pauses are 10, 20 and 40 ms, then 50 ms each, the last cut to the time left. For one
        // second that makes 70 ms, then 18 times 50 up to 970, then 30, and one more try at 1000.
        // With 0 seconds the lock is tried once without a pause.
        const auto step = std::min(std::chrono::milliseconds(n < 3 ? 10 << n : 50), limit - waited);
        waitFor(step);
        waited += step;
    }
}

void FileInstance::giveHold() {
    if (heldRowid_) giveLock(spec_.path, lockSlot(spec_.table, heldRowid_), this);
    heldRowid_ = 0;
}

// Besides the locks taken, this drops a hold that was armed but that no read has used yet.
void FileInstance::giveEverything() {
    if (heldRowid_ || locked_) giveAllLocks(this);
    heldRowid_ = 0;
    holdArmed_ = -1;
    locked_ = lockedInTransaction_ = false;
}

// The watch lasts until the file is closed, and each successful read in between renews the version
// it compares with.
int FileInstance::doWatch() {
    if (int rc = need(false)) return rc;
    if (!watchRec_) watchRec_ = layout_.make();
    watching_ = true;
    watchRowid_ = 0;  // the next read gives the version
    clearError();
    return 0;
}

int FileInstance::doHold(int seconds) {
    if (int rc = need(false)) return rc;
    // Nothing is locked yet: the seconds are kept for the next read, which takes the lock.
    // Negative values become 0 because -1 means that no hold is armed.
    holdArmed_ = std::max(seconds, 0);
    clearError();
    return 0;
}

int FileInstance::doRelease() {
    holdArmed_ = -1;
    giveHold();
    clearError();
    return 0;
}

int FileInstance::doLock(int seconds) {
    if (int rc = need(false)) return rc;
    // Row 0 stands for the table itself; it cannot clash with a record's hold because 0 means no
    // record here.
    if (int rc = takeWithWait(lockSlot(spec_.table, 0), seconds, err::FileLocked)) return rc;
    // Only the first lock notes whether a transaction is running. A table locked before the
    // transaction stays locked after it, while one first locked inside is given back by
    // transactionEnded.
    if (!locked_) lockedInTransaction_ = driver().inTransaction();
    locked_ = true;
    clearError();
    return 0;
}

int FileInstance::doUnlock() {
    if (locked_) giveLock(spec_.path, lockSlot(spec_.table, 0), this);
    locked_ = lockedInTransaction_ = false;
    clearError();
    return 0;
}

void FileInstance::transactionEnded() {
    if (locked_ && lockedInTransaction_) doUnlock();
}

int FileInstance::doPack() {
    if (int rc = need(true)) return rc;
    if (int rc = driver().pack(spec_)) return rc;
    dropBlock();
    clearError();
    return 0;
}

int FileInstance::doOpenTemporary(bool removeOnClose) {
    if (open_) return failWith(err::FileAlreadyOpen);
    resolve();
    if (spec_.path.empty()) return failWith(err::BadFileName);
    if (int rc = driver().createExclusive(spec_)) return rc;
    if (int rc = driver().attach(spec_)) {
        // The file was created just above, so it is removed again when it cannot be attached.
        // Saving the error state keeps the removal from hiding why the attach failed.
        const ErrorState saved = errorState();
        driver().removeFile(spec_.path);
        errorState() = saved;
        return rc;
    }
    open_ = true;
    readOnly_ = false;
    // With removeOnClose false the file is newly created all the same, but it stays on disk after
    // the close.
    temporary_ = removeOnClose;
    order_ = -1;
    gap_ = Gap::Unset;
    current_ = 0;
    dropBlock();
    clearError();
    return 0;
}

// Finds two numbers that need not be equal: the column, by which the driver addresses the stored
// blob, and the field index, which leads to the blob's offset in the buffer. An unknown field and
// one that is no blob both give BadFieldType.
int FileInstance::blobColumn(std::string_view field, int& column, int& fieldIndex) {
    fieldIndex = layout_.fieldIndex(field);
    if (fieldIndex < 0 || layout_.fields()[fieldIndex].ops->kind != FieldKind::Blob) return failWith(err::BadFieldType);
    for (std::size_t c = 0; c < layout_.columns().size(); ++c)
        if (layout_.columns()[c].field == fieldIndex) return column = static_cast<int>(c), 0;
    return failWith(err::BadFieldType);
}

// The size is that of the stored record, not of the blob in the buffer, which may hold changes not
// yet put.
int FileInstance::doBlobSize(std::string_view field, std::int64_t& size) {
    size = 0;
    int column = 0, fi = 0;
    if (int rc = need(false)) return rc;
    if (int rc = blobColumn(field, column, fi)) return rc;
    if (!current_) return failWith(err::RecordNotAvailable);
    if (int rc = driver().blobSize(spec_, current_, column, size)) return rc;
    clearError();
    return 0;
}

int FileInstance::doBlobRead(std::string_view field, std::size_t offset, std::size_t n, std::string& out) {
    out.clear();
    int column = 0, fi = 0;
    if (int rc = need(false)) return rc;
    if (int rc = blobColumn(field, column, fi)) return rc;
    if (!current_) return failWith(err::RecordNotAvailable);
    if (int rc = driver().blobRead(spec_, current_, column, static_cast<std::int64_t>(offset), n, out)) return rc;
    clearError();
    return 0;
}

int FileInstance::doBlobWrite(std::string_view field, std::size_t offset, std::string_view bytes) {
    int column = 0, fi = 0;
    if (int rc = need(true)) return rc;
    if (int rc = blobColumn(field, column, fi)) return rc;
    if (!current_) return failWith(err::RecordNotAvailable);
    if (int rc = driver().blobWrite(spec_, current_, column, static_cast<std::int64_t>(offset), bytes)) return rc;
    // The buffer (and the watched version) get the same bytes.
    const std::size_t at = layout_.fields()[fi].offset;
    // Without this a later put would write the old blob back, and a watched put would take this
    // write for a change by somebody else.
    static_cast<Blob*>(static_cast<void*>(static_cast<char*>(buffer_) + at))->write(offset, bytes);
    if (watching_ && watchRowid_ == current_)
        static_cast<Blob*>(static_cast<void*>(static_cast<char*>(watchRec_) + at))->write(offset, bytes);
    dropBlock();
    clearError();
    return 0;
}

}  // namespace rt::store

// ---- FileBase: every call goes to the calling thread's instance.

namespace rt {

using store::FileInstance;
using store::threadFiles;

namespace {
// Numbers are handed out in sequence and not given back, so a slot left by a destroyed file is not
// taken over by a new one.
std::atomic<std::size_t> nextFileId{0};
}

FileBase::FileBase(const RecordLayout& layout, std::string label, const std::string* path, bool owner,
                   const std::string* password, bool enciphered)
    : layout_(&layout), label_(std::move(label)), path_(path), owner_(owner), password_(password),
      enciphered_(enciphered), id_(nextFileId++) {
    // The main thread's context must outlive global files, so it is made first.
    (void)ThreadContext::current();
}

FileBase::~FileBase() {
    auto& list = threadFiles().instances;
    // The slot is emptied but not erased, because the other files find their instances by index.
    if (id_ < list.size()) list[id_].reset();
}

// The list grows to reach this file's number: number 5 in an empty list makes six slots, the first
// five null. Instances are held by pointer, so a reference to one stays valid when the list grows.
FileInstance& FileBase::instance() const {
    auto& list = threadFiles().instances;
    if (id_ >= list.size()) list.resize(id_ + 1);
    if (!list[id_]) list[id_] = std::make_unique<FileInstance>(*this);
    return *list[id_];
}

void* FileBase::buffer() const { return instance().buffer(); }
std::optional<std::string> FileBase::fieldText(std::string_view field, std::uint32_t element) const {
    store::FieldValue v;
    if (!layout_->fieldValue(buffer(), field, element, v)) return std::nullopt;
    return v.asText();
}
bool FileBase::isOpen() const { return instance().open(); }
// Empty until an operation such as open or create has resolved the declared path.
std::string FileBase::filePath() const { return instance().spec().path; }

int FileBase::open(int mode, bool createIfMissing) { return instance().doOpen(mode, createIfMissing); }
int FileBase::create() { return instance().doCreate(); }
int FileBase::close() { return instance().doClose(); }
// add and put hand their row to the driver at once, so there is nothing held back here to write.
int FileBase::flush() {
    clearError();
    return 0;
}
int FileBase::remove() { return instance().doRemove(); }
int FileBase::rename(std::string_view newPath) { return instance().doRename(newPath); }
Long FileBase::records() { return instance().doRecords(); }
void FileBase::clear() { layout_->clear(buffer()); }
int FileBase::setOrder(KeyId key) { return instance().doSetOrder(key.index); }

int FileBase::setOrderAt(KeyId key) {
    // The key is checked here because givenComponents uses it before doSetOrder gets to test its
    // range.
    if (key.index < 0 || key.index >= static_cast<int>(layout_->keys().size())) return setError(err::BadSortOrder), err::BadSortOrder;
    return instance().doSetOrderAt(key.index, layout_->givenComponents(key.index, buffer()));
}
int FileBase::setOrderAt(KeyId key, std::size_t components) { return instance().doSetOrderAt(key.index, components); }
int FileBase::setStoredOrder() { return instance().doSetStoredOrder(); }
int FileBase::resetTo(std::string_view position) { return instance().doResetTo(position); }
int FileBase::next() { return instance().doNext(false); }
int FileBase::previous() { return instance().doNext(true); }
int FileBase::get(KeyId key) { return instance().doGet(key.index); }
int FileBase::getAt(std::string_view position) { return instance().doGetAt(position); }
std::string FileBase::position() const { return instance().doPosition(); }
int FileBase::add() { return instance().doAdd(); }
int FileBase::put() { return instance().doPut(); }
int FileBase::erase() { return instance().doErase(); }
int FileBase::empty() { return instance().doEmpty(); }
int FileBase::buildKeys() { return instance().doBuildKeys(); }
int FileBase::watch() { return instance().doWatch(); }
int FileBase::hold(int waitSeconds) { return instance().doHold(waitSeconds); }
int FileBase::release() { return instance().doRelease(); }
int FileBase::lock(int waitSeconds) { return instance().doLock(waitSeconds); }
int FileBase::unlock() { return instance().doUnlock(); }
int FileBase::pack() { return instance().doPack(); }
int FileBase::openTemporary(bool removeOnClose) { return instance().doOpenTemporary(removeOnClose); }
int FileBase::blobSize(std::string_view field, std::int64_t& size) { return instance().doBlobSize(field, size); }
int FileBase::blobRead(std::string_view field, std::size_t offset, std::size_t n, std::string& out) {
    return instance().doBlobRead(field, offset, n, out);
}
int FileBase::blobWrite(std::string_view field, std::size_t offset, std::string_view bytes) {
    return instance().doBlobWrite(field, offset, bytes);
}
std::string FileBase::image() const { return layout_->image(buffer()); }
int FileBase::setImage(std::string_view bytes) {
    if (!layout_->fromImage(buffer(), bytes)) return setError(err::BadDataFile), err::BadDataFile;
    clearError();
    return 0;
}

}  // namespace rt

// ---- Transactions

namespace rt::store {

int begin(const std::vector<FileBase*>& files, std::chrono::milliseconds timeout) {
    Driver& d = *threadFiles().driver;
    if (d.inTransaction()) return setError(err::TransactionActive), err::TransactionActive;
    std::vector<std::string> paths;
    for (FileBase* f : files) {
        // Each file must be open already, since its resolved path is what the driver is given. The
        // transaction starts only after all of them have passed, so a refusal leaves nothing to
        // undo.
        if (!f->isOpen()) return setError(err::FileNotOpen), err::FileNotOpen;
        paths.push_back(f->filePath());
    }
    if (int rc = d.begin(paths, timeout)) return rc;
    clearError();
    return 0;
}

namespace {
void endTransactionLocks() {
    for (auto& i : threadFiles().instances)
        if (i) i->transactionEnded();
}
}  // namespace

int commit() {
    if (int rc = threadFiles().driver->commit()) return rc;
    // Table locks are given back only after the driver has committed; any earlier, others could
    // take the table before the changes are in it.
    endTransactionLocks();
    clearError();
    return 0;
}

int rollback() {
    const int rc = threadFiles().driver->rollback();
    // The locks go back even if the rollback failed; its code is returned afterwards.
    endTransactionLocks();
    if (rc) return rc;
    clearError();
    return 0;
}

bool inTransaction() { return threadFiles().driver->inTransaction(); }
int transactionFailure() { return threadFiles().driver->transactionFailure(); }

void letGoOfClosedFiles() { threadFiles().driver->letGoOfClosed(); }

}  // namespace rt::store

namespace rt::store {

// A false answer means that the bounds did not take effect, so the caller must not rely on them to
// leave records out.
bool narrow(FileBase& file, KeyId key, std::string_view low, std::string_view high, int atMost) {
    return FileInstance::of(file).doNarrow(key.index, low, high, atMost);
}

bool onlyNonzero(FileBase& file, std::string_view field, std::uint32_t element) {
    return FileInstance::of(file).doOnlyNonzero(field, element);
}

}  // namespace rt::store
