// The statements the store runs. Every one that reads records is a seek: its plan, as SQLite
// tells it, searches an index on each condition of the statement, never scans a table or an
// index from a condition it could seek on, never filters by row id and never sorts. And a
// thread's transactions attach their files once, not once a transaction.

#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <regex>
#include <set>

#include "platform/store/nonzero_order.h"
#include "platform/store/sql_trace_test_util.h"
#include "platform/store/store_test_util.h"

namespace rt::store::testing {
namespace {

std::set<std::string>& traced() {
    static std::set<std::string> s;
    return s;
}

int& attaches() {
    static int n = 0;
    return n;
}

// Every connection of the process records the statements it runs.
void trace(std::string_view sql) {
    traced().emplace(sql);
    if (sql.rfind("ATTACH", 0) == 0) ++attaches();
}

// The columns a statement's conditions name: `"key_X" >= ?1`, `rowid < ?2`, `(…, rowid) > (…)`.
std::set<std::string> compared(const std::string& sql) {
    std::set<std::string> cols;
    const auto w = sql.find(" WHERE ");
    if (w == std::string::npos) return cols;
    const std::string where = sql.substr(w, sql.find(" ORDER BY ") - w);
    static const std::regex cmp(R"re("(\w+)" (=|<|>|<=|>=) \?)re");
    for (std::sregex_iterator it(where.begin(), where.end(), cmp), end; it != end; ++it) cols.insert((*it)[1].str());
    if (where.find("rowid") != std::string::npos) cols.insert("rowid");
    return cols;
}

class QueryPlanTest : public StoreTest {
protected:
    static void SetUpTestSuite() { traceStatements(trace); }
    static void TearDownTestSuite() { stopTracingStatements(); }
    void SetUp() override {
        StoreTest::SetUp();
        hnPath = path("Hn.tps");
        cliPath = path("Cli.tps");
        traced().clear();
        attaches() = 0;
    }

    std::string hnPath, cliPath;
    FileDecl<Header> hnDecl{.record = headerDecl, .path = &hnPath};
    FileRef<Header> HN{hnDecl, "HN"};
    FileDecl<Client> cliDecl{.record = clientDecl, .path = &cliPath};
    FileRef<Client> CLI{cliDecl, "CLI"};
};

void fill(FileRef<Header>& HN, Long i) {
    HN.clear();
    HN->ID = i;
    HN->Date = 80000 + i % 3;  // many equal values: reads go on inside one key value
    HN->Time = i % 2;
    HN->From = i % 5;
}

// Every way a list, a view or a loop reads: from either end, from a key value, on past a
// block, backward and forward, by key and by position, in each order.
void readEveryWay(FileRef<Header>& HN, std::initializer_list<const char*> orders) {
    for (const char* key : orders) {
        SCOPED_TRACE(key);
        HN.setOrder(key);
        int n = 0;
        while (HN.next() == 0) ++n;
        EXPECT_EQ(n, 300);
        HN.setOrder(key);
        for (n = 0; HN.previous() == 0;) ++n;
        EXPECT_EQ(n, 300);
        fill(HN, 151);
        HN.setOrderAt(HN.key(key));
        for (int i = 0; i < 100 && HN.next() == 0; ++i) {}
        HN.setOrderAt(HN.key(key));
        for (int i = 0; i < 100 && HN.previous() == 0; ++i) {}
        fill(HN, 151);
        EXPECT_EQ(HN.get(key), 0);
        const std::string at = HN.position();
        for (int i = 0; i < 70 && HN.next() == 0; ++i) {}
        EXPECT_EQ(HN.getAt(at), 0);
        for (int i = 0; i < 70 && HN.previous() == 0; ++i) {}
    }
}

// The plans of the store's record reads traced so far; `pick` chooses the statements, `check`
// looks at each plan. The number of statements checked.
int checkReads(const std::string& file, const std::function<bool(const std::string&)>& pick,
               const std::function<void(const std::string& plan)>& check = {}) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    int reads = 0;
    for (const std::string& sql : traced()) {
        if (sql.rfind("SELECT rowid, ", 0) != 0 || !pick(sql)) continue;  // the store's record reads
        ++reads;
        SCOPED_TRACE(sql);
        const std::vector<std::string> plan = planOf(db, sql);
        EXPECT_EQ(plan.size(), 1u);
        if (plan.size() != 1) continue;
        const std::string& p = plan[0];
        EXPECT_EQ(p.find("TEMP B-TREE"), std::string::npos) << p;
        if (check) check(p);
        const std::set<std::string> cols = compared(sql);
        if (cols.empty()) continue;  // from an end: an ordered walk, no sort (checked above)
        EXPECT_TRUE(p.rfind("SEARCH", 0) == 0) << p;
        const std::string seek = p.substr(p.rfind('(') + 1);
        for (const std::string& c : cols) {
            // a covering index names the row id by its column
            const bool sought = seek.find(c) != std::string::npos || (c == "rowid" && seek.find("rt_row") != std::string::npos);
            EXPECT_TRUE(sought) << "not sought: " << c << " in " << p;
        }
    }
    sqlite3_close(db);
    return reads;
}

bool any(const std::string&) { return true; }

// 300 headers in one transaction.
void addHeaders(FileRef<Header>& HN) {
    ASSERT_EQ(begin({&HN}, std::chrono::milliseconds(2000)), 0);
    for (Long i = 1; i <= 300; ++i) {
        fill(HN, i);
        ASSERT_EQ(HN.add(), 0);
    }
    ASSERT_EQ(commit(), 0);
}

TEST_F(QueryPlanTest, EveryReadOfEveryOrderIsASeek) {
    ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0);
    addHeaders(HN);
    readEveryWay(HN, {"BY_ID", "BY_DATE", "BY_FROM"});
    HN.setStoredOrder();
    for (int i = 0; i < 100 && HN.next() == 0; ++i) {}
    HN.close();
    EXPECT_GE(checkReads(hnPath, any), 12);
}

