// The SQLite driver: one database file per data file, journal_mode=DELETE, one table per
// declared table with a BLOB key column and an index per key, and a table rt_tables holding
// each table's layout signature, key-encoding fingerprint and owner-password verifier.
// Here: the thread's connections, row reads and writes, BLOBs, files and transactions; the
// key rebuild and the table form are in sqlite_keys.cpp, enciphering and the verifiers in
// sqlite_cipher.cpp.

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/driver.h"
#include "platform/store/cipher_vfs.h"
#include "platform/store/file_stamp.h"
#include "platform/store/owner_verifier.h"
#include "platform/store/sqlite_cipher.h"
#include "platform/store/sqlite_conn.h"
#include "platform/store/writer_queue.h"
#include "platform/store/sqlite_files.h"
#include "platform/store/sqlite_keys.h"
#include "platform/store/table_schema.h"

namespace rt::store {

namespace {

using namespace sqlite;

// Plain files on a local disk are read through a map of up to 2 GB (SQLite's own limit): a
// page outside SQLite's page cache is then read without a system call, from the pages the
// system already caches for the file (shared with every process, not this one's heap).
// Enciphered files and files on a share are never mapped (cipher_vfs.cpp).
std::string mapLimit(const std::string& schema) { return "PRAGMA " + schema + ".mmap_size=2147418112"; }

using schema::keyColumn;
using schema::quote;

class Binder final : public RowOut {
public:
    explicit Binder(sqlite3_stmt* s, int first) : s_(s), first_(first) {}
    void null(int col) override { sqlite3_bind_null(s_, col + first_); }
    void integer(int col, std::int64_t v) override { sqlite3_bind_int64(s_, col + first_, v); }
    void real(int col, double v) override { sqlite3_bind_double(s_, col + first_, v); }
    void text(int col, std::string_view t) override {
        sqlite3_bind_text(s_, col + first_, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    void blob(int col, std::string_view b) override {
        sqlite3_bind_blob(s_, col + first_, b.empty() ? "" : b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* s_;
    int first_;
};

// The values of one row as a record writes them (columns, then keys), for writing only the
// columns that change.
struct RowValues final : RowOut {
    struct Value {
        int type = SQLITE_NULL;
        std::int64_t i = 0;
        double r = 0;
        std::string s;
    };
    std::vector<Value> v;

    Value& at(int col) {
        if (v.size() <= static_cast<std::size_t>(col)) v.resize(static_cast<std::size_t>(col) + 1);
        return v[static_cast<std::size_t>(col)] = Value{};
    }
    void null(int col) override { at(col); }
    void integer(int col, std::int64_t x) override { at(col).type = SQLITE_INTEGER, v[col].i = x; }
    void real(int col, double x) override { at(col).type = SQLITE_FLOAT, v[col].r = x; }
    void text(int col, std::string_view t) override { at(col).type = SQLITE_TEXT, v[col].s = t; }
    void blob(int col, std::string_view b) override { at(col).type = SQLITE_BLOB, v[col].s = b; }

    const Value& of(int col) const {
        static const Value none;
        return static_cast<std::size_t>(col) < v.size() ? v[static_cast<std::size_t>(col)] : none;
    }
    void bind(sqlite3_stmt* st, int param, int col) const {
        const Value& x = of(col);
        switch (x.type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(st, param, x.i); break;
            case SQLITE_FLOAT: sqlite3_bind_double(st, param, x.r); break;
            case SQLITE_TEXT: sqlite3_bind_text(st, param, x.s.data(), static_cast<int>(x.s.size()), SQLITE_STATIC); break;
            case SQLITE_BLOB: sqlite3_bind_blob(st, param, x.s.empty() ? "" : x.s.data(), static_cast<int>(x.s.size()), SQLITE_STATIC); break;
            default: sqlite3_bind_null(st, param); break;
        }
    }
    // The same value as column `sc` of a stored row (a value stored in another type counts
    // as changed: it is written again, never left wrong).
    bool sameAs(int col, sqlite3_stmt* st, int sc) const {
        const Value& x = of(col);
        if (sqlite3_column_type(st, sc) != x.type) return false;
        switch (x.type) {
            case SQLITE_INTEGER: return sqlite3_column_int64(st, sc) == x.i;
            case SQLITE_FLOAT: return sqlite3_column_double(st, sc) == x.r;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* p = x.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, sc)) : sqlite3_column_blob(st, sc);
                const auto n = static_cast<std::size_t>(sqlite3_column_bytes(st, sc));
                return n == x.s.size() && (n == 0 || std::memcmp(p, x.s.data(), n) == 0);
            }
            default: return true;
        }
    }
    bool sameAs(int col, const RowValues& o) const {
        const Value &a = of(col), &b = o.of(col);
        return a.type == b.type && a.i == b.i && (a.type != SQLITE_FLOAT || a.r == b.r) && a.s == b.s;
    }
};

enum class Op : char { ScanEdge, ScanAfter, ScanAtLeast, Find, Fetch, Insert, Update, Erase, Count, Empty, Meta, UpdateIf, ScanBeyond, FetchStored, CountWithin };

// What narrows a scan: a range of another key, a nonzero order over the scan's key.
struct Filter {
    const KeyWithin* within = nullptr;
    int nonzero = -1;
};

class SqliteDriver final : public Driver {
public:
    ~SqliteDriver() override {
        if (tx_) rollback();
        endReads();
    }

    int attach(const TableSpec& t, bool checkKeys, bool writes) override {
        endReads();
        Conn* c = nullptr;
        if (int rc = connect(t.path, false, c, &t)) return rc;
        int code = 0;
        try {
            code = checkOpen(t, *c, checkKeys);
            if (code == 0 && !staleBlank_.empty() && c->users == 0 && !tx_) {
                renewBlankVerifier(*c, t.table, staleBlank_);
                staleBlank_.clear();
            }
            if (code == 0 && c->cipher == cipher::State::Clear && c->users == 0 && !tx_ && !keptClear(t.path)) {
                code = encipher(t, c);
                if (code) {
                    // The clear file stays in use, told once: no copy is tried again in this process.
                    const std::string why = errorText() + (fileErrorText().empty() ? "" : ": " + fileErrorText());
                    keepClear(t.path, why);
                    code = connect(t.path, false, c, &t);
                }
                if (code == 0) code = checkTable(t, *c, checkKeys);
            }
            if (code == 0 && checkKeys && c->users == 0 && !tx_) reformIfStale(t, *c);
            if (code == 0 && checkKeys && writes && c->users == 0 && !tx_) addNonzeroOrders(t, *c);
        } catch (const std::exception&) {
            // Whatever a foreign file holds, opening it answers a code.
            code = err::BadDataFile, setError(code);
        }
        if (code == 0) ++c->users;
        else if (c) {
            if (c->users == 0) c->spoiled = true;  // an open that failed keeps nothing
            release(c);
        }
        return code;
    }

    void detach(const TableSpec& t) override {
        auto it = conns_.find(t.path);
        if (it == conns_.end()) return;
        --it->second->users;
        release(it->second.get());
    }

