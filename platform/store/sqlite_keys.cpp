#include "platform/store/sqlite_keys.h"

#include <sodium.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/table_schema.h"
#include "platform/text/charcase.h"
#include "platform/text/cp1251.h"

namespace rt::store::sqlite {

using schema::keyColumn;
using schema::quote;

namespace {

// The most rows a table of an earlier form may have to take the declared form on an open.
constexpr std::int64_t kFormOnOpenRows = 100'000;

std::string hex(std::string_view bytes) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes) s += d[c >> 4], s += d[c & 15];
    return s;
}

// The rows after a row number, a chunk at a time, with their fields.
std::string rowsFromSql(const std::string& s, const TableSpec& t) {
    std::string cols;
    for (const ColumnInfo& c : t.layout->columns()) cols += ", " + quote(c.name);
    return "SELECT rowid, NULL" + cols + " FROM " + s + quote(t.table) + " WHERE rowid > ?1 ORDER BY rowid LIMIT 1000";
}

// Every key column of one row.
std::string setKeysSql(const std::string& s, const TableSpec& t) {
    const std::string tab = s + quote(t.table);
    std::string set;
    int n = 0;
    for (const KeyInfo& k : t.layout->keys()) set += quote(keyColumn(k)) + " = " + param(++n) + ", ";
    if (set.empty()) return "UPDATE " + tab + " SET rowid = rowid WHERE rowid = ?1";
    set.resize(set.size() - 2);
    return "UPDATE " + tab + " SET " + set + " WHERE rowid = " + param(n + 1);
}

// Whether a covering key of the declaration lacks its index columns (a table of an earlier
// build, or one made before the key covered).
bool staleForm(const TableSpec& t, Conn& c) {
    const RecordLayout& L = *t.layout;
    for (const KeyInfo& k : L.keys()) {
        if (!k.flags.covering) continue;
        Statement st;
        if (sqlite3_prepare_v2(c.db, "SELECT count(*) FROM pragma_index_info(?1, 'main')", -1, &st.st, nullptr) != SQLITE_OK)
            return false;
        const std::string index = toUtf8(schema::indexName(t.table, k));
        sqlite3_bind_text(st.st, 1, index.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st.st) != SQLITE_ROW) return false;
        if (sqlite3_column_int64(st.st, 0) != static_cast<std::int64_t>(L.columns().size() + 2)) return true;
    }
    return false;
}

}  // namespace

const std::string& keyFingerprint() {
    static const std::string fp = [] {
        std::string all;
        for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
        crypto_hash_sha256_state h;
        crypto_hash_sha256_init(&h);
        auto add = [&](std::string_view s) {
            crypto_hash_sha256_update(&h, reinterpret_cast<const unsigned char*>(s.data()), s.size());
        };
        add("keys-1");
        add(sortKey(all, CaseRule::Sensitive));
        add(sortKey(all, CaseRule::Insensitive));
        for (int c = 1; c < 256; ++c) {
            add(sortKey(std::string(1, static_cast<char>(c)), CaseRule::Sensitive));
            add(sortKey(std::string(1, static_cast<char>(c)), CaseRule::Insensitive));
        }
        unsigned char d[crypto_hash_sha256_BYTES];
        crypto_hash_sha256_final(&h, d);
        return hex(std::string_view(reinterpret_cast<const char*>(d), 16));
    }();
    return fp;
}

int hasRowColumn(Conn& c, const std::string& schemaName, const std::string& table, bool& has) {
    Statement st;
    if (int rc = prepare(c, "SELECT name, pk FROM pragma_table_info(?1, ?2)", st.st)) return rc;
    const std::string name = toUtf8(table);
    sqlite3_bind_text(st.st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.st, 2, schemaName.c_str(), -1, SQLITE_TRANSIENT);
    has = false;
    bool hidden = false;
    int rc;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0));
        const std::string col = p ? p : "";
        if (col == schema::kRowColumn && sqlite3_column_int(st.st, 1) == 1) has = true;
        for (const char* alias : {"rowid", "_rowid_", "oid"}) hidden = hidden || equalNoCase(col, alias);
    }
    if (rc != SQLITE_DONE) return fail(c.db, rc);
    if (hidden && !has) return setError(err::BadDataFile), err::BadDataFile;
    return 0;
}

