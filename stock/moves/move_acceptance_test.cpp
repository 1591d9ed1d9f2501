/*
 * Runs the acceptance of a move through its procedure name, with queued answers for the message
 * boxes and hand-made timer ticks. The fixture stores one move with two lines; accept answers the
 * question and ticks the pass, and the tests then read the stored records back. Success must
 * change the stock, lines and header together, while a refusal, a failure or a stop must leave
 * them as expectUntouched describes.
 */
#include "stock/moves/move_acceptance.h"

#include "stock/moves/moves_test_util.h"

namespace stock::testing {
namespace {

using A = MoveAcceptance;
constexpr std::string_view kCaption = "Идет прием товара..."_cp;
constexpr std::string_view kQuestion = "Произвести прием товара ?"_cp;

// Move 50 from warehouse 1 to 3 of 65.00: 5 units of goods 10 at 10.00, 2 of goods 11 at
// 7.50; a line of another move (51) follows in the file.
class MoveAcceptanceTest : public MovesTest {
protected:
    // The header's 65 is exactly what the lines add up to: 5 × 10.00 + 2 × 7.50. The pass depends
    // on this match.
    void SetUp() override {
        MovesTest::SetUp();
        goods(10, "Лук"_cp, 1, "0", "0", "40");
        goods(11, "Чеснок"_cp, 1, "0", "0", "30");
        move(50, 1, 1, 3, "65");
        line(20, 50, 10, "5", "10.00");
        line(21, 50, 11, "2", "7.50");
    }
    // Answers the question Yes (then queues `then` for the next box) and ticks the timer
    // until the pass ends, at most `ticks` times.
    std::shared_ptr<Outcome> accept(Long moveId, int ticks = 10, std::string_view then = {}) {
        // Queued before the call, because the question is asked while the call runs.
        ui->answer(rt::Button::Yes, kQuestion);
        auto out = call("Move:End", Request::Change, stored(HN, moveId));
        if (!then.empty()) ui->answer(rt::Button::Ok, then);
        // The cap ends the loop if the pass never does, and also lets a caller leave the pass
        // halfway.
        for (int i = 0; i < ticks && !out->done && ui->isOpen(kCaption); ++i) ui->window(kCaption).timer();
        return out;
    }
    // Both lines still have their full quantity open and the header names no receiver. HN:Current
    // is left out because the failure cases set it differently and check it themselves.
    void expectUntouched() {
        EXPECT_EQ(stockAt(10, 3), Decimal(0));
        EXPECT_EQ(stockAt(11, 3), Decimal(0));
        EXPECT_EQ(stored(NData, 20).OST.value(), Decimal(5));
        EXPECT_EQ(stored(NData, 21).OST.value(), Decimal(2));
        const core::WaybillHeader h = stored(HN, 50);
        EXPECT_EQ(h.Is_Pay, 0);
        EXPECT_TRUE(rt::isBlank(h.To_Man.view()));
    }
};

TEST_F(MoveAcceptanceTest, AcceptancePutsTheLinesIntoTheReceivingWarehouse) {
    line(22, 51, 10, "9", "1.00");
    auto out = accept(50);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(stockAt(10, 3), Decimal(5));
    EXPECT_EQ(stockAt(11, 3), Decimal(2));
    // Element 9 lies outside the warehouses 1..8 and must keep the 40 and 30 from the setup.
    EXPECT_EQ(stockAt(10, 9), Decimal(40));
    EXPECT_EQ(stockAt(11, 9), Decimal(30));
    EXPECT_EQ(stored(NData, 20).OST.value(), Decimal(0));
    EXPECT_EQ(stored(NData, 21).OST.value(), Decimal(0));
    EXPECT_EQ(stored(NData, 22).OST.value(), Decimal(9));  // another move's line
    const core::WaybillHeader h = stored(HN, 50);
    // The line amounts 50 and 15 are taken off Current, 65 down to 0, while Total keeps the full
    // sum.
    EXPECT_EQ(h.Current.value(), Decimal(0));
    EXPECT_EQ(h.Total.value(), Decimal(65));
    EXPECT_EQ(h.Is_Pay, 1);
    EXPECT_EQ(clipped(h.To_Man.view()), clipped(core::Usr.view()));
    ui->expectAllAnswered();
}

TEST_F(MoveAcceptanceTest, AnEmptyMoveWithNothingOpenIsAcceptedAtOnce) {
    move(52, 3, 2, 4);
    // At most one tick is allowed, so the pass must end by then when the move has no lines.
    auto out = accept(52, 1);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(stored(HN, 52).Is_Pay, 1);
}

TEST_F(MoveAcceptanceTest, NoChangesNothing) {
    ui->answer(rt::Button::No, kQuestion);
    auto out = call("Move:End", Request::Change, stored(HN, 50));
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_FALSE(ui->isOpen(kCaption));
    expectUntouched();
}

// With Current at 66 the lines take off only 65, and the 1 left over must fail the pass. The first
// two cases differ in how the move's lines end: at the end of the file or at a line of another
// move.
TEST_F(MoveAcceptanceTest, AFailedPassRollsEverythingBack) {
    struct Case {
        const char* name;
        const char* current;  // HN:Current of the move before the pass
        Long nextLineMove;    // a line of this move follows (0: none)
        int ticksBeforeStop;  // press "Остановить!" after these ticks (-1: never)
        std::string_view text;  // the start of the message
    } cases[] = {
        {"sum short of the lines, end of file", "66", 0, -1, "Pro : 3  Line 4: "},
        {"sum short of the lines, another move", "66", 51, -1, "Pro : 3  Line 12: "},
        {"stopped after one line", "65", 0, 1, "Прием остановлен по требованию оператора."_cp},
    };
    for (const Case& c : cases) {
        // The cases share move 50, so each sets the totals again and relies on the rollback before
        // it for the rest.
        setTotals(50, c.current, "65");
        if (c.nextLineMove) line(30, c.nextLineMove, 11, "1", "1.00");
        // For the stopped case the tick cap is 1: one line is taken and the window is still open
        // for the button.
        auto out = accept(50, c.ticksBeforeStop < 0 ? 10 : c.ticksBeforeStop, c.text);
        if (c.ticksBeforeStop >= 0) ui->window(kCaption).press(A::kStop);
        ASSERT_TRUE(out->done) << c.name;
        EXPECT_EQ(out->response, Response::Cancelled) << c.name;
        EXPECT_EQ(ui->messages().back().caption, "Ошибка!"_cp) << c.name;
        // Compares only the beginning, as the message may go on after it.
        EXPECT_EQ(ui->messages().back().text.rfind(c.text, 0), 0u) << c.name;
        expectUntouched();
        EXPECT_EQ(stored(HN, 50).Current.value(), dec(c.current)) << c.name;
        // The extra line must go, or later cases would no longer find the end of the file behind
        // move 50. The get by ID places the record that erase removes.
        if (c.nextLineMove) {
            core::FileUse use{NData};
            NData->ID = 30;
            ASSERT_EQ(NData.get("BY_ID"), 0);
            NData.erase();
        }
    }
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace stock::testing
