/*
 * Builds the SQL text that creates, strips and indexes a declared table; it only returns strings,
 * and a list of steps has to be run in its order. Index and key column names come from shared
 * helpers, so that the statement that creates an index and the one that drops it agree on the
 * name. reform joins the list of bare and the list of indexes into one.
 */
#include "platform/store/table_schema.h"

#include "platform/text/cp1251.h"

namespace rt::store::schema {

namespace {

// Every stored column but the row number, in table order.
std::string storedColumns(const RecordLayout& L) {
    std::string s;
    for (const ColumnInfo& c : L.columns()) s += quote(c.name) + ", ";
    for (const KeyInfo& k : L.keys()) s += quote(keyColumn(k)) + ", ";
    // Cuts the comma and space after the last name, so the layout must have at least one column or
    // key. Columns ID and Date with key BY_ID give "ID", "Date", "key_BY_ID".
    s.resize(s.size() - 2);
    return s;
}

std::string columnsOf(const RecordLayout& L) {
    std::string s = std::string(kRowColumn) + " INTEGER PRIMARY KEY";
    for (const ColumnInfo& c : L.columns()) s += ", " + quote(c.name) + " " + sqlType(*L.fields()[c.field].ops);
    for (const KeyInfo& k : L.keys()) s += ", " + quote(keyColumn(k)) + " BLOB";
    return s;
}

}  // namespace

std::string quote(std::string_view name) {
    std::string s = "\"";
    // A double quote inside the name is doubled, as SQL asks: a"b becomes "a""b".
    for (char c : toUtf8(name)) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + '"';
}

std::string keyColumn(const KeyInfo& k) { return "key_" + k.name; }

std::string indexName(const std::string& table, const KeyInfo& k) { return table + "$" + k.name; }

const char* sqlType(const FieldOps& ops) {
    switch (ops.kind) {
        case FieldKind::Real: return "REAL";
        case FieldKind::String:
        case FieldKind::CString:
        case FieldKind::Memo: return "TEXT";
        case FieldKind::Blob: return "BLOB";
        // Size 18 still gives INTEGER and 19 gives TEXT: SQLite's 64-bit integers hold any number
        // of 18 digits, but not every one of 19.
        case FieldKind::Decimal: return ops.size <= 18 ? "INTEGER" : "TEXT";
        default: return "INTEGER";
    }
}

std::string createTable(const std::string& prefix, const std::string& table, const RecordLayout& L) {
    return "CREATE TABLE " + prefix + quote(table) + " (" + columnsOf(L) + ")";
}

std::string createIndex(const std::string& prefix, const std::string& table, const RecordLayout& L, const KeyInfo& k) {
    std::string cols = quote(keyColumn(k));
    if (k.flags.covering) {
        // SQLite does not take the bare rowid as an index column, so the table must already have
        // the declared row number column.
        cols += ", " + std::string(kRowColumn);
        for (const ColumnInfo& c : L.columns()) cols += ", " + quote(c.name);
    }
    // Only the index name takes the schema prefix: SQLite has no place for one on the table after
    // ON.
    return std::string(k.flags.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + prefix + quote(indexName(table, k)) +
           " ON " + quote(table) + " (" + cols + ")" +
           (k.flags.optional ? " WHERE " + quote(keyColumn(k)) + " IS NOT NULL" : "");
}

std::string dropIndex(const std::string& prefix, const std::string& table, const KeyInfo& k) {
    return "DROP INDEX IF EXISTS " + prefix + quote(indexName(table, k));
}

std::string nonzeroIndexName(const std::string& table, const RecordLayout& L, const NonzeroOrder& o) {
    return table + "$" + L.keys()[static_cast<std::size_t>(o.key)].name + "$" +
           L.columns()[static_cast<std::size_t>(o.column)].name;
}

std::string nonzeroCondition(const RecordLayout& L, const NonzeroOrder& o) {
    // A NULL in the column does not meet this condition either, so such rows stay out of the index
    // too.
    return quote(L.columns()[static_cast<std::size_t>(o.column)].name) + " <> 0";
}

std::string createNonzeroIndex(const std::string& prefix, const std::string& table, const RecordLayout& L,
                               const NonzeroOrder& o) {
    // An index of this name that already stands is kept, whereas the statement from createIndex
    // fails on one.
    return "CREATE INDEX IF NOT EXISTS " + prefix + quote(nonzeroIndexName(table, L, o)) + " ON " + quote(table) +
           " (" + quote(keyColumn(L.keys()[static_cast<std::size_t>(o.key)])) + ") WHERE " + nonzeroCondition(L, o);
}

std::vector<std::string> bare(const std::string& prefix, const std::string& table, const RecordLayout& L,
                              bool hasRowColumn) {
    std::vector<std::string> steps;
    // With the row number column in place the rows stay untouched, and only the indexes that the
    // layout names are dropped.
    if (hasRowColumn) {
        for (const KeyInfo& k : L.keys()) steps.push_back(dropIndex(prefix, table, k));
        for (const NonzeroOrder& o : L.nonzeroOrders())
            steps.push_back("DROP INDEX IF EXISTS " + prefix + quote(nonzeroIndexName(table, L, o)));
        return steps;
    }
    // SQLite cannot add a primary key column to a standing table, so the rows move to a new table
    // under a passing name. One left over under that name is dropped first.
    const std::string staged = table + "$rt_new";
    const std::string cols = storedColumns(L);
    steps.push_back("DROP TABLE IF EXISTS " + prefix + quote(staged));
    steps.push_back(createTable(prefix, staged, L));
    // The old rowid becomes the row number, so positions survive with their gaps: rows 6 and 8
    // stay 6 and 8 when 7 was erased.
    steps.push_back("INSERT INTO " + prefix + quote(staged) + " (" + std::string(kRowColumn) + ", " + cols +
                    ") SELECT rowid, " + cols + " FROM " + prefix + quote(table) + " ORDER BY rowid");
    // Dropping the old table also drops its indexes, which frees their names for the new ones. It
    // must come before the rename, which SQLite refuses while the name is taken.
    steps.push_back("DROP TABLE " + prefix + quote(table));
    steps.push_back("ALTER TABLE " + prefix + quote(staged) + " RENAME TO " + quote(table));
    return steps;
}

std::vector<std::string> indexes(const std::string& prefix, const std::string& table, const RecordLayout& L) {
    std::vector<std::string> steps;
    for (const KeyInfo& k : L.keys()) steps.push_back(createIndex(prefix, table, L, k));
    for (const NonzeroOrder& o : L.nonzeroOrders()) steps.push_back(createNonzeroIndex(prefix, table, L, o));
    return steps;
}

std::vector<std::string> reform(const std::string& prefix, const std::string& table, const RecordLayout& L,
                                bool hasRowColumn) {
    std::vector<std::string> steps = bare(prefix, table, L, hasRowColumn);
    for (std::string& s : indexes(prefix, table, L)) steps.push_back(std::move(s));
    return steps;
}

}  // namespace rt::store::schema
