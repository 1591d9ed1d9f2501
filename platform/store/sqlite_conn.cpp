/*
 * Carries out the driver's calls on a connection and turns their failures into runtime codes. Each
 * helper first arms the connection's deadline, then calls SQLite; while the file is busy SQLite
 * calls back into the wait handler, which gives up once that deadline has passed. A result other
 * than success goes through one translator, which sets the error state and returns the code, so 0
 * means success to the callers. Savepoints are built on the same helpers.
 */
#include "platform/store/sqlite_conn.h"

#include <utility>

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/wait_hook.h"

namespace rt::store::sqlite {

namespace {

class Reader final : public RowIn {
public:
    // `offset` skips the leading columns: rows() passes 2, so the sink's column 0 is the
    // statement's column 2, after rowid and key.
    explicit Reader(sqlite3_stmt* s, int offset) : s_(s), off_(offset) {}
    bool isNull(int col) override { return sqlite3_column_type(s_, col + off_) == SQLITE_NULL; }
    std::int64_t integer(int col) override { return sqlite3_column_int64(s_, col + off_); }
    double real(int col) override { return sqlite3_column_double(s_, col + off_); }
    std::string_view text(int col) override {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col + off_));
        // The text is fetched before its length, since fetching may convert the value and change
        // its byte count. The view lasts only until the statement steps or resets.
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col + off_))) : std::string_view();
    }
    std::string_view blob(int col) override {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s_, col + off_));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col + off_))) : std::string_view();
    }

private:
    sqlite3_stmt* s_;
    int off_;
};

}  // namespace

std::atomic<int>& openReads() {
    static std::atomic<int> n{0};
    return n;
}

int busyWait(void* arg, int count) {
    auto* c = static_cast<Conn*>(arg);
    // Returning 0 makes SQLite stop retrying and report the file busy.
    if (Clock::now() >= c->deadline) return 0;
    if (c->beforeWait) c->beforeWait(*c);
    // While this is set, endReadsBut() in the driver leaves this connection's read transaction
    // alone, as a call is still running on it.
    c->waiting = true;
    // Waits 1, 2, 4 and 8 ms for counts 0 to 3, then 20 ms each time.
    waitFor(std::chrono::milliseconds(count < 4 ? 1 << count : 20));
    c->waiting = false;
    return 1;
}

int fail(sqlite3* db, int rc) {
    const int primary = rc & 0xFF;
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int code;
    switch (primary) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: code = err::FileLocked; break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: code = err::BadDataFile; break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: code = err::AccessDenied; break;
        case SQLITE_CONSTRAINT: code = err::DuplicateKey; break;
        default: code = err::DriverError; break;
    }
    // These two are extended codes whose low byte is SQLITE_IOERR, so the switch gave them
    // DriverError; the full `rc` tells them apart.
    if (rc == SQLITE_IOERR_DATA) code = err::BadDataFile;  // a page failed its tag
    if (rc == SQLITE_IOERR_AUTH) code = err::AccessDenied;  // enciphered under another password
    if (code == err::DriverError) setDriverError(code, std::to_string(rc), text);
    else setError(code);
    // A full disk is said so wherever the error text is shown.
    if (primary == SQLITE_FULL) errorState().text += " (disk is full)";
    return code;
}

void arm(Conn& c) { c.deadline = Clock::now() + busyTimeout(); }

int exec(Conn& c, const std::string& sql) {
    arm(c);
    const int rc = sqlite3_exec(c.db, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? 0 : fail(c.db, rc);
}

int prepare(Conn& c, const std::string& sql, sqlite3_stmt*& st) {
    arm(c);
    const int rc = sqlite3_prepare_v2(c.db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
    return rc == SQLITE_OK ? 0 : fail(c.db, rc);
}

int stepDone(Conn& c, sqlite3_stmt* st) {
    arm(c);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(st);
        return 0;
    }
    sqlite3_reset(st);
    return fail(c.db, rc);
}

int rows(Conn& c, sqlite3_stmt* st, const RowSink& sink) {
    // Armed once: all steps of the loop share one deadline.
    arm(c);
    Reader in(st, 2);
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) return 0;
        if (rc != SQLITE_ROW) return fail(c.db, rc);
        const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 1));
        // The key view and `in` point into the current row, so the sink must copy what it keeps.
        sink(sqlite3_column_int64(st, 0),
             k ? std::string_view(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 1))) : std::string_view(), in);
    }
}

// Built by appending: GCC 12 warns falsely on literal + std::to_string.
std::string param(int n) {
    std::string s = "?";
    s += std::to_string(n);
    return s;
}

Savepoint::Savepoint(Conn& c, std::string name) : c_(c), name_(std::move(name)) {
    rc_ = exec(c_, "SAVEPOINT " + name_);
    open_ = rc_ == 0;
}

int Savepoint::release() {
    if (!open_) return rc_;
    open_ = false;
    return exec(c_, "RELEASE " + name_);
}

void Savepoint::rollback() {
    if (!open_) return;
    open_ = false;
    // The statements below may fail and set the error state, which must still tell the caller why
    // the work was undone.
    const ErrorState saved = errorState();
    exec(c_, "ROLLBACK TO " + name_);
    // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE removes it.
    exec(c_, "RELEASE " + name_);
    errorState() = saved;
}

}  // namespace rt::store::sqlite
