// The waybill header forms under the Qt face, offscreen, over the main frame: the sale, the
// receipt and the move header, each on a stored waybill with a line, on its header tab and
// on its lines tab. Each is grabbed into a PNG in the directory the test started in and
// checked for being drawn at all.

#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/mainwindow/frame_test_util.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/thread_choices.h"
#include "platform/datetime/date.h"
#include "refbooks/register_refbooks.h"
#include "stock/moves/move_header_form.h"
#include "stock/receipts/receipt_header_form.h"
#include "stock/register_stock.h"
#include "stock/sales/sale_header_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stock::testing {
namespace {

using namespace rt::literals;
using core::testing::openWindow;
using rt::Decimal;
using rt::Long;
using rt::test::turnUntil;

template <class T>
void add(rt::FileRef<T>& file, const T& record) {
    core::FileUse use{file};
    *file = record;
    ASSERT_EQ(file.add(), 0) << file.label();
}

class HeaderShots : public core::testing::FrameShots {
protected:
    void SetUp() override {
        FrameShots::SetUp();
        refbooks::registerRefbooks();
        registerStock();
        for (std::size_t n = 1; n <= 8; ++n) core::Qlt_Name[n] = std::string("Склад "_cp) + std::to_string(n);
        addData();
    }

    // A supplier and a buyer, goods, and three waybills of one line each: sale 50 from
    // warehouse 1, receipt 60 into warehouse 1, move 70 from 1 to 2.
    void addData() {
        core::Client c{};
        c.ID = 300;
        c.Name = "Чайная фабрика"_cp;
        add(core::CLI, c);
        c.ID = 400;
        c.Name = "Магазин на Садовой"_cp;
        add(core::CLI, c);
        core::Goods g{};
        g.ID = 10;
        g.Name = "Чай черный байховый"_cp;
        g.Ost[1] = Decimal(12);
        g.Ost[9] = Decimal(12);
        add(core::STV, g);
        struct W {
            Long id, no, from, to;
            long total;
        } waybills[] = {{50, 101, 1, 400, 840}, {60, 100, 300, 1, 800}, {70, 102, 1, 2, 320}};
        for (const W& w : waybills) {
            core::WaybillHeader h{};
            h.ID = w.id;
            h.No = w.no;
            h.From = w.from;
            h.To_ = w.to;
            h.Pay_Type = w.id == 70 ? 128 : 1;
            h.Date = h.Date_N = rt::today();
            h.Time = rt::clockTime();
            h.From_Man = "Петрова А.А."_cp;
            h.To_Man = "Иванов И.И."_cp;
            h.Total = Decimal(w.total);
            h.Current = Decimal(w.total);
            h.UseNal = w.id == 50 ? 1 : 0;
            add(core::HN, h);
            core::WaybillLine l{};
            l.ID = w.id + 1;
            l.ID_HN = w.id;
            l.ID_Tov = 10;
            l.Kol = Decimal(w.id == 70 ? 4 : 8);
            l.OST = l.Kol.value();
            l.Price = Decimal(w.total) / l.Kol.value();
            l.Price_ = Decimal(100);
            add(core::NData, l);
        }
    }

    // The header form `name` on waybill `id`, for change, on a thread of its own.
    rt::Window* openHeader(std::string_view name, Long id) {
        rt::start([name = std::string(name), id] {
            core::FileUse use{core::HN};
            core::HN->ID = id;
            core::HN.get("BY_ID");
            core::No_Quelt() = 1;
            core::RequestCode() = core::Request::Change;
            core::callNamed(name);
        });
        return waitFor("Редактирование заголовка накладной"_cp);
    }
    void showTab(rt::Window* w, int sheet, int tab) {
        rt::face::report(w->id(), rt::Ev::TabChanging, sheet, tab);
        EXPECT_TRUE(turnUntil([&] { return w->selected(sheet) == tab; }));
    }
    void shoot(const rt::Window* w, const std::string& name) { FrameShots::shoot(w, name, {300, 200}); }
    void closeHeader(rt::Window* w, int exitButton) {
        rt::face::report(w->id(), rt::Ev::Accepted, exitButton);
        EXPECT_TRUE(turnUntil([] { return openWindow("Редактирование заголовка накладной"_cp) == nullptr; }));
    }
};

TEST_F(HeaderShots, TheThreeHeaderFormsWithTheirLines) {
    startFrame();
    // Each header on its waybill: shot on its first tab, then on each further tab named.
    const struct {
        const char* procedure;
        Long id;
        int sheet, exit;
        std::string name;
        std::vector<std::string> tabs;
    } headers[] = {
        {core::Proc::Update_HN_Out, 50, SaleHeaderForm::kSheet, SaleHeaderForm::kExit, "sale_header", {"payment", "lines"}},
        {core::Proc::Update_HN, 60, ReceiptHeaderForm::kSheet, ReceiptHeaderForm::kExit, "receipt_header",
         {"payment", "lines"}},
        {core::Proc::Update_Move_STV, 70, MoveHeaderForm::kSheet, MoveHeaderForm::kExit, "move_header", {"lines"}},
    };
    for (const auto& h : headers) {
        SCOPED_TRACE(h.name);
        rt::Window* w = openHeader(h.procedure, h.id);
        ASSERT_NE(w, nullptr);
        shoot(w, h.name + ".png");
        int tab = 1;
        for (const std::string& t : h.tabs) {
            showTab(w, h.sheet, ++tab);
            shoot(w, h.name + "_" + t + ".png");
        }
        closeHeader(w, h.exit);
    }
}

}  // namespace
}  // namespace stock::testing
