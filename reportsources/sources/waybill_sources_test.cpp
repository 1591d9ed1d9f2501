/*
 * Runs the two waybill sources against a small set of waybills and compares the printed rows, the
 * engine's calls and the answers of start(). The fixture supplies the data and a default set of
 * columns; a test writes a report with report(), sets the global hand-over values and starts a
 * source. The order of the calls matters as much as the rows, because the engine reads ahead and
 * steps back between records.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "printing/documents/copy_mark.h"
#include "reportsources/sources/source_test_util.h"
#include "reportsources/sources/waybill_documents_source.h"
#include "reportsources/sources/waybill_list_source.h"

namespace reportsources::testing {
namespace {

using core::HN;

class WaybillSourcesTest : public SourcesTest {
protected:
    // The three waybills cover the ways a party can fall: warehouse to client, client to
    // warehouse, and warehouse to warehouse. The last has no lines, to show what a header without
    // lines gives.
    void SetUp() override {
        SourcesTest::SetUp();
        waybillParties();
        waybill(1, 11, 1, 250);  // a sale from warehouse 1
        line(10, 1, 501, 3, 20);
        line(11, 1, 500, 2, 10);
        waybill(2, 12, 130, 2);  // a receipt into warehouse 2
        line(12, 2, 500, 5, 9);
        waybill(3, 13, 1, 3);  // a move from warehouse 1 to 3, no lines
        // CLI:ID is printed to show that a warehouse sender leaves it at 0, while a client sender
        // gives its own id, such as 130.
        columns = {"HN:No", "Номер_строки"_cp.data(), "CLI:ID", "CLI:Name", "ACLI:Name", "H_склад"_cp.data(),
                   "TypePay", "STV:Name"};
    }
    std::string firm() const { return std::string(core::FirmName.clip()); }
};

TEST_F(WaybillSourcesTest, EverySourceBindsTheNamesItsDictionaryOffers) {
    // The list source has more items because its tree names both client tables under the headers
    // and again beside them; the documents source names them once.
    const struct {
        const char* name;
        std::unique_ptr<SourceFrame> source;
        std::size_t items;
    } cases[] = {
        {"waybill documents", std::make_unique<WaybillDocumentsSource>(face()), 255},
        {"waybill list", std::make_unique<WaybillListSource>(face()), 410},
    };
    for (const auto& c : cases) {
        // Set anew for each source, since start() puts the design mode back to 0.
        core::ReportDesignMode = 1;  // binds without opening files
        c.source->start();
        const std::vector<DictionaryItem> items = parseDictionary(c.source->dictionaryText());
        EXPECT_EQ(items.size(), c.items) << c.name;
        expectOffersWhatItBinds(*c.source);  // the list offers CLI and ACLI twice
        EXPECT_EQ(designed.back(), std::string(c.source->kind()) + " " + "Новый отчет"_cp.data()) << c.name;
        EXPECT_EQ(designedDictionary, c.source->dictionaryText()) << c.name << ": the designer's tree begins with it";
    }
}

TEST_F(WaybillSourcesTest, TheEngineReadsOneWaybillInItsOrder) {
    report(core::Proc::TVK_PrintNakl, "HN:ID = CurrentRec");
    HN.clear();
    // prepare() takes this 1 as CurrentRec, and the report's filter compares HN:ID with it, so no
    // picker is needed.
    HN->ID = 1;  // the waybill under a list's cursor
    WaybillDocumentsSource source(face());
    EXPECT_EQ(source.start(), 1);
    EXPECT_EQ(core::ResponseCode(), 1);
    // Two rows take three reads, the last answering 33 because no record is left. After the second
    // read the engine steps back with restorePrevious, so the saved copies must bring back line
    // number 1 although the counter already stands at 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"openData", "nextRecord=0", "saveRecord", "restoreCurrent",
                                               "nextRecord=0", "saveRecord", "restorePrevious", "restoreCurrent",
                                               "nextRecord=33", "restoreCurrent", "saveRecord", "restorePrevious",
                                               "closeData"}));
    EXPECT_EQ(calls, protocolCalls(2));
    // The 0 is CLI:ID: the sender is warehouse 1, for which the firm's name stands in CLI:Name.
    const std::string sale = "|0|" + firm() + "|" + "Покупатель|Склад 1|Безнал|"_cp.data();
    EXPECT_EQ(printed, (std::vector<std::string>{"11|1" + sale + "Шурупы"_cp.data(), "11|2" + sale + "Гвозди"_cp.data()}));
    EXPECT_EQ(source.MAXPROCESSEDRECORDS, 3u);  // the lines of the whole file
    EXPECT_EQ(filename, "Reports\\r.rpt");
}

// The filter is empty, so all three waybills print although CurrentRec is 1: the variable limits
// nothing unless the filter uses it. This source joins no clients to its headers, so sorting by
// ACLI:Name works only if the look-ups run before the rows are ordered.
TEST_F(WaybillSourcesTest, TheOrderSeesTheLookedUpParties) {
    report(core::Proc::TVK_PrintNakl, "");
    HN.clear();
    HN->ID = 1;
    order = "ACLI:Name";  // the recipient: only a look-up fills it
    columns = {"HN:No", "ACLI:Name"};
    EXPECT_EQ(WaybillDocumentsSource(face()).start(), 1);
    const std::string buyer = "Покупатель"_cp.data();
    // Waybills 12 and 13 both go to a warehouse and share the firm's name, so they keep the order
    // of the walk; 11 has two lines and comes last with its client.
    EXPECT_EQ(printed, (std::vector<std::string>{"12|" + firm(), "13|" + firm(), "11|" + buyer, "11|" + buyer}));
}

TEST_F(WaybillSourcesTest, TheFilterPicksWaybillsOrLines) {
    columns = {"HN:No", "ND:ID"};
    const struct {
        const char* filter;
        std::vector<std::string> rows;
    } cases[] = {
        {"HN:No = 11", {"11|10", "11|11"}},
        {"HN:No = 13", {"13|0"}},  // the waybill without lines
        {"ND:Kol > 2", {"11|10", "12|12"}},
        {"HN:No = 11 AND ND:Price > 10", {"11|10"}},
        {"HN:No = 99", {}},
    };
    for (const auto& c : cases) {
        report(core::Proc::TVK_Nakl, c.filter);
        printed.clear();
        EXPECT_EQ(WaybillListSource(face()).start(), 1) << c.filter;
        EXPECT_EQ(printed, c.rows) << c.filter;
    }
}

// In the second case the line numbers follow the sorted order, since they count records as they
// are handed over: the goodsless row of waybill 13 sorts first and gets 1. The two rows with equal
// goods keep 11 before 12. Waybill 13 names warehouse 3, its recipient, though its sender is a
// warehouse too.
TEST_F(WaybillSourcesTest, TheListGivesEveryLineWithItsOwnWaybillsParties) {
    report(core::Proc::TVK_Nakl, "");
    const std::string s1 = "Склад 1"_cp.data();
    const std::string s2 = "Склад 2"_cp.data(), s3 = "Склад 3"_cp.data();
    const std::string buyer = "Покупатель"_cp.data(), seller = "Поставщик"_cp.data();
    const std::string pay = "Безнал"_cp.data();
    const struct {
        const char* name;
        std::string order;
        std::vector<std::string> rows;
    } cases[] = {
        {"the views' order: lines run on across waybills",
         "",
         {"11|1|0|" + firm() + "|" + buyer + "|" + s1 + "|" + pay + "|" + "Шурупы"_cp.data(),
          "11|2|0|" + firm() + "|" + buyer + "|" + s1 + "|" + pay + "|" + "Гвозди"_cp.data(),
          "12|3|130|" + seller + "|" + firm() + "|" + s2 + "|" + pay + "|" + "Гвозди"_cp.data(),
          "13|4|0|" + firm() + "|" + firm() + "|" + s3 + "|" + pay + "|"}},
        {"the report's order, equal values keeping theirs",
         "STV:Name",
         {"13|1|0|" + firm() + "|" + firm() + "|" + s3 + "|" + pay + "|",
          "11|2|0|" + firm() + "|" + buyer + "|" + s1 + "|" + pay + "|" + "Гвозди"_cp.data(),
          "12|3|130|" + seller + "|" + firm() + "|" + s2 + "|" + pay + "|" + "Гвозди"_cp.data(),
          "11|4|0|" + firm() + "|" + buyer + "|" + s1 + "|" + pay + "|" + "Шурупы"_cp.data()}},
    };
    for (const auto& c : cases) {
        order = c.order;
        printed.clear();
        core::ReportFileName = "r.rpt";
        EXPECT_EQ(WaybillListSource(face()).start(), 1) << c.name;
        EXPECT_EQ(printed, c.rows) << c.name;
        // The number of calls depends on the rows alone, so sorting must not change the protocol.
        EXPECT_EQ(calls, protocolCalls(c.rows.size())) << c.name;
    }
}

// Response 1 means the run went through, even with no rows; 2 means it was refused or broken off.
// The runs column tells these last two apart: a failed look-up has already started the engine,
// while a wrong kind or a missing file stops before it.
TEST_F(WaybillSourcesTest, EachFailureGivesItsAnswer) {
    // No client 777 exists, so the look-up of the sender fails as soon as this waybill is read.
    waybill(4, 14, 777, 250);  // from a client that is gone
    line(13, 4, 500, 1, 1);
    const struct {
        const char* name;
        const char* kind;   // of the report file; nullptr: none written
        const char* filter;
        const char* file;   // handed over
        long response;
        int runs;
        std::size_t rows;
    } cases[] = {
        {"no first record", core::Proc::TVK_Nakl, "HN:ID = 99", "r.rpt", 1, 1, 0},
        {"a report of another kind", core::Proc::TVK_PrintKas, "", "r.rpt", 2, 0, 0},
        {"a failed look-up", core::Proc::TVK_Nakl, "HN:ID = 4", "r.rpt", 2, 1, 0},
        {"a missing report file", nullptr, "", "gone.rpt", 2, 0, 0},
        {"a filter that does not compile", core::Proc::TVK_Nakl, "HN:ID = (", "r.rpt", 1, 1, 0},
        {"a name that would be cut", nullptr, "", nullptr, 2, 0, 0},
    };
    for (const auto& c : cases) {
        // These logs and counters belong to the fixture and would otherwise carry over from one
        // case to the next.
        told.clear(), stops.clear(), notices.clear(), printed.clear(), runs = beeps = 0;
        if (c.kind) report(c.kind, c.filter);
        core::ReportFileName = c.file ? c.file : std::string(70, 'a').c_str();
        // The folder of 100 characters and the name of 70 together make a path too long to keep
        // whole; the source has to stop rather than look for a shortened one.
        if (!c.file) core::ReportFolder = std::string(100, 'b');
        EXPECT_EQ(WaybillListSource(face()).start(), c.response) << c.name;
        // The folder is a global, so it is put back before the checks.
        core::ReportFolder = "Reports";
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(printed.size(), c.rows) << c.name;
        const std::string n = c.name;
        if (n == "no first record") {
            EXPECT_EQ(calls, protocolCalls(0));
        }
        if (n == "a report of another kind") {
            EXPECT_EQ(beeps, 1);
            ASSERT_EQ(stops.size(), 1u);
            EXPECT_EQ(stops[0], std::string("Другой вид отчета: Reports\\r.rpt Файл содержит отчет вида \"TVK:PrintKas\". "
                                            "Требуемый вид отчета: \"TVK:Nakl\"!"_cp));
        }
        if (n == "a failed look-up") {
            EXPECT_EQ(calls, (std::vector<std::string>{"openData"}));  // abandoned inside the first read
            ASSERT_EQ(notices.size(), 1u);
            // The notice ends with the label that party() passes on, which shows that the sender's
            // file failed and not the recipient's.
            EXPECT_TRUE(notices[0].ends_with("CLI")) << notices[0];
        }
        if (n == "a missing report file") {
            EXPECT_FALSE(told.empty());
        }
        if (n == "a filter that does not compile") {
            EXPECT_EQ(told, (std::vector<std::string>{"35 TVK:Nakl"}));
        }
        if (n == "a name that would be cut") {
            EXPECT_EQ(stops.size(), 1u);
        }
    }
}

// The picker runs inside start(), so whatever it changes in the globals comes after the source has
// taken its file name and mode. The run must still print r.rpt and not turn into a design run.
TEST_F(WaybillSourcesTest, TheHandOverIsCopiedWhenTheSourceStarts) {
    report(core::Proc::TVK_PrintNakl, "HN:ID = CurrentRec");
    HN.clear();
    int picks = 0;
    // The picker: meanwhile another manager hands over another report.
    core::setNamedProcedure(core::Proc::Select_Nakl, [&] {
        ++picks;
        core::ReportFileName = "other.rpt";
        core::ReportDesignMode = 1;
        HN.clear();
        HN->ID = 2;
    });
    WaybillDocumentsSource source(face());
    EXPECT_EQ(source.start(), 1);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(filename, "Reports\\r.rpt");
    // Waybill 2, the one picked, has a single line.
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(source.variables().CurrentRec, 2);

    // Nothing picked: nothing printed.
    core::setNamedProcedure(core::Proc::Select_Nakl, [&] { HN.clear(); });
    // The first picker left another file name and the design mode in the globals, so both are set
    // again. With HN blank after the picker, prepare() answers false and the engine never starts.
    runs = 0;
    core::ReportFileName = "r.rpt";
    core::ReportDesignMode = 0;
    HN.clear();
    EXPECT_EQ(WaybillDocumentsSource(face()).start(), 2);
    EXPECT_EQ(runs, 0);
}

// HN already holds waybill 3, so prepare() does not open the picker and the one pick counted comes
// from the filter. The filter is tested on record after record, yet reuses the first choice. Two
// rows of waybill 1 show that the pick decides, not CurrentRec, which is 3.
TEST_F(WaybillSourcesTest, SelectRecOpensThePickerOnceInARun) {
    report(core::Proc::TVK_PrintNakl, "HN:ID = Select:Rec()");
    int picks = 0;
    core::setNamedProcedure(core::Proc::Select_Nakl, [&] {
        ++picks;
        HN.clear();
        HN->ID = 1;
    });
    HN.clear();
    HN->ID = 3;
    EXPECT_EQ(WaybillDocumentsSource(face()).start(), 1);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(printed.size(), 2u);  // the two lines of waybill 1
}

// The file holds a report of another kind, so the design path asks first. A refusal answers 2 and
// designs nothing; a yes designs it under this source's kind. With a designer already open on
// thread 5 the answer is 2 at once, without the question.
TEST_F(WaybillSourcesTest, TheDesignPathAsksBeforeChangingTheKind) {
    report(core::Proc::TVK_PrintKas, "");
    const struct {
        const char* name;
        bool yes;
        long designerThread;
        long response;
        std::vector<std::string> designed;
    } cases[] = {
        {"Cancel ends the procedure", false, 0, 2, {}},
        {"Yes designs it as this kind", true, 0, 1, {"TVK:PrintNakl Тест"_cp.data()}},
        {"a designer already open", true, 5, 2, {}},
    };
    for (const auto& c : cases) {
        designed.clear(), stops.clear();
        answerYes = c.yes;
        core::DesignerThread = c.designerThread;
        core::ReportFileName = "r.rpt";
        core::ReportDesignMode = 1;
        EXPECT_EQ(WaybillDocumentsSource(face()).start(), c.response) << c.name;
        // The design mode is used up by the start, whatever the outcome, so the next report does
        // not open in the designer by mistake.
        EXPECT_EQ(core::ReportDesignMode, 0) << c.name;
        EXPECT_EQ(designed, c.designed) << c.name;
        // A finished design leaves the thread number at 0 again, and a refused one leaves the
        // other designer's 5 in place.
        EXPECT_EQ(core::DesignerThread, c.designerThread) << c.name;
        EXPECT_EQ(stops.size(), c.designerThread ? 0u : 1u) << c.name;
    }
}

}  // namespace
}  // namespace reportsources::testing
