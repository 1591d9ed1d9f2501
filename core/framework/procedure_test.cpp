/*
 * Tests the life of a procedure from outside: the codes it takes and leaves, its files and
 * bindings, its window and the ways it can end. A small configurable procedure is started on
 * program threads, and hooks report what it sees at given moments. The test settles the threads,
 * works the windows by caption and then compares what was recorded. Results that outlive the
 * starting statement are held in shared pointers or in locals that last until the windows are
 * closed.
 */
#include "core/framework/procedure.h"

#include "core/framework/framework_test_util.h"
#include "core/start_settings.h"
#include "platform/eval/expression.h"
#include "platform/profile/profile.h"

#include <functional>
#include <memory>

namespace core::testing {
namespace {

// The numbers 1 and 3 belong to the prompts, which take no input, so kCode is the first control
// that can get the focus.
constexpr int kCode = 2, kName = 4, kNext = 5, kDone = 6;

class Probe;
// Lets a test put its own code into chosen steps of a Probe. An empty hook is skipped, and an
// empty beforeOpen counts as consent to open.
struct Hooks {
    std::function<bool()> beforeOpen = {};
    std::function<void(Probe&)> setup = {};
    std::function<void(Probe&)> next = {};
};

// A procedure with a number, the client's name and two buttons.
class Probe : public Procedure {
public:
    Probe(std::string name, std::string caption, std::vector<RecordFile> files, Hooks hooks = {})
        : Procedure(std::move(name), std::move(files)), caption_(std::move(caption)), hooks_(std::move(hooks)) {}

    using Procedure::ProcOriginalRequest;
    using Procedure::ProcRequest;
    using Procedure::ProcResponse;
    rt::Long code = 0;

private:
    void layout(rt::Window& w) override {
        w.setCaption(caption_);
        w.setSize(200, 100);
        w.prompt(1, "Код:"_cp);
        w.entry(kCode, rt::bind(code), "@n4");
        w.prompt(3, "Название:"_cp);
        w.entry(kName, rt::bind(CLI->Name), "@s40");
        button(kNext, "Дальше"_cp, [this] {
            if (hooks_.next) hooks_.next(*this);
        });
        // The response is set before the close because release() copies ProcResponse to
        // ResponseCode. Closing the window in another way leaves the Cancelled that run() put
        // there at the start.
        button(kDone, "Готово"_cp, [this] {
            ProcResponse = Response::Completed;
            window().close();
        });
    }
    bool beforeOpen() override { return hooks_.beforeOpen ? hooks_.beforeOpen() : true; }
    void setup() override {
        if (hooks_.setup) hooks_.setup(*this);
    }

