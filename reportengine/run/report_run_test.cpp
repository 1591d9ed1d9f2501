// The run in its progress window: records in slices between timer events, the progress line,
// Stop.
#include "reportengine/run/report_run.h"

#include <gtest/gtest.h>

#include "platform/eval/bind_scope.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/message_box.h"
#include "platform/window/test_ui.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/run/run_test_util.h"

namespace reportengine {
namespace {

using namespace testing_run;
using namespace rt::literals;

constexpr std::string_view kProcessing = "Обработка данных"_cp;

// Unrelated to RunStopped, so the engine does not catch it and it travels out through run.
struct Abandoned {};

// Throws from the read of record throwAt (0: never), as a source whose look-up fails.
class ThrowingSource : public KeepingSource {
public:
    using KeepingSource::KeepingSource;
    rt::Long nextRecord() override {
        // Reads are counted only when throwAt is set, so it must be set before the run starts. The
        // count goes up before the comparison, so 1 means the very first call.
        if (throwAt != 0 && ++reads == throwAt) throw Abandoned{};
        return KeepingSource::nextRecord();
    }
    int throwAt = 0, reads = 0;
};

// Runs a report in its progress window under the test UI. Options such as boxes or throwAt are set
// on the object between construction and start, and the destructor puts the global language back.
struct WindowRun {
    explicit WindowRun(int records, std::string detail = "=N")
        : src(lettered(std::string(records, 'A'))) {
        src.MAXPROCESSEDRECORDS = records;
        rep = report({band(BandType::Detail, detail, 1)}, {}, 1000);  // one page
    }
    void start() {
        ReportLanguage = "Russian";
        rt::start([this] {
            // Opened inside the started function because bindings belong to the thread that runs
            // the engine, and the fields must be bound before run.
            rt::BindScope scope;
            src.bindFields();
            RunOptions o = quiet.options();
            o.window = true;
            // With no time allowed, a slice stops as soon as its minimum of records is done, which
            // makes the counts in the tests exact.
            o.slice = std::chrono::milliseconds(0);  // 25 records a slice
            if (boxes) o.expressionFailed = askOnExpressionError;
            try {
                result = run(rep, src, o);
            } catch (const Abandoned&) {
                abandoned = true;
            }
            // Reached after a normal return and after Abandoned alike, so tests check abandoned to
            // tell them apart.
            done = true;
        });
        ui.settle();
    }
    ~WindowRun() { ReportLanguage = "English"; }

    rt::test::Ui ui;
    ThrowingSource src;
    Report rep;
    Quiet quiet;
    RunResult result;
    bool done = false, abandoned = false;
    bool boxes = false;  // expression errors asked in the runtime's box
};

TEST(ReportRunTest, RecordsGoInSlicesOfAtLeast25BetweenTimerEvents) {
    WindowRun r(60);
    r.start();
    auto w = r.ui.window(kProcessing);
    EXPECT_EQ(w.text(progress_window::kName), "Test");
    EXPECT_EQ(w.text(progress_window::kText), "Лист: 1  Записей: 1    1% Готово"_cp);
    w.timer();
    ASSERT_FALSE(r.done);
    // start reads one record and 25 steps read one ahead each, making 26; 26 of 60 is 43.3, shown
    // as 43.
    EXPECT_EQ(w.text(progress_window::kText),
              "Лист: 1  Записей: 26   43% Готово"_cp);  // one read ahead
    EXPECT_EQ(w.model().at(progress_window::kBar).progress, 43);
    while (r.ui.isOpen(kProcessing)) r.ui.window(kProcessing).timer();
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.result.RESPONSE, 1);
    ASSERT_EQ(r.src.texts.size(), 1u);
    EXPECT_EQ(r.src.texts[0].size(), 60u);
}

TEST(ReportRunTest, TheProgressStaysWithinOneHundredPercent) {
    WindowRun r(60);
    // After one slice 26 records against an expected 10 would be 260 percent, so this shows the
    // limit at work.
    r.src.MAXPROCESSEDRECORDS = 10;  // fewer than there are
    r.start();
    auto w = r.ui.window(kProcessing);
    w.timer();
    EXPECT_EQ(w.text(progress_window::kText), "Лист: 1  Записей: 26  100% Готово"_cp);
    EXPECT_EQ(w.model().at(progress_window::kBar).progress, 100);
    while (r.ui.isOpen(kProcessing)) r.ui.window(kProcessing).timer();
    EXPECT_EQ(r.result.RESPONSE, 1);
}

// The answer is queued before the start because the box comes up while the run is working. A
// single message shows that Abort ended the run at the first failure instead of asking again for
// the next record.
TEST(ReportRunTest, AbortInTheExpressionErrorBoxStopsTheRun) {
    WindowRun r(60, "=N + Nowhere");
    r.boxes = true;
    r.ui.answer(rt::Button::Abort, "Ошибка в выражении: N + Nowhere"_cp);
    r.start();
    if (r.ui.isOpen(kProcessing)) r.ui.window(kProcessing).timer();
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.result.RESPONSE, 2);
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_EQ(r.ui.messages()[0].caption.rfind("Ошибка 801 - "_cp, 0), 0u);
    EXPECT_TRUE(r.src.previews.empty());
}

TEST(ReportRunTest, StopEndsTheRunAndDiscardsItsPages) {
    // Enough records that one slice leaves the run far from its end when Stop is pressed.
    WindowRun r(1000);
    r.start();
    r.ui.window(kProcessing).timer();
    r.ui.window(kProcessing).press(progress_window::kStop);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.result.RESPONSE, 2);
    EXPECT_TRUE(r.src.previews.empty());
    EXPECT_EQ(r.src.calls.back(), "closeData");
}

TEST(ReportRunTest, ASourceThatAbandonsTheRunLeavesItClosedWithNothingPrinted) {
    WindowRun r(60);
    // The first slice gets no further than record 26, so the throw comes in a later timer event,
    // with the window open and printing under way.
    r.src.throwAt = 30;
    r.start();
    while (r.ui.isOpen(kProcessing) && !r.done) r.ui.window(kProcessing).timer();
    EXPECT_TRUE(r.abandoned);
    EXPECT_FALSE(r.ui.isOpen(kProcessing));
    EXPECT_TRUE(r.src.previews.empty());
    // No call to finish happens here; the data is closed by the engine's destructor as the
    // exception unwinds run.
    EXPECT_EQ(r.src.calls.back(), "closeData");
}

}  // namespace
}  // namespace reportengine