    int create(const TableSpec& t) override {
        return guarded(t.path, [&] { return createTable(t); });
    }
    int scan(const TableSpec& t, int key, const ScanFrom& from, bool backward, int limit, const RowSink& sink) override {
        return guarded(t.path, [&] { return scanRows(t, key, from, backward, limit, sink); });
    }
    int find(const TableSpec& t, int key, std::string_view bytes, const RowSink& sink) override {
        return guarded(t.path, [&] { return findRow(t, key, bytes, sink); });
    }
    int fetch(const TableSpec& t, std::int64_t rowid, int key, const RowSink& sink) override {
        return guarded(t.path, [&] { return fetchRow(t, rowid, key, sink); });
    }
    int insert(const TableSpec& t, const RowSource& row, std::int64_t& rowid) override {
        return guarded(t.path, [&] { return insertRow(t, row, rowid); });
    }
    int update(const TableSpec& t, std::int64_t rowid, const RowSource& row) override {
        return guarded(t.path, [&] { return updateRow(t, rowid, row); });
    }
    int updateIf(const TableSpec& t, std::int64_t rowid, const RowSource& row, const RowSource& expected) override {
        return guarded(t.path, [&] { return updateRowIf(t, rowid, row, expected); });
    }
    int erase(const TableSpec& t, std::int64_t rowid) override {
        return guarded(t.path, [&] { return eraseRow(t, rowid); });
    }
    int count(const TableSpec& t, std::int64_t& n) override {
        return guarded(t.path, [&] { return countRows(t, n); });
    }
    int countWithin(const TableSpec& t, const KeyWithin& w, int limit, std::int64_t& n) override {
        return guarded(t.path, [&] { return countRowsWithin(t, w, limit, n); });
    }
    int empty(const TableSpec& t) override {
        return guarded(t.path, [&] { return emptyTable(t); });
    }
    int rebuildKeys(const TableSpec& t, const std::function<bool(RowIn&, RowOut&)>& keys) override {
        return guarded(t.path, [&] { return rebuildAllKeys(t, keys); });
    }
    int blobSize(const TableSpec& t, std::int64_t rowid, int column, std::int64_t& size) override {
        return guarded(t.path, [&] { return blobSizeOf(t, rowid, column, size); });
    }
    int blobRead(const TableSpec& t, std::int64_t rowid, int column, std::int64_t offset, std::size_t n,
                 std::string& out) override {
        return guarded(t.path, [&] { return readBlob(t, rowid, column, offset, n, out); });
    }
    int blobWrite(const TableSpec& t, std::int64_t rowid, int column, std::int64_t offset, std::string_view bytes) override {
        return guarded(t.path, [&] { return writeBlob(t, rowid, column, offset, bytes); });
    }
    int dropTable(const TableSpec& t) override {
        return guarded(t.path, [&] { return dropOneTable(t); });
    }

    // The calls of the driver's own, each on a file that may be in the thread's transaction.
    int createTable(const TableSpec& t) {
        endReads();
        Conn* c = nullptr;
        if (int rc = connect(t.path, true, c, &t)) return rc;
        const Route r = routeOf(t.path);
        const std::string s = quote(r.schema) + ".";
        const RecordLayout& L = *t.layout;
        Savepoint sp(*r.conn, "rt_create");
        std::vector<std::string> steps = {
            "CREATE TABLE IF NOT EXISTS " + s + "rt_tables (name TEXT PRIMARY KEY COLLATE NOCASE, layout TEXT, keys TEXT, owner TEXT)",
            "DROP TABLE IF EXISTS " + s + quote(t.table),
            schema::createTable(s, t.table, L),
        };
        for (std::string& step : schema::indexes(s, t.table, L)) steps.push_back(std::move(step));
        int code = sp.error();
        for (std::size_t i = 0; i < steps.size() && !code; ++i) code = exec(*r.conn, steps[i]);
        if (!code) {
            Statement st;
            if ((code = prepare(*r.conn, "INSERT OR REPLACE INTO " + s + "rt_tables VALUES (?1, ?2, ?3, ?4)", st.st)) == 0) {
                const std::string sig = L.signature();
                const std::string ver = t.owner ? makeVerifier(t.password) : std::string();
                if (t.owner && ver.empty()) code = err::DriverError, setDriverError(code, "nomem", "password stretch failed");
                sqlite3_bind_text(st.st, 1, t.table.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st.st, 2, sig.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st.st, 3, keyFingerprint().c_str(), -1, SQLITE_TRANSIENT);
                if (ver.empty()) sqlite3_bind_null(st.st, 4);
                else sqlite3_bind_text(st.st, 4, ver.c_str(), -1, SQLITE_TRANSIENT);
                if (!code) code = stepDone(*r.conn, st.st);
            }
        }
        if (!code) code = sp.release();
        else sp.rollback();
        r.conn->dropStatements();
        release(c);
        Driver::writeCounter(t.path)++;
        return code;
    }

    int scanRows(const TableSpec& t, int key, const ScanFrom& from, bool backward, int limit, const RowSink& sink) {
        if (from.nonzero < 0) return scanOnce(t, key, from, backward, limit, sink);
        const ErrorState before = errorState();
        int got = 0;
        const RowSink counted = [&](std::int64_t id, std::string_view k, RowIn& in) { ++got, sink(id, k, in); };
        const int rc = scanOnce(t, key, from, backward, limit, counted);
        if (!rc || got) return rc;
        // The index of the nonzero order went since its statement was made (another station
        // rebuilt the table): the statements are made again, without it when it is missing.
        const Route r = routeOf(t.path);
        if (!r.conn || std::string_view(sqlite3_errmsg(r.conn->db)).rfind("no such index", 0) != 0) return rc;
        r.conn->dropStatements(r.schema);
        errorState() = before;
        return scanOnce(t, key, from, backward, limit, sink);
    }

    int scanOnce(const TableSpec& t, int key, const ScanFrom& from, bool backward, int limit, const RowSink& sink) {
        const Op op = from.kind == ScanFrom::Kind::Edge ? Op::ScanEdge
                      : from.kind == ScanFrom::Kind::After ? Op::ScanAfter : Op::ScanAtLeast;
        const Filter filter{from.within, key >= 0 ? from.nonzero : -1};
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, op, key, backward, st, c, {}, filter)) return rc;
        Reset guard{st};
        if (op != Op::ScanEdge && key >= 0) sqlite3_bind_blob(st, 1, from.key.data(), static_cast<int>(from.key.size()), SQLITE_STATIC);
        if (op == Op::ScanAfter) sqlite3_bind_int64(st, 2, from.rowid);
        sqlite3_bind_int(st, 3, limit);
        bindWithin(st, from.within);
        if (op != Op::ScanAfter || key < 0) return rows(*c, st, sink);
        // After (key, rowid) in two seeks: the rest of the rows of that key, then the keys beyond.
        int got = 0;
        if (int rc = rows(*c, st, [&](std::int64_t id, std::string_view k, RowIn& in) { ++got, sink(id, k, in); })) return rc;
        if (limit >= 0 && got >= limit) return 0;
        sqlite3_stmt* beyond = nullptr;
        if (int rc = statement(t, Op::ScanBeyond, key, backward, beyond, c, {}, filter)) return rc;
        Reset guard2{beyond};
        sqlite3_bind_blob(beyond, 1, from.key.data(), static_cast<int>(from.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(beyond, 3, limit < 0 ? -1 : limit - got);
        bindWithin(beyond, from.within);
        return rows(*c, beyond, sink);
    }

    static void bindWithin(sqlite3_stmt* st, const KeyWithin* w) {
        if (!w) return;
        sqlite3_bind_blob(st, 4, w->low.data(), static_cast<int>(w->low.size()), SQLITE_STATIC);
        if (w->below) sqlite3_bind_blob(st, 5, w->below->data(), static_cast<int>(w->below->size()), SQLITE_STATIC);
    }

    int findRow(const TableSpec& t, int key, std::string_view bytes, const RowSink& sink) {
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::Find, key, false, st, c)) return rc;
        Reset guard{st};
        sqlite3_bind_blob(st, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        int n = 0;
        if (int rc = rows(*c, st, [&](std::int64_t id, std::string_view k, RowIn& in) { ++n, sink(id, k, in); })) return rc;
        return n ? 0 : (setError(err::NotFound), err::NotFound);
    }

