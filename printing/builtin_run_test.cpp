/*
 * Drives the three run functions through a simulated user interface and checks the windows shown,
 * the response returned and the pages that reach the print sink. A numbered ledger supplies the
 * records, so the first row on a printed page tells which page it is. The run executes on a
 * program thread while the test body answers its windows, fires timer events and looks at the
 * results afterwards. Boxes that appear while the run is being started need their answers queued
 * beforehand. Two tests print to a PDF file instead and read its text back.
 */
#include "printing/builtin_run.h"

#include "platform/report/page_file.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/print_sink.h"
#include "platform/text/cp1251.h"
#include "platform/window/test_ui.h"
#include "printing/page_choice.h"
#include "printing/preview.h"
#include "core/preview_reports.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace printing {
namespace {

using namespace rt::literals;

// Keeps the first row of every printed page, read while the files still exist.
class RecordingSink : public rt::PrintSink {
public:
    // Reads each page file back while the job runs, because closing the report deletes them. The
    // list is cleared first, so it describes the latest job.
    bool print(const std::vector<std::string>& pages, const rt::PrinterOptions&, const std::string&) override {
        ++jobs;
        firstRows.clear();
        for (const std::string& f : pages) {
            std::string first;
            if (auto page = rt::readPageFile(f))
                for (const rt::PageItem& item : page->items)
                    if (auto* t = std::get_if<rt::PageText>(&item); t && t->text.rfind("Строка "_cp, 0) == 0) {
                        first = t->text;
                        break;
                    }
            // A page without a row adds an empty string, which keeps the size of firstRows equal
            // to the number of pages printed, copies included.
            firstRows.push_back(first);
        }
        return true;
    }
    int jobs = 0;
    std::vector<std::string> firstRows;
};

std::string row(int n) {
    return std::string("Строка "_cp) + std::to_string(n);
}

// Records 1..count of a view; ten rows make a page.
struct Ledger {
    int count = 0;
    int errorAt = 0;  // the read that fails (0: none)
    int reads = 0;
    int no = 0;
    std::vector<std::string> sent;

    // The body is 80 high and a detail band 8, hence ten rows a page. The field calls back into
    // this ledger when a band is printed and shows whatever no is then, so the ledger must outlive
    // the run and stay at its address.
    rt::ReportLayout layout() {
        rt::ReportLayout lay;
        lay.title = "Ведомость"_cp;
        lay.body = {20, 30, 170, 80};
        lay.setPageHeader(20, 15, 170, 10).addText(0, 0, "Ведомость движения товаров"_cp);
        lay.addDetail(1, 8).addField(0, 0, 100, [this] { return row(no); });
        lay.addDetail(2, 8).addText(0, 0, "Итого по документу"_cp);
        return lay;
    }
    // Failed reads and the read that finds the end count in reads but leave no alone. With errorAt
    // = 14 the reads 1 to 13 deliver records and the next one fails with no still at 13.
    Read next() {
        ++reads;
        if (reads == errorAt) return Read::Error;
        if (no >= count) return Read::End;
        ++no;
        return Read::Record;
    }
    ProcessSteps process(BuiltInRun& r) {
        ProcessSteps s;
        s.fileName = "KAS";
        s.send = [this](std::string_view v) { sent.emplace_back(v); };
        s.next = [this] { return next(); };
        s.print = [&r] { r.printBand(1); };
        return s;
    }
};

struct RunFixture : testing::Test {
    // PreviewReports is global, so it is reset on both sides of a test; a leftover 1 would put a
    // preview window in the way of the next run.
    void SetUp() override { core::PreviewReports = 0; }
    void TearDown() override { core::PreviewReports = 0; }

    // Starts the run on a program thread with the recording sink (or a PDF file).
    template <class F>
    void start(F body, std::string pdf = {}) {
        // With a PDF name the recording sink is left out and the printer options direct the output
        // to the file. Those options are set on the program thread before body() starts.
        run.report().setPrintSink(pdf.empty() ? &sink : nullptr);
        rt::start([this, body, pdf] {
            if (!pdf.empty()) {
                rt::printerOptions().toFile = true;
                rt::printerOptions().fileName = pdf;
            }
            response = body();
            done = true;
        });
        ui.settle();
    }
    // The limit of 1000 events keeps a run that never closes its window from hanging the test.
    // Thirty records need two events: the first prints rows 1 to 25, the second 26 to 30 and finds
    // the end.
    void pressTimerUntilClosed(std::string_view caption) {
        for (int i = 0; i < 1000 && ui.isOpen(caption); ++i) ui.window(caption).timer();
    }

