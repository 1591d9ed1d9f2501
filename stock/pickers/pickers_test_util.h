/*
 * Prepares the files, warehouse names and procedures the picker tests need, and gives them helpers
 * to add records and read list cells. SetUp replaces the goods form by a stub that logs each call
 * and answers through formAction. The warehouse names are shared by the whole program, so they are
 * saved before the settings are read and put back in TearDown.
 */
#pragma once
// The stock pickers' fixture: the reference books' fixture with the goods, goods types and
// reservation files made, the warehouse names of a settings file without entries, and the
// pickers registered; Update:STV is a stand-in that records its calls.

#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/data/records/reservations.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/window/control.h"
#include "refbooks/refbooks_test_util.h"
#include "core/thread_choices.h"
#include "stock/pickers/register_pickers.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace stock::testing {

using namespace rt::literals;
using core::ARES;
using core::ASTV;
using core::RES;
using core::STV;
using core::TTV;
using refbooks::testing::clipped;
using rt::Long;
namespace Request = core::Request;
namespace Response = core::Response;

// A goods item for these tests: stock and reservations per warehouse as {warehouse, amount}.
struct Item {
    Long id;
    std::string_view name;
    Long mask = 0xFF;  // every warehouse
    // Key 9 is the total of all warehouses. It is not summed from the others, so a test has to
    // give it itself.
    std::vector<std::pair<int, long>> stock{};
    std::vector<std::pair<int, long>> reserved{};
    Long type = 1;
    long pack = 0;
};

// One call of the goods form as the stub saw it: the request code, and the id and type found in
// the STV buffer at that moment.
struct FormCall {
    Long request;
    Long id;
    std::string type;
};

class PickersTest : public refbooks::testing::RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        // Must come before readStartSettings, which sets the names anew; saved later, the old ones
        // would be lost.
        savedNames_ = core::Qlt_Name;
        core::readStartSettings();
        registerPickers();
        // Set after registerPickers, so that the stub is what the pickers find under this name.
        core::setNamedProcedure(core::Proc::Update_STV, [this] {
            calls.push_back({core::RequestCode(), STV->ID, clipped(STV->ID_TTV.view())});
            // The call is logged before formAction runs, so the log shows the buffer as the picker
            // passed it, even if the action changes the record.
            core::ResponseCode() = formAction ? formAction() : core::Response::Cancelled;
        });
        // Opening makes the file and closing it again leaves later opens to the code under test. A
        // failure here ends SetUp at once.
        for (rt::FileBase* f : std::vector<rt::FileBase*>{&STV, &TTV, &RES}) {
            ASSERT_EQ(f->open(rt::FileBase::kReadWriteDenyNone, true), 0) << f->label();
            f->close();
        }
    }
    void TearDown() override {
        // Undoes a clock set by a test, so that the next one does not inherit its date and time.
        rt::clearClockOverride();
        core::Qlt_Name = savedNames_;
        RefbooksTest::TearDown();
    }

    void type(Long id, std::string_view name) {
        core::GoodsType t{};
        t.ID = id;
        t.Name = name;
        add(TTV, t);
    }
    void goods(const Item& i) {
        core::Goods g{};
        g.ID = i.id;
        g.Name = i.name;
        g.No_Qlt = i.mask;
        // The goods record keeps its type as text, so type 2 is stored as "2".
        g.ID_TTV = std::to_string(i.type);
        g.Kol_O = rt::Decimal(i.pack);
        g.Ed_R = "шт"_cp;
        // The price equals the id, which gives goods with different ids different prices: item 10
        // costs 10.
        g.Price_U = rt::Decimal(i.id);
        for (auto [w, n] : i.stock) g.Ost[w] = rt::Decimal(n);
        for (auto [w, n] : i.reserved) g.Reserv[w] = rt::Decimal(n);
        add(STV, g);
    }
    // Adds only the RES record; the reserved amounts in the goods record stay as they are, and a
    // test that needs both gives them in Item.
    void reservation(Long goodsId, int warehouse, long amount, Long date, Long time) {
        core::Reservation r{};
        r.ID_STV = goodsId;
        r.ID_QLT = static_cast<rt::Byte>(warehouse);
        r.DATE = date;
        r.TIME = time;
        r.KOL = rt::Decimal(amount);
        add(RES, r);
    }
    static core::Goods stored(Long id) {
        core::FileUse use{STV};
        STV.clear();
        STV->ID = id;
        // A missing record fails the test but does not stop it, and the caller then gets a buffer
        // without the stored data.
        EXPECT_EQ(STV.get("BY_ID"), 0) << id;
        return *STV;
    }

    static std::vector<std::string> column(const rt::test::WindowDriver& w, int list, int col) {
        std::vector<std::string> out;
        // Rows count from 1 up to and including the row count, while columns count from 0.
        for (int r = 1; r <= w.rows(list); ++r) out.push_back(trimmed(w.cell(list, r, col)));
        return out;
    }
    static std::string trimmed(std::string_view s) {
        std::string t = clipped(s);
        // Right-aligned numbers come padded, so "  4.000" becomes "4.000". In a blank cell nothing
        // is found, and erasing up to npos leaves an empty string.
        t.erase(0, t.find_first_not_of(' '));
        return t;
    }
    static rt::ListCell rawCell(const rt::test::WindowDriver& w, int list, int row, int col) {
        // Goes to the row source itself, past the driver's cell text, for tests that need the
        // whole ListCell.
        return w.model().at(list).rows->cell(static_cast<std::size_t>(row), static_cast<std::size_t>(col));
    }
    static std::vector<std::string> texts(std::initializer_list<std::string_view> l) { return {l.begin(), l.end()}; }

    std::vector<FormCall> calls;
    // While this is empty the stub answers Cancelled. A test sets it to act as the form and return
    // the response code.
    std::function<Long()> formAction;

private:
    rt::Array1<rt::String<40>, 9> savedNames_{};
};

}  // namespace stock::testing
