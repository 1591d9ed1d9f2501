#include "admin/archive/backup_list.h"
#include "admin/archive/restore_list.h"

#include "admin/admin_test_util.h"
#include "core/names/procedure_names.h"
#include "platform/thread/per_thread.h"

namespace admin::testing {
namespace {

using A = ArchiveWindow;
using core::BN;
using core::HN;
using rt::Decimal;

constexpr std::string_view kBackup = "Архивация данных"_cp;
constexpr std::string_view kRestore = "Восстановление данных"_cp;

class ArchiveListsTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        core::Parameter p{};
        p.ID = 1;
        p.No = 5;
        add(core::STP, p);
        core::Client c{};
        c.ID = 200;
        c.Name = "Ромашка"_cp;
        add(core::CLI, c);
        header(10, 1, 2, 200, 1);  // a paid sale
        header(11, 2, 2, 200, 0);  // not paid
        header(12, 3, 1, 2, 1);    // a move
        core::WaybillLine l{};
        l.ID = 100;
        l.ID_HN = 10;
        l.ID_Tov = 7;
        l.Kol = Decimal(5);
        add(core::NData, l);
    }
    void TearDown() override {
        ArchiveWindow::lockAttempts() = {};
        AdminTest::TearDown();
    }
    void header(Long id, Long no, Long from, Long to, rt::Byte isPay) {
        core::WaybillHeader h{};
        h.ID = id;
        h.No = no;
        h.From = from;
        h.To_ = to;
        h.Total = Decimal(100);
        h.Pay_Type = 1;
        h.Is_Pay = isPay;
        add(HN, h);
    }
    template <class T>
    rt::Byte mark(rt::FileRef<T>& file, Long id, rt::Byte T::*field) {
        core::FileUse use{file};
        file->ID = id;
        if (file.get("BY_ID") != 0) return 99;
        return (*file).*field;
    }
    static int icon(const rt::test::WindowDriver& w, int row) { return AdminTest::icon(w, A::kList, row, 0); }
};

TEST_F(ArchiveListsTest, AWaybillMarkedInTheListIsArchivedAndRestored) {
    call(core::Proc::Browse_Backup, Request::None);
    auto b = ui->window(kBackup);
    EXPECT_TRUE(b.hidden(A::kProgress));
    EXPECT_TRUE(b.hidden(A::kStatus));
    ASSERT_EQ(b.rows(A::kList), 1);  // the paid sale alone
    EXPECT_EQ(clipped(b.cell(A::kList, 1, 3)), "Склад 2"_cp);
    EXPECT_EQ(clipped(b.cell(A::kList, 1, 4)), "Ромашка"_cp);
    EXPECT_EQ(icon(b, 1), 2);
    b.press(A::kChange);
    EXPECT_EQ(mark(HN, 10, &core::WaybillHeader::Archive), 1);
    EXPECT_EQ(icon(b, 1), 1);
    b.press(A::kClearAll);
    EXPECT_EQ(mark(HN, 10, &core::WaybillHeader::Archive), 0);
    b.press(A::kMarkAll);
    EXPECT_EQ(mark(HN, 10, &core::WaybillHeader::Archive), 1);
    EXPECT_EQ(mark(HN, 12, &core::WaybillHeader::Archive), 0);  // a move is never marked
    ui->answer(rt::Button::Ok, "Архивация выполнена."_cp);
    b.press(A::kRun);
    EXPECT_EQ(b.rows(A::kList), 0);
    EXPECT_TRUE(b.hidden(A::kStatus));
    EXPECT_EQ(mark(HN, 10, &core::WaybillHeader::Archive), 99);
    b.close();

    call(core::Proc::Browse_Restore, Request::None);
    auto r = ui->window(kRestore);
    ASSERT_EQ(r.rows(A::kList), 1);
    EXPECT_EQ(clipped(r.cell(A::kList, 1, 3)), "1");
    EXPECT_EQ(icon(r, 1), 2);  // not marked for restoring
    r.press(A::kChange);
    EXPECT_EQ(mark(BN, 10, &core::ArchivedWaybill::ARCHIVE), 0);
    EXPECT_EQ(icon(r, 1), 1);
    ui->answer(rt::Button::Ok, "Восстановление выполнено."_cp);
    r.press(A::kRun);
    EXPECT_EQ(r.rows(A::kList), 0);
    EXPECT_EQ(mark(HN, 10, &core::WaybillHeader::Archive), 0);
    r.close();
    ui->expectAllAnswered();
}

TEST_F(ArchiveListsTest, ARunThatCannotLockTellsSoAndKeepsTheProgressBar) {
    ArchiveWindow::lockAttempts() = {.rounds = 1, .waitSeconds = 0};
    rt::ThreadContext other;
    rt::ThreadContext* mine = rt::ThreadContext::makeCurrent(&other);
    ASSERT_EQ(BN.open(0x42, true), 0);
    ASSERT_EQ(BN.lock(0), 0);
    rt::ThreadContext::makeCurrent(mine);
    call(core::Proc::Browse_Backup, Request::None);
    auto b = ui->window(kBackup);
    b.press(A::kMarkAll);
    ui->answer(rt::Button::Ok, "Не могу захватить файл. Попробуйте позже."_cp);
    b.press(A::kRun);
    EXPECT_FALSE(b.hidden(A::kProgress));
    EXPECT_EQ(b.rows(A::kList), 1);
    b.close();
    rt::ThreadContext::makeCurrent(&other);
    BN.close();
    rt::ThreadContext::makeCurrent(mine);
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace admin::testing
