/*
 * Checks the goods card at two levels. The first tests feed GoodsCard by hand through compute()
 * and compare its rows and totals as text. The window tests run the report and the maker through
 * GoodsCardWindowTest, whose SetUp() writes the same movements and corrections to the data files,
 * so that both levels expect the same numbers. The window computes at timer events, so a test
 * calls timer() after the press that starts it, and queues the answers to message boxes before the
 * event that raises them. Later tests cut the computation into small steps or change the data
 * underneath it to reach the failure paths.
 */
#include "printing/cards/goods_card.h"

#include "core/data/file_names.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "platform/text/clip.h"
#include "printing/cards/goods_card_gathering.h"
#include "printing/cards/goods_card_maker.h"
#include "printing/cards/goods_card_report.h"
#include "printing/reports/report_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace printing::cards {
namespace {

using namespace rt::literals;
using rt::Decimal;
using rt::Long;

// Dereferences the parse result unchecked, so it serves only literals that are valid numbers.
Decimal d(const char* s) { return *Decimal::parse(s); }
// Days of March 2026, the month the window tests type as 05.03.26 and 20.03.26.
Long day(int n) { return rt::dateOf(3, n, 2026); }

constexpr Long kGoods = 7;

// A waybill header with its single line; move() gives both the same ID.
struct Movement {
    core::WaybillHeader header;
    core::WaybillLine line;
};

// The waybill number is 500 plus the ID, so move 3 appears as №503 in the action text. The
// direction comes from the parties alone: 200 to 1 is a receipt, 1 to 300 a sale, and 1 to 2
// leaves the total stock as it was.
Movement move(Long id, Long date, Long from, Long to, const char* kol, const char* price) {
    Movement m{};
    m.header.ID = id;
    m.header.No = 500 + id;
    m.header.Date_N = date;
    m.header.From = from;
    m.header.To_ = to;
    m.line.ID = id;
    m.line.ID_HN = id;
    m.line.ID_Tov = kGoods;
    m.line.Kol = d(kol);
    m.line.Price = d(price);
    return m;
}

// A positive change lowers the stock: a change of 1 shows as the row quantity -1.000 and is added
// back when the opening stock is worked out. The man and the place end up in the row's action,
// here "Петрова 3".
core::CriticalOperation correction(Long id, Long date, const char* change9) {
    core::CriticalOperation o{};
    o.ID = id;
    o.Date = date;
    o.ID_STV = kGoods;
    o.ChangeT[9] = d(change9);
    o.Man = "Петрова"_cp;
    o.Place = 3;
    return o;
}

// Warehouses are the parties below 100; 200 a supplier, 300 a buyer. Current stock 20.
std::vector<Movement> moves() {
    // Days 5 and 20 lie on the edges of the tested period, and both count as inside it. Tests pick
    // entries by index, [1] for the receipt of the 5th and [2] for the sale of the 10th, so the
    // order must be kept.
    return {
    move(1, day(3), 200, 1, "10", "5"),       // received before the period
    move(2, day(5), 200, 1, "4", "2.50"),     // received on the start date
    move(3, day(10), 1, 300, "1.5", "7.35"),  // sold: 11.025 is 11.03
    move(4, day(12), 1, 2, "2", "9"),         // an internal move
    move(5, day(21), 1, 300, "1", "9"),       // sold after the end date
    move(6, day(20), 1, 300, "2", "10"),      // sold on the end date
    };
}
std::vector<core::CriticalOperation> logRecords() {
    // The zero change of record 13 must leave no row: no expected list has an entry for the 16th.
    return {
    correction(11, day(4), "5"),    // before the period
    correction(12, day(15), "1"),   // one less in stock
    correction(13, day(16), "0"),   // moved between warehouses only
    correction(14, day(25), "-2"),  // after the end date
    };
}

// Writes each row as day:quantity/price/value and a space, with "-" for the day when the date is
// 0. The sale of 1.5 at 7.35 reads "10:-1.500/7.35/11.03 " on the tab of all operations.
std::string rowsText(const std::vector<GoodsCardRow>& rows) {
    std::string out;
    for (const GoodsCardRow& r : rows)
        out += (r.date == 0 ? std::string("-") : std::to_string(rt::dayOf(r.date))) + ":" + r.quantity.toString(3) + "/" + r.price.toString(2) + "/" +
               r.value.toString(2) + " ";
    return out;
}

// Movements go in twice: first to be taken back from the stock of today, then to become rows,
// because the opening stock is known only after everything since the start is undone. All
// corrections go in before the movement rows, yet the one of the 15th is expected between the
// sales of the 10th and the 20th, so the card itself brings the rows into date order.
GoodsCard compute(Long start, Long end) {
    GoodsCard card(start, end);
    card.begin(d("20"));
    for (const Movement& m : moves()) EXPECT_EQ(card.takeBack(m.line, m.header), CardStep::Ok);
    for (const auto& o : logRecords()) EXPECT_EQ(card.correction(o), CardStep::Ok);
    // For a start on the 5th, the stock of 20 loses the receipt of 4 (16), regains the sales of
    // 1.5, 1 and 2 (20.5), then takes the changes of 1 and -2 (19.5). Calling this before all of
    // them are taken back would fix a wrong opening stock.
    card.openingRow();
    for (const Movement& m : moves()) EXPECT_EQ(card.movement(m.line, m.header, "Фирма"_cp), CardStep::Ok);
    EXPECT_EQ(card.finish(), CardStep::Ok);
    return card;
}

// Both periods end on the same 19.000: an earlier start only moves quantities out of the opening
// row into rows of their own.
TEST(GoodsCard, OpeningStockRowsAndTotals) {
    struct Case {
        const char* name;
        Long start, end;
        const char* opening;
        const char* all;
        const char* totals;  // all, receipts qty/value, sales qty/value, corrections
    };
    // The opening row carries the day before the start, the 4th. With start date 0 the receipt of
    // 10 and the change of 5 become rows, so the opening is 19.5 - 10 + 5 = 14.5. The corrections
    // total includes the opening row: 19.5 - 1 = 18.5 and 14.5 - 5 - 1 = 8.5. Receipts have a
    // negative value: 4 at 2.50 is -10.00.
    const Case cases[] = {
        {"period 5..20: movements before and after are taken back", day(5), day(20), "19.500",
         "4:19.500/0.00/0.00 5:4.000/2.50/-10.00 10:-1.500/7.35/11.03 15:-1.000/0.00/0.00 20:-2.000/10.00/20.00 ",
         "19.000 4.000 -10.00 3.500 31.03 18.500"},
        {"start date 0: everything up to the end date, the opening row undated", 0, day(20), "14.500",
         "-:14.500/0.00/0.00 3:10.000/5.00/-50.00 4:-5.000/0.00/0.00 5:4.000/2.50/-10.00 10:-1.500/7.35/11.03 15:-1.000/0.00/0.00 "
         "20:-2.000/10.00/20.00 ",
         "19.000 14.000 -60.00 3.500 31.03 8.500"},
    };
    for (const Case& c : cases) {
        const GoodsCard card = compute(c.start, c.end);
        EXPECT_EQ(card.opening().toString(3), c.opening) << c.name;
        EXPECT_EQ(rowsText(card.rows(GoodsTab::All)), c.all) << c.name;
        const GoodsCardTotals& t = card.totals();
        EXPECT_EQ(t.allQuantity.toString(3) + " " + t.receiptsQuantity.toString(3) + " " + t.receiptsValue.toString(2) +
                      " " + t.salesQuantity.toString(3) + " " + t.salesValue.toString(2) + " " +
                      t.correctionsQuantity.toString(3),
                  c.totals)
            << c.name;
    }
    // Own lists: the sales positive, the corrections led by the opening row.
    const GoodsCard card = compute(day(5), day(20));
    EXPECT_EQ(rowsText(card.rows(GoodsTab::Sales)), "10:1.500/7.35/11.03 20:2.000/10.00/20.00 ");
    EXPECT_EQ(rowsText(card.rows(GoodsTab::Corrections)), "4:19.500/0.00/0.00 15:-1.000/0.00/0.00 ");
    // Entry 0 of the corrections is the opening row, so the first correction is entry 1; sales and
    // receipts have no such row and begin at 0.
    EXPECT_EQ(rt::toUtf8(card.rows(GoodsTab::Corrections)[1].action), "Изменение в справочнике Петрова 3");
    EXPECT_EQ(rt::toUtf8(card.rows(GoodsTab::Sales)[0].action), "Продажи №503 Фирма");
    EXPECT_EQ(rt::toUtf8(card.rows(GoodsTab::Receipts)[0].action), "Поставки №502 Фирма");
}

// A move from warehouse 1 to 2 keeps the total at 8, so neither taking it back nor replaying it
// leaves a trace.
TEST(GoodsCard, InternalMovesOnlyLeaveTheOpeningRowAndALineTooLargeIsRefused) {
    GoodsCard card(day(5), day(20));
    card.begin(d("8"));
    const Movement m = move(4, day(12), 1, 2, "2", "9");
    card.takeBack(m.line, m.header);
    card.openingRow();
    card.movement(m.line, m.header, {});
    ASSERT_EQ(card.finish(), CardStep::Ok);
    EXPECT_EQ(rowsText(card.rows(GoodsTab::All)), "4:8.000/0.00/0.00 ");
    // a price of 1 000 000 does not fit the row's price field
    const Movement big = move(8, day(12), 200, 1, "1", "1000000");
    // The refusal is the result of movement() itself, so a caller learns of it at the very line
    // that does not fit.
    EXPECT_EQ(card.movement(big.line, big.header, {}), CardStep::TooLarge);
}

using printing::reports::testing::ReportsTest;

class GoodsCardWindowTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        createFiles({&core::HN, &core::NData, &core::OOP});
        goodsType(9, "Посуда"_cp);
        // 12 and 8 make up the stock of 20 from which the expected totals start.
        goods(kGoods, "9", "Тарелка мелкая"_cp, d("12"), d("8"), d("45.50"));
        client(200, "ООО Поставщик"_cp);
        client(300, "ИП Покупатель"_cp);
        for (const Movement& m : moves()) {
            add(core::HN, m.header);
            add(core::NData, m.line);
        }
        // Copied from a receipt of 4, so counting it in spite of the absent header would shift the
        // totals by 4; it may only raise the message with the number 99.
        core::WaybillLine orphan = moves()[1].line;  // a line whose header is gone
        orphan.ID = 99;
        orphan.ID_HN = 99;
        add(core::NData, orphan);
        for (const auto& o : logRecords()) add(core::OOP, o);
        // Takes the place of the selection window: it leaves goods item 7 read in STV. Response 1
        // is what pickGoods() accepts as a completed choice; after 2 it clears the record.
        core::setNamedProcedure(core::Proc::Select_STV, [] {
            core::STV->ID = kGoods;
            core::ResponseCode() = core::STV.get("BY_ID") == 0 ? 1 : 2;
        });
    }
    rt::test::WindowDriver card() { return ui->window("Карточка товара"_cp); }
    // The card's maker on a thread of its own, up to its first wait; `done` once it returns.
    void startMaker() {
        rt::start([this] {
            makeGoodsCard();
            done = true;
        });
        ui->settle();
    }
    // Leads from an empty window to a computed card. A single timer event after the press is
    // enough because the default step budget covers these few records; SmallSteps needs several.
    void compute() {
        auto w = card();
        w.type(GoodsCardWindow::kStart, "05.03.26");
        w.type(GoodsCardWindow::kEnd, "20.03.26");
        w.timer();
        EXPECT_FALSE(w.enabled(GoodsCardWindow::kRun));  // no goods item yet
        w.press(GoodsCardWindow::kPick);
        w.timer();
        EXPECT_TRUE(w.enabled(GoodsCardWindow::kRun));
        missingHeader();
        w.press("Выполнить"_cp);
        w.timer();
    }
    // once in each pass over the lines
    void missingHeader() {
        // Each computation uses up both answers, so a test that computes again has to queue them
        // again.
        for (int pass = 0; pass < 2; ++pass) ui->answer(rt::Button::Ok, "Код проверки: 99"_cp);
    }
    static int list(GoodsTab t) { return GoodsCardWindow::tab(t) + GoodsCardWindow::kList; }
};

