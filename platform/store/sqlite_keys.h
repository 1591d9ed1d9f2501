#pragma once
// The key columns and the table form of the SQLite driver (internal to the store): the
// fingerprint of the key encoding, the rebuild of every key of a table, the declared form
// given to a small table of an earlier build on an open, and the nonzero orders' indexes
// given to a file that lacks them.

#include <functional>
#include <string>

#include "platform/store/driver.h"
#include "platform/store/sqlite_conn.h"

namespace rt::store::sqlite {

// The fingerprint of the key encoding in force: keys stored under another one must be rebuilt.
const std::string& keyFingerprint();

// Whether the table has the row number column (tables of earlier builds have none); 36
// for a table without it whose own column hides the row id (a foreign table), since its
// rows could not be copied with their numbers.
int hasRowColumn(Conn& c, const std::string& schemaName, const std::string& table, bool& has);

// Recomputes every key column of the table (on schema `schemaName` of `c`) through `keys`, in
// the declared form, and makes the indexes again; all or nothing.
int rebuildKeys(Conn& c, const std::string& schemaName, const TableSpec& t,
                const std::function<bool(RowIn&, RowOut&)>& keys);

// Gives a table of a stale form the declared one when no other station has the file and the
// table is small; nothing changes otherwise (the error state is kept).
void reformIfStale(const TableSpec& t, Conn& c);

// Whether the schema holds the index (named as the schema names it, cp1251); false when that
// cannot be told. The error state is kept.
bool hasIndex(Conn& c, const std::string& schemaName, const std::string& index);

// Makes the indexes of the table's nonzero orders that the file lacks, when no other station
// has it; nothing changes otherwise (the error state is kept).
void addNonzeroOrders(const TableSpec& t, Conn& c);

}  // namespace rt::store::sqlite