TEST_F(QueryPlanTest, ReadsInACoveringOrderAreAnsweredByItsIndexAlone) {
    FileDecl<Header> decl{.record = coveredHeaderDecl, .path = &hnPath};
    FileRef<Header> H{decl, "HN"};
    ASSERT_EQ(H.open(FileBase::kReadWriteDenyNone, true), 0);
    addHeaders(H);
    readEveryWay(H, {"BY_DATE", "BY_FROM"});
    H.close();
    auto covered = [](const std::string& plan) { EXPECT_NE(plan.find("USING COVERING INDEX"), std::string::npos) << plan; };
    auto ofCoveredOrder = [](const std::string& sql) {
        return sql.find("key_BY_DATE") != std::string::npos || sql.find("key_BY_FROM") != std::string::npos;
    };
    EXPECT_GE(checkReads(hnPath, ofCoveredOrder, covered), 8);
}

TEST_F(QueryPlanTest, ANonzeroOrderIsReadThroughItsIndex) {
    const std::string stvPath = path("Stv.tps");
    FileDecl<Stocked> decl{.record = stockedDecl, .path = &stvPath};
    FileRef<Stocked> S{decl, "STV"};
    ASSERT_EQ(S.open(FileBase::kReadWriteDenyNone, true), 0);
    ASSERT_EQ(begin({&S}, std::chrono::milliseconds(2000)), 0);
    for (Long i = 1; i <= 300; ++i) {
        S.clear();
        S->ID = i;
        S->ID_TTV = std::to_string(i % 3);  // many equal keys: reads go on inside one
        S->Ost[2] = i % 2 ? Decimal(i) : Decimal(0);
        ASSERT_EQ(S.add(), 0);
    }
    ASSERT_EQ(commit(), 0);
    auto only = [&] { ASSERT_TRUE(onlyNonzero(S, "Ost", 2)); };
    for (bool backward : {false, true}) {
        S.setOrder("BY_TTV");
        only();
        int n = 0;
        while ((backward ? S.previous() : S.next()) == 0) ++n;
        EXPECT_EQ(n, 150);
        S.clear();
        S->ID_TTV = "1";
        S.setOrderAt(S.key("BY_TTV"));
        only();
        for (int i = 0; i < 70 && (backward ? S.previous() : S.next()) == 0; ++i) {}
    }
    S.close();
    auto throughIndex = [](const std::string& plan) {
        EXPECT_NE(plan.find("USING INDEX STV$BY_TTV$Ost_2"), std::string::npos) << plan;
    };
    auto ofNonzeroOrder = [](const std::string& sql) { return sql.find("\"Ost_2\" <> 0") != std::string::npos; };
    EXPECT_GE(checkReads(stvPath, ofNonzeroOrder, throughIndex), 5);
}

TEST_F(QueryPlanTest, FilesStayAttachedAcrossTransactionsUntilClosed) {
    ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0);
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    for (Long i = 1; i <= 3; ++i) {
        ASSERT_EQ(begin({&HN, &CLI}, std::chrono::milliseconds(2000)), 0);
        HN.clear(), HN->ID = i, CLI.clear(), CLI->ID = i;
        ASSERT_EQ(HN.add(), 0);
        ASSERT_EQ(CLI.add(), 0);
        ASSERT_EQ(i == 2 ? rollback() : commit(), 0);
    }
    EXPECT_EQ(attaches(), 1);
    EXPECT_EQ(CLI.records(), 2);
    // A closed file is let go: it can be removed, and a new one of that name is attached afresh.
    CLI.close();
    ASSERT_EQ(CLI.remove(), 0);
    ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    ASSERT_EQ(begin({&HN, &CLI}, std::chrono::milliseconds(2000)), 0);
    CLI.clear(), CLI->ID = 9;
    ASSERT_EQ(CLI.add(), 0);
    ASSERT_EQ(commit(), 0);
    EXPECT_EQ(attaches(), 2);
    EXPECT_EQ(CLI.records(), 1);
    HN.close();
    CLI.close();
}

}  // namespace
}  // namespace rt::store::testing
