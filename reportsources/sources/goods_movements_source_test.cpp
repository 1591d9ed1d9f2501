/*
 * Checks the rule that picks waybills, the progress percentage, the builder of the report lines
 * and the whole report. The rule and the percentage are called directly; the rest works on a small
 * set of waybills and lines that the fixture adds. GivenMovements supplies the choices in place of
 * the parameter window. The runs also check that the temporary folder holds no file of theirs
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/names/procedure_names.h"
#include "platform/fs/dos_path.h"
#include "reportsources/sources/goods_movements_source.h"
#include "reportsources/sources/report_lines_builder.h"
#include "reportsources/sources/source_test_util.h"

namespace reportsources::testing {
namespace {

using core::HN;

// Who the parties are decides the kind of waybill: the tests use numbers below 10 for warehouses
// and from 100 up for clients, so 1 to 100 is a sale, 100 to 1 a receipt and 2 to 5 a move.
core::WaybillHeader header(Long id, Long day, Long from, Long to, rt::Byte payType = 1, rt::Byte isPay = 0) {
    core::WaybillHeader h{};
    h.ID = id;
    h.No = id;
    h.Date_N = day;
    h.From = from;
    h.To_ = to;
    h.Pay_Type = payType;
    h.Is_Pay = isPay;
    return h;
}

TEST(MovementRuleTest, AHeaderFitsTheChoices) {
    // Mask 255 takes all eight payment bits, and payState 1 leaves payment out of the choice.
    // Warehouse 9 stands for any warehouse: it takes both the sale from 1 and the move from 2 to
    // 5.
    const MovementChoices sales{.startDate = 10, .endDate = 20, .warehouse = 9, .kind = 2, .payState = 1,
                                .payMask = 255};
    auto with = [&](auto change) {
        MovementChoices c = sales;
        change(c);
        return c;
    };
    // A move fits a chosen warehouse from either side, while a sale must leave from it. Payment
    // kind 1 fails against mask 2 because they share no bit.
    const struct {
        const char* name;
        MovementChoices choices;
        core::WaybillHeader h;
        bool fits;
    } cases[] = {
        {"a sale", sales, header(1, 15, 1, 100), true},
        {"on the first day", sales, header(1, 10, 1, 100), true},
        {"a day after", sales, header(1, 21, 1, 100), false},
        {"a blank start takes every earlier day", with([](auto& c) { c.startDate = 0; }), header(1, 1, 1, 100), true},
        {"a receipt is no sale", sales, header(1, 15, 100, 1), false},
        {"a receipt", with([](auto& c) { c.kind = 1; }), header(1, 15, 100, 1), true},
        {"a move", with([](auto& c) { c.kind = 3; }), header(1, 15, 2, 5), true},
        {"a move into the warehouse", with([](auto& c) { c.kind = 3, c.warehouse = 5; }), header(1, 15, 2, 5), true},
        {"a move out of it", with([](auto& c) { c.kind = 3, c.warehouse = 5; }), header(1, 15, 5, 2), true},
        {"a sale from another warehouse", with([](auto& c) { c.warehouse = 5; }), header(1, 15, 1, 100), false},
        {"a sale to the client", with([](auto& c) { c.useClient = 1, c.client = 100; }), header(1, 15, 1, 100), true},
        {"a sale to another", with([](auto& c) { c.useClient = 1, c.client = 101; }), header(1, 15, 1, 100), false},
        {"a payment kind not chosen", with([](auto& c) { c.payMask = 2; }), header(1, 15, 1, 100, 1), false},
        {"a missing header has no kind", sales, core::WaybillHeader{}, false},
        {"presented only", with([](auto& c) { c.payState = 2; }), header(1, 15, 1, 100, 1, 0), false},
        {"not presented only", with([](auto& c) { c.payState = 3; }), header(1, 15, 1, 100, 1, 0), true},
    };
    for (const auto& c : cases) EXPECT_EQ(movementFits(c.choices, c.h), c.fits) << c.name;
}

// A total of 0 gives 0 and no division, a count past the total (7 of 4) stops at 100, and a
// negative count gives 0.
TEST(MovementRuleTest, TheProgressStaysWithinItsRange) {
    EXPECT_EQ(progressPercent(0, 0), 0);
    EXPECT_EQ(progressPercent(5, 0), 0);
    EXPECT_EQ(progressPercent(1, 4), 25);
    EXPECT_EQ(progressPercent(7, 4), 100);
    EXPECT_EQ(progressPercent(-1, 4), 0);
}

class GoodsMovementsTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        createFiles({&core::SEL, &core::TTV});
        // The folder ends with a backslash because the file name is appended to it directly, as in
        // tmp\00000001.tmp.
        core::TempDir = "tmp\\";
        std::filesystem::create_directories(path("tmp"));
        core::GoodsType t{};
        t.ID = 9;
        t.Name = "Крепеж"_cp;
        add(core::TTV, t);
        for (const auto& [id, name] : {std::pair{500, "Гвозди"}, std::pair{501, "Шурупы"}}) {
            core::Goods g{};
            g.ID = id;
            g.ID_TTV = "9";
            g.Name = rt::fromUtf8(name);
            add(core::STV, g);
        }
        client(150, "Покупатель"_cp);
        // Kinds 1 and 4 have a record here, while kind 2, used by waybill 3, has none.
        payType(1, 5, "Наличные"_cp);
        payType(4, 9, "Бартер"_cp);
        add(HN, header(1, 15, 1, 150, 1));  // a sale
        add(HN, header(2, 16, 150, 2, 1));  // a receipt
        add(HN, header(3, 17, 1, 150, 2));  // a sale of a kind not chosen
        // The arguments are the line's ID, its waybill, the goods, the quantity and the price.
        line(10, 1, 501, 3, 20);
        line(11, 1, 500, 2, 10);
        line(12, 1, 500, 4, 10);  // the same goods twice
        line(13, 2, 500, 5, 9);
        line(14, 3, 500, 1, 1);
        columns = {"ND:ID", "ND:Kol", "STV:Name", "TTV:Name", "CLI:Name", "ACLI:Name", "TCS", "QLT"};
    }
    // The folder is listed in no fixed order, so a test expecting several names would have to sort
    // them first.
    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path("tmp"))) out.push_back(e.path().filename());
        return out;
    }
};

TEST_F(GoodsMovementsTest, TheSalesOfThePeriodComeFromTheTemporaryFile) {
    report(core::Proc::TVK_CheckND, "");
    // Mask 5 puts " Наличные Бартер" into TCS although no waybill here is paid by kind 4, as the
    // text follows the choice and not the lines found. Warehouse 0 is printed as 9.
    const MovementChoices sales{.startDate = 10, .endDate = 20, .warehouse = 0, .kind = 2, .payState = 1,
                                .payMask = 1 | 4};
    GivenMovements source(face(), sales);
    EXPECT_EQ(source.start(), 1);
    // The seller is party 1, below 10, so the firm's name is expected in place of a client's.
    const std::string tail = "|" + std::string(core::FirmName.clip()) + "|" + "Покупатель| Наличные Бартер|9"_cp.data();
    const std::string type = "Крепеж"_cp.data();
    EXPECT_EQ(printed, (std::vector<std::string>{"10|3|" + std::string("Шурупы"_cp) + "|" + type + tail,
                                                 "11|2|" + std::string("Гвозди"_cp) + "|" + type + tail,
                                                 "12|4|" + std::string("Гвозди"_cp) + "|" + type + tail}));
    EXPECT_EQ(source.MAXPROCESSEDRECORDS, 3u);
    EXPECT_EQ(calls, protocolCalls(3));
    EXPECT_TRUE(temporaryFiles().empty());  // removed with its companion
    EXPECT_TRUE(source.temporaryName().empty());
}

TEST_F(GoodsMovementsTest, TheTemporaryFileGoesOnEveryWayOut) {
    const MovementChoices sales{.startDate = 10, .endDate = 20, .warehouse = 9, .kind = 2, .payState = 1};
    report(core::Proc::TVK_Kassa, "");  // another kind, told after the building
    // The source is a temporary object, destroyed at the end of this statement, so its destructor
    // has also run before the folder is looked at.
    EXPECT_EQ(GivenMovements(face(), sales).start(), 2);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_TRUE(temporaryFiles().empty());

    // Two runs at once each build their own file.
    std::filesystem::create_directories(path("tmp"));
    rt::FileDecl<core::ReportLine> decl{core::reportLineFile};
    // This is the name the next run would otherwise be free to use, so that run has to pick
    // another one and must remove only its own.
    const std::string taken = "tmp\\00000001.tmp";
    decl.path = &taken;
    rt::FileRef<core::ReportLine> other(decl, "_NData");
    ASSERT_EQ(other.open(rt::FileBase::kReadWriteDenyNone, true), 0);
    other.close();
    report(core::Proc::TVK_CheckND, "");
    EXPECT_EQ(GivenMovements(face(), sales).start(), 1);
    EXPECT_EQ(temporaryFiles(), (std::vector<std::string>{"00000001.tmp"}));  // another run's file stays
}

TEST_F(GoodsMovementsTest, TheBuilderWritesOneTransactionOverAnEmptiedFile) {
    rt::FileDecl<core::ReportLine> decl{core::reportLineFile};
    const std::string name = "tmp\\lines.tmp";
    // The declaration keeps a pointer to the name, so the string must live as long as the file
    // reference.
    decl.path = &name;
    rt::FileRef<core::ReportLine> lines(decl, "_NData");
    ASSERT_EQ(lines.open(rt::FileBase::kReadWriteDenyNone, true), 0);
    // Record 99 fits no waybill; a count of 1 after the build shows that it was removed first.
    lines->ID = 99;
    ASSERT_EQ(lines.add(), 0);  // left by an earlier fill
    // No source opens the files here, so the test holds them open itself while the builder reads
    // them.
    core::FileUse use{core::STV, core::NData, core::HN, core::SEL};
    const MovementChoices receipts{.startDate = 0, .endDate = 20, .warehouse = 2, .kind = 1, .payState = 3};
    const BuildOutcome built = buildReportLines(lines, receipts);
    EXPECT_EQ(built.code, 0);
    EXPECT_EQ(built.lines, 1);
    EXPECT_EQ(lines.records(), 1);
    lines->ID = 13;
    EXPECT_EQ(lines.get("BY_ID"), 0);
    EXPECT_EQ(lines->KOL, Decimal(5));
    EXPECT_EQ(lines->PRICE, Decimal(9));
    lines.close();
}

TEST_F(GoodsMovementsTest, TheDictionaryOffersWhatIsBound) {
    core::ReportDesignMode = 1;
    GivenMovements source(face(), {});
    // The size covers the whole dictionary text, and the unchanged temporary folder shows that
    // design stops short of building any lines.
    source.start();
    expectOffersWhatItBinds(source);
    EXPECT_EQ(source.dictionaryText().size(), 10970u);
    EXPECT_TRUE(temporaryFiles().empty());  // no file in design
}

}  // namespace
}  // namespace reportsources::testing
