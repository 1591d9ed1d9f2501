#pragma once
// The SQL that lays out a declared table: its columns (the row number, a column per field or
// array element, a BLOB per key) and an index per key. A covering key's index holds the key
// column, the row number (the tie breaker of equal keys) and then every column, so that a
// read in its order is answered from the index alone.

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/record_decl.h"

namespace rt::store::schema {

// The row number column, an alias of SQLite's rowid (kept by VACUUM, indexable).
inline constexpr std::string_view kRowColumn = "rt_row";

// A name as an SQL identifier (cp1251 names are stored as UTF-8).
std::string quote(std::string_view name);
std::string keyColumn(const KeyInfo& k);
std::string indexName(const std::string& table, const KeyInfo& k);  // unquoted
const char* sqlType(const FieldOps& ops);

// `prefix` is the quoted schema and a dot ("\"main\".").
std::string createTable(const std::string& prefix, const std::string& table, const RecordLayout& L);
std::string createIndex(const std::string& prefix, const std::string& table, const RecordLayout& L, const KeyInfo& k);
std::string dropIndex(const std::string& prefix, const std::string& table, const KeyInfo& k);

// A nonzero order's partial index: over its key column (the row number as tie breaker), only
// the rows whose column is not zero. A read in that order with the same condition may use it.
std::string nonzeroIndexName(const std::string& table, const RecordLayout& L, const NonzeroOrder& o);  // unquoted
std::string nonzeroCondition(const RecordLayout& L, const NonzeroOrder& o);
std::string createNonzeroIndex(const std::string& prefix, const std::string& table, const RecordLayout& L,
                               const NonzeroOrder& o);

// The steps that give an existing table (with or without the row number column) the declared
// form: `bare` leaves it without indexes (rebuilt with its rows and their row numbers when
// `hasRowColumn` is false), `indexes` makes every key's and nonzero order's index; reform is
// the two.
std::vector<std::string> bare(const std::string& prefix, const std::string& table, const RecordLayout& L,
                              bool hasRowColumn);
std::vector<std::string> indexes(const std::string& prefix, const std::string& table, const RecordLayout& L);
std::vector<std::string> reform(const std::string& prefix, const std::string& table, const RecordLayout& L,
                                bool hasRowColumn);

}  // namespace rt::store::schema