    rt::test::Ui ui;
    Ledger data;
    // Declared after data, since the layout built here captures the ledger's address.
    BuiltInRun run{data.layout()};
    RecordingSink sink;
    rt::Long response = 0;
    bool done = false;
};

constexpr std::string_view kGenerating = "Генерация отчёта"_cp;
constexpr std::string_view kChoice = "Печатать страницы"_cp;
constexpr std::string_view kPreview = "Просмотр документа перед печатью"_cp;

TEST_F(RunFixture, ProcessRunShowsAPercentageThatStopsAtOneHundred) {
    // 600 records exceed the 500 that count as 100 percent, so the last events run with the bar
    // already full.
    data.count = 600;
    start([this] { return processRun(run, data.process(run)); });
    auto w = ui.window(kGenerating);
    EXPECT_EQ(w.model().text(process_window::kPercent), "0% выполнено"_cp);
    EXPECT_EQ(data.sent, std::vector<std::string>{"QUICKSCAN=on"});
    while (ui.isOpen(kGenerating)) {
        w.timer();
        // The event that finds the end also closes the window, after which there is no text or bar
        // left to compare.
        if (!ui.isOpen(kGenerating)) break;
        // One record is read at opening and 25 more per event, so after the first event no is 26
        // and the percentage 26 * 100 / 500 = 5. From record 500 on it stays at 100.
        const long percent = std::min(100, data.no * 100 / 500);
        EXPECT_EQ(w.model().text(process_window::kPercent), std::to_string(percent).append("% выполнено"_cp));
        EXPECT_EQ(w.model().at(process_window::kBar).progress, percent);
    }
    ui.window(kChoice).press("Все"_cp);
    EXPECT_TRUE(done);
    EXPECT_EQ(response, 1);
    EXPECT_EQ(data.sent, (std::vector<std::string>{"QUICKSCAN=on", "QUICKSCAN=off"}));
    ASSERT_EQ(sink.jobs, 1);
    // 600 rows at ten a page.
    EXPECT_EQ(sink.firstRows.size(), 60u);
    EXPECT_FALSE(std::filesystem::exists(run.report().folder()));
}

TEST_F(RunFixture, CancelStillGoesThroughThePageChoiceWithThePagesMade) {
    data.count = 100;
    start([this] { return processRun(run, data.process(run)); });
    ui.window(kGenerating).timer();  // 25 rows: pages of 10, 10 and 5
    ui.window(kGenerating).press("Отменить"_cp);
    auto choice = ui.window(kChoice);
    EXPECT_EQ(choice.text(page_choice::kTo), "3");
    choice.type("От:"_cp, "2");
    choice.press("Выбрать"_cp);
    EXPECT_EQ(response, 2);
    // Record 26 had been read but not printed when the run was cancelled. Starting from page 2
    // leaves the pages that begin with rows 11 and 21, and the response is still 2 although they
    // were printed.
    EXPECT_EQ(sink.firstRows, (std::vector<std::string>{row(11), row(21)}));
}

// The first read happens before the report is opened. When it finds nothing the window closes with
// the report still shut, so the finish, and with it the page choice, is skipped.
TEST_F(RunFixture, NothingFoundOpensNoFurtherWindowAndPrintsNothing) {
    data.count = 0;
    start([this] { return processRun(run, data.process(run)); });
    EXPECT_TRUE(done);
    EXPECT_EQ(response, 2);
    EXPECT_EQ(sink.jobs, 0);
    EXPECT_TRUE(rt::openWindows().empty());
}

TEST_F(RunFixture, FilterAndReadErrorsAreReportedAndTheRunGoesOn) {
    data.count = 100;
    data.errorAt = 14;  // after 13 records
    ProcessSteps steps = data.process(run);
    steps.openView = [] { return false; };
    // Queued before the start because the view is opened, and the box shown, while start() is
    // still running.
    ui.answer(rt::Button::Ok);  // message 36
    start([this, steps] { return processRun(run, steps); });
    ui.answer(rt::Button::Ok, "KAS");
    ui.window(kGenerating).timer();
    ui.window(kChoice).press("Все"_cp);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].caption, "Ошибка открытия списка"_cp);
    EXPECT_EQ(ui.messages()[1].caption, "Ошибка извлечения записи"_cp);
    // A read error during the timer events ends the run in the same way as the end of the view:
    // the response is 1 and the 13 rows already made are printed on two pages.
    EXPECT_EQ(response, 1);
    EXPECT_EQ(sink.firstRows, (std::vector<std::string>{row(1), row(11)}));
}

