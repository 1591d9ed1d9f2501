/*
 * Works the warehouse dialog through a driven screen. open() starts a thread that calls the
 * procedure by name and hands back a shared result; the test then chooses, types or presses in the
 * window and reads the result after the dialog has closed. The thread's own No_Quelt is set before
 * the call, so a test picks its starting warehouse by the argument.
 */
#include "stock/pickers/warehouse_choice.h"

#include "platform/profile/profile.h"
#include "stock/pickers/pickers_test_util.h"

#include <memory>

namespace stock::testing {
namespace {

using W = WarehouseChoice;
constexpr std::string_view kCaption = "Выбор склада"_cp;

class WarehouseChoiceTest : public PickersTest {
protected:
    // Calls Select:Warehouse on a thread whose warehouse is `warehouse`; the thread's
    // warehouse afterwards (-1 until it returns).
    std::shared_ptr<int> open(int warehouse) {
        // Shared with the thread, which may still be using it after open() has returned; -1 is no
        // warehouse number, so it cannot pass for a choice.
        auto out = std::make_shared<int>(-1);
        rt::start([out, warehouse] {
            core::No_Quelt() = static_cast<rt::Byte>(warehouse);
            core::RequestCode() = core::Request::Select;
            core::callNamed("Select:Warehouse");
            EXPECT_EQ(core::ResponseCode(), core::Response::Cancelled);
            *out = core::No_Quelt();
        });
        ui->settle();
        return out;
    }
};

TEST_F(WarehouseChoiceTest, ShowsTheCurrentWarehouseAndClosesOnAChoice) {
    auto out = open(3);
    auto w = ui->window(kCaption);
    EXPECT_EQ(w.focused(), W::kFirstRadio);
    EXPECT_EQ(w.selected(W::kGroup), W::kFirstRadio + 2);  // the third option
    EXPECT_EQ(w.text(W::kFirstRadio + 4), "Склад 05"_cp);
    w.choose(W::kFirstRadio + 4);
    EXPECT_FALSE(ui->isOpen(kCaption));
    EXPECT_EQ(*out, 5);
}

// The arrow keys move to another option without choosing it; Enter chooses it.
TEST_F(WarehouseChoiceTest, ArrowKeysMoveTheChoiceAndEnterTakesIt) {
    auto out = open(2);
    auto w = ui->window(kCaption);
    // Control 4 is warehouse 3 and control 7 is warehouse 6, so Enter on the second move must give
    // 6.
    w.selectRow(W::kGroup, W::kFirstRadio + 2);
    w.selectRow(W::kGroup, W::kFirstRadio + 5);
    EXPECT_TRUE(ui->isOpen(kCaption));
    w.key(W::kFirstRadio + 5, rt::Key::Enter);
    EXPECT_FALSE(ui->isOpen(kCaption));
    EXPECT_EQ(*out, 6);
}

TEST_F(WarehouseChoiceTest, KeepsNoWindowPosition) {
    open(3);
    ui->window(kCaption).choose(W::kFirstRadio + 1);
    EXPECT_FALSE(ui->isOpen(kCaption));
    // No keys under the procedure's name means that closing the window stored nothing there.
    EXPECT_TRUE(rt::profileKeys(core::kIniFile, "Select:Warehouse").empty());
}

TEST_F(WarehouseChoiceTest, AThreadWithoutAWarehouseGetsTheFirst) {
    auto out = open(0);
    EXPECT_EQ(ui->window(kCaption).selected(W::kGroup), W::kFirstRadio);
    ui->window(kCaption).press(W::kChoose);
    EXPECT_EQ(*out, 1);
}

// The names come from the settings file; another thread keeps its own warehouse.
TEST_F(WarehouseChoiceTest, NamesFollowTheSettingsAndTheChoiceStaysWithTheThread) {
    rt::putProfileString(core::kIniFile, "QUELT", "02", "Северный"_cp);
    // The name is written before the settings are read, so that the dialog opened next shows it.
    // Warehouse 3 is not set here and shows "Склад 03".
    core::readStartSettings();
    auto out = open(1);
    auto w = ui->window(kCaption);
    EXPECT_EQ(w.text(W::kFirstRadio + 1), "Северный"_cp);
    EXPECT_EQ(w.text(W::kFirstRadio + 2), "Склад 03"_cp);
    w.choose(W::kFirstRadio + 7);
    ui->settle();
    EXPECT_EQ(*out, 8);
    EXPECT_EQ(core::No_Quelt(), 1);  // this thread's own
}

}  // namespace
}  // namespace stock::testing