    int fetchRow(const TableSpec& t, std::int64_t rowid, int key, const RowSink& sink) {
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::Fetch, key, false, st, c)) return rc;
        Reset guard{st};
        sqlite3_bind_int64(st, 1, rowid);
        int n = 0;
        if (int rc = rows(*c, st, [&](std::int64_t id, std::string_view k, RowIn& in) { ++n, sink(id, k, in); })) return rc;
        return n ? 0 : (setError(err::NotFound), err::NotFound);
    }

    int insertRow(const TableSpec& t, const RowSource& row, std::int64_t& rowid) {
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::Insert, -1, false, st, c)) return rc;
        Reset guard{st};
        Binder b(st, 1);
        row(b);
        if (int rc = stepWrite(*c, t, st)) return rc;
        rowid = sqlite3_last_insert_rowid(c->db);
        Driver::writeCounter(t.path)++;
        return 0;
    }

    // Writes only the columns whose values change: unchanged keys keep their index entries.
    int updateRow(const TableSpec& t, std::int64_t rowid, const RowSource& row) {
        RowValues now;
        row(now);
        const int n = static_cast<int>(t.layout->columns().size() + t.layout->keys().size());
        std::string changed(static_cast<std::size_t>(n), '0');
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::FetchStored, -1, false, st, c)) return rc;
        {
            Reset guard{st};
            sqlite3_bind_int64(st, 1, rowid);
            arm(*c);
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) return setError(err::NotFound), err::NotFound;
            if (rc != SQLITE_ROW) return fail(c->db, rc);
            for (int i = 0; i < n; ++i) changed[i] = now.sameAs(i, st, i) ? '0' : '1';
        }
        if (changed.find('1') == std::string::npos) return 0;
        if (int rc = statement(t, Op::Update, -1, false, st, c, changed)) return rc;
        Reset guard{st};
        int p = 0;
        for (int i = 0; i < n; ++i)
            if (changed[i] == '1') now.bind(st, ++p, i);
        sqlite3_bind_int64(st, p + 1, rowid);
        if (int rc = stepWrite(*c, t, st)) return rc;
        Driver::writeCounter(t.path)++;
        return sqlite3_changes(c->db) ? 0 : (setError(err::NotFound), err::NotFound);
    }

    int updateRowIf(const TableSpec& t, std::int64_t rowid, const RowSource& row, const RowSource& expected) {
        RowValues now, was;
        row(now);
        expected(was);
        const int ncols = static_cast<int>(t.layout->columns().size());
        const int n = ncols + static_cast<int>(t.layout->keys().size());
        std::string changed(static_cast<std::size_t>(n), '0');
        for (int i = 0; i < n; ++i) changed[i] = now.sameAs(i, was) ? '0' : '1';
        if (changed.find('1') == std::string::npos) changed[0] = '1';  // still checks the stored row
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::UpdateIf, -1, false, st, c, changed)) return rc;
        {
            Reset guard{st};
            int p = 0;
            for (int i = 0; i < n; ++i)
                if (changed[i] == '1') now.bind(st, ++p, i);
            sqlite3_bind_int64(st, p + 1, rowid);
            for (int i = 0; i < ncols; ++i) was.bind(st, p + 2 + i, i);
            if (int rc = stepWrite(*c, t, st)) return rc;
            if (sqlite3_changes(c->db)) {
                Driver::writeCounter(t.path)++;
                return 0;
            }
        }
        // Nothing written: the row is gone or holds other values.
        const int rc = fetchRow(t, rowid, -1, [](std::int64_t, std::string_view, RowIn&) {});
        if (rc) return rc;
        setError(err::RecordChanged);
        return err::RecordChanged;
    }

    int eraseRow(const TableSpec& t, std::int64_t rowid) {
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::Erase, -1, false, st, c)) return rc;
        Reset guard{st};
        sqlite3_bind_int64(st, 1, rowid);
        if (int rc = stepDone(*c, st)) return rc;
        Driver::writeCounter(t.path)++;
        return sqlite3_changes(c->db) ? 0 : (setError(err::NotFound), err::NotFound);
    }

    int countRows(const TableSpec& t, std::int64_t& n) {
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::Count, -1, false, st, c)) return rc;
        Reset guard{st};
        arm(*c);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) return fail(c->db, rc);
        n = sqlite3_column_int64(st, 0);
        return 0;
    }

    int countRowsWithin(const TableSpec& t, const KeyWithin& w, int limit, std::int64_t& n) {
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::CountWithin, w.key, false, st, c, {}, {&w})) return rc;
        Reset guard{st};
        sqlite3_bind_int(st, 3, limit);
        bindWithin(st, &w);
        arm(*c);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) return fail(c->db, rc);
        n = sqlite3_column_int64(st, 0);
        return 0;
    }

    int emptyTable(const TableSpec& t) {
        sqlite3_stmt* st = nullptr;
        Conn* c = nullptr;
        if (int rc = statement(t, Op::Empty, -1, false, st, c)) return rc;
        Reset guard{st};
        const int rc = stepDone(*c, st);
        Driver::writeCounter(t.path)++;
        return rc;
    }

    int rebuildAllKeys(const TableSpec& t, const std::function<bool(RowIn&, RowOut&)>& keys) {
        endReads();
        const Route r = routeOf(t.path);
        if (!r.conn) return setError(err::FileNotOpen), err::FileNotOpen;
        return sqlite::rebuildKeys(*r.conn, r.schema, t, keys);
    }

    int createExclusive(const TableSpec& t) override {
        const int fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int e = errno;
            if (e == EEXIST) return setError(err::AccessDenied), err::AccessDenied;
            if (e == ENOENT || e == ENOTDIR) return setError(err::NoPath), err::NoPath;
            return setDriverError(err::DriverError, std::to_string(e), std::strerror(e)), err::DriverError;
        }
        ::close(fd);
        const int code = create(t);
        if (code) {
            const ErrorState saved = errorState();
            removeFile(t.path);
            errorState() = saved;
        }
        return code;
    }

    int pack(const TableSpec& t) override {
        endReads();
        if (tx_) return setError(err::TransactionActive), err::TransactionActive;
        auto it = conns_.find(t.path);
        if (it == conns_.end()) return setError(err::FileNotOpen), err::FileNotOpen;
        Conn& c = *it->second;
        // The copy is made in memory for an enciphered file (no page in the clear on disk),
        // in a temporary file for a plain one.
        const bool plain = c.cipher != cipher::State::Enciphered;
        if (plain) exec(c, "PRAGMA temp_store=FILE");
        const int rc = exec(c, "VACUUM");
        if (plain) {
            const ErrorState saved = errorState();
            exec(c, "PRAGMA temp_store=MEMORY");
            errorState() = saved;
        }
        if (rc) return rc;
        Driver::writeCounter(t.path)++;
        return 0;
    }

    int blobSizeOf(const TableSpec& t, std::int64_t rowid, int column, std::int64_t& size) {
        BlobGuard b;
        if (int rc = openBlob(t, rowid, column, false, b)) return rc;
        size = sqlite3_blob_bytes(b.b);
        return 0;
    }

    int readBlob(const TableSpec& t, std::int64_t rowid, int column, std::int64_t offset, std::size_t n,
                 std::string& out) {
        BlobGuard b;
        out.clear();
        if (int rc = openBlob(t, rowid, column, false, b)) return rc;
        const std::int64_t size = sqlite3_blob_bytes(b.b);
        if (offset < 0 || offset >= size) return 0;
        out.resize(static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), size - offset)));
        if (out.empty()) return 0;
        const int rc = sqlite3_blob_read(b.b, out.data(), static_cast<int>(out.size()), static_cast<int>(offset));
        if (rc != SQLITE_OK) return out.clear(), fail(routeOf(t.path).conn->db, rc);
        return 0;
    }

    int writeBlob(const TableSpec& t, std::int64_t rowid, int column, std::int64_t offset, std::string_view bytes) {
        endReads();
        if (offset < 0) return setError(err::BadFieldType), err::BadFieldType;
        std::int64_t size = 0;
        {
            BlobGuard b;
            if (int rc = openBlob(t, rowid, column, true, b)) return rc;
            size = sqlite3_blob_bytes(b.b);
            if (offset + static_cast<std::int64_t>(bytes.size()) <= size) {
                if (bytes.empty()) return 0;
                arm(*routeOf(t.path).conn);
                const int rc = sqlite3_blob_write(b.b, bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(offset));
                if (rc != SQLITE_OK) return fail(routeOf(t.path).conn->db, rc);
                Driver::writeCounter(t.path)++;
                return 0;
            }
        }
        // Growing: the whole value is written again.
        std::string all;
        if (int rc = readBlob(t, rowid, column, 0, static_cast<std::size_t>(size), all)) return rc;
        all.resize(static_cast<std::size_t>(offset + static_cast<std::int64_t>(bytes.size())), '\0');
        std::memcpy(all.data() + offset, bytes.data(), bytes.size());
        const Route r = routeOf(t.path);
        Statement st;
        const std::string sql = "UPDATE " + quote(r.schema) + "." + quote(t.table) + " SET " +
                                quote(t.layout->columns()[column].name) + " = ?1 WHERE rowid = ?2";
        if (int rc = prepare(*r.conn, sql, st.st)) return rc;
        sqlite3_bind_blob(st.st, 1, all.data(), static_cast<int>(all.size()), SQLITE_STATIC);
        sqlite3_bind_int64(st.st, 2, rowid);
        const int code = stepDone(*r.conn, st.st);
        if (!code) Driver::writeCounter(t.path)++;
        return code;
    }

    int removeFile(const std::string& path) override {
        if (int rc = closeIdle(path)) return rc;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return setError(err::NoFile), err::NoFile;
        std::filesystem::remove(path + "-journal", ec);
        if (!std::filesystem::remove(path, ec) || ec) return setDriverError(err::DriverError, std::to_string(ec.value()), ec.message()), err::DriverError;
        Driver::writeCounter(path)++;
        return 0;
    }

    int dropOneTable(const TableSpec& t) {
        endReads();
        Conn* c = nullptr;
        if (int rc = connect(t.path, false, c, &t)) return rc;
        const Route r = routeOf(t.path);
        const std::string s = quote(r.schema) + ".";
        int code = exec(*r.conn, "DROP TABLE IF EXISTS " + s + quote(t.table));
        if (!code) {
            Statement st;
            if (!(code = prepare(*r.conn, "DELETE FROM " + s + "rt_tables WHERE name = ?1", st.st))) {
                sqlite3_bind_text(st.st, 1, t.table.c_str(), -1, SQLITE_TRANSIENT);
                code = stepDone(*r.conn, st.st);
            }
        }
        r.conn->dropStatements();
        release(c);
        Driver::writeCounter(t.path)++;
        return code;
    }

    int renameFile(const std::string& from, const std::string& to) override {
        if (int rc = closeIdle(from)) return rc;
        if (int rc = closeIdle(to)) return rc;
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) return setError(err::NoFile), err::NoFile;
        // A journal left beside the replaced file belongs to it, not to the new one.
        std::filesystem::remove(to + "-journal", ec);
        if (std::filesystem::exists(from + "-journal", ec)) std::filesystem::rename(from + "-journal", to + "-journal", ec);
        std::filesystem::rename(from, to, ec);
        if (ec) return setDriverError(err::DriverError, std::to_string(ec.value()), ec.message()), err::DriverError;
        Driver::writeCounter(from)++;
        Driver::writeCounter(to)++;
        return 0;
    }

    int begin(const std::vector<std::string>& paths, std::chrono::milliseconds timeout) override {
        if (tx_) return setError(err::TransactionActive), err::TransactionActive;
        endReads();
        if (paths.empty()) return 0;
        auto host = conns_.find(paths[0]);
        if (host == conns_.end()) return setError(err::FileNotOpen), err::FileNotOpen;
        Tx tx{host->second.get(), {}};
        Conn& h = *tx.host;
        // BEGIN IMMEDIATE locks every file attached: a file the thread has closed and this
        // transaction does not name leaves first.
        for (auto a = h.attached.begin(); a != h.attached.end();)
            a = conns_.count(a->first) || std::find(paths.begin(), paths.end(), a->first) != paths.end() ? std::next(a) : detachFrom(h, a);
        int code = 0;
        for (std::size_t i = 1; i < paths.size() && !code; ++i) {
            if (paths[i] == paths[0] || tx.schemas.count(paths[i])) continue;
            if (auto a = h.attached.find(paths[i]); a != h.attached.end()) {
                tx.schemas[paths[i]] = a->second.schema;
                a->second.used = ++turn_;
                continue;
            }
            // SQLite attaches at most ten files: those this transaction does not name go first,
            // the least recently named first.
            while (h.attached.size() >= kMaxAttached) {
                auto oldest = h.attached.end();
                for (auto a = h.attached.begin(); a != h.attached.end(); ++a)
                    if (std::find(paths.begin(), paths.end(), a->first) == paths.end() &&
                        (oldest == h.attached.end() || a->second.used < oldest->second.used))
                        oldest = a;
                if (oldest == h.attached.end()) break;
                detachFrom(h, oldest);
            }
            std::string schema = "t";
            schema += std::to_string(++h.schemas);
            Statement st;
            if ((code = prepare(h, "ATTACH DATABASE ?1 AS " + schema, st.st))) break;
            sqlite3_bind_text(st.st, 1, plainFileName(paths[i]).c_str(), -1, SQLITE_TRANSIENT);
            code = stepDone(h, st.st);
            if (!code) tx.schemas[paths[i]] = schema, h.attached[paths[i]] = {schema, ++turn_};
            if (!code) code = exec(h, mapLimit(schema));
            if (!code) code = cipherReady(h, schema.c_str());
        }
        const Clock::time_point deadline = Clock::now() + timeout;
        if (!code) code = queueFor(paths, deadline, tx.tickets);
        if (!code) {
            h.deadline = deadline;
            const int rc = sqlite3_exec(h.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) code = fail(h.db, rc);
        }
        if (code) {
            if (spoils(code)) h.spoiled = true;
            const ErrorState saved = errorState();
            keepOpenOnly(h);
            errorState() = saved;
            return code;
        }
        tx_ = std::move(tx);
        ++tx_->host->users;  // the host connection stays while the transaction lives
        return 0;
    }

    int commit() override {
        if (!tx_) return 0;
        if (tx_->failed) return refuse();  // the caller rolls back
        arm(*tx_->host);
        const int rc = sqlite3_exec(tx_->host->db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const int code = fail(tx_->host->db, rc);
            settle(code);
            return code;  // still active: the caller rolls back
        }
        endTransaction();
        return 0;
    }

    int rollback() override {
        if (!tx_) return 0;
        int code = 0;
        if (!sqlite3_get_autocommit(tx_->host->db)) {
            arm(*tx_->host);
            const int rc = sqlite3_exec(tx_->host->db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                fail(tx_->host->db, rc);
                setError(err::RollbackFailed);
                code = err::RollbackFailed;
            }
        }
        Driver::writeCounter(tx_->host->path)++;
        for (auto& [p, s] : tx_->schemas) Driver::writeCounter(p)++;
        endTransaction();
        return code;
    }

    bool inTransaction() const override { return tx_.has_value(); }

    void holdReads(bool on) override {
        if (on) ++reads_;
        else if (reads_ > 0 && --reads_ == 0) endReads();
    }
    void endReads() override { endReadsBut(nullptr); }
    int transactionFailure() const override { return tx_ ? tx_->failed : 0; }
    void letGoOfClosed() override {
        while (!kept_.empty()) forget(kept_.begin()->first);
    }
    int clashKey() const override { return clash_; }

