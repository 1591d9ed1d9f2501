/*
 * Runs message, halt, stop, popup and the file, font and colour dialogs in threads of the runtime,
 * with a test Ui giving the answers. The usual order is to start the thread, give the answers, let
 * everything settle, and then check results and what was shown. Captions and the exit handler are
 * process-wide, so tests that change them put them back.
 */
#include "platform/window/message_box.h"

#include "platform/window/test_ui.h"

#include <gtest/gtest.h>

namespace {

using namespace rt::literals;

TEST(MessageBoxes, AnswerComesBackWhileOtherThreadsRun) {
    rt::test::Ui ui;
    rt::setButtonTexts("&OK,&Да,&Нет,Пре&рвать,&Повторить,&Игнорировать,&Отменить,&Справка"_cp);
    int answer = 0, ticks = 0;
    rt::start([&] {
        answer = rt::message("Хотите сохранить изменения в этой записи?"_cp, "Отмена редактирования"_cp,
                             rt::Icon::Question, rt::Button::Yes | rt::Button::No | rt::Button::Cancel,
                             rt::Button::No);
    });
    // This thread can count to 3 only if the open box does not hold up the others.
    rt::start([&] {
        for (int i = 0; i < 3; ++i, ++ticks) rt::yield();
    });
    ui.answer(rt::Button::Cancel, "сохранить"_cp);
    ui.settle();
    EXPECT_EQ(answer, rt::Button::Cancel);
    EXPECT_EQ(ticks, 3);
    const rt::MessageRequest& m = ui.messages().back();
    EXPECT_EQ(m.caption, "Отмена редактирования"_cp);
    EXPECT_EQ(m.icon, rt::Icon::Question);
    EXPECT_EQ(m.defaultButton, rt::Button::No);
    // The captions come in the fixed button order, and only for the buttons asked for.
    EXPECT_EQ(m.captions, (std::vector<std::pair<int, std::string>>{
                              {rt::Button::Yes, std::string("&Да"_cp)},
                              {rt::Button::No, std::string("&Нет"_cp)},
                              {rt::Button::Cancel, std::string("&Отменить"_cp)}}));
    // Puts the English captions back for the tests that follow.
    rt::setButtonTexts("&OK,&Yes,&No,&Abort,&Retry,&Ignore,&Cancel,&Help");
}

TEST(MessageBoxes, DefaultButtonIsTheFirstWhenNotInTheSet) {
    rt::test::Ui ui;
    // OK is not among the buttons, so the default falls to Retry, which comes before Cancel in the
    // button order.
    rt::start([] { rt::message("x", "", rt::Icon::None, rt::Button::Retry | rt::Button::Cancel, rt::Button::Ok); });
    ui.answer(rt::Button::Retry);
    ui.settle();
    EXPECT_EQ(ui.messages().back().defaultButton, rt::Button::Retry);
}

TEST(MessageBoxes, AnUnexpectedBoxFailsWithItsText) {
    rt::test::Ui ui;
    std::vector<std::string> failures;
    // Collects the failure here so that the test can look at it.
    ui.face.onFailure = [&](const std::string& what) { failures.push_back(what); };
    int answer = 0;
    rt::start([&] { answer = rt::message("Запись добавлена"_cp, "", rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::Yes); });
    // No answer was given for this box, which is what makes it unexpected.
    ui.settle();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Запись добавлена"), std::string::npos);
    // The thread still gets an answer, here the default button, and is not left waiting.
    EXPECT_EQ(answer, rt::Button::Yes);
}

// Stands in for the end of the process while it lives and records the exit code; -1 means the
// handler was not called. The handler holds a pointer to this object, so the object must not be
// copied or moved, and the destructor takes the handler out again.
struct ExitSeen {
    int code = -1;
    ExitSeen() {
        rt::setExitHandler([this](int c) { code = c; });
    }
    ~ExitSeen() { rt::setExitHandler(nullptr); }
};

TEST(MessageBoxes, HaltShowsItsBoxThenEndsWithTheCode) {
    rt::test::Ui ui;
    ExitSeen exit;
    bool after = false;
    rt::start([&] {
        rt::halt(0, "Disk Error");
        after = true;
    });
    ui.answer(rt::Button::Ok, "Disk Error");
    ui.settle();
    EXPECT_EQ(exit.code, 0);
    // The handler returns here, so halt throws instead and the line after it is not reached.
    EXPECT_FALSE(after);
    EXPECT_EQ(ui.messages().back().caption, "Halt");
    EXPECT_EQ(ui.messages().back().icon, rt::Icon::Stop);
    // Only the test's own thread is left.
    EXPECT_EQ(rt::threadCount(), 1);
}

TEST(MessageBoxes, StopBoxAbortsOrGoesOn) {
    rt::test::Ui ui;
    ExitSeen exit;
    bool wentOn = false;
    rt::start([&] {
        rt::stop("Ошибка чтения"_cp);
        wentOn = true;
        rt::stop("Ошибка записи"_cp);
        // Not reached: Abort in the second box ends the thread inside stop(), so wentOn keeps the
        // true set after Ignore.
        wentOn = false;
    });
    ui.answer(rt::Button::Ignore);
    ui.answer(rt::Button::Abort);
    ui.settle();
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(exit.code, 1);
    // The stop box is still the last one shown, because stop() calls halt without text and that
    // shows no box.
    EXPECT_EQ(ui.messages().back().caption, "Stop");
    EXPECT_EQ(ui.messages().back().buttons, rt::Button::Abort | rt::Button::Ignore);
}

TEST(MessageBoxes, FileDialogGivesTheChoiceOrNothing) {
    rt::test::Ui ui;
    std::optional<std::string> first, second;
    rt::start([&] {
        first = rt::fileDialog("Открыть отчет"_cp, "Отчеты|*.rpt"_cp);
        second = rt::directoryDialog("Каталог"_cp);
    });
    // One answer for each dialog, in the order the thread opens them; nullopt stands for a
    // cancelled dialog.
    ui.answerFile(std::string("отчет.rpt"_cp));
    ui.answerFile(std::nullopt);
    ui.settle();
    EXPECT_EQ(first, std::string("отчет.rpt"_cp));
    EXPECT_FALSE(second);
}

TEST(MessageBoxes, FontAndColourDialogsGiveTheChoiceOrNothing) {
    rt::test::Ui ui;
    const rt::FontChoice bold{"Arial", 12, 0x0000FF, rt::FontStyle::Bold | rt::FontStyle::Italic};
    std::optional<rt::FontChoice> font, cancelledFont;
    std::optional<rt::Colour> colour, cancelledColour;
    rt::start([&] {
        font = rt::fontDialog("Шрифт"_cp, {});
        cancelledFont = rt::fontDialog("Шрифт"_cp, bold);
        colour = rt::colourDialog("Цвет"_cp, -1);
        cancelledColour = rt::colourDialog("Цвет"_cp, 0);
    });
    ui.answerFont(bold);
    ui.answerFont(std::nullopt);
    ui.answerColour(0);  // black is a choice, not a cancel
    ui.answerColour(std::nullopt);
    ui.settle();
    EXPECT_EQ(font, bold);
    EXPECT_FALSE(cancelledFont);
    // Holds only when the optional has a value, so it tells black (0) from a cancel.
    EXPECT_EQ(colour, 0);
    EXPECT_FALSE(cancelledColour);
    ASSERT_EQ(ui.face.shownFontDialogs.size(), 2u);
    // The font passed in reaches the dialog as its initial choice, and so does the colour -1
    // below.
    EXPECT_EQ(ui.face.shownFontDialogs[1].initial, bold);
    EXPECT_EQ(ui.face.shownColourDialogs[0].title, "Цвет"_cp);
    EXPECT_EQ(ui.face.shownColourDialogs[0].initial, -1);
}

// A box left shown goes away with its thread, or gives the answer given later.
TEST(MessageBoxes, ABoxLeftShownIsAnsweredLaterOrWithdrawnWithItsThread) {
    // Covers message box and popup, each answered late or cancelled with its thread.
    struct Case {
        bool popup, cancel;
        int result;  // -1: the thread never got one
    };
    for (const Case c : {Case{false, false, rt::Button::No}, Case{true, false, 2}, Case{false, true, -1},
                         Case{true, true, -1}}) {
        SCOPED_TRACE(std::string(c.popup ? "popup" : "box") + (c.cancel ? ", cancelled" : ""));
        rt::test::Ui ui;
        int result = -1;
        const int t = rt::start([&] {
            // Gives the thread a window of its own, so the test can see that it takes no input
            // while the box is up.
            rt::Window w(rt::WindowKind::Child, "Владелец"_cp);
            w.open();
            result = c.popup ? rt::popup("Один|Два") : rt::message("?", "", rt::Icon::Question, rt::Button::Yes | rt::Button::No);
        });
        // Leaves the box open, so that settle() returns with the thread still waiting.
        ui.leaveShown(c.popup);
        ui.settle();
        EXPECT_EQ(ui.shownBoxes(), 1);
        EXPECT_EQ(rt::detail::pendingReplies(), 1);
        EXPECT_FALSE(ui.window("Владелец"_cp).takesInput());
        if (c.cancel) {
            // Copied before the cancel, while the box is still in the list of those shown.
            const rt::ReplyTo late = ui.face.shownNow.front();
            rt::cancel(t);
            ui.settle();
            // A reply that comes after its thread is gone must change nothing: result stays -1 and
            // no reply is left pending.
            rt::face::reply(late, 1);
        } else {
            // Popup choices count from 1, so 2 is the second entry.
            ui.answerShown(c.popup ? 2 : rt::Button::No);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ui.shownBoxes(), 0);
        EXPECT_EQ(rt::detail::pendingReplies(), 0);
        EXPECT_EQ(rt::threadCount(), 1);
    }
}

}  // namespace
