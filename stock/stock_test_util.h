/*
 * Gives a stock test fixed warehouse names and short helpers that write records and read them
 * back. A test first calls createFiles for the files it uses, adds records, runs the code under
 * test and then checks what the files hold. The helpers hand out copies of records, so a later
 * change of a file's buffer does not alter them. Warehouse names are global, which is why they are
 * saved before a test and put back after it.
 */
#pragma once
// The stock documents' test fixture: the reference books' fixture with the waybill files
// created, warehouses 1..8 named "Склад n", and what the tests add and read back.

#include "core/data/records.h"
#include "core/start_settings.h"
#include "core/thread_choices.h"
#include "platform/datetime/date.h"
#include "platform/view/view.h"
#include "refbooks/refbooks_test_util.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace stock::testing {

using namespace rt::literals;
using refbooks::testing::clipped;
using rt::Decimal;
using rt::Long;
using core::ACLI;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
namespace Request = core::Request;
namespace Response = core::Response;

// What the caller saw when a procedure returned.
struct Outcome {
    // Stays false while the procedure has not returned, so a test can tell that from a returned
    // response of 0.
    bool done = false;
    Long response = 0;
    core::WaybillHeader header{};
};

class StockTest : public refbooks::testing::RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        // Nine names are saved though eight are set, so the ninth is restored too if a test
        // changes it. Name n lands at index n - 1, which TearDown relies on.
        for (std::size_t n = 1; n <= 9; ++n) savedNames_.emplace_back(core::Qlt_Name[n].view());
        for (std::size_t n = 1; n <= 8; ++n) core::Qlt_Name[n] = std::string("Склад "_cp) + std::to_string(n);
    }
    void TearDown() override {
        for (std::size_t n = 1; n <= 9; ++n) core::Qlt_Name[n] = savedNames_[n - 1];
        RefbooksTest::TearDown();
    }

    // Creates the files (empty) in the data folder.
    void createFiles(std::initializer_list<rt::FileBase*> files) {
        for (rt::FileBase* f : files) {
            // A failure here leaves only this function: the remaining files are not created, and
            // the caller goes on.
            ASSERT_EQ(f->open(rt::FileBase::kReadWriteDenyNone, true), 0) << f->label();
            f->close();
        }
    }
    void payType(Long id, Long no, std::string_view name) {
        core::Parameter p{};
        p.ID = id;
        p.No = no;
        p.Data = name;
        add(STP, p);
    }
    core::Client client(Long id, std::string_view name) {
        core::Client c{};
        c.ID = id;
        c.Name = name;
        add(CLI, c);
        return c;
    }

    // A waybill from `from` to `to` paid by type 2, dated today, both totals `total`.
    core::WaybillHeader waybill(Long id, Long no, Long from, Long to, long total = 0) {
        core::WaybillHeader h{};
        h.ID = id;
        h.No = no;
        h.From = from;
        h.To_ = to;
        h.Pay_Type = 2;
        h.Date = h.Date_N = rt::today();
        h.Total = Decimal(total);
        h.Current = Decimal(total);
        add(HN, h);
        return h;
    }
    // The header's totals are not touched: for them to agree with the lines, pass the sum to
    // waybill, as 800 for 8 pieces at 100.
    core::WaybillLine line(Long id, Long waybillId, Long goodsId, long kol, long price) {
        core::WaybillLine l{};
        l.ID = id;
        l.ID_HN = waybillId;
        l.ID_Tov = goodsId;
        l.Kol = Decimal(kol);
        l.OST = Decimal(kol);
        l.Price = Decimal(price);
        l.Price_ = Decimal(price);
        add(NData, l);
        return l;
    }
    template <class T>
    T stored(rt::FileRef<T>& file, Long id) {
        core::FileUse use{file};
        file.clear();
        file->ID = id;
        // EXPECT, since ASSERT cannot be used in a function that returns a value. After a failed
        // read the test goes on with whatever the buffer holds.
        EXPECT_EQ(file.get("BY_ID"), 0) << file.label() << " " << id;
        return *file;
    }
    template <class T>
    bool exists(rt::FileRef<T>& file, Long id) {
        core::FileUse use{file};
        file->ID = id;
        // A missing record is an ordinary answer here, not a test failure. Any other error code
        // gives false as well.
        return file.get("BY_ID") == 0;
    }
    Long records(rt::FileBase& file) {
        core::FileUse use{file};
        return file.records();
    }
    // Every record of the file in key order.
    template <class T>
    std::vector<T> all(rt::FileRef<T>& file, std::string_view key = "BY_ID") {
        core::FileUse use{file};
        rt::View v(file);
        v.setOrder(key);
        v.open(rt::View::From::Start);
        // The walk stops at the first nonzero code, so a read error shows as a list that is too
        // short.
        std::vector<T> out;
        while (v.next() == 0) out.push_back(*file);
        return out;
    }
    std::string lastMessage() const { return ui->messages().empty() ? std::string() : ui->messages().back().text; }

private:
    std::vector<std::string> savedNames_;
};

}  // namespace stock::testing