private:
    struct Route {
        Conn* conn = nullptr;
        std::string schema;
    };
    struct Tx {
        Conn* host;
        std::map<std::string, std::string> schemas;  // attached path -> schema name
        std::vector<WriterTicket> tickets = {};      // held until the transaction ends
        int failed = 0;        // the code of the step that ended it (0: whole)
        ErrorState failure{};  // and its error state
    };

    bool inTx(const std::string& path) const {
        return tx_ && (tx_->host->path == path || tx_->schemas.count(path));
    }

    // A call on a file of the thread's transaction once that has failed is refused at once,
    // touching no file: SQLite has rolled the transaction back, and a write would otherwise
    // commit on its own. A failure that ends the transaction marks it failed.
    template <class F>
    int guarded(const std::string& path, F&& call) {
        const bool mine = inTx(path);
        if (mine && tx_->failed) return refuse();
        const int rc = call();
        if (rc && mine && tx_) settle(rc);
        if (spoils(rc))
            if (Conn* c = routeOf(path).conn) c->spoiled = true;
        return rc;
    }

    // A code of a failure on the disk or the file: the connection is not kept once closed.
    static bool spoils(int code) {
        return code == err::DriverError || code == err::BadDataFile || code == err::AccessDenied;
    }

    int refuse() {
        errorState() = tx_->failure;
        return tx_->failed;
    }

    // After a failed step: the transaction has failed when SQLite rolled it back, or when the
    // step failed on the disk or the file (SQLite may have kept part of it: rolled back here).
    // A refusal that leaves it whole (a duplicate key, a changed record, busy) keeps it.
    void settle(int code) {
        Conn& h = *tx_->host;
        const bool gone = sqlite3_get_autocommit(h.db) != 0;
        if (!gone && code != err::DriverError && code != err::BadDataFile) return;
        tx_->failed = code;
        tx_->failure = errorState();
        h.spoiled = true;
        if (gone) return;
        arm(h);
        sqlite3_exec(h.db, "ROLLBACK", nullptr, nullptr, nullptr);
        errorState() = tx_->failure;
    }

    Route routeOf(const std::string& path) {
        if (tx_) {
            if (tx_->host->path == path) return {tx_->host, "main"};
            auto it = tx_->schemas.find(path);
            if (it != tx_->schemas.end()) return {tx_->host, it->second};
        }
        auto it = conns_.find(path);
        if (it == conns_.end()) return {};
        return {it->second.get(), "main"};
    }

    // The thread's connection to a file, opened when missing; `t` says whether the file's
    // pages are to be enciphered (with its password).
    int connect(const std::string& path, bool create, Conn*& out, const TableSpec* t) {
        auto it = conns_.find(path);
        if (it != conns_.end()) return out = it->second.get(), 0;
        if (Conn* kept = revive(path, t)) return out = kept, 0;
        if (int code = regularOrMissing(path)) return code;
        if (t) cipher::usePassword(path, t->password, t->enciphered);
        auto c = std::make_unique<Conn>();
        c->path = path;
        if (t) c->password = t->password, c->enciphered = t->enciphered;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
        int rc = SQLITE_OK;
        for (int attempt = 1;; ++attempt) {
            rc = sqlite3_open_v2(plainFileName(path).c_str(), &c->db, flags, cipher::vfsName());
            if ((rc & 0xFF) != SQLITE_CANTOPEN) break;
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) return setError(err::NoFile), err::NoFile;
            if (attempt == 3) break;
            // Missing when opened, there now: another station has just created it.
            sqlite3_close(c->db);
            c->db = nullptr;
        }
        if (rc != SQLITE_OK) return fail(c->db, rc);
        sweepStaleSuperJournals(path);
        sqlite3_extended_result_codes(c->db, 1);
        sqlite3_busy_handler(c->db, busyWait, c.get());
        c->beforeWait = [this](Conn& waiting) { endReadsBut(&waiting); };
        if (int code = cipherReady(*c, "main")) return code;
        // Statement journals and sorts stay in memory: no page leaves the file in the clear.
        if (int code = exec(*c, "PRAGMA temp_store=MEMORY")) return code;
        if (int code = exec(*c, "PRAGMA journal_mode=DELETE")) return code;
        // A page cache of 8 MB per connection: the interior pages of the key indexes of a
        // million-record file stay in it.
        if (int code = exec(*c, "PRAGMA cache_size=-8192")) return code;
        if (int code = exec(*c, mapLimit("main"))) return code;
        out = c.get();
        conns_[path] = std::move(c);
        return 0;
    }

    // Only a regular file, or nothing where one is to be made, goes to SQLite: a device, a
    // FIFO, a folder, a link to nothing, a link loop or a path too long is a damaged data file
    // (36) before SQLite opens it, so no journal is ever made beside it and SQLite never
    // resolves a link loop.
    static int regularOrMissing(const std::string& path) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? 0 : (setError(err::BadDataFile), err::BadDataFile);
        const int e = errno;
        if (e == ENOENT && ::lstat(path.c_str(), &st) != 0) return 0;  // missing: SQLite says so, or makes it
        if (e == ENOENT || e == ELOOP || e == ENAMETOOLONG) return setError(err::BadDataFile), err::BadDataFile;
        return 0;  // SQLite answers the rest (no folder, no access)
    }

    // A file kept in the clear is enciphered in place on its first open with a password: a
    // complete copy is built beside it and renamed over it, while a write lock on it keeps
    // every other writer out. `c` is its idle connection; it is opened again.
    static std::mutex& clearLock() {
        static std::mutex m;
        return m;
    }
    static std::set<std::string>& keptClearPaths() {
        static std::set<std::string> s;
        return s;
    }
    static bool keptClear(const std::string& path) {
        std::lock_guard<std::mutex> g(clearLock());
        return keptClearPaths().count(path) != 0;
    }
    static void keepClear(const std::string& path, const std::string& why) {
        {
            std::lock_guard<std::mutex> g(clearLock());
            keptClearPaths().insert(path);
        }
        encipherFailed(path, why);
    }

    int encipher(const TableSpec& t, Conn*& c) {
        if (int rc = exec(*c, "BEGIN IMMEDIATE")) return rc;
        const int code = copyEnciphered(t);
        const ErrorState saved = errorState();
        exec(*c, "ROLLBACK");  // nothing was written through it: only the lock goes
        errorState() = saved;
        conns_.erase(t.path);
        detachEverywhere(t.path);
        c = nullptr;
        if (code) return code;
        Driver::writeCounter(t.path)++;
        return connect(t.path, false, c, &t);
    }

    void release(Conn* c) {
        if (c->users > 0) return;
        if (tx_ && (tx_->host == c)) return;
        const std::string path = c->path;
        auto it = conns_.find(path);
        std::unique_ptr<Conn> own = std::move(it->second);
        conns_.erase(it);
        if (!keep(std::move(own))) detachEverywhere(path);
    }

    // Connections of files the thread has closed stay, idle, with their statements and the
    // files attached to them, so that the next open of the file (a form opened for each line)
    // neither opens nor parses nor attaches again: the least recently closed go beyond the
    // limit. Kept is only a whole connection (no call of it failed on the disk or the file) with
    // no transaction or read open, on the file its path names wherever it is attached; it is
    // used again only on the same file as SQLite left it (file_stamp.h), with the same password.
    struct Kept {
        std::unique_ptr<Conn> conn;
        FileStamp stamp;
        std::uint64_t turn = 0;
    };
    static constexpr std::size_t kMaxKept = 8;

    bool keep(std::unique_ptr<Conn> c) {
        if (c->spoiled || c->cipher == cipher::State::WrongKey) return false;
        c->checked.clear();  // checked again on the next open
        if (c->reading) {
            c->reading = false;
            --openReads();
            if (!sqlite3_get_autocommit(c->db)) sqlite3_exec(c->db, "COMMIT", nullptr, nullptr, nullptr);
        }
        if (!sqlite3_get_autocommit(c->db)) return false;
        for (sqlite3_stmt* st = sqlite3_next_stmt(c->db, nullptr); st; st = sqlite3_next_stmt(c->db, st))
            if (sqlite3_stmt_busy(st)) sqlite3_reset(st);
        sqlite3_db_release_memory(c->db);  // a kept connection holds no page cache
        Kept k{nullptr, {}, ++turn_};
        if (!stampFile(c->db, "main", c->path, k.stamp)) return false;
        bool same = true;
        eachConn([&](Conn& h) {
            if (auto a = h.attached.find(c->path); a != h.attached.end()) same = same && stillOpenAt(h.db, a->second.schema.c_str());
        });
        if (!same) return false;
        const std::string path = c->path;
        k.conn = std::move(c);
        kept_[path] = std::move(k);
        while (kept_.size() > kMaxKept)
            forget(std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
                       return a.second.turn < b.second.turn;
                   })->first);
        return true;
    }

    // A kept connection of the file, when it is still good for this open; otherwise it goes,
    // with the file's attachments.
    Conn* revive(const std::string& path, const TableSpec* t) {
        auto k = kept_.find(path);
        if (k == kept_.end()) return nullptr;
        const Conn& c = *k->second.conn;
        if (!t || t->password != c.password || t->enciphered != c.enciphered || !sameFileSince(c.db, path, k->second.stamp)) {
            forget(path);
            return nullptr;
        }
        cipher::usePassword(path, t->password, t->enciphered);
        Conn* out = k->second.conn.get();
        conns_[path] = std::move(k->second.conn);
        kept_.erase(k);
        return out;
    }

    // The file's kept connection and its attachments go (the path by value: callers pass the
    // key of the entry erased here).
    void forget(std::string path) {
        kept_.erase(path);
        detachEverywhere(path);
    }

    template <class F>
    void eachConn(F&& f) {
        for (auto& [p, c] : conns_) f(*c);
        for (auto& [p, k] : kept_) f(*k.conn);
    }

    int closeIdle(const std::string& path) {
        auto it = conns_.find(path);
        forget(path);
        if (it == conns_.end()) return 0;
        if (it->second->users > 0 || (tx_ && tx_->host == it->second.get())) return setError(err::FileAlreadyOpen), err::FileAlreadyOpen;
        conns_.erase(it);
        return 0;
    }

    void endTransaction() {
        Tx tx = std::move(*tx_);
        tx_.reset();
        keepOpenOnly(*tx.host);
        --tx.host->users;
        release(tx.host);
    }

    static constexpr std::size_t kMaxAttached = 8;

    // The turn of each file in the writers' queues, one file after another in path order.
    static int queueFor(std::vector<std::string> paths, Clock::time_point deadline, std::vector<WriterTicket>& tickets) {
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        for (const std::string& p : paths) {
            WriterTicket t;
            if (int rc = t.take(p, deadline)) return rc;
            if (int rc = t.waitTurn(deadline)) return rc;
            tickets.push_back(std::move(t));
        }
        return 0;
    }

    // The read transactions of the read scopes end (all but one connection's, which waits).
    void endReadsBut(const Conn* waiting) {
        for (auto& [p, c] : conns_) {
            if (!c->reading || c.get() == waiting || c->waiting) continue;
            c->reading = false;
            --openReads();
            if (!sqlite3_get_autocommit(c->db)) sqlite3_exec(c->db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }

    // A read of a read scope on a connection outside the thread's transaction begins its read
    // transaction; a write outside the transaction first ends them. A step of the transaction
    // keeps them: its files are none of theirs (the begin ended those), and a wait of it for
    // another station lets them go (busyWait).
    void readsFor(Op op, Conn& c) {
        const bool read = op == Op::ScanEdge || op == Op::ScanAfter || op == Op::ScanAtLeast || op == Op::ScanBeyond ||
                          op == Op::Find || op == Op::Fetch || op == Op::Count || op == Op::CountWithin;
        const bool ofTransaction = tx_ && &c == tx_->host;
        if (!read) {
            if (!ofTransaction) endReads();
            return;
        }
        if (!reads_ || ofTransaction || c.reading || !sqlite3_get_autocommit(c.db)) return;
        if (sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) c.reading = true, ++openReads();
    }

    std::map<std::string, Conn::Attached>::iterator detachFrom(Conn& h, std::map<std::string, Conn::Attached>::iterator a) {
        endReads();
        h.dropStatements(a->second.schema);
        exec(h, "DETACH DATABASE " + a->second.schema);
        return h.attached.erase(a);
    }

    // Attached files stay only while the thread has them open itself or keeps them.
    void keepOpenOnly(Conn& h) {
        for (auto a = h.attached.begin(); a != h.attached.end();)
            a = conns_.count(a->first) || kept_.count(a->first) ? std::next(a) : detachFrom(h, a);
    }

    // The file leaves every connection it is attached to (closed, removed or renamed).
    void detachEverywhere(const std::string& path) {
        if (tx_ && tx_->schemas.count(path)) return;
        const ErrorState saved = errorState();
        eachConn([&](Conn& c) {
            if (auto a = c.attached.find(path); a != c.attached.end()) detachFrom(c, a);
        });
        errorState() = saved;
    }

    int openBlob(const TableSpec& t, std::int64_t rowid, int column, bool write, BlobGuard& b) {
        const Route r = routeOf(t.path);
        if (!r.conn) return setError(err::FileNotOpen), err::FileNotOpen;
        arm(*r.conn);
        const int rc = sqlite3_blob_open(r.conn->db, r.schema.c_str(), t.table.c_str(),
                                         t.layout->columns()[column].name.c_str(), rowid, write ? 1 : 0, &b.b);
        if (rc == SQLITE_OK) return 0;
        if ((rc & 0xFF) == SQLITE_ERROR && sqlite3_errmsg(r.conn->db) == std::string("no such rowid: " + std::to_string(rowid)))
            return setError(err::NotFound), err::NotFound;
        return fail(r.conn->db, rc);
    }

    int stepWrite(Conn& c, const TableSpec& t, sqlite3_stmt* st) {
        arm(c);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) return 0;
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
            // "UNIQUE constraint failed: STV.key_BY_NAME"
            const std::string msg = sqlite3_errmsg(c.db);
            clash_ = -1;
            const auto dot = msg.rfind(".key_");
            if (dot != std::string::npos) clash_ = t.layout->keyIndex(msg.substr(dot + 5));
            setError(err::DuplicateKey);
            return err::DuplicateKey;
        }
        return fail(c.db, rc);
    }

    // The table's check when the file opens; another instance of the same declaration that
    // opens it while the thread has it open is not checked again.
    int checkOpen(const TableSpec& t, Conn& c, bool checkKeys) {
        std::string key = t.table;
        key += '\0';
        key.append(reinterpret_cast<const char*>(&t.layout), sizeof t.layout);
        key += t.owner ? 'o' : '-';
        key += checkKeys ? 'k' : '-';
        key += t.password;
        if (c.users > 0 && c.checked.count(key)) return 0;
        const int code = checkTable(t, c, checkKeys);
        if (code == 0) c.checked.insert(std::move(key));
        return code;
    }

    int checkTable(const TableSpec& t, Conn& conn, bool checkKeys) {
        staleBlank_.clear();
        const Route r = routeOf(t.path);
        Conn& c = r.conn ? *r.conn : conn;
        const std::string schemaName = r.conn ? r.schema : "main";
        const std::string s = quote(schemaName) + ".";
        // Its statement stays with the connection, as the record statements do.
        const std::string id = "\x03rt_tables\x01" + schemaName;
        sqlite3_stmt* st = nullptr;
        arm(c);
        int rc = SQLITE_OK;
        if (auto it = c.stmts.find(id); it != c.stmts.end()) st = it->second.stmt;
        else if ((rc = sqlite3_prepare_v2(c.db, ("SELECT layout, keys, owner FROM " + s + "rt_tables WHERE name = ?1").c_str(), -1, &st, nullptr)) == SQLITE_OK)
            c.stmts.emplace(id, Conn::Stmt{st, schemaName});
        if (rc != SQLITE_OK) {
            const int primary = rc & 0xFF;
            if (primary != SQLITE_ERROR) return fail(c.db, rc);
            // No table list: an empty file is a missing one; anything else is not ours.
            sqlite3_stmt* pc = nullptr;
            sqlite3_prepare_v2(c.db, ("PRAGMA " + s + "page_count").c_str(), -1, &pc, nullptr);
            const int prc = pc ? sqlite3_step(pc) : SQLITE_ERROR;
            const bool emptyFile = prc == SQLITE_ROW && sqlite3_column_int64(pc, 0) == 0;
            sqlite3_finalize(pc);
            if (prc != SQLITE_ROW && prc != SQLITE_DONE) return fail(c.db, prc);
            return emptyFile ? (setError(err::NoFile), err::NoFile) : (setError(err::BadDataFile), err::BadDataFile);
        }
        Reset guard{st};
        sqlite3_bind_text(st, 1, t.table.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        int code = 0;
        if (rc == SQLITE_DONE) {
            code = err::NoFile, setError(code);
        } else if (rc != SQLITE_ROW) {
            code = fail(c.db, rc);
        } else {
            auto col = [&](int i) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                return p ? std::string(p) : std::string();
            };
            const std::string layout = col(0), keys = col(1), owner = col(2);
            const std::string password = t.owner ? t.password : std::string();
            if (layout != t.layout->signature()) code = err::BadStructure, setError(code);
            // A file of a declaration with the owner password always carries its verifier:
            // one emptied (blank or NULL) is damaged, never a file that opens under any password.
            else if (owner.empty() && t.owner) code = err::BadDataFile, setError(code);
            else if (!owner.empty()) code = checkOwner(owner, password, staleBlank_);
            if (code == 0 && checkKeys && keys != keyFingerprint()) code = err::RebuildKey, setError(code);
        }
        return code;
    }

    // The cached statement of one operation on one table through the thread's route to it.
    // `columns` names the written columns of an update ('1' each, in column order).
    int statement(const TableSpec& t, Op op, int key, bool backward, sqlite3_stmt*& st, Conn*& conn,
                  std::string_view columns = {}, Filter filter = {}) {
        const Route r = routeOf(t.path);
        if (!r.conn) return setError(err::FileNotOpen), err::FileNotOpen;
        conn = r.conn;
        readsFor(op, *r.conn);
        std::string id = r.schema;
        id += '\x01';
        id += t.table;
        id += '\x01';
        id += static_cast<char>(op);
        id += static_cast<char>(key + 2);
        id += backward ? 'b' : 'f';
        id.append(reinterpret_cast<const char*>(&t.layout), sizeof t.layout);
        id += columns;
        if (const KeyWithin* within = filter.within) {
            id += '\x02';
            id += static_cast<char>(within->key + 2);
            id += within->below ? 'b' : 'o';
        }
        if (filter.nonzero >= 0) id += '\x03', id += std::to_string(filter.nonzero);
        auto it = r.conn->stmts.find(id);
        if (it != r.conn->stmts.end()) return st = it->second.stmt, 0;
        // A nonzero order is read through its index when the file has it (SQLite would rather
        // walk a covering key's index), else through the key's own with the same condition.
        std::string indexed;
        if (filter.nonzero >= 0 && !filter.within) {
            const NonzeroOrder& o = t.layout->nonzeroOrders()[static_cast<std::size_t>(filter.nonzero)];
            const std::string index = schema::nonzeroIndexName(t.table, *t.layout, o);
            if (hasIndex(*r.conn, r.schema, index)) indexed = index;
        }
        if (int rc = prepare(*r.conn, sql(t, r.schema, op, key, backward, columns, filter, indexed), st)) return rc;
        r.conn->stmts.emplace(id, Conn::Stmt{st, r.schema});
        return 0;
    }

    static std::string sql(const TableSpec& t, const std::string& schema, Op op, int key, bool backward,
                           std::string_view columns, Filter filter = {}, const std::string& indexed = {}) {
        const RecordLayout& L = *t.layout;
        const std::string tab = quote(schema) + "." + quote(t.table);
        std::string cols;
        for (const ColumnInfo& c : L.columns()) cols += ", " + quote(c.name);
        const std::string kc = key >= 0 ? quote(keyColumn(L.keys()[key])) : "rowid";
        const std::string select = "SELECT rowid, " + (key >= 0 ? kc : std::string("NULL")) + cols + " FROM " + tab +
                                   (indexed.empty() ? "" : " INDEXED BY " + quote(indexed));
        // Narrowed by another key: its range is the only seek ("+" keeps the order's own index
        // out), and the rows in it are sorted.
        std::string in;
        std::string oc = kc;
        if (const KeyWithin* within = filter.within) {
            const std::string wc = quote(keyColumn(L.keys()[within->key]));
            in = " AND " + wc + " >= ?4" + (within->below ? " AND " + wc + " < ?5" : "");
            oc = "+" + kc;
        }
        if (filter.nonzero >= 0) in += " AND " + schema::nonzeroCondition(L, L.nonzeroOrders()[static_cast<std::size_t>(filter.nonzero)]);
        const std::string order = key >= 0 ? (backward ? " ORDER BY " + oc + " DESC, rowid DESC" : " ORDER BY " + oc + ", rowid")
                                           : (backward ? " ORDER BY " + oc + " DESC" : " ORDER BY " + oc);
        switch (op) {
            case Op::ScanEdge:
                return select + (key >= 0 ? " WHERE " + oc + " IS NOT NULL" : filter.within ? " WHERE 1" : "") + in + order + " LIMIT ?3";
            case Op::ScanAfter:
                if (key < 0) return select + (backward ? " WHERE " + oc + " < ?2" : " WHERE " + oc + " > ?2") + in + order + " LIMIT ?3";
                return select + " WHERE " + oc + " = ?1" + in + (backward ? " AND rowid < ?2 ORDER BY rowid DESC" : " AND rowid > ?2 ORDER BY rowid") +
                       " LIMIT ?3";
            case Op::ScanBeyond:
                return select + (backward ? " WHERE " + oc + " < ?1" : " WHERE " + oc + " > ?1") + in + order + " LIMIT ?3";
            case Op::ScanAtLeast:
                return select + (backward ? " WHERE " + oc + " < ?1" : " WHERE " + oc + " >= ?1") + in + order + " LIMIT ?3";
            case Op::Find:
                return select + " WHERE " + kc + " = ?1 ORDER BY rowid LIMIT 1";
            case Op::Fetch:
                return select + " WHERE rowid = ?1";
            case Op::Insert: {
                std::string names, params;
                int n = 0;
                for (const ColumnInfo& c : L.columns()) names += quote(c.name) + ", ", params += param(++n) + ", ";
                for (const KeyInfo& k : L.keys()) names += quote(keyColumn(k)) + ", ", params += param(++n) + ", ";
                names.resize(names.size() - 2), params.resize(params.size() - 2);
                return "INSERT INTO " + tab + " (" + names + ") VALUES (" + params + ")";
            }
            case Op::Update:
            case Op::UpdateIf: {
                std::vector<std::string> names;
                for (const ColumnInfo& c : L.columns()) names.push_back(quote(c.name));
                for (const KeyInfo& k : L.keys()) names.push_back(quote(keyColumn(k)));
                std::string set;
                int n = 0;
                for (std::size_t i = 0; i < names.size() && i < columns.size(); ++i)
                    if (columns[i] == '1') set += names[i] + " = " + param(++n) + ", ";
                set.resize(set.size() - 2);
                std::string out = "UPDATE " + tab + " SET " + set + " WHERE rowid = " + param(n + 1);
                if (op == Op::UpdateIf) {
                    int e = n + 1;
                    for (const ColumnInfo& c : L.columns()) out += " AND " + quote(c.name) + " IS " + param(++e);
                }
                return out;
            }
            case Op::FetchStored: {
                std::string all;
                for (const ColumnInfo& c : L.columns()) all += quote(c.name) + ", ";
                for (const KeyInfo& k : L.keys()) all += quote(keyColumn(k)) + ", ";
                all.resize(all.size() - 2);
                return "SELECT " + all + " FROM " + tab + " WHERE rowid = ?1";
            }
            case Op::Erase: return "DELETE FROM " + tab + " WHERE rowid = ?1";
            case Op::Count: return "SELECT count(*) FROM " + tab;
            case Op::CountWithin: return "SELECT count(*) FROM (SELECT 1 FROM " + tab + " WHERE 1" + in + " LIMIT ?3)";
            case Op::Empty: return "DELETE FROM " + tab;
            case Op::Meta: break;
        }
        return {};
    }

    std::map<std::string, std::unique_ptr<Conn>> conns_;
    std::map<std::string, Kept> kept_;  // of files the thread has closed
    std::uint64_t turn_ = 0;
    std::optional<Tx> tx_;
    std::string staleBlank_;  // the earlier verifier of the empty password the last check passed
    int clash_ = -1;
    int reads_ = 0;  // read scopes held
};

}  // namespace

