/*
 * Drives the move header form by its procedure name and checks both what the window shows and what
 * the header file holds afterwards. Each test passes a header to call(), works the controls
 * through a window driver and reads the shared Outcome once it is marked done. Expected messages
 * are queued with ui->answer before the action that raises them, and expectAllAnswered then proves
 * that they came.
 */
#include "stock/moves/move_header_form.h"

#include "platform/profile/profile.h"
#include "stock/moves/moves_test_util.h"

namespace stock::testing {
namespace {

using F = MoveHeaderForm;
constexpr std::string_view kInsertCaption = "Создание новой накладной"_cp;
constexpr std::string_view kChangeCaption = "Редактирование заголовка накладной"_cp;

class MoveHeaderFormTest : public MovesTest {
protected:
    // The form can outlive this function, so the lambda captures by value and shares ownership of
    // the Outcome. RequestCode and No_Quelt are set inside it, just before the form reads them.
    std::shared_ptr<Outcome> call(Long request, const core::WaybillHeader& h, rt::Byte warehouse = 2) {
        auto out = std::make_shared<Outcome>();
        rt::start([out, request, h, warehouse] {
            core::FileUse use{HN};
            *HN = h;
            // A change or delete starts from the record as stored, found by h.ID; an insert keeps
            // h as passed.
            if (request != Request::Insert) {
                HN.watch();
                HN.get("BY_ID");
            }
            core::No_Quelt() = warehouse;
            core::RequestCode() = request;
            core::callNamed("Update:Move:STV");
            out->response = core::ResponseCode();
            out->header = *HN;
            out->done = true;
        });
        ui->settle();
        return out;
    }
};

TEST_F(MoveHeaderFormTest, ANewMoveNeedsTwoDifferentWarehouses) {
    rt::putProfileInt(core::kIniFile, "Nakl", "In", 41);
    auto out = call(Request::Insert, core::WaybillHeader{});
    auto f = ui->window(kInsertCaption);
    // Opening the form already takes 41 from the series and leaves 42, before anything is saved.
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "Nakl", "In"), 42);
    EXPECT_EQ(clipped(f.text(F::kNo)), "41");
    EXPECT_EQ(f.focused(), F::kNo);
    EXPECT_EQ(f.selected(F::kSenders), 2);
    EXPECT_FALSE(f.enabled(F::kLinesTab));
    const int beeps = ui->beeps();
    f.press(F::kOk);
    // A missing receiver gives only a beep and the focus; equal warehouses, tried next with 2 and
    // 2, give a message.
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(f.focused(), F::kReceivers);
    f.pick(F::kReceivers, 2);
    ui->answer(rt::Button::Ok, "Отправитель и получатель не могут быть одинаковы."_cp);
    f.press(F::kOk);
    EXPECT_FALSE(out->done);
    EXPECT_EQ(f.focused(), F::kReceivers);
    // On insert the preset sender 2 can still be replaced.
    f.pick(F::kSenders, 3);
    f.pick(F::kReceivers, 4);
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    ui->expectAllAnswered();
    const core::WaybillHeader h = stored(HN, out->header.ID);
    EXPECT_EQ(h.No, 41);
    EXPECT_EQ(h.From, 3);
    EXPECT_EQ(h.To_, 4);
    EXPECT_EQ(h.Pay_Type, 128);
    EXPECT_EQ(h.Total.value(), Decimal(0));
    EXPECT_EQ(h.Current.value(), Decimal(0));
    EXPECT_EQ(h.Is_Pay, 0);
    EXPECT_EQ(clipped(h.From_Man.view()), clipped(core::Usr.view()));
}

TEST_F(MoveHeaderFormTest, AChangeKeepsTheWarehousesAndRefusesATotalThatDoesNotFit) {
    const core::WaybillHeader m = move(50, 7, 1, 3, "20");
    auto out = call(Request::Change, m);
    auto f = ui->window(kChangeCaption);
    EXPECT_FALSE(f.enabled(F::kSenders));
    EXPECT_FALSE(f.enabled(F::kReceivers));
    EXPECT_EQ(f.selected(F::kReceivers), 3);
    EXPECT_TRUE(f.enabled(F::kLinesTab));
    EXPECT_EQ(f.focused(), F::kLines);
    // The refused value is dropped: the entry returns to 20.00 and keeps the focus.
    ui->answer(rt::Button::Ok, "Сумма накладной не помещается"_cp);
    f.type(F::kTotal, "99999999");
    EXPECT_EQ(clipped(f.text(F::kTotal)), "20.00");
    EXPECT_EQ(f.focused(), F::kTotal);
    f.type(F::kTotal, "35");
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    ui->expectAllAnswered();
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(35));
    // Typing a total of 35 leaves HN:Current at 20.
    EXPECT_EQ(stored(HN, 50).Current.value(), Decimal(20));
}

TEST_F(MoveHeaderFormTest, DeleteAsksFirstAndIsRefusedWhileTheMoveHasLines) {
    const core::WaybillHeader full = move(50, 7, 1, 3, "20");
    line(20, 50, 10, "2", "10");
    const core::WaybillHeader empty = move(51, 8, 1, 3);
    // The order matters: the cancelled case must leave move 51 in place for the last case to
    // delete.
    struct Case {
        const char* name;
        core::WaybillHeader h;
        int confirm;
        bool gone;
    } cases[] = {{"cancelled", empty, rt::Button::Cancel, false},
                 {"with lines", full, rt::Button::Ok, false},
                 {"empty", empty, rt::Button::Ok, true}};
    for (const Case& c : cases) {
        ui->answer(c.confirm);  // standard message 32
        // Only a confirmed delete that is refused asks this second question; No ends the attempt
        // and the call returns Cancelled.
        if (!c.gone && c.confirm == rt::Button::Ok) ui->answer(rt::Button::No, "еще раз"_cp);  // message 18
        auto out = call(Request::Delete, c.h);
        ASSERT_TRUE(out->done) << c.name;
        EXPECT_EQ(out->response, c.gone ? Response::Completed : Response::Cancelled) << c.name;
        EXPECT_EQ(exists(HN, c.h.ID), !c.gone) << c.name;
        EXPECT_FALSE(ui->isOpen("Удаление накладной"_cp)) << c.name;
        ui->expectAllAnswered();
    }
}

}  // namespace
}  // namespace stock::testing