TEST_F(RunFixture, PreviewExitPrintsNothingAndSkipsThePageChoice) {
    core::PreviewReports = 1;
    data.count = 30;
    start([this] { return processRun(run, data.process(run)); });
    pressTimerUntilClosed(kGenerating);
    auto preview = ui.window(kPreview);
    EXPECT_EQ(preview.status(2), "Стр. 1 из 3"_cp);
    preview.menu(preview::kExit);
    EXPECT_TRUE(done);
    EXPECT_FALSE(ui.isOpen(kChoice));
    EXPECT_EQ(sink.jobs, 0);
    // Closing the report removes the page files even when nothing is printed.
    EXPECT_FALSE(std::filesystem::exists(run.report().folder()));
}

TEST_F(RunFixture, PreviewPrintLeadsToThePageChoice) {
    core::PreviewReports = 1;
    data.count = 30;
    start([this] { return processRun(run, data.process(run)); });
    pressTimerUntilClosed(kGenerating);
    ui.window(kPreview).press(preview::kToolPrint);
    auto choice = ui.window(kChoice);
    choice.type("До:"_cp, "1");
    choice.type("Копий:"_cp, "2");
    choice.press("Выбрать"_cp);
    // Copies are made by repeating pages in the list, so the sink gets page 1 twice within a
    // single job.
    EXPECT_EQ(sink.firstRows, (std::vector<std::string>{row(1), row(1)}));
}

TEST_F(RunFixture, EveryPageRemovedInThePageChoicePrintsNothing) {
    data.count = 15;
    start([this] { return processRun(run, data.process(run)); });
    pressTimerUntilClosed(kGenerating);
    ui.window(kChoice).press(page_choice::kNone);
    EXPECT_EQ(sink.jobs, 0);
    // The response tells how the generation ended; processRun does not let the result of the
    // finish change it.
    EXPECT_EQ(response, 1);
}

LoopSteps loopSteps(Ledger& data, BuiltInRun& run, Finish finish) {
    LoopSteps s;
    s.records = data.count;
    s.next = [&data] { return data.next() == Read::Record; };
    s.print = [&run] { run.printBand(1); };
    s.closing = [&run] { run.printBand(2); };
    s.finish = finish;
    return s;
}