int rebuildKeys(Conn& c, const std::string& schemaName, const TableSpec& t,
                const std::function<bool(RowIn&, RowOut&)>& keys) {
    Savepoint sp(c, "rt_keys");
    if (int rc = sp.error()) return rc;
    const std::string s = quote(schemaName) + ".";
    // The keys are written with no index in place (no clash between a row's new key and
    // another's old one), the table in its declared form (a table of an earlier build gets
    // its row number column), and the indexes are made afterwards.
    bool hasRow = false;
    int code = hasRowColumn(c, schemaName, t.table, hasRow);
    if (!code)
        for (const std::string& step : schema::bare(s, t.table, *t.layout, hasRow))
            if ((code = exec(c, step))) break;
    c.dropStatements(schemaName);
    if (code) return code;
    Statement sel, up;
    if ((code = prepare(c, rowsFromSql(s, t), sel.st)) || (code = prepare(c, setKeysSql(s, t), up.st))) return code;
    std::int64_t last = 0;
    bool disorder = false;
    const int nk = static_cast<int>(t.layout->keys().size());
    std::vector<std::pair<std::int64_t, std::vector<std::string>>> chunk;
    do {
        chunk.clear();
        {
            Reset guard{sel.st};
            sqlite3_bind_int64(sel.st, 1, last);
            code = rows(c, sel.st, [&](std::int64_t id, std::string_view, RowIn& in) {
                struct Collect final : RowOut {
                    std::vector<std::string> v;
                    std::vector<bool> isNull;
                    void null(int col) override { set(col, {}, true); }
                    void integer(int, std::int64_t) override {}
                    void real(int, double) override {}
                    void text(int col, std::string_view s) override { set(col, s, false); }
                    void blob(int col, std::string_view s) override { set(col, s, false); }
                    void set(int col, std::string_view s, bool n) {
                        if (v.size() <= static_cast<std::size_t>(col)) v.resize(col + 1), isNull.resize(col + 1);
                        v[col] = std::string(s), isNull[col] = n;
                    }
                } out;
                keys(in, out);
                out.v.resize(nk), out.isNull.resize(nk);
                for (int k = 0; k < nk; ++k)
                    if (out.isNull[k]) out.v[k] = std::string("\xff\xfe-null", 7);
                // Row numbers must rise, or the walk would never end (a foreign table).
                if (id <= last) disorder = true;
                chunk.emplace_back(id, std::move(out.v));
                last = std::max(last, id);
            });
        }
        if (!code && disorder) code = err::BadDataFile, setError(code);
        if (code) break;
        for (auto& [id, ks] : chunk) {
            Reset guard{up.st};
            for (int k = 0; k < nk; ++k) {
                if (ks[k] == std::string("\xff\xfe-null", 7)) sqlite3_bind_null(up.st, k + 1);
                else sqlite3_bind_blob(up.st, k + 1, ks[k].data(), static_cast<int>(ks[k].size()), SQLITE_STATIC);
            }
            sqlite3_bind_int64(up.st, nk + 1, id);
            if ((code = stepDone(c, up.st))) break;
        }
    } while (!code && !chunk.empty());
    if (!code)
        for (const std::string& step : schema::indexes(s, t.table, *t.layout))
            if ((code = exec(c, step))) break;
    if (!code) {
        Statement st;
        if (!(code = prepare(c, "UPDATE " + s + "rt_tables SET keys = ?1 WHERE name = ?2", st.st))) {
            sqlite3_bind_text(st.st, 1, keyFingerprint().c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st.st, 2, t.table.c_str(), -1, SQLITE_TRANSIENT);
            code = stepDone(c, st.st);
        }
    }
    if (code) return code;  // the savepoint rolls back, keeping this error
    Driver::writeCounter(t.path)++;
    return sp.release();
}

