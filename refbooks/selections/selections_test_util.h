#pragma once
// A temporary data folder (also the working folder, for the settings file), a logged-in
// user, the selection procedures in the table and the headless user interface.

#include "core/data/data_test_util.h"
#include "core/data/records.h"
#include "core/framework/shared_toolbar.h"
#include "core/integrity/install_routines.h"
#include "core/login/current_selection.h"
#include "core/login/login_state.h"
#include "core/mainwindow/procedure_table.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/text/clip.h"
#include "platform/window/test_ui.h"
#include "refbooks/selections/register_selections.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace refbooks::testing {

using namespace rt::literals;
using core::HS;
using core::SEL;
using core::STV;
using core::TTV;
using rt::Long;

class SelectionsTest : public core::testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        core::sharedToolbar().reset();
        core::installIntegrityRoutines();
        login("Иванов"_cp, 0);
        registerSelections();
        for (rt::FileBase* f : std::vector<rt::FileBase*>{&HS, &SEL, &STV, &TTV, &core::IDAUTO}) {
            ASSERT_EQ(f->open(rt::FileBase::kReadWriteDenyNone, true), 0) << f->label();
            f->close();
        }
    }
    void TearDown() override {
        // Windows still open close here, saving their positions in this folder.
        for (int t = 2; t <= rt::kMaxThreads; ++t) rt::cancel(t);
        rt::runScheduler();
        for (const char* name : {"Select:HS", "Update:HS", "Update:TempT"}) core::setNamedProcedure(name, {});
        core::Usr = "";
        core::CurrentSel = 0;
        std::filesystem::current_path(oldDir_);
        DataTest::TearDown();
    }
    void login(std::string_view user, Long current) {
        core::Usr = user;
        core::CurrentSel = current;
    }

    template <class T>
    void add(rt::FileRef<T>& f, const T& record) {
        ASSERT_EQ(f.open(), 0);
        *f = record;
        ASSERT_EQ(f.add(), 0) << f.label();
        f.close();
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
        h = *HS;
        HS.close();
        return found;
    }
    std::vector<std::string> shown(rt::test::WindowDriver w, int list) {
        std::vector<std::string> out;
        for (int r = 1; r <= w.rows(list); ++r) out.push_back(std::string(rt::clip(w.cell(list, r, 0))));
        return out;
    }

    static std::vector<std::string> names(std::initializer_list<std::string_view> list) {
        return {list.begin(), list.end()};
    }

    rt::test::Ui ui;
    std::filesystem::path oldDir_;
};

}  // namespace refbooks::testing
