// The tabs of the waybill lists over the waybill headers: each shows the rows its filter gives
// over its whole order, and a tab whose filter bounds a key reads by a seek on that key's
// range (the plans SQLite tells for the statements the store ran), never by a walk of the file.

#include "core/data/records/waybill_headers.h"
#include "platform/datetime/date.h"
#include "platform/eval/bind_scope.h"
#include "platform/store/sql_trace_test_util.h"
#include "platform/store/transaction.h"
#include "platform/view/view.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace stock {
namespace {

using rt::Long;

using rt::store::testing::planOf;

// Statement texts gathered by the trace callback. A set, so a statement run many times is planned
// once.
std::set<std::string>& traced() {
    static std::set<std::string> s;
    return s;
}

// The declaration keeps a pointer to this string, so the file name can be filled in by
// SetUpTestSuite, before H is first opened.
std::string path;
const rt::FileDecl<core::WaybillHeader> plainHeaders{.record = core::waybillHeaderRecord, .path = &path};
rt::FileRef<core::WaybillHeader> H{plainHeaders, "HN"};

constexpr Long kToday = 80'000;
constexpr Long kHeaders = 3000;

// One tab as a test parameter: its key, its filter, and whether the plans of its reads are checked
// besides its rows.
struct Tab {
    const char* name;
    const char* order;
    std::string filter;
    std::size_t range;  // leading components fixed to the buffer's values
    bool seeks;         // the filter (or the range) bounds a key
};

// N_Quelt = 0 lets every sender through.
const std::string kWarehouse = "((HN:From = N_Quelt) or (N_Quelt = 0))";
// Filter_On = 1 widens the receivers from the chosen warehouse to all numbers below 10.
const std::string kReceived = "((HN:To_ = No_Quelt) or ((Filter_On = 1) and (HN:To_ < 10)))";

// The four tabs marked true either equate HN:Date with Today() or fix one leading key component to
// the party; for the others only the rows are compared.
const Tab kTabs[] = {
    {"SalesToday", "BY_DATE_N", "(" + kWarehouse + " and (HN:From < 100) and (HN:Date = Today()))", 0, true},
    {"SalesByNumber", "BY_NO", kWarehouse, 0, false},
    {"SalesByBuyer", "BY_TO_", "HN:To_ = Id_Post AND " + kWarehouse, 1, true},
    {"SalesByCreation", "BY_DATE", kWarehouse, 0, false},
    {"SalesByDate", "BY_DATE_N", "( " + kWarehouse + " and (HN:From < 100))", 0, false},
    {"ReceiptsByDate", "BY_DATE_N", kReceived, 0, false},
    {"ReceiptsBySupplier", "BY_FROM", "HN:From = Id_Post AND " + kReceived, 1, true},
    {"MovesByNumber", "BY_NO", "((HN:From < 100) and (HN:To_ < 100))", 0, false},
    {"MovesOpen", "BY_DATE_N", "((HN:From < 100) and (HN:To_ < 100) and (HN:Is_Pay = 0))", 0, false},
    {"InvoicesToday", "BY_DATE_N", "((HN:From < 100) and (HN:Date = Today()) and (HN:N_Ch <> 0))", 0, true},
    {"InvoicesWithout", "BY_DATE_N", "((HN:From < 100) and (HN:N_Ch = 0))", 0, false},
};

// The file is filled once for the suite; each test opens it again and binds the filter's names to
// H's buffer and to its own members.
class ListPlans : public ::testing::TestWithParam<Tab> {
protected:
    static void SetUpTestSuite() {
        rt::store::testing::traceStatements([](std::string_view sql) { traced().emplace(sql); });
        std::string tmpl = (std::filesystem::temp_directory_path() / "stock_list_plans_XXXXXX").string();
        // mkdtemp replaces the X's in place, so it gets the string's own buffer, which then holds
        // the directory's name.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = (dir / "Hn.tps").string();
        ASSERT_EQ(H.open(rt::FileBase::kReadWriteDenyNone, true), 0);
        rt::store::Transaction tx({&H});
        ASSERT_TRUE(tx);
        // A hundred days, the last with 30 headers; eight warehouses sending to buyers and
        // receiving from suppliers, moves between them.
        for (Long i = 1; i <= kHeaders; ++i) {
            H.clear();
            H->ID = i;
            H->No = i;
            // Thirty headers share a day: header 1 falls on 79,901 and header 3000 on 79,901 +
            // 2999 / 30 = 80,000, which is kToday.
            H->Date = kToday - 99 + (i - 1) / 30;
            H->Time = i % 1000 + 1;
            // Lags zero to two days behind Date, so the two dates do not sort the headers alike.
            H->Date_N = H->Date - i % 3;
            const Long warehouse = i % 8 + 1;
            const Long party = 100 + i % 17;
            // Header 5 is a receipt from 105 to warehouse 6, header 6 a sale from warehouse 7 to
            // 106, header 7 a move from 8 to 1. The test for 5 comes first, so header 35 is a
            // receipt although 7 divides it too.
            H->From = i % 5 == 0 ? party : warehouse;
            H->To_ = i % 5 == 0 ? warehouse : i % 7 == 0 ? (warehouse % 8) + 1 : party;
            H->Is_Pay = static_cast<rt::Byte>(i % 3);
            H->N_Ch = i % 4 == 0 ? i : 0;
            ASSERT_EQ(H.add(), 0);
        }
        ASSERT_EQ(tx.commit(), 0);
        H.close();
    }
    static void TearDownTestSuite() {
        rt::store::testing::stopTracingStatements();
        // With an error code a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void SetUp() override {
        // Today() in the filters must give the last day of the data, whatever the real date is.
        rt::setClockOverride(kToday, 1);
        ASSERT_EQ(H.open(), 0);
        bindVariable("HN:From", rt::VarRef(&H->From));
        bindVariable("HN:To_", rt::VarRef(&H->To_));
        bindVariable("HN:Date", rt::VarRef(&H->Date));
        bindVariable("HN:Date_N", rt::VarRef(&H->Date_N));
        bindVariable("HN:N_Ch", rt::VarRef(&H->N_Ch));
        bindVariable("HN:Is_Pay", rt::VarRef(&H->Is_Pay));
        // Both names read the same member, so one chosen warehouse drives the sale and the receipt
        // filters.
        bindVariable("N_Quelt", rt::VarRef(&chosen));
        bindVariable("No_Quelt", rt::VarRef(&chosen));
        bindVariable("Id_Post", rt::VarRef(&party));
        bindVariable("Filter_On", rt::VarRef(&filterOn));
    }
    void TearDown() override {
        H.close();
        rt::clearClockOverride();
    }

