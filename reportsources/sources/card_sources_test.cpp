/*
 * Checks the two card sources with a callback in place of the card window, run through WithCard.
 * The fixture adds the operations log and the cards' temporary files to the common ones, and its
 * helpers write one record each. The tests follow the nested starts: the outer start returns 2 and
 * prints nothing, while an inner start made from the callback returns 1 and fills printed. A
 * design is checked to open no window.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/data/file_names.h"
#include "core/names/procedure_names.h"
#include "printing/cards/goods_card_maker.h"
#include "reportsources/sources/client_card_source.h"
#include "reportsources/sources/goods_card_source.h"
#include "reportsources/sources/source_test_util.h"

namespace reportsources::testing {
namespace {

class CardSourcesTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        // The paths have to be set before createFiles creates the temporary files under them.
        core::Tmp_T_File = path("card_t.tmp");
        core::Tmp_S_File = path("card_s.tmp");
        createFiles({&core::OOP, &core::TmpT, &core::TmpS});
    }
    void TearDown() override {
        // These are globals, so a value left here would reach the next test.
        printing::cards::Vib = "";
        printing::cards::STV_Name = "";
        SourcesTest::TearDown();
    }
    void cash(Long id, long many) {
        core::CashOperation k{};
        k.ID = id;
        k.Many = Decimal(many);
        add(core::KAS, k);
    }
    void logged(Long id, std::string_view man, Long fiction) {
        core::CriticalOperation o{};
        o.ID = id;
        o.Man = man;
        o.Fiction = fiction;
        add(core::OOP, o);
    }
    // The four identifiers say which document the line belongs to: a cash receipt, an outgoing
    // waybill, a fictitious operation or an incoming waybill. A line of these tests sets one of
    // them and leaves the others 0.
    void clientLine(long total, Long kasIn, Long to, Long fic, Long from) {
        core::ClientCardRow r{};
        r.DATE = rt::today();
        r.TOTAL = Decimal(total);
        r.ID_KAS_IN = kasIn, r.ID_TO_ = to, r.ID_FIC = fic, r.ID_FROM = from;
        add(core::TmpT, r);
    }
    void goodsLine(std::string_view action, Long waybill, Long correction) {
        core::GoodsCardRow r{};
        r.DATE = rt::today();
        r.ACTION = action;
        r.ID = waybill, r.ID_ = correction;
        add(core::TmpS, r);
    }
};

// Each line fills the record of its own document and must leave the other files blank, so a value
// from the line before would show up as a wrong column.
TEST_F(CardSourcesTest, ClientCardPrintsFromItsWindowWithEachLinesDocument) {
    report(core::Proc::TVK_Cli_Make, "");
    cash(501, 300);
    waybill(7, 41, 1, 120, 500);
    logged(9, "Иванов"_cp, 1);
    clientLine(300, 501, 0, 0, 0);   // paid by the client
    clientLine(500, 0, 7, 0, 0);     // a sale
    clientLine(10, 0, 0, 9, 0);      // a fictitious operation
    // No waybill 99 exists; the line must still print, with blank document columns.
    clientLine(20, 0, 0, 0, 99);     // a receipt deleted since
    columns = {"T:Total", "KAS:Many", "AKAS:ID", "AHN:No", "HN:ID", "AOOP:Man", "OOP:ID", "TypePay"};
    int windows = 0;
    std::vector<long> nested;
    WithCard<ClientCardSource> outer(face(), [&] {
        ++windows;
        EXPECT_TRUE(clientCardRun().active);
        // Overwrites the global hand-over while the card is open. The inner starts must still
        // print Reports\r.rpt, and must not turn into designs because of the flag below.
        core::ReportFileName = "other.rpt";  // another manager's start meanwhile
        core::ReportDesignMode = 1;
        for (int print = 0; print < 2; ++print) nested.push_back(ClientCardSource(face()).start());
    });
    EXPECT_EQ(outer.start(), 2);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(nested, (std::vector<long>{1, 1}));
    EXPECT_FALSE(clientCardRun().active);
    EXPECT_EQ(core::ReportDesignMode, 1) << "the other start's flag is left to it";
    EXPECT_EQ(filename, "Reports\\r.rpt");
    EXPECT_EQ(runs, 2);
    // Two prints of four lines each; the comparison below takes the last four, that is the second
    // print, which shows that a repeated print gives full results.
    ASSERT_EQ(printed.size(), 8u);
    // Traced for the sale: total 500, no cash operation (0 and 0), number 41 found through the
    // alias AHN because the identifier is in ID_TO_, then 0 for HN, a blank operator, 0 for OOP
    // and a blank TypePay. The fictitious operation likewise comes through the alias AOOP, so
    // OOP:ID stays 0.
    EXPECT_EQ(std::vector<std::string>(printed.begin() + 4, printed.end()),
              (std::vector<std::string>{"300|300|0|0|0||0|", "500|0|0|41|0||0|", "10|0|0|0|0|" + std::string("Иванов"_cp) + "|0|",
                                        "20|0|0|0|0||0|"}));
    EXPECT_EQ(calls, protocolCalls(4));
}

// The tab and the goods name are taken when the inner source is constructed, not when it starts.
TEST_F(CardSourcesTest, GoodsCardPrintsTheTabItWasGiven) {
    report(core::Proc::TVK_STV_Make, "");
    waybill(7, 41, 1, 120, 500);
    logged(9, "Петров"_cp, 0);
    goodsLine("Продажа"_cp, 7, 0);
    goodsLine("Коррекция"_cp, 0, 9);
    goodsLine("Ничья"_cp, 0, 0);
    columns = {"_S:Action", "HN:No", "OOP:Man", "Vib", "STV_Name"};
    WithCard<GoodsCardSource> outer(face(), [&] {
        EXPECT_TRUE(goodsCardRun().active);
        printing::cards::Vib = "Продажи"_cp;
        printing::cards::STV_Name = "Гвозди"_cp;
        GoodsCardSource nested(face());
        // Changed between construction and start: the printed rows must still carry the value set
        // before.
        printing::cards::Vib = "Поступления"_cp;  // after the nested start: not its tab
        EXPECT_EQ(nested.start(), 1);
    });
    EXPECT_EQ(outer.start(), 2);
    EXPECT_FALSE(goodsCardRun().active);
    // Starts with a separator, so a row without an operator shows two in a row: the sale has
    // number 41, a blank operator, then the tab and the goods name.
    const std::string tail = "|" + std::string("Продажи"_cp) + "|" + std::string("Гвозди"_cp);
    EXPECT_EQ(printed, (std::vector<std::string>{std::string("Продажа"_cp) + "|41|" + tail,
                                                 std::string("Коррекция"_cp) + "|0|" + std::string("Петров"_cp) + tail,
                                                 std::string("Ничья"_cp) + "|0|" + tail}));
    EXPECT_EQ(calls, protocolCalls(3));
}

// The callback makes no inner start, so the outer one ends with 2, no print run and no message to
// the user.
TEST_F(CardSourcesTest, ACardWindowClosedWithoutPrintingPrintsNothing) {
    report(core::Proc::TVK_Cli_Make, "");
    WithCard<ClientCardSource> outer(face(), [] {});
    EXPECT_EQ(outer.start(), 2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(told.empty());
}

// The counts pin the whole dictionary text: adding, removing or rewording a name in the tables
// changes them, and the numbers here must follow.
TEST_F(CardSourcesTest, DesignOpensNoCardAndOffersWhatIsBound) {
    struct Case {
        std::function<std::unique_ptr<SourceFrame>(std::function<void()>)> make;
        std::size_t items, length;  // the items of the dictionary's table and their characters
    };
    const Case cases[] = {
        {[this](std::function<void()> card) { return std::make_unique<WithCard<ClientCardSource>>(face(), card); },
         188, 7088},
        {[this](std::function<void()> card) { return std::make_unique<WithCard<GoodsCardSource>>(face(), card); },
         80, 2977},
    };
    for (const Case& c : cases) {
        core::ReportDesignMode = 1;
        int windows = 0;
        // Built inside the loop so that the callback counts the windows of this case alone.
        std::unique_ptr<SourceFrame> source = c.make([&] { ++windows; });
        EXPECT_EQ(source->start(), 1);
        EXPECT_EQ(windows, 0) << source->kind();
        EXPECT_EQ(parseDictionary(source->dictionaryText()).size(), c.items) << source->kind();
        EXPECT_EQ(source->dictionaryText().size(), c.length) << source->kind();
        expectOffersWhatItBinds(*source);
    }
    // The order follows cases: the client card first, then the goods card.
    EXPECT_EQ(designed, (std::vector<std::string>{"TVK:Cli:Make " + std::string("Новый отчет"_cp),
                                                  "TVK:STV:Make " + std::string("Новый отчет"_cp)}));
}

}  // namespace
}  // namespace reportsources::testing
