#include "stock/pickers/reservation_recount.h"

#include "stock/pickers/pickers_test_util.h"

#include <memory>

namespace stock::testing {
namespace {

constexpr Long kToday = 81000, kNow = 4000000;  // a day and a time of it
constexpr std::string_view kCaption = "Перерасчет зарезервированного товара"_cp;

TEST(ReservationHolds, UntilItsDayAndTime) {
    const struct {
        Long date, time;
        bool holds;
    } cases[] = {
        {kToday - 1, kNow + 100, false},  // yesterday, later in the day
        {kToday, kNow + 100, true},
        {kToday, kNow, true},
        {kToday, kNow - 100, false},
        {kToday + 1, 1, true},
    };
    for (const auto& c : cases) {
        core::Reservation r{};
        r.DATE = c.date;
        r.TIME = c.time;
        EXPECT_EQ(reservationHolds(r, kToday, kNow), c.holds) << c.date << " " << c.time;
    }
}

class RecountTest : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        rt::setClockOverride(kToday, kNow);
        goods({10, "Лук"_cp, 0xFF, {{9, 50}}, {{1, 7}, {2, 1}, {9, 8}}});
        goods({11, "Рис"_cp});
    }
    // Runs Rescan:Reserv for the goods on a thread of its own; the STV buffer it left.
    std::shared_ptr<core::Goods> start(Long id) {
        auto out = std::make_shared<core::Goods>();
        rt::start([out, id] {
            core::FileUse use{STV};
            STV.clear();
            STV->ID = id;
            STV->Name = "Лук"_cp;
            core::RequestCode() = core::Request::Select;
            core::callNamed("Rescan:Reserv");
            EXPECT_EQ(core::ResponseCode(), core::Response::Cancelled);
            *out = *STV;
        });
        ui->settle();
        return out;
    }
    // Ticks the timer until the window closes; the ticks it took.
    int run() {
        int ticks = 0;
        while (ui->isOpen(kCaption) && ticks < 100) {
            ui->window(kCaption).timer();
            ++ticks;
        }
        return ticks;
    }
    static Long reservations() {
        core::FileUse use{RES};
        return RES.records();
    }
};

TEST_F(RecountTest, SumsTheReservationsThatHoldAndDeletesTheExpired) {
    reservation(10, 2, 3, kToday + 1, 1);
    reservation(10, 5, 4, kToday, kNow + 100);
    reservation(10, 3, 9, kToday, kNow - 100);      // expired today
    reservation(10, 2, 6, kToday - 1, kNow + 100);  // expired yesterday
    reservation(10, 0, 1, kToday + 3, 1);           // no warehouse: the total only
    reservation(11, 1, 5, kToday - 1, 1);           // another goods item: untouched
    auto out = start(10);
    auto w = ui->window(kCaption);
    EXPECT_EQ(w.text(ReservationRecount::kText), "Перерасчет заказов для Лук"_cp);
    EXPECT_EQ(w.model().at(ReservationRecount::kProgress).high, rt::Decimal(6));
    EXPECT_EQ(run(), 2);  // the scan, then the write
    const core::Goods g = stored(10);
    const long want[] = {0, 3, 0, 0, 4, 0, 0, 0, 8};
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(g.Reserv[n].value(), rt::Decimal(want[n - 1])) << n;
    EXPECT_EQ(out->Reserv[9].value(), rt::Decimal(8));  // the caller's buffer holds the new sums
    EXPECT_EQ(out->Ost[9].value(), rt::Decimal(50));
    EXPECT_EQ(reservations(), 4);
}

TEST_F(RecountTest, GoodsWithoutReservationsGetNone) {
    reservation(11, 1, 5, kToday + 1, 1);
    start(10);
    run();
    const core::Goods g = stored(10);
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(g.Reserv[n].value().isZero()) << n;
    EXPECT_EQ(reservations(), 1);
}

// Twenty reservations a tick; closed during the scan, the goods keep their sums (the
// deletes already made stay done).
TEST_F(RecountTest, ScansTwentyATickAndAClosedScanWritesNothing) {
    for (int i = 0; i < 25; ++i) reservation(10, 1, 1, i < 5 ? kToday - 1 : kToday + 1, i + 1);
    start(10);
    auto w = ui->window(kCaption);
    w.timer();
    EXPECT_TRUE(ui->isOpen(kCaption));
    EXPECT_EQ(w.model().at(ReservationRecount::kProgress).progress, 20);
    w.close();
    ui->settle();
    EXPECT_FALSE(ui->isOpen(kCaption));
    EXPECT_EQ(stored(10).Reserv[9].value(), rt::Decimal(8));
    EXPECT_EQ(reservations(), 20);

    start(10);
    EXPECT_EQ(run(), 3);  // twenty, the end of the goods' reservations, the write
    EXPECT_EQ(stored(10).Reserv[1].value(), rt::Decimal(20));
    EXPECT_EQ(stored(10).Reserv[9].value(), rt::Decimal(20));
}

TEST_F(RecountTest, AMissingGoodsItemIsReportedAfterTheDeletes) {
    reservation(99, 1, 1, kToday - 1, 1);
    reservation(99, 1, 1, kToday + 1, 1);
    start(99);
    ui->answer(rt::Button::Ok, "Не могу найти запись в файле STV"_cp);
    run();
    EXPECT_FALSE(ui->isOpen(kCaption));
    ASSERT_FALSE(ui->messages().empty());
    EXPECT_EQ(ui->messages().back().caption, "Ошибка"_cp);
    EXPECT_EQ(reservations(), 1);
}

}  // namespace
}  // namespace stock::testing
