/*
 * Seeds three waybills, opens the move list on a thread of its own and drives its window, checking
 * rows, icons and buttons as well as the records and stock left behind. SetUp puts a stub in place
 * of the header form, which logs its request codes and adds a move on insert. Acceptance is the
 * real procedure, so those tests answer its question and tick its progress window.
 */
#include "stock/moves/moves_list.h"

#include "stock/moves/moves_test_util.h"

namespace stock::testing {
namespace {

using L = MovesList;
constexpr std::string_view kCaption = "Внутренние перемещения"_cp;

// Moves No 1 (open, 1 -> 3) and No 2 (accepted, 2 -> 1); No 3 is a sale to a client.
class MovesListTest : public MovesTest {
protected:
    void SetUp() override {
        MovesTest::SetUp();
        goods(10, "Лук"_cp, 1, "0", "0", "40");
        // Current 50 makes the helper store Is_Pay 0, so this move is open.
        move(50, 1, 1, 3, "50");
        line(20, 50, 10, "5", "10.00");
        move(51, 2, 2, 1, "0", "20");
        {
            core::FileUse use{HN};
            HN->ID = 51;
            HN.get("BY_ID");
            HN->Is_Pay = 1;
            HN.put();
        }
        // Party 100 is not below 100, so this waybill must stay out of the list.
        move(52, 3, 1, 100, "30");
        // Registered after MovesTest::SetUp, which binds the real form to this name; in the other
        // order the real form would open instead of the stub.
        core::setNamedProcedure("Update:Move:STV", [this] {
            requests.push_back(core::RequestCode());
            // Cancelled is the answer unless an insert really added its record, so the Change
            // request that follows the insert ends without effect.
            core::ResponseCode() = Response::Cancelled;
            if (core::RequestCode() != Request::Insert) return;
            core::FileUse use{HN};
            HN->ID = 60;
            HN->No = 7;
            HN->From = 1;
            HN->To_ = 2;
            HN->Pay_Type = 128;
            if (HN.add() == 0) core::ResponseCode() = Response::Completed;
        });
        rt::start([] { core::callNamed("Move:STV"); });
        ui->settle();
    }
    rt::test::WindowDriver list() { return ui->window(kCaption); }
    std::vector<std::string> numbers() { return columnTexts(list(), L::kList, 0); }
    // Rows count from 1 and columns from 0. Icon 1 marks an open move, 2 an accepted one.
    int icon(int row) { return list().model().find(L::kList)->rows->cell(static_cast<std::size_t>(row), 0).icon; }

    std::vector<Long> requests;
};

TEST_F(MovesListTest, TabsShowTheMovesOrTheOpenOnesWithTheirState) {
    auto l = list();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(icon(1), 1);
    EXPECT_EQ(icon(2), 2);
    EXPECT_EQ(clipped(l.cell(L::kList, 1, 2)), "Склад 1"_cp);
    EXPECT_EQ(clipped(l.cell(L::kList, 1, 4)), "Склад 3"_cp);
    EXPECT_TRUE(l.hidden(L::kSelect));
    EXPECT_FALSE(l.hidden(L::kAccept));
    // The accept button follows the highlighted row: row 2 is the accepted move.
    l.selectRow(L::kList, 2);
    EXPECT_TRUE(l.hidden(L::kAccept));
    l.tab(L::kSheet, 2);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1"}));
}

TEST_F(MovesListTest, ANewMoveIsOpenedAgainForItsLines) {
    list().press(L::kInsert);
    EXPECT_EQ(requests, (std::vector<Long>{Request::Insert, Request::Change}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "7"}));
    EXPECT_EQ(highlightedText(list(), L::kList), "7");
}

TEST_F(MovesListTest, AcceptingAMoveFromTheListClosesIt) {
    list().tab(L::kSheet, 2);
    // The answer is queued first because the press itself brings up the question.
    ui->answer(rt::Button::Yes, "Произвести прием товара ?"_cp);
    list().press(L::kAccept);
    // Acceptance advances on the window's timer. The limit of five ticks turns a run that never
    // ends into a failed check instead of a hang.
    for (int i = 0; i < 5 && ui->isOpen("Идет прием товара..."_cp); ++i) ui->window("Идет прием товара..."_cp).timer();
    EXPECT_EQ(stockAt(10, 3), Decimal(5));
    EXPECT_EQ(stored(HN, 50).Is_Pay, 1);
    EXPECT_EQ(list().rows(L::kList), 0);  // gone from the open moves
    list().tab(L::kSheet, 1);
    EXPECT_EQ(icon(1), 2);
    ui->expectAllAnswered();
}

// A move whose lines are all priced 0 is open until accepted, whatever its money total.
TEST_F(MovesListTest, AZeroPricedMoveIsOpenAndAccepted) {
    // Both totals default to 0, and the helper sets Is_Pay 1 for a zero Current only beside a
    // nonzero Total, so this move is stored open.
    move(53, 4, 1, 2);
    line(21, 53, 10, "3", "0");
    list().tab(L::kSheet, 2);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "4"}));
    // Row 2 of the open tab is No 4, as the accepted No 2 is filtered out.
    list().selectRow(L::kList, 2);
    ASSERT_FALSE(list().hidden(L::kAccept));
    ui->answer(rt::Button::Yes, "Произвести прием товара ?"_cp);
    list().press(L::kAccept);
    for (int i = 0; i < 5 && ui->isOpen("Идет прием товара..."_cp); ++i) ui->window("Идет прием товара..."_cp).timer();
    EXPECT_EQ(stockAt(10, 2), Decimal(3));
    EXPECT_EQ(stored(HN, 53).Is_Pay, 1);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1"}));
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace stock::testing