    // A page each way from either end of the view, as a list reads; the IDs read.
    std::vector<Long> pages(const Tab& t, const std::string& filter) {
        std::vector<Long> ids;
        rt::View v(H);
        v.setOrder(t.order);
        // Set before setRange, which fixes the leading components to the values in the buffer.
        H->To_ = party, H->From = party;
        v.setRange(t.range);
        v.setFilter(filter);
        // Opened anew for each direction. A filter with only 10 matching rows gives 20 IDs, the
        // second ten in reverse.
        for (const bool backward : {false, true}) {
            EXPECT_EQ(v.open(), 0);
            for (int i = 0; i < 40 && (backward ? v.previous() : v.next()) == 0; ++i) ids.push_back(H->ID);
        }
        return ids;
    }

    static inline std::filesystem::path dir;
    rt::BindScope scope;
    rt::Byte chosen = 0;
    Long party = 0;
    rt::Byte filterOn = 0;
};

TEST_P(ListPlans, ShowTheRowsOfTheWholeOrderAndSeekWhereTheFilterBoundsAKey) {
    const Tab& t = GetParam();
    // Once with a single warehouse and the receipts filter off, once with 0 for all senders and
    // the filter on.
    for (const auto& [warehouse, supplier, filter] : {std::tuple{2, 103, 0}, std::tuple{0, 105, 1}}) {
        SCOPED_TRACE("warehouse " + std::to_string(warehouse));
        chosen = static_cast<rt::Byte>(warehouse);
        party = supplier;
        filterOn = static_cast<rt::Byte>(filter);
        // Inside CHOOSE the conditions cannot become key bounds, so this read gives the reference
        // rows.
        const std::vector<Long> whole = pages(t, "CHOOSE(" + t.filter + ")");  // nothing derived
        // Drops the statements of the reference read, which are not expected to seek.
        traced().clear();
        EXPECT_EQ(pages(t, t.filter), whole);
        if (!t.seeks) continue;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        int reads = 0;
        for (const std::string& sql : traced()) {
            // Keeps the reads that walk an order; fetching one record by its rowid says nothing
            // about the key.
            if (sql.rfind("SELECT rowid, ", 0) != 0 || sql.find(" WHERE rowid = ") != std::string::npos) continue;
            ++reads;
            for (const std::string& step : planOf(db, sql)) {
                // A TEMP B-TREE step only sorts. Each other step must begin with SEARCH, since
                // SQLite reports a full walk as SCAN.
                if (step.find("TEMP B-TREE") == std::string::npos) {
                    EXPECT_EQ(step.rfind("SEARCH", 0), 0u) << step << "\n" << sql;
                }
            }
        }
        sqlite3_close(db);
        // Without this the check would pass when no traced statement matched the prefix.
        EXPECT_GT(reads, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, ListPlans, ::testing::ValuesIn(kTabs), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stock
