// The cash book's windows under the Qt face, offscreen, as the main window starts them: the
// cash operations list over a few operations with the cash operation form over it, the
// fictitious operations list with its form. Each is grabbed into a PNG in the directory the
// test started in and checked for being drawn at all.

#include "cash/register_cash.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/mainwindow/frame_test_util.h"
#include "platform/datetime/date.h"
#include "refbooks/register_refbooks.h"

#include <gtest/gtest.h>

namespace cash::testing {
namespace {

using namespace rt::literals;
namespace M = core::MainMenu;

class CashShots : public core::testing::FrameShots {
protected:
    void SetUp() override {
        FrameShots::SetUp();
        refbooks::registerRefbooks();
        registerCash();
    }
};

// Clients and operations of each kind, one posted, one made from a sale.
void fillCashBook() {
    using core::CLI;
    using core::KAS;
    for (rt::FileBase* f : {static_cast<rt::FileBase*>(&CLI), static_cast<rt::FileBase*>(&KAS)}) {
        f->open(rt::FileBase::kReadWriteDenyNone, true);
        f->close();
    }
    core::FileUse use{CLI, KAS};
    const char* names[] = {"ООО \"Альфа\"", "ЗАО \"Бета-Трейд\""};
    for (int i = 0; i < 2; ++i) {
        CLI.clear();
        CLI->ID = 100 * (i + 1);
        CLI->Name = rt::fromUtf8(names[i]);
        CLI.add();
    }
    struct Op {
        rt::Long id;
        rt::Byte nal, prov;
        long many;
        rt::Long in, out;
    } ops[] = {{10, 0, 1, 15000, 1, 100}, {11, 0, 0, -2300, 200, 1}, {12, 1, 2, 48250, 1, 200}, {13, 0, 0, 720, 3, 200}};
    rt::Decimal cash{0}, bank{0};
    for (const Op& o : ops) {
        KAS.clear();
        KAS->ID = o.id;
        KAS->Nal = o.nal;
        KAS->Prov = o.prov;
        KAS->Many = o.many;
        KAS->ID_IN = o.in;
        KAS->ID_OUT = o.out;
        KAS->CHECK = 2;
        KAS->Date = KAS->Date_Kas = rt::today() - static_cast<rt::Long>(13 - o.id);
        KAS->Time = 3600000 + 1000 * o.id;
        KAS.add();
        (o.nal == 0 ? cash : bank) += rt::Decimal(o.many);
    }
    rt::Decimal totals[] = {cash, bank, cash + bank};
    for (rt::Long id = 1; id <= 3; ++id) {
        KAS.clear();
        KAS->ID = id;
        KAS->Many = totals[id - 1];
        KAS.add();
    }
}

TEST_F(CashShots, TheCashBookAndTheFictitiousOperations) {
    fillCashBook();
    rt::Window& frame = startFrame();
    ASSERT_NO_FATAL_FAILURE(
        shootListAndForm(frame, M::Cash, "Кассовые операции"_cp, "cash_list.png", "cash_form.png"));
    shootListAndForm(frame, M::Fictions, "Просмотр фиктивных операций"_cp, "fiction_list.png", "fiction_form.png");
}

}  // namespace
}  // namespace cash::testing
