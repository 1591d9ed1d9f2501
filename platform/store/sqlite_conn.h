#pragma once
// What the parts of the SQLite driver share (internal to the store): a program thread's
// connection to one database file, the runtime code of a failed SQLite call, and statements,
// savepoints and steps scoped to one call. Every step arms the connection's busy deadline.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/store/cipher_vfs.h"
#include "platform/store/driver.h"

namespace rt::store::sqlite {

using Clock = std::chrono::steady_clock;

// Read transactions of read scopes open in the process (any thread).
std::atomic<int>& openReads();

struct Conn {
    sqlite3* db = nullptr;
    std::string path;
    cipher::State cipher = cipher::State::Plain;
    int users = 0;
    Clock::time_point deadline;
    struct Stmt {
        sqlite3_stmt* stmt;
        std::string schema;
    };
    std::unordered_map<std::string, Stmt> stmts;
    // A file attached to this connection by transactions: its schema, and the turn of the
    // transaction that last named it (the least recent goes first when there are too many).
    struct Attached {
        std::string schema;
        std::uint64_t used = 0;
    };
    // They stay, with their statements and page caches, while the thread has the file open
    // or keeps it (sqlite_driver.cpp: kept connections).
    std::map<std::string, Attached> attached;
    int schemas = 0;
    bool reading = false;  // a read transaction of a read scope is open
    bool waiting = false;  // in its busy handler
    // A call failed on the disk or the file: let go of it, never kept.
    bool spoiled = false;
    // The password it was opened with (and whether its pages are to be enciphered).
    std::string password;
    bool enciphered = false;
    // The tables (with declaration, password and keys' check) checked since it was opened.
    std::set<std::string> checked;
    // Told before the connection waits for a busy file.
    std::function<void(Conn&)> beforeWait;

    Conn() = default;
    Conn(const Conn&) = delete;
    Conn& operator=(const Conn&) = delete;
    ~Conn() {
        if (reading) --openReads();
        for (auto& [k, s] : stmts) sqlite3_finalize(s.stmt);
        if (db) sqlite3_close_v2(db);
    }
    // Every statement, or those on one schema.
    void dropStatements(std::string_view schema = {}) {
        for (auto it = stmts.begin(); it != stmts.end();) {
            if (schema.empty() || it->second.schema == schema) {
                sqlite3_finalize(it->second.stmt);
                it = stmts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// SQLite's busy handler: waits through the wait hook until the connection's deadline.
int busyWait(void* arg, int count);
// Sets the error state for a failed SQLite call; returns the runtime code.
int fail(sqlite3* db, int rc);

// Closes an incremental BLOB handle when the call ends.
struct BlobGuard {
    sqlite3_blob* b = nullptr;
    ~BlobGuard() {
        if (b) sqlite3_blob_close(b);
    }
};

// Resets its statement when the call ends, so no read stays open between calls.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() { sqlite3_reset(s); }
};

// A statement prepared for one call, finalized when the call ends.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(st); }
};

// The busy deadline of the calls that follow: the store's busy time-out from now.
void arm(Conn& c);
int exec(Conn& c, const std::string& sql);
int prepare(Conn& c, const std::string& sql, sqlite3_stmt*& st);
// Steps once (a row or the end both count as done) and resets.
int stepDone(Conn& c, sqlite3_stmt* st);
// Every row of the statement (rowid, key bytes, then the columns) into the sink.
int rows(Conn& c, sqlite3_stmt* st, const RowSink& sink);

// The SQL parameter "?n".
std::string param(int n);

// A savepoint on one connection: release() keeps its work; leaving the scope without it
// rolls back to the savepoint and releases it, with the error state kept as it was.
class Savepoint {
public:
    Savepoint(Conn& c, std::string name);
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    ~Savepoint() { rollback(); }
    // The code of the SAVEPOINT statement (0 when open).
    int error() const { return rc_; }
    int release();
    void rollback();

private:
    Conn& c_;
    std::string name_;
    int rc_ = 0;
    bool open_ = false;
};

}  // namespace rt::store::sqlite
