/*
 * Tests the page choice from the typed text down to the printed job. The table tests take the
 * parsing and the choice by ranges and parity alone, the PrintPages tests add the printer options
 * and a sink, and the fixture's tests drive the whole dialog as a user would. DialogRun runs the
 * dialog on its own thread with a recording sink as the default, and a test reads the outcome from
 * its result, done and sink. A test settles the ui before it looks for the window, and gives the
 * answer to a message or file dialog before the press that opens it.
 */
#include "reportengine/print/print_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/fs/dos_path.h"
#include "platform/report/pdf_test_util.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/test_ui.h"
#include "printing/test_pages.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {
namespace {

using namespace rt::literals;
using printing::testing_pages::Pages;
using V = std::vector<std::size_t>;
using R = std::vector<PageRange>;

// Keeps the pages and title of the jobs it was given.
struct RecordingSink : rt::PrintSink {
    bool print(const std::vector<std::string>& pages, const rt::PrinterOptions&, const std::string& t) override {
        ++jobs;
        printed = pages;
        title = t;
        return works;
    }
    // What print answers; set to false, the job is still recorded but reported as failed.
    bool works = true;
    int jobs = 0;
    std::vector<std::string> printed;
    std::string title;
};

struct RangeCase {
    const char* name;
    const char* typed;
    // Counted from 0 in the typed text; empty when the character check lets the text pass, which
    // does not mean that the parse takes it.
    std::optional<std::size_t> refusedAt;
    R ranges;  // empty: refused by the parse
};

// The two stages refuse different things: "1,a" fails the character check at 2, while "12-5"
// passes it and only the parse gives no ranges.
TEST(PageRanges, TheCharacterCheckAndTheParseOfTypedPages) {
    const RangeCase cases[] = {
        {"numbers and a range", "1,3,5-12", {}, {{1, 1}, {3, 3}, {5, 12}}},
        {"ranges in the order typed", "5-7,1", {}, {{5, 7}, {1, 1}}},
        {"a last comma is dropped", "5,", {}, {{5, 5}}},
        {"trailing blanks are not typed", "2-3   ", {}, {{2, 3}}},
        {"overlapping ranges stay", "1-3,2", {}, {{1, 3}, {2, 2}}},
        {"upper below lower", "12-5", {}, {}},
        {"a lone zero", "0", {}, {}},
        {"a range without its upper", "3-", {}, {}},
        {"an invalid item empties all", "1,3-2,5", {}, {}},
        {"a blank between digits", "1 3", {}, {}},
        {"a second dash", "1-2-3", {}, {}},
        {"above the field's range", "65536", {}, {}},
        {"the field's last page", "65535", {}, {{65535, 65535}}},
        {"blank", "   ", {}, {}},
        {"comma then blank", "1, 3", 2, {}},
        {"two commas", "1,,3", 2, {}},
        {"a leading comma", ",1", 0, {}},
        {"a letter", "1,a", 2, {}},
        {"a dash after a blank", "1 -3", 2, {}},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(refusedCharacter(c.typed), c.refusedAt) << c.name;
        // The parse is only tried on texts the check lets pass, as the dialog does, so the ranges
        // of a refused case are not compared.
        if (!c.refusedAt) {
            EXPECT_EQ(parsePageRanges(c.typed), c.ranges) << c.name;
        }
    }
}

struct ChoiceCase {
    const char* name;
    R ranges;
    Parity parity;
    std::size_t pages;
    V chosen;
};

// Page numbers count from 1, and the ranges are walked in the order typed: 5-7,1 gives 5, 6, 7, 1,
// and a page in two ranges comes twice.
TEST(PageRanges, ThePagesChosenByRangesAndParity) {
    const ChoiceCase cases[] = {
        {"all of 1,3,5-12", {{1, 1}, {3, 3}, {5, 12}}, Parity::All, 20, {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"odd of 1,3,5-12", {{1, 1}, {3, 3}, {5, 12}}, Parity::Odd, 20, {1, 3, 5, 7, 9, 11}},
        {"even of 1-6", {{1, 6}}, Parity::Even, 20, {2, 4, 6}},
        {"in the order typed", {{5, 7}, {1, 1}}, Parity::All, 20, {5, 6, 7, 1}},
        {"overlaps print twice", {{1, 2}, {2, 3}}, Parity::All, 5, {1, 2, 2, 3}},
        {"past the last page skipped", {{3, 9}, {12, 12}}, Parity::All, 4, {3, 4}},
        {"no pages generated", {{1, 3}}, Parity::All, 0, {}},
        {"the field's last page", {{65535, 65535}}, Parity::All, 3, {}},
    };
    for (const ChoiceCase& c : cases) EXPECT_EQ(choosePages(c.ranges, c.parity, c.pages), c.chosen) << c.name;
}

TEST(PrintPages, PrinterOptionsComeFromTheChoicesAndAreSetBack) {
    Pages p(4);
    RecordingSink sink;
    PrintChoices c;
    c.COPIES = 2;
    c.COLLATECOPIES = 1;
    c.PAGERANGES = {{2, 4}};
    c.PARITYOPTION = static_cast<rt::Byte>(Parity::Even);
    ASSERT_TRUE(PrintPages(c, p.list, "Отчет"_cp, &sink));
    ASSERT_EQ(sink.jobs, 1);
    // Of the pages 2 to 4 the even ones are 2 and 4, which stand at the indexes 1 and 3 of the
    // list.
    EXPECT_EQ(sink.printed, (std::vector<std::string>{p.list[1], p.list[3]}));
    EXPECT_EQ(sink.title, "Отчет"_cp);
    // The two copies held only while the job was printed; afterwards the shared options are back
    // at one.
    EXPECT_EQ(rt::printerOptions().copies, 1);

    c.COPIES = 1;  // one copy is never collated
    EXPECT_FALSE(printerOptionsFor(c).collate);
    c.PAGERANGES.clear();
    EXPECT_TRUE(PrintPages(c, p.list, "", &sink));
    // Without ranges PrintPages succeeds before it reaches the sink, so the count stays at the
    // first job.
    EXPECT_EQ(sink.jobs, 1);
}

TEST(PrintPages, ASinkThatThrowsLeavesThePrinterOptionsAsTheyWere) {
    struct ThrowingSink : rt::PrintSink {
        bool print(const std::vector<std::string>&, const rt::PrinterOptions& o, const std::string&) override {
            // Kept before the throw, to show that the choices were in force when the sink was
            // called.
            seen = o;
            throw std::runtime_error("the printer went away");
        }
        rt::PrinterOptions seen;
    } sink;
    Pages p(2);
    PrintChoices c;
    c.COPIES = 3;
    c.PRINTTOFILE = 1;
    c.PRINTTOFILENAME = "out.pdf";
    c.PAGERANGES = {{1, 2}};
    EXPECT_THROW(PrintPages(c, p.list, "", &sink), std::runtime_error);
    EXPECT_EQ(sink.seen.copies, 3);
    EXPECT_TRUE(sink.seen.toFile);
    // The options are set back while the exception unwinds, not only on a normal return.
    EXPECT_EQ(rt::printerOptions().copies, 1);
    EXPECT_FALSE(rt::printerOptions().toFile);
    EXPECT_EQ(rt::printerOptions().fileName, "");
}

// The dialog on its own program thread over the pages (none: called before a run).
struct DialogRun {
    // The sink is replaced before the thread starts, so that the dialog cannot print to the
    // runtime's own. The thread works on this object's members, so the object has to stay in place
    // until the dialog has ended.
    explicit DialogRun(int pageCount) : p(pageCount) {
        rt::setDefaultPrintSink(&sink);
        rt::start([this] {
            result = PrintDialog(choices, "Продажи"_cp, p.list);
            done = true;
        });
    }
    // The destructor's body runs before the members go, so the default sink never points to a
    // destroyed one.
    ~DialogRun() { rt::setDefaultPrintSink(nullptr); }
    Pages p;
    RecordingSink sink;
    PrintChoices choices;
    // Neither 0 nor 1, so a dialog that has not returned differs from a cancelled one.
    rt::Long result = -1;
    bool done = false;
};

class PrintDialogTest : public ::testing::Test {
protected:
    // The tests find the window and its message by their Russian texts; the language is a global,
    // so TearDown sets it back for other tests.
    void SetUp() override { ReportLanguage = "Russian"; }
    void TearDown() override { ReportLanguage = "English"; }
    rt::test::Ui ui;
};

TEST_F(PrintDialogTest, OpensWithAllPagesOneCopyAndCollateDisabled) {
    DialogRun run(7);
    ui.settle();
    auto w = ui.window("Печать"_cp);
    EXPECT_EQ(w.text(print_dialog::kDocument), "Продажи"_cp);
    EXPECT_EQ(w.text(print_dialog::kPageCount), "7");
    EXPECT_EQ(w.focused(), print_dialog::kCopies);
    EXPECT_FALSE(w.enabled(print_dialog::kCollate));
    EXPECT_FALSE(w.enabled(print_dialog::kPages));
    EXPECT_EQ(w.selected(print_dialog::kParity), 1);
    EXPECT_EQ(w.cell(print_dialog::kParity, 2, 0), "Нечетные страницы"_cp);
    // Any number of copies other than one enables the collation.
    w.type(print_dialog::kCopies, "3");
    EXPECT_TRUE(w.enabled(print_dialog::kCollate));
    rt::setCurrentPrinter("Бухгалтерия");  // chosen through the printer setup meanwhile
    w.timer();
    EXPECT_EQ(w.text(print_dialog::kPrinter), "Бухгалтерия"_cp);
    // The current printer is shared by the whole process, so the test's name is taken away again.
    rt::setCurrentPrinter("");
    w.press(print_dialog::kCancel);
    EXPECT_TRUE(run.done);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.sink.jobs, 0);
}

TEST_F(PrintDialogTest, OkPrintsTheTypedOddPagesAtOnce) {
    DialogRun run(20);
    ui.settle();
    auto w = ui.window("Печать"_cp);
    w.choose(print_dialog::kSomePages);
    EXPECT_TRUE(w.enabled(print_dialog::kPages));
    w.type(print_dialog::kPages, "1,3,5-12");
    // Row 2 is the odd pages: of 1, 3 and 5 to 12 it leaves 1, 3, 5, 7, 9 and 11.
    w.selectRow(print_dialog::kParity, 2);
    w.press(print_dialog::kOk);
    ASSERT_TRUE(run.done);
    EXPECT_EQ(run.result, 1);
    std::vector<int> printed;
    for (const std::string& f : run.sink.printed) printed.push_back(Pages::number(f));
    EXPECT_EQ(printed, (std::vector<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(run.choices.PARITYOPTION, 2);
}

TEST_F(PrintDialogTest, AFailedPrintIsToldAndTheDialogStaysOpen) {
    DialogRun run(2);
    // The dialog is already started, but the flag is read only when a job is printed, so it is in
    // time for the press of OK.
    run.sink.works = false;
    ui.settle();
    auto w = ui.window("Печать"_cp);
    ui.answer(rt::Button::Ok, "Не удалось напечатать страницы."_cp);
    w.press(print_dialog::kOk);
    EXPECT_EQ(run.sink.jobs, 1);
    EXPECT_FALSE(run.done);
    // The failed job leaves the dialog usable, and the cancel after it still gives 0.
    w.press(print_dialog::kCancel);
    EXPECT_EQ(run.result, 0);
}

TEST_F(PrintDialogTest, RefusedPagesBeepAndKeepTheDialogOpen) {
    DialogRun run(5);
    ui.settle();
    auto w = ui.window("Печать"_cp);
    w.choose(print_dialog::kSomePages);
    int beeps = ui.beeps();
    const struct {
        const char* typed;
        int cursor;  // on the refused character; 0 when the parse refused the text
    } refused[] = {{"1, 3", 3}, {",1", 1}, {"1,,3", 3}, {"12-5", 0}, {"", 0}};
    for (const auto& r : refused) {
        w.type(print_dialog::kPages, r.typed);
        w.press(print_dialog::kOk);
        EXPECT_FALSE(run.done) << r.typed;
        // Each refusal adds exactly one beep; the counter moves along with the loop because all
        // texts are typed into the same dialog.
        EXPECT_EQ(ui.beeps(), ++beeps) << r.typed;
        EXPECT_EQ(w.focused(), print_dialog::kPages) << r.typed;
        EXPECT_EQ(w.model().at(print_dialog::kPages).cursor, r.cursor) << r.typed;
    }
    // After five refusals the same dialog still takes a good text: the last comma is dropped and
    // page 5 of 5 is printed.
    w.type(print_dialog::kPages, "5,");
    w.press(print_dialog::kOk);
    ASSERT_TRUE(run.done);
    ASSERT_EQ(run.sink.printed.size(), 1u);
    EXPECT_EQ(Pages::number(run.sink.printed[0]), 5);
}

TEST_F(PrintDialogTest, BeforeARunOkOnlyKeepsTheChoices) {
    DialogRun run(0);
    ui.settle();
    auto w = ui.window("Печать"_cp);
    // The copies come first, since the collation is disabled while there is one copy.
    w.type(print_dialog::kCopies, "2");
    w.check(print_dialog::kCollate, true);
    w.check(print_dialog::kPrintToFile, true);
    ui.answerFile("C:\\OUT\\report.pdf");
    w.press(print_dialog::kOk);
    ASSERT_TRUE(run.done);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.sink.jobs, 0);
    const rt::PrinterOptions o = printerOptionsFor(run.choices);
    EXPECT_TRUE(o.toFile);
    // The choices keep the name as the file dialog gave it; printerOptionsFor resolves the DOS
    // path to one of the file system.
    EXPECT_EQ(o.fileName, "/OUT/report.pdf");
    EXPECT_EQ(o.copies, 2);
    EXPECT_TRUE(o.collate);
}

TEST_F(PrintDialogTest, ACancelledOutputFileKeepsTheDialogOpen) {
    DialogRun run(2);
    ui.settle();
    auto w = ui.window("Печать"_cp);
    w.check(print_dialog::kPrintToFile, true);
    // An answer without a file stands for the user's cancel; confirm stops there, before anything
    // is printed.
    ui.answerFile(std::nullopt);
    w.press(print_dialog::kOk);
    EXPECT_FALSE(run.done);
    EXPECT_EQ(run.sink.jobs, 0);
    w.press(print_dialog::kCancel);
    EXPECT_TRUE(run.done);
}

// Printing to a file writes the chosen pages into a PDF through the runtime's own sink.
TEST_F(PrintDialogTest, PrintToFileWritesThePdfOfTheChosenPages) {
    DialogRun run(6);
    // Undoes the recording sink that DialogRun has just set, so that the job reaches the runtime's
    // sink and a real file is written.
    rt::setDefaultPrintSink(nullptr);
    const std::string pdf = run.p.dir + "/out.pdf";
    ui.settle();
    auto w = ui.window("Печать"_cp);
    w.choose(print_dialog::kSomePages);
    w.type(print_dialog::kPages, "2-6");
    w.selectRow(print_dialog::kParity, 3);
    w.check(print_dialog::kPrintToFile, true);
    // The file dialog answers with DOS paths, so the path is turned into one here and resolved
    // back when the job is printed.
    ui.answerFile(rt::toDosPath(pdf));
    w.press(print_dialog::kOk);
    ASSERT_TRUE(run.done);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(rt::testing_pdf::pdfPages(pdf), 3);  // pages 2, 4, 6
    EXPECT_FALSE(rt::printerOptions().toFile);
}

}  // namespace
}  // namespace reportengine
