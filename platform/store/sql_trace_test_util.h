#pragma once
// For tests of the statements the store runs: each statement every connection of the process
// starts while tracing is on, and the plan SQLite tells for a statement.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::store::testing {

inline std::function<void(std::string_view sql)>& statementSeen() {
    static std::function<void(std::string_view)> seen;
    return seen;
}

// The connections opened and the statements run for the first time (just prepared) while
// tracing is on, for tests of what a thread keeps.
inline int& connectionsOpened() {
    static int n = 0;
    return n;
}
inline std::vector<std::string>& freshStatements() {
    static std::vector<std::string> s;
    return s;
}

inline int traceStatement(unsigned, void*, void* stmt, void*) {
    auto* st = static_cast<sqlite3_stmt*>(stmt);
    if (const char* sql = sqlite3_sql(st)) {
        if (sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0) == 0) freshStatements().emplace_back(sql);
        if (statementSeen()) statementSeen()(sql);
    }
    return 0;
}

inline int traceConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    ++connectionsOpened();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

// For connections opened from now on (in a suite's SetUpTestSuite, before the files open).
inline void traceStatements(std::function<void(std::string_view sql)> seen) {
    statementSeen() = std::move(seen);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
}

inline void stopTracingStatements() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    statementSeen() = {};
}

// The detail column of each row of EXPLAIN QUERY PLAN.
inline std::vector<std::string> planOf(sqlite3* db, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
    while (st && sqlite3_step(st) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return rows;
}

}  // namespace rt::store::testing