namespace {

// A transaction that waits for no other station: begun only when the file is free at once,
// rolled back when it leaves its scope uncommitted. The error state is kept.
class UnwaitedTransaction {
public:
    UnwaitedTransaction(Conn& c, const char* begin) : c_(c), saved_(errorState()) {
        c_.deadline = Clock::now();
        open_ = sqlite3_exec(c_.db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    UnwaitedTransaction(const UnwaitedTransaction&) = delete;
    UnwaitedTransaction& operator=(const UnwaitedTransaction&) = delete;
    ~UnwaitedTransaction() {
        if (open_) sqlite3_exec(c_.db, "ROLLBACK", nullptr, nullptr, nullptr);
        c_.dropStatements();
        errorState() = saved_;
    }
    bool run(const std::string& sql) { return open_ && sqlite3_exec(c_.db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool open() const { return open_; }
    bool commit() {
        if (!open_ || sqlite3_exec(c_.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        open_ = false;
        return true;
    }

private:
    Conn& c_;
    ErrorState saved_;
    bool open_ = false;
};

}  // namespace

bool hasIndex(Conn& c, const std::string& schemaName, const std::string& index) {
    Statement st;
    const std::string sql = "SELECT 1 FROM " + quote(schemaName) + ".sqlite_master WHERE type = 'index' AND name = ?1";
    if (sqlite3_prepare_v2(c.db, sql.c_str(), -1, &st.st, nullptr) != SQLITE_OK) return false;
    const std::string name = toUtf8(index);
    sqlite3_bind_text(st.st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(st.st) == SQLITE_ROW;
}

// Gives a table of a stale form the declared one (schema::reform) in a transaction that
// waits for no other station and shuts out their reads while it runs; when another station
// has the file, nothing changes and a later open tries again. Only a table small enough to
// take it in a moment does (by its highest row number, 100,000 goods take about 2 s); a
// larger one takes it when its keys are rebuilt. Reads are right either way.
void reformIfStale(const TableSpec& t, Conn& c) {
    if (!staleForm(t, c)) return;
    {
        const ErrorState saved = errorState();
        Statement st;
        const bool small = sqlite3_prepare_v2(c.db, ("SELECT max(rowid) FROM \"main\"." + quote(t.table)).c_str(), -1,
                                              &st.st, nullptr) == SQLITE_OK &&
                           sqlite3_step(st.st) == SQLITE_ROW && sqlite3_column_int64(st.st, 0) <= kFormOnOpenRows;
        errorState() = saved;
        if (!small) return;
    }
    UnwaitedTransaction tx(c, "BEGIN EXCLUSIVE");
    bool hasRow = false;
    bool done = tx.open() && hasRowColumn(c, "main", t.table, hasRow) == 0;
    for (const std::string& step : schema::reform("\"main\".", t.table, *t.layout, hasRow)) done = done && tx.run(step);
    if (done && tx.commit()) Driver::writeCounter(t.path)++;
}

// The indexes of the table's nonzero orders that the file lacks (a file of an earlier build),
// made in one transaction that waits for no other station; when one has the file, a later
// open tries again and reads meanwhile go through the keys' own indexes.
void addNonzeroOrders(const TableSpec& t, Conn& c) {
    const RecordLayout& L = *t.layout;
    if (L.nonzeroOrders().empty()) return;
    // One look at the table's indexes: an open for writing makes this check every time.
    std::set<std::string> present;
    {
        Statement st;
        if (sqlite3_prepare_v2(c.db, "SELECT name FROM \"main\".sqlite_master WHERE type = 'index' AND tbl_name = ?1", -1,
                               &st.st, nullptr) != SQLITE_OK)
            return;
        const std::string table = toUtf8(t.table);
        sqlite3_bind_text(st.st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st.st) == SQLITE_ROW) present.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)));
    }
    std::vector<std::string> missing;
    for (const NonzeroOrder& o : L.nonzeroOrders())
        if (!present.count(toUtf8(schema::nonzeroIndexName(t.table, L, o))))
            missing.push_back(schema::createNonzeroIndex("\"main\".", t.table, L, o));
    if (missing.empty()) return;
    UnwaitedTransaction tx(c, "BEGIN IMMEDIATE");
    bool done = true;
    for (const std::string& step : missing) done = done && tx.run(step);
    if (done && tx.commit()) Driver::writeCounter(t.path)++;
}

}  // namespace rt::store::sqlite