std::atomic<std::uint64_t>& Driver::writeCounter(const std::string& path) {
    static std::mutex m;
    static std::map<std::string, std::unique_ptr<std::atomic<std::uint64_t>>> counters;
    std::lock_guard<std::mutex> lock(m);
    auto& c = counters[path];
    if (!c) c = std::make_unique<std::atomic<std::uint64_t>>(0);
    return *c;
}

std::unique_ptr<Driver> makeSqliteDriver() { return std::make_unique<SqliteDriver>(); }

namespace {
std::mutex hookLock;
std::function<void(const std::string&, const std::string&)>& encipherHook() {
    static std::function<void(const std::string&, const std::string&)> h;
    return h;
}
}  // namespace

void setEncipherFailureHook(std::function<void(const std::string& path, const std::string& why)> hook) {
    std::lock_guard<std::mutex> g(hookLock);
    encipherHook() = std::move(hook);
}

void encipherFailed(const std::string& path, const std::string& why) {
    std::function<void(const std::string&, const std::string&)> h;
    {
        std::lock_guard<std::mutex> g(hookLock);
        h = encipherHook();
    }
    if (h) h(path, why);
    else std::fprintf(stderr, "%s: not enciphered, kept in the clear: %s\n", path.c_str(), why.c_str());
}

}  // namespace rt::store