    std::string caption_;
    Hooks hooks_;
};

using Procedures = FrameworkTest;

TEST_F(Procedures, RequestAndResponseCodesPassOnOneThreadAndStartFreshOnANewOne) {
    struct Seen {
        // No request or response code is -1, so a value that was never written cannot pass for a
        // real one.
        rt::Long request = -1, requestCodeInside = -1, responses[2] = {-1, -1};
    };
    auto seen = std::make_shared<Seen>();
    rt::start([seen] {
        // Two calls in a row on one thread: the second window appears once the first procedure has
        // returned. The first is ended with kDone and the second by closing its window, which
        // gives one response of each kind.
        for (rt::Long& response : seen->responses) {
            response = callProcedure<Probe>(Request::Change, "Update:Probe", std::string("Проба"_cp),
                                            std::vector<RecordFile>{},
                                            Hooks{.setup = [seen](Probe& p) {
                                                seen->request = p.ProcRequest;
                                                seen->requestCodeInside = RequestCode();
                                            }});
        }
    });
    ui->settle();
    ui->window("Проба"_cp).press(kDone);
    EXPECT_EQ(seen->request, Request::Change);
    // run() clears the code after taking it, so a procedure called from inside does not inherit
    // Change by accident.
    EXPECT_EQ(seen->requestCodeInside, 0);
    ui->window("Проба"_cp).close();
    EXPECT_EQ(seen->responses[0], Response::Completed);
    EXPECT_EQ(seen->responses[1], Response::Cancelled);

    // A menu entry: the new thread's codes are its own.
    RequestCode() = Request::Delete;
    auto original = std::make_shared<rt::Long>(-1);
    EXPECT_NE((startProcedure<Probe>(std::string("Browse:Probe"), std::string("Меню"_cp), std::vector<RecordFile>{},
                                     Hooks{.setup = [original](Probe& p) { *original = p.ProcOriginalRequest; }})),
              0);
    ui->settle();
    EXPECT_EQ(*original, Request::None);
    ui->window("Меню"_cp).close();
    EXPECT_EQ(RequestCode(), Request::Delete);
    // Cleared so that the request does not stay behind on the test's thread.
    RequestCode() = 0;
}

TEST_F(Procedures, NestedProceduresShareAnOpenFileAndTheLastOneClosesIt) {
    std::vector<std::string> log;
    auto note = [&log](const std::string& when) {
        // Records how many users CLI has and whether each file is open, for example "inner: 2
        // open, ACLI open" while both procedures hold CLI.
        log.push_back(when + ": " + std::to_string(useCount(CLI)) + (CLI.isOpen() ? " open" : " closed") + ", ACLI " +
                      (ACLI.isOpen() ? "open" : "closed"));
    };
    Hooks inner{.setup = [&](Probe&) {
        note("inner");
        // Both procedures work on the same CLI buffer, so this change is what the outer window
        // shows after the inner one closes.
        CLI->Name = "Новое"_cp;
        // One expression reads a field from each file, which proves that both are bound under
        // their labels. The name followed by ACLI's ID of 0 gives "Новое0".
        log.push_back("bound " + rt::evaluate("CLIP(CLI:Name) & ACLI:ID"));
    }};
    Hooks outer{.setup = [&](Probe&) { note("outer"); },
                .next = [&](Probe&) {
                    callProcedure<Probe>(Request::None, "Update:Inner", std::string("Внутренняя"_cp),
                                         std::vector<RecordFile>{&ACLI, &CLI}, inner);
                    note("back");
                }};
    // The thread uses the test's locals by reference, so both windows must be closed before the
    // test ends.
    rt::start([&] {
        callProcedure<Probe>(Request::None, "Browse:Outer", std::string("Внешняя"_cp), std::vector<RecordFile>{&CLI},
                             outer);
        note("after");
        // Looked up after the call has returned, when the bind scope of the outer procedure is
        // gone.
        log.push_back(rt::findVariable("CLI:Name") ? "still bound" : "unbound");
    });
    ui->settle();
    auto list = ui->window("Внешняя"_cp);
    list.press(kNext);
    ui->window("Внутренняя"_cp).close();
    EXPECT_EQ(list.text(kName), "Новое"_cp);  // the refresh on regaining the focus
    list.close();
    EXPECT_EQ(log, (std::vector<std::string>{"outer: 1 open, ACLI closed", "inner: 2 open, ACLI open",
                                             "bound " + std::string("Новое"_cp) + "0", "back: 1 open, ACLI closed",
                                             "after: 0 closed, ACLI closed", "unbound"}));
    // CLI appears once although both procedures use it: the inner one found it already open.
    EXPECT_EQ(upgrades, (std::vector<std::string>{"CLI", "ACLI"}));
}

TEST_F(Procedures, RefusedOpeningReturnsCancelledWithoutWindowOrFiles) {
    auto result = std::make_shared<std::vector<rt::Long>>();
    rt::start([result] {
        result->push_back(callProcedure<Probe>(Request::Insert, "Update:Refused", std::string("Нет"_cp),
                                               std::vector<RecordFile>{&CLI}, Hooks{.beforeOpen = [] { return false; }}));
        // Counted on the same thread right after the return, so 0 shows that the refused procedure
        // gave back the file it had opened.
        result->push_back(useCount(CLI));
    });
    ui->settle();
    EXPECT_EQ(*result, (std::vector<rt::Long>{Response::Cancelled, 0}));
    EXPECT_FALSE(ui->isOpen("Нет"_cp));
    // A window that never opened has no position to save, so no section is written.
    EXPECT_TRUE(rt::profileSections(kIniFile).empty());
}

TEST_F(Procedures, RejectedInputBeepsAndKeepsTheFocus) {
    rt::start([] { callProcedure<Probe>(Request::None, "Browse:Probe", std::string("Проба"_cp), std::vector<RecordFile>{}); });
    ui->settle();
    auto w = ui->window("Проба"_cp);
    EXPECT_EQ(w.focused(), kCode);  // the first input control, on opening
    w.type(kName, "Имя"_cp);
    // Taken after the valid name was typed, so the one extra beep belongs to the letters refused
    // by the numeric entry.
    const int beeps = ui->beeps();
    w.type(kCode, "абв"_cp);
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(w.focused(), kCode);
    w.close();
}

TEST_F(Procedures, TheWindowReopensWhereItWasLeft) {
    auto run = [] {
        rt::start([] { callProcedure<Probe>(Request::None, "Browse:Probe", std::string("Проба"_cp), std::vector<RecordFile>{}); });
    };
    run();
    ui->settle();
    rt::Window& first = ui->window("Проба"_cp).model();
    // All four numbers are set before maximising, and the size differs from the designed 200 by
    // 100. The second window can have them only from the settings file, since it belongs to a new
    // Probe.
    first.setPosition(30, 40);
    first.setSize(250, 150);
    first.setMaximized(true);
    ui->window("Проба"_cp).close();
    // The section is the procedure's name, not the window's caption.
    EXPECT_EQ(rt::getProfileString(kIniFile, "Browse:Probe", "Maximize"), "Yes");

    run();
    ui->settle();
    const rt::Window& second = ui->window("Проба"_cp).model();
    EXPECT_EQ((std::vector<int>{second.x(), second.y(), second.width(), second.height(), second.maximized()}),
              (std::vector<int>{30, 40, 250, 150, 1}));
    ui->window("Проба"_cp).close();
}

// A procedure whose window is a frame, with CLI open as well, so that the test below cancels one
// that holds both.
class FrameProbe : public Procedure {
public:
    FrameProbe() : Procedure("Main:Probe", {&CLI}) { setWindowKind(rt::WindowKind::Frame); }

private:
    void layout(rt::Window& w) override { w.setCaption("Рамка"_cp); }
};

// The frame's thread is cancelled while another thread has a window open: the frame closes
// after that window, from its unwinding, and the process goes on.
TEST_F(Procedures, ACancelledFrameClosesAfterTheOtherThreadsWindows) {
    const int frame = rt::start([] { callProcedure<FrameProbe>(Request::None); });
    ui->settle();
    rt::start([] { callProcedure<Probe>(Request::None, "Browse:Probe", std::string("Проба"_cp), std::vector<RecordFile>{&CLI}); });
    ui->settle();
    ASSERT_TRUE(ui->isOpen("Проба"_cp));
    // Only the frame's thread is cancelled, yet the other window has to go first. The frame's
    // run() then unwinds through its guard, without the closing steps.
    rt::cancel(frame);
    ui->settle();
    EXPECT_FALSE(ui->isOpen("Рамка"_cp));
    EXPECT_FALSE(ui->isOpen("Проба"_cp));
    // The one thread left is the test's own.
    EXPECT_EQ(rt::threadCount(), 1);
}

}  // namespace
}  // namespace core::testing