TEST_F(GoodsCardWindowTest, ComputesTheTabsAndPrintsThemAsTheGoldenPages) {
    open<GoodsCardReport>();
    compute();
    auto w = card();
    EXPECT_EQ(w.selected(GoodsCardWindow::kSheet), 2);
    // The opening row, the receipt of the 5th, the sales of the 10th and 20th and the correction
    // of the 15th.
    EXPECT_EQ(w.rows(list(GoodsTab::All)), 5);
    EXPECT_EQ(w.text(GoodsCardWindow::tab(GoodsTab::All) + GoodsCardWindow::kTotal1), "19.000");
    EXPECT_EQ(w.text(GoodsCardWindow::tab(GoodsTab::Sales) + GoodsCardWindow::kTotal2), "31.03");
    // Rows count from 1 and columns from 0, so column 4 is the value, after date, action, quantity
    // and price.
    EXPECT_EQ(w.cell(list(GoodsTab::Sales), 1, 4), "11.03");
    EXPECT_EQ(w.cell(list(GoodsTab::All), 1, 3), "");  // zero is blank on "Все"
    EXPECT_FALSE(w.enabled(GoodsCardWindow::kStart));
    {  // the hold is given back
        core::FileUse use{core::STV};
        core::STV->ID = kGoods;
        core::STV.hold(0);
        EXPECT_EQ(core::STV.get("BY_ID"), 0);
        core::STV.release();
    }
    const std::string pdf = (std::filesystem::current_path() / "goods_card.pdf").string();
    sink.pdf = pdf;
    w.press(GoodsCardWindow::tab(GoodsTab::All) + GoodsCardWindow::kPrint);
    // The print waits for this choice of pages, so the job is counted only after the answer.
    ui->window("Печатать страницы"_cp).press("Все"_cp);
    EXPECT_EQ(sink.jobs, 1);
    rt::testing_golden::expectGolden("goods_card", sink.text);
    // When the variable names a directory, the PDF is copied there for a look by eye; no
    // expectation rests on it.
    if (const char* keep = std::getenv("QUELT_KEEP_PDF"))
        std::filesystem::copy_file(pdf, std::string(keep) + "/goods_card.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    // Receipts print without the page choice, their values negative.
    sink.pdf.clear();
    w.press(GoodsCardWindow::tab(GoodsTab::Receipts) + GoodsCardWindow::kPrint);
    EXPECT_EQ(sink.jobs, 2);
    EXPECT_NE(sink.text.find("\"-10.00\""), std::string::npos);
    EXPECT_NE(sink.text.find("Поступлений:"), std::string::npos);
    w.press("Отменить"_cp);
    EXPECT_TRUE(done);
}

TEST_F(GoodsCardWindowTest, AChangedWaybillComputesTheCardAgain) {
    bool change = true;
    // The sender is warehouse 1, so openRow() calls this procedure and not Update_HN. The new date
    // has to be written to the file, since the card is computed again from the files, and response
    // 1 is what makes the window do so.
    core::setNamedProcedure(core::Proc::Update_HN_Out, [&] {
        if (change) {
            core::HN->Date_N = day(11);
            core::HN.put();
        }
        core::ResponseCode() = change ? 1 : 2;
    });
    open<GoodsCardReport>();
    compute();
    auto w = card();
    w.doubleClick(list(GoodsTab::Sales), 2);  // the sale of the end date moves to the 11th
    missingHeader();
    w.timer();
    EXPECT_EQ(w.cell(list(GoodsTab::Sales), 2, 0), "11/03/2026");
    // The 11th is still inside the period, so the move changes the row's date but not the total.
    EXPECT_EQ(w.text(GoodsCardWindow::tab(GoodsTab::All) + GoodsCardWindow::kTotal1), "19.000");
    ui->expectAllAnswered();
}

// The press only marks the computation as due, and start() still finds the item. Erasing it before
// the timer event puts the deletion between that check and the reading for the card.
TEST_F(GoodsCardWindowTest, AGoodsItemDeletedMeanwhileEndsTheCardWithAMessage) {
    open<GoodsCardReport>();
    auto w = card();
    w.press(GoodsCardWindow::kPick);
    w.timer();
    w.press("Выполнить"_cp);
    {
        core::FileUse use{core::STV};
        core::STV->ID = kGoods;
        ASSERT_EQ(core::STV.get("BY_ID"), 0);
        ASSERT_EQ(core::STV.erase(), 0);
    }
    ui->answer(rt::Button::Ok, "Товар удален"_cp);
    w.timer();
    EXPECT_TRUE(done);
    EXPECT_EQ(sink.jobs, 0);
    ui->expectAllAnswered();
}

// Calls the gathering without a window, in a thread of its own, while this one keeps the record
// held.
TEST_F(GoodsCardWindowTest, AGoodsItemHeldElsewhereIsTriedInRounds) {
    core::FileUse use{core::STV};
    core::STV->ID = kGoods;
    core::STV.hold(0);
    ASSERT_EQ(core::STV.get("BY_ID"), 0);
    GoodsGathered got = GoodsGathered::Done;
    rt::start([&] {
        core::FileUse files{core::STV, core::NData, core::HN, core::OOP, core::CLI};
        GoodsCard c(0, day(20));
        got = gatherGoodsCard(c, kGoods, {}, 2, 0);
        done = true;
    });
    ui->settle();
    // The hold still stands here, so a finished thread proves that the attempts are limited and
    // the call does not wait for the release.
    ASSERT_TRUE(done);
    EXPECT_EQ(got, GoodsGathered::HeldElsewhere);
    core::STV.release();
}

// The card window computing a few records a step, so that a test stands between two steps.
class SmallSteps : public GoodsCardReport {
public:
    explicit SmallSteps(rt::PrintSink* sink) : GoodsCardReport(sink) { setStepBudget({.records = 3}); }
};

// Another station tries to hold the goods record.
bool heldElsewhere() {
    core::FileUse use{core::STV};
    core::STV->ID = kGoods;
    core::STV.hold(0);
    const int rc = core::STV.get("BY_ID");
    // Released whether or not the read succeeded, so that the probe leaves no hold of its own to
    // disturb the next step.
    core::STV.release();
    return rc != 0;
}

TEST_F(GoodsCardWindowTest, AComputationInStepsHoldsTheRecordAcrossThemAndShowsTheSameCard) {
    open<SmallSteps>();
    auto w = card();
    w.type(GoodsCardWindow::kStart, "05.03.26");
    w.type(GoodsCardWindow::kEnd, "20.03.26");
    w.press(GoodsCardWindow::kPick);
    w.timer();
    missingHeader();
    w.press("Выполнить"_cp);
    int steps = 0;
    // The bound of 100 ends the loop even if the card is never finished.
    for (; w.selected(GoodsCardWindow::kSheet) != 2 && steps < 100; ++steps) {
        w.timer();
        // Leaving here skips the count of the last step and keeps the checks below, which hold
        // only during a computation, away from a finished card.
        if (w.selected(GoodsCardWindow::kSheet) == 2) break;
        // Between two steps: the record stays held, and no print acts on a half computed card.
        EXPECT_TRUE(heldElsewhere());
        // ready() stops this print, and openGoods() returns early in stages 1 and 2, so neither
        // press opens anything that would need an answer.
        w.press(GoodsCardWindow::tab(GoodsTab::All) + GoodsCardWindow::kPrint);
        w.press(GoodsCardWindow::kGoodsForm);
    }
    // Seven lines, the orphan included, read twice make 14, and four log records make 18. That
    // takes at least six steps, of which the last is not counted, hence 5.
    EXPECT_GE(steps, 5);  // 18 records, 3 a step
    ui->expectAllAnswered();
    EXPECT_EQ(sink.jobs, 0);
    EXPECT_FALSE(heldElsewhere());
    EXPECT_EQ(w.rows(list(GoodsTab::All)), 5);
    EXPECT_EQ(w.text(GoodsCardWindow::tab(GoodsTab::All) + GoodsCardWindow::kTotal1), "19.000");
    EXPECT_EQ(w.text(GoodsCardWindow::tab(GoodsTab::Sales) + GoodsCardWindow::kTotal2), "31.03");
    EXPECT_EQ(w.text(GoodsCardWindow::tab(GoodsTab::Corrections) + GoodsCardWindow::kTotal1), "18.500");
}

TEST_F(GoodsCardWindowTest, ClosingTheWindowMidwayEndsTheComputationAndGivesTheHoldBack) {
    open<SmallSteps>();
    auto w = card();
    w.press(GoodsCardWindow::kPick);
    w.timer();
    ui->answer(rt::Button::Ok, "Код проверки: 99"_cp);
    w.press("Выполнить"_cp);
    w.timer();
    // Two events of three records cover 6 of the 18, so the computation is still unfinished when
    // the window closes.
    w.timer();
    ASSERT_NE(w.selected(GoodsCardWindow::kSheet), 2);  // under way
    ASSERT_TRUE(heldElsewhere());
    w.close();
    EXPECT_TRUE(done);
    EXPECT_FALSE(heldElsewhere());
}

TEST_F(GoodsCardWindowTest, ARowThatDoesNotFitTheMakersFileEndsThatPrintAndKeepsTheLastOne) {
    {  // an opening stock above what the file's quantity holds: 999 999.999 now, 5 more sold
        core::FileUse use{core::STV};
        core::STV->ID = kGoods;
        ASSERT_EQ(core::STV.get("BY_ID"), 0);
        // Going back to the 5th gives 999 999.999 - 4 + 4.5 + 5 + 1 - 2 = 1 000 004.499 for the
        // opening row.
        core::STV->Ost[9] = d("999999.999");
        ASSERT_EQ(core::STV.put(), 0);
    }
    // A second line on waybill 3, whose header already exists, so it counts as a sale of the 10th
    // and raises no message.
    core::WaybillLine sold = moves()[2].line;
    sold.ID = 8;
    sold.Kol = d("5");
    add(core::NData, sold);
    std::filesystem::create_directories("tmp");
    core::TempDir = ".\\tmp\\";
    int printed = 0;
    core::setNamedProcedure(core::Proc::TVK_STV_Make, [&] { ++printed; });
    startMaker();
    // Kept from the moment the maker waits for its first event, to open the same file again at the
    // end.
    const std::string name = core::Tmp_S_File;
    compute();
    auto w = card();
    // The sales go first because their three rows fit: they fill the file with what the failing
    // print, stopped by its opening row, must leave in place.
    w.press(GoodsCardWindow::tab(GoodsTab::Sales) + GoodsCardWindow::kPrint);
    ui->answer(rt::Button::Ok, "не помещается"_cp);
    w.press(GoodsCardWindow::tab(GoodsTab::All) + GoodsCardWindow::kPrint);
    ui->expectAllAnswered();
    EXPECT_EQ(printed, 1);  // the failed print reaches no report
    EXPECT_NE(lastMessage().find(name), std::string::npos);
    {
        core::Tmp_S_File = name;
        EXPECT_EQ(all(core::TmpS, "BY_DATE").size(), 3u);  // the sales of the print before
        core::FileUse use{core::TmpS};
        // Getting the lock shows that the failed print left none behind.
        EXPECT_EQ(core::TmpS.lock(0), 0);
        core::TmpS.unlock();
    }
    EXPECT_TRUE(ui->isOpen("Карточка товара"_cp));
    w.press("Отменить"_cp);
    EXPECT_TRUE(done);
}

TEST_F(GoodsCardWindowTest, TheMakerWritesEachPrintedTabIntoItsOwnFile) {
    std::filesystem::create_directories("tmp");
    core::TempDir = ".\\tmp\\";
    std::vector<std::string> printed;
    // Vib is read inside the procedure because it names the tab of the print under way and changes
    // with the next one.
    core::setNamedProcedure(core::Proc::TVK_STV_Make, [&] { printed.push_back(std::string(rt::clip(Vib.view()))); });
    startMaker();
    const std::string name = core::Tmp_S_File;
    compute();
    EXPECT_EQ(rt::clip(STV_Name.view()), "Тарелка мелкая"_cp);
    auto w = card();
    w.press(GoodsCardWindow::tab(GoodsTab::All) + GoodsCardWindow::kPrint);
    w.press(GoodsCardWindow::tab(GoodsTab::Sales) + GoodsCardWindow::kPrint);
    EXPECT_EQ(printed, (std::vector<std::string>{std::string("Все операции"_cp), std::string("Продажи"_cp)}));
    {
        core::Tmp_S_File = name;
        const auto rows = all(core::TmpS, "BY_DATE");
        // The print of all operations has five rows and that of the sales two, so finding 2 shows
        // that the second print replaced the first.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].KOL.value().toString(3), "1.500");
        EXPECT_EQ(rows[0].ID, 3);
        EXPECT_LE(rt::clip(rows[0].ACTION.view()).size(), 40u);
    }
    w.press("Отменить"_cp);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace printing::cards