// The 25 rows and the closing band fill 26 lines, which makes three pages, and two copies make
// six.
TEST_F(RunFixture, LoopRunPrintsToPdfThroughThePageChoice) {
    if (!rt::testing_pdf::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const std::string pdf = (std::filesystem::temp_directory_path() / "printing_loop_test.pdf").string();
    // Removes a file left by an earlier run, which could otherwise satisfy the checks below.
    std::filesystem::remove(pdf);
    data.count = 25;
    start([this] { return loopRun(run, loopSteps(data, run, Finish::WithPageChoice)); }, pdf);
    auto progress = ui.window("Подготовка отчета"_cp);
    EXPECT_EQ(progress.model().at(loop_window::kBar).high, 25);
    // The bar stands at records read plus one, so it ends one above its range. It can still be
    // examined here because loopRun closes its window after the finish, and the page choice is now
    // waiting.
    EXPECT_EQ(progress.model().at(loop_window::kBar).progress, 26);  // the read that found the end
    auto choice = ui.window(kChoice);
    choice.type("Копий:"_cp, "2");
    choice.press("Все"_cp);
    EXPECT_EQ(response, 1);
    EXPECT_FALSE(ui.isOpen("Подготовка отчета"_cp));
    const std::string text = rt::testing_pdf::run("pdftotext -layout '" + pdf + "' -");
    EXPECT_EQ(rt::testing_pdf::pageCount(text), 6);
    // Plain literals without _cp, because pdftotext writes UTF-8 while the program's own texts are
    // in code page 1251.
    EXPECT_NE(text.find("Ведомость движения товаров"), std::string::npos) << text;
    EXPECT_NE(text.find("Строка 25"), std::string::npos);
    EXPECT_NE(text.find("Итого по документу"), std::string::npos);
    std::filesystem::remove(pdf);
}

TEST_F(RunFixture, LoopRunWithoutPageChoicePrintsAtOnce) {
    data.count = 12;
    start([this] { return loopRun(run, loopSteps(data, run, Finish::WithoutPageChoice)); });
    EXPECT_TRUE(done);
    EXPECT_EQ(sink.firstRows, (std::vector<std::string>{row(1), row(11)}));
}

// A sink with no printer until the printer setup was confirmed some number of times, and
// jobs that may fail.
class NoPrinterSink : public RecordingSink {
public:
    // Records the job before reporting its outcome, so a failed job is counted in jobs too.
    bool print(const std::vector<std::string>& pages, const rt::PrinterOptions& o, const std::string& t) override {
        RecordingSink::print(pages, o, t);
        return works;
    }
    // Compares first and then counts down. With readyAfter = 1 the first check sees 1 and answers
    // false, the second sees 0 and answers true. The counter is mutable because ready() is const.
    bool ready(const rt::PrinterOptions&) const override { return readyAfter-- <= 0; }
    mutable int readyAfter = 0;  // the checks that find no printer
    bool works = true;
};

// With no printer the user is told so and offered the printer setup; a job that fails is a
// message too.
TEST(FinishRun, NoPrinterOrAFailedJobIsAMessage) {
    // This test does not use the fixture, so it has to switch the preview off itself.
    core::PreviewReports = 0;
    struct Case {
        const char* name;
        int noPrinterChecks;
        std::vector<int> answers;  // to the boxes, in order
        std::vector<bool> setups;  // to the printer setups, in order
        bool works;
        int jobs;
        std::vector<std::string_view> captions;
    };
    // Each failed check shows one box, and OK leads on to the printer setup. Two failed checks
    // therefore need two answers and two setups, while giving up at either point leaves jobs at 0.
    // In the last case the printer is ready and the one box comes from the failed job.
    const Case cases[] = {
        {"no printer, the user gives up", 1, {rt::Button::Cancel}, {}, true, 0, {"Печать"_cp}},
        {"no printer, the setup is cancelled", 1, {rt::Button::Ok}, {false}, true, 0, {"Печать"_cp}},
        {"no printer, then one is chosen", 1, {rt::Button::Ok}, {true}, true, 1, {"Печать"_cp}},
        {"the first choice is no printer either", 2, {rt::Button::Ok, rt::Button::Ok}, {true, true}, true, 1,
         {"Печать"_cp, "Печать"_cp}},
        {"the job fails", 0, {rt::Button::Ok}, {}, false, 1, {"Печать"_cp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::test::Ui ui;
        Ledger ledger;
        ledger.count = 12;
        BuiltInRun r{ledger.layout()};
        NoPrinterSink noPrinter;
        noPrinter.readyAfter = c.noPrinterChecks;
        noPrinter.works = c.works;
        r.report().setPrintSink(&noPrinter);
        // All answers are queued ahead, since the run goes from start to finish without the test
        // getting a turn in between.
        for (int a : c.answers) ui.answer(a);
        for (bool ok : c.setups) ui.answerPrinterSetup(ok);
        bool finished = false;
        rt::start([&] {
            loopRun(r, loopSteps(ledger, r, Finish::WithoutPageChoice));
            finished = true;
        });
        ui.settle();
        EXPECT_TRUE(finished);
        EXPECT_EQ(noPrinter.jobs, c.jobs);
        std::vector<std::string_view> captions;
        for (const rt::MessageRequest& m : ui.messages()) captions.push_back(m.caption);
        EXPECT_EQ(captions, c.captions);
    }
}

TEST_F(RunFixture, LoopRunAnswersTwoWhenNothingWasFoundOrAStepFailed) {
    struct Case {
        const char* name;
        int count;
        int failAt;       // the record after which the step fails (0: none)
        bool anyFound;    // what found() answers
        rt::Long response;
        int jobs;
    };
    // The response and the printing are independent: a run that found nothing still prints its
    // closing band and answers 2. The failing step stops after record 12, when a full page already
    // exists, yet no job may reach the sink.
    const Case cases[] = {
        {"records found", 3, 0, true, 1, 1},
        {"no record read", 0, 0, true, 2, 1},  // the closing band still prints
        {"records read, none qualified", 3, 0, false, 2, 1},
        {"a failed step drops every page", 25, 12, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ledger ledger;
        ledger.count = c.count;
        BuiltInRun r{ledger.layout()};
        RecordingSink recording;
        r.report().setPrintSink(&recording);
        LoopSteps s = loopSteps(ledger, r, Finish::WithoutPageChoice);
        // Asked again after the loop has ended, so it must keep answering true once the limit is
        // reached.
        s.failed = [&ledger, c] { return c.failAt != 0 && ledger.no >= c.failAt; };
        if (c.count > 0) s.found = [c] { return c.anyFound; };  // else: found when a record was read
        rt::Long answer = 0;
        rt::start([&] { answer = loopRun(r, s); });
        ui.settle();
        EXPECT_EQ(answer, c.response);
        EXPECT_EQ(recording.jobs, c.jobs);
        // For the failing case this shows that no record was read after the one that failed.
        EXPECT_EQ(ledger.no, c.failAt ? c.failAt : c.count);
        EXPECT_FALSE(r.isOpen());
        EXPECT_TRUE(r.pages().empty());
        EXPECT_FALSE(ui.isOpen("Подготовка отчета"_cp));
    }
}

// A long loop lets another program thread run, and the bar it sees stands at the records read
// so far plus one. The loop reads until the other thread has looked (or a cap it never reaches
// when it yields).
TEST_F(RunFixture, LoopRunLetsOthersRunAndTheirBarIsCurrent) {
    constexpr long kCap = 200'000'000;
    long read = 0, readSeen = 0;
    int barSeen = 0;
    bool looked = false;
    LoopSteps s;
    // With this range the bar moves by itself once in 1,000,000 records. It can match the count
    // seen by the other thread because loopRun also sets it right before each yield.
    s.records = 1'000'000'000;
    s.next = [&] {
        // Looking ends the loop; the cap ends it when the other thread never gets a turn, and the
        // test then fails instead of hanging.
        if (looked || read >= kCap) return false;
        ++read;
        return true;
    };
    s.finish = Finish::WithoutPageChoice;
    run.report().setPrintSink(&sink);
    rt::start([&] {
        loopRun(run, s);
        done = true;
    });
    rt::start([&] {
        while (!done) {
            if (!looked && read > 0 && ui.isOpen("Подготовка отчета"_cp)) {
                // The bar and the count are taken without a yield between them, so both belong to
                // the same pause of the loop.
                barSeen = ui.window("Подготовка отчета"_cp).model().at(loop_window::kBar).progress;
                readSeen = read;
                looked = true;
            }
            rt::yield();
        }
    });
    ui.settle();
    ASSERT_TRUE(done);
    EXPECT_TRUE(looked);
    EXPECT_LT(read, kCap);
    EXPECT_EQ(barSeen, readSeen + 1);
}

TEST_F(RunFixture, DocumentRunPrintsALinePerTimerThenPreviewsWithoutPageChoice) {
    if (!rt::testing_pdf::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const std::string pdf = (std::filesystem::temp_directory_path() / "printing_document_test.pdf").string();
    std::filesystem::remove(pdf);
    core::PreviewReports = 1;
    data.count = 3;
    DocumentSteps steps;
    steps.caption = "Подготовка накладной"_cp;
    steps.waitingText = "Подождите, идет подготовка накладной..."_cp;
    steps.line = [this] {
        if (data.next() != Read::Record) return false;
        run.printBand(1);
        return true;
    };
    // Called on the fourth timer event: three print a line each, and the next finds no record
    // left, prints the totals and closes the window.
    steps.totals = [this] { run.printBand(2); };
    start([this, steps] { return documentRun(run, steps); }, pdf);
    auto w = ui.window("Подготовка накладной"_cp);
    w.timer();
    EXPECT_EQ(data.no, 1);
    // The refusal holds just while lines remain; the run's own closing after the totals goes
    // through.
    w.close();  // refused while the lines are printed
    EXPECT_TRUE(ui.isOpen("Подготовка накладной"_cp));
    pressTimerUntilClosed("Подготовка накладной"_cp);
    ui.window(kPreview).menu(preview::kPrint);
    EXPECT_FALSE(ui.isOpen(kChoice));
    EXPECT_EQ(response, 1);
    const std::string text = rt::testing_pdf::run("pdftotext -layout '" + pdf + "' -");
    // Three rows and the totals band take 32 of the body's 80, so one page is enough.
    EXPECT_EQ(rt::testing_pdf::pageCount(text), 1);
    EXPECT_NE(text.find("Строка 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Итого по документу"), std::string::npos);
    std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace printing
