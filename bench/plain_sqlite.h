#pragma once
// What the benchmarks that set plain SQLite beside the store share: the statements over a
// record file's table that read a row by its identifier and write a row back by rowid, and the
// identifier's key value.

#include <sqlite3.h>

#include <string>

#include "platform/numeric/types.h"
#include "platform/store/key_codec.h"
#include "platform/store/record_decl.h"
#include "platform/text/cp1251.h"

namespace bench::plain {

// SELECT of the rowid, every column and every key of the row whose BY_ID key is ?1; n is
// set to the count of columns and keys.
inline std::string selectById(const rt::RecordLayout& l, const std::string& table, int& n) {
    std::string cols;
    n = 0;
    for (const auto& c : l.columns()) cols += ", \"" + rt::toUtf8(c.name) + "\"", ++n;
    for (const auto& k : l.keys()) cols += ", \"key_" + k.name + "\"", ++n;
    return "SELECT rowid" + cols + " FROM " + table + " WHERE key_BY_ID = ?1 ORDER BY rowid LIMIT 1";
}

// UPDATE of every column and key (?1 … ?n) of the row whose rowid is ?(n+1).
inline std::string updateByRowid(const rt::RecordLayout& l, const std::string& table) {
    std::string set;
    int n = 0;
    for (const auto& c : l.columns()) set += "\"" + rt::toUtf8(c.name) + "\" = ?" + std::to_string(++n) + ", ";
    for (const auto& k : l.keys()) set += "\"key_" + k.name + "\" = ?" + std::to_string(++n) + ", ";
    set.resize(set.size() - 2);
    return "UPDATE " + table + " SET " + set + " WHERE rowid = ?" + std::to_string(n + 1);
}

// The column's index among the layout's columns; -1 when absent.
inline int column(const rt::RecordLayout& l, const std::string& name) {
    int i = 0;
    for (const auto& c : l.columns()) {
        if (c.name == name) return i;
        ++i;
    }
    return -1;
}

// The key value of an identifier.
inline std::string idKey(rt::Long id) {
    std::string k;
    rt::store::appendSigned(k, id, 4, false);
    return k;
}

// Binds the key value to ?1 and steps the statement.
inline int find(sqlite3_stmt* s, const std::string& k) {
    sqlite3_bind_blob(s, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s);
}

}  // namespace bench::plain
