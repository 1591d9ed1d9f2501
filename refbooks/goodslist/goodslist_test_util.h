#pragma once
// The reference books' fixture with the goods lists' procedures and a stand-in Update:STV
// that records its calls.

#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "refbooks/goodslist/register_goodslist.h"
#include "refbooks/refbooks_test_util.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace refbooks::testing {

using core::STV;
using core::TTV;
namespace Tool = core::Tool;

// What a goods item holds for these tests; type -1 leaves STV:ID_TTV blank.
struct Item {
    Long id;
    Long type;
    std::string_view name;
    long stock = 0;
    long pack = 0;
    std::string_view unit = "шт"_cp;
    std::string_view packUnit = "кор"_cp;
};

// A call of Update:STV as the form saw it.
struct FormCall {
    Long request;
    Long id;
    std::string name;
    std::string type;
};

class GoodsListsTest : public RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        core::Usr = "Иванов"_cp;
        for (int n = 1; n <= 4; ++n) core::ExtraPriceName[n] = std::string("Цена "_cp) + std::to_string(n);
        registerGoodsList();
        core::setNamedProcedure(core::Proc::Update_STV, [this] { standInForm(); });
        for (rt::FileBase* f : std::vector<rt::FileBase*>{&STV, &TTV}) {
            ASSERT_EQ(f->open(rt::FileBase::kReadWriteDenyNone, true), 0) << f->label();
            f->close();
        }
    }
    void TearDown() override {
        for (int n = 1; n <= 4; ++n) core::ExtraPriceName[n] = "";
        RefbooksTest::TearDown();
    }

    void type(Long id, std::string_view name) {
        ASSERT_EQ(TTV.open(), 0);
        TTV.clear();
        TTV->ID = id;
        TTV->Name = name;
        ASSERT_EQ(TTV.add(), 0);
        TTV.close();
    }
    static void fill(const Item& i) {
        STV.clear();
        STV->ID = i.id;
        if (i.type >= 0) STV->ID_TTV = std::to_string(i.type);
        STV->Name = i.name;
        STV->Ost[9] = rt::Decimal(i.stock);
        STV->Kol_O = rt::Decimal(i.pack);
        STV->Ed_R = i.unit;
        STV->Ed_O = i.packUnit;
    }
    // Adds the item; `more` sets further fields.
    void goods(const Item& i, const std::function<void(core::Goods&)>& more = {}) {
        ASSERT_EQ(STV.open(), 0);
        fill(i);
        if (more) more(*STV);
        ASSERT_EQ(STV.add(), 0) << i.id;
        STV.close();
    }
    void goods(std::initializer_list<Item> items) {
        for (const Item& i : items) goods(i);
    }

    // The clipped texts of a column of the list, top to bottom.
    static std::vector<std::string> shown(const rt::test::WindowDriver& w, int list, int column = 0) {
        std::vector<std::string> out;
        for (int r = 1; r <= w.rows(list); ++r) out.push_back(trimmed(w.cell(list, r, column)));
        return out;
    }
    static std::string current(const rt::test::WindowDriver& w, int list) {
        return w.rows(list) ? trimmed(w.cell(list, w.selected(list), 0)) : std::string();
    }
    static std::string trimmed(std::string_view s) {
        s = rt::clip(s);
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        return std::string(s);
    }
    static std::vector<std::string> texts(std::initializer_list<std::string_view> list) {
        return {list.begin(), list.end()};
    }

    std::vector<FormCall> calls;
    // What the stand-in form does with the goods in the buffer; its result is the response.
    std::function<Long()> formAction;

private:
    void standInForm() {
        calls.push_back({core::RequestCode(), STV->ID, std::string(rt::clip(STV->Name.view())),
                         std::string(rt::clip(STV->ID_TTV.view()))});
        core::RequestCode() = 0;
        core::NavigationCode() = 0;
        core::ResponseCode() = formAction ? formAction() : core::Response::Cancelled;
    }
};

}  // namespace refbooks::testing
