/*
 * Prepares the database files and the logged-in user for the selection tests, and gives them short
 * helpers that store one record or read stored ones back. SetUp opens and closes the files once
 * after registerSelections. The reading helpers and goods() open and close their file themselves,
 * so a test can call them in any order.
 */
#pragma once
// The reference books' fixture with the selections' procedures, and what their tests read
// back.

#include "core/login/current_selection.h"
#include "platform/datetime/date.h"
#include "refbooks/refbooks_test_util.h"
#include "refbooks/selections/register_selections.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace refbooks::testing {

using core::HS;
using core::SEL;
using core::STV;
using core::TTV;

class SelectionsTest : public RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        login("Иванов"_cp, 0);
        registerSelections();
        for (rt::FileBase* f : std::vector<rt::FileBase*>{&HS, &SEL, &STV, &TTV, &core::IDAUTO}) {
            // A failed open stops SetUp here, and the label in the message tells which file it
            // was.
            ASSERT_EQ(f->open(rt::FileBase::kReadWriteDenyNone, true), 0) << f->label();
            f->close();
        }
    }
    // Sets the two globals alone; the settings file is not written, so readCurrentSel may give
    // another id than CurrentSel.
    void login(std::string_view user, Long current) {
        core::Usr = user;
        core::CurrentSel = current;
    }

    void header(Long id, std::string_view name, std::string_view locks = {}, std::string_view hides = {}) {
        core::SelectionHeader h{};
        h.ID = id;
        h.NAME = name;
        h.DATE = 1000;
        h.LOCKS = locks;
        h.HIDES = hides;
        add(HS, h);
    }
    void line(Long selection, Long type, Long goods) { add(SEL, core::SelectionLine{selection, type, goods}); }
    void type(Long id, std::string_view name) {
        core::GoodsType t{};
        t.ID = id;
        t.Name = name;
        add(TTV, t);
    }
    void goods(Long id, Long type, std::string_view name, long stock) {
        ASSERT_EQ(STV.open(), 0);
        STV.clear();
        STV->ID = id;
        // The type id goes into this field as decimal text, 7 becoming "7".
        STV->ID_TTV = std::to_string(type);
        STV->Name = name;
        STV->Ost[9] = rt::Decimal(stock);
        ASSERT_EQ(STV.add(), 0);
        STV.close();
    }
    // The stored lines as {selection, type, goods}, in file order.
    std::vector<std::vector<Long>> lines() {
        std::vector<std::vector<Long>> out;
        EXPECT_EQ(SEL.open(), 0);
        SEL.setStoredOrder();
        while (SEL.next() == 0) out.push_back({SEL->ID_HS, SEL->NO, SEL->ID});
        SEL.close();
        return out;
    }
    bool stored(Long id, core::SelectionHeader& h) {
        EXPECT_EQ(HS.open(), 0);
        HS.clear();
        HS->ID = id;
        const bool found = HS.get("BY_ID") == 0;
        // h is copied whether or not the id was found, so its fields mean something only when the
        // result is true.
        h = *HS;
        HS.close();
        return found;
    }

    static std::vector<std::string> names(std::initializer_list<std::string_view> list) {
        return {list.begin(), list.end()};
    }
};

}  // namespace refbooks::testing
