#pragma once
// The storage engine behind keyed record files. The file instances (file_ref.h) keep buffers,
// positions and orders; a Driver keeps the stored rows, their key columns and transactions.
// Each program thread has its own Driver object (its own connections), so a Driver is never
// used from two program threads.
//
// Every call returns 0 or a runtime error code, and sets the thread's error state when it
// fails (rt::setError / rt::setDriverError).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/record_decl.h"
#include "platform/store/row_io.h"

namespace rt::store {

// One table of one data file, as an instance names it.
struct TableSpec {
    std::string path;   // resolved Linux path of the database file
    std::string table;  // table inside the file
    const RecordLayout* layout = nullptr;
    bool owner = false;       // the declaration carries the owner password
    std::string password;     // cp1251; used when owner is set or the file carries a verifier
    bool enciphered = false;  // pages enciphered with the password (when there is one)
};

// Rows whose bytes of one key lie in [low, below) (no upper end without below): a scan in
// the order of another key narrowed by a range of this one, which it then sorts.
struct KeyWithin {
    int key = -1;
    std::string low;
    std::optional<std::string> below;
};

// Where a scan starts, in the order of one key (or of row ids for the stored order).
struct ScanFrom {
    enum class Kind {
        Edge,     // from the first row (forward) or the last (backward)
        After,    // rows strictly after (key, rowid) in the direction of the scan
        AtLeast,  // forward: rows with key >= bytes; backward: rows with key < bytes
    } kind = Kind::Edge;
    std::string key;
    std::int64_t rowid = 0;
    const KeyWithin* within = nullptr;  // only these rows, when given
    int nonzero = -1;  // only the rows of this nonzero order of the layout (over the scan's key)
};

using RowSink = std::function<void(std::int64_t rowid, std::string_view key, RowIn& row)>;
using RowSource = std::function<void(RowOut& out)>;

class Driver {
public:
    virtual ~Driver() = default;

    // Opens the table for one more instance of this thread: 2 when the file or the table is
    // missing, 47 when the stored layout differs, 5 on a wrong owner password, 46 when the
    // keys were built under another collation (unless checkKeys is off, for a rebuild),
    // 36/90 for damaged or unreadable files. An instance that writes gives a file that lacks
    // the indexes of its nonzero orders those indexes, when no other station holds it.
    virtual int attach(const TableSpec& t, bool checkKeys = true, bool writes = false) = 0;
    // One instance fewer; the connection goes when none is left.
    virtual void detach(const TableSpec& t) = 0;
    // Makes the table empty with the declared layout, creating the file when missing.
    virtual int create(const TableSpec& t) = 0;

    // Up to limit rows in key order (key -1: stored order) from `from`.
    virtual int scan(const TableSpec& t, int key, const ScanFrom& from, bool backward, int limit,
                     const RowSink& sink) = 0;
    // The first row (by rowid) whose key bytes equal `bytes`; 35 when none.
    virtual int find(const TableSpec& t, int key, std::string_view bytes, const RowSink& sink) = 0;
    // The row with this rowid; 35 when none. The sink's key is that of `key` (-1: empty).
    virtual int fetch(const TableSpec& t, std::int64_t rowid, int key, const RowSink& sink) = 0;

    virtual int insert(const TableSpec& t, const RowSource& row, std::int64_t& rowid) = 0;
    virtual int update(const TableSpec& t, std::int64_t rowid, const RowSource& row) = 0;  // 35 when gone
    // As update, only while the stored row still holds the column values that `expected`
    // writes (its key columns are ignored): 89 when it holds others, 35 when it is gone.
    virtual int updateIf(const TableSpec& t, std::int64_t rowid, const RowSource& row, const RowSource& expected) = 0;
    virtual int erase(const TableSpec& t, std::int64_t rowid) = 0;                          // 35 when gone
    virtual int count(const TableSpec& t, std::int64_t& n) = 0;
    // The rows within the range of another key, counted up to limit.
    virtual int countWithin(const TableSpec& t, const KeyWithin& w, int limit, std::int64_t& n) = 0;
    virtual int empty(const TableSpec& t) = 0;
    // Recomputes every key column through `keys` (the row's key columns from its fields)
    // and rebuilds the indexes.
    virtual int rebuildKeys(const TableSpec& t,
                            const std::function<bool(RowIn& row, RowOut& keys)>& keys) = 0;

    // Makes a new database file with the table, failing with 5 when a file of that name
    // exists (3 when its folder is missing).
    virtual int createExclusive(const TableSpec& t) = 0;
    // Rebuilds the database file in the least space (VACUUM); 56 inside a transaction.
    virtual int pack(const TableSpec& t) = 0;

    // One BLOB (or MEMO) column of one row, as stored: its size, a byte range of it, and a
    // range written over it (the value grows, zero-filled, when the range ends past it).
    virtual int blobSize(const TableSpec& t, std::int64_t rowid, int column, std::int64_t& size) = 0;
    virtual int blobRead(const TableSpec& t, std::int64_t rowid, int column, std::int64_t offset, std::size_t n,
                         std::string& out) = 0;
    virtual int blobWrite(const TableSpec& t, std::int64_t rowid, int column, std::int64_t offset,
                          std::string_view bytes) = 0;

    virtual int removeFile(const std::string& path) = 0;
    virtual int dropTable(const TableSpec& t) = 0;
    virtual int renameFile(const std::string& from, const std::string& to) = 0;

    // One write transaction over the named database files; 56 when one is active.
    virtual int begin(const std::vector<std::string>& paths, std::chrono::milliseconds timeout) = 0;
    virtual int commit() = 0;
    virtual int rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Read scopes (read_scope.h): while one is held, each connection's reads outside a
    // transaction run in one read transaction, ended with the outermost scope or endReads.
    virtual void holdReads(bool on) = 0;
    virtual void endReads() = 0;
    // Once a step of the transaction has failed on the disk or the file (SQLite then rolls it
    // back), its code: every later call on its files answers that code touching no file,
    // commit too, until rollback ends it. 0 while the transaction is whole (or none is active).
    virtual int transactionFailure() const = 0;

    // The connections of the files the thread has closed, kept for their next open, go now.
    virtual void letGoOfClosed() = 0;

    // The unique key that refused the last insert or update with 40.
    virtual int clashKey() const = 0;

    // Bumped by every write of this process to the file (any thread): read-ahead blocks
    // check it. The reference stays valid for the life of the process.
    static std::atomic<std::uint64_t>& writeCounter(const std::string& path);
};

std::unique_ptr<Driver> makeSqliteDriver();

// Told when a file in the clear could not be enciphered in place on its first open with a
// password (its path and why): the file stays in use in the clear, untouched, and no copy is
// tried again in this process. Default: a line on the standard error.
void setEncipherFailureHook(std::function<void(const std::string& path, const std::string& why)> hook);
void encipherFailed(const std::string& path, const std::string& why);

}  // namespace rt::store
