/*
 * Checks the standard messages at three levels: the pure mapping from number and texts to a box,
 * the composing and consuming of the saved error, and whole calls run in a program thread against
 * a scripted user interface. The saved and the current runtime error are shared state, so the
 * tests that depend on them set them first. Expected texts are written in UTF-8 and the messages
 * are cp1251, so one side is converted before comparing.
 */
#include "core/standard_message.h"

#include "core/saved_error.h"
#include "platform/errors/error_state.h"
#include "platform/errors/error_texts.h"
#include "platform/text/cp1251.h"
#include "platform/window/test_ui.h"

#include <gtest/gtest.h>

namespace {

using namespace rt::literals;
using core::standardMessageSpec;

// Converts a message's cp1251 text so that it can be compared with the UTF-8 literals, and so that
// a failed check prints readable letters.
std::string u8(std::string_view cp) { return rt::toUtf8(cp); }

// The rows pin the joined texts letter by letter, including places where pieces meet without a
// blank. The padded "Stv.tps   " in the first row shows that trailing blanks are clipped before
// joining. Messages 29 and 31 have two rows each, because text1 selects between two wordings.
TEST(StandardMessage, TextsJoinClippedPiecesWithoutSeparators) {
    struct Row {
        long number;
        const char* text1;
        const char* text2;
        const char* caption;
        const char* text;
    };
    const Row rows[] = {
        {1, "Stv.tps   ", "", "Файл неправильной структуры",
         "Файл Stv.tps не соответствует описанию. Нажмите OK для завершения программы."},
        {8, "Цена", "100", "Неправильный диапазон", "Значение Цена должно быть меньше, чем 100."},
        {24, "Первичный ключ", "", "Повторяющийся ключ",
         "Добавление этой записи создаст недопустимые повторения в ключе:Первичный ключ"},
        {29, "Вниз", "", "Конец файла",
         "Достигнут конец просматриваемого файла.  Хотите перейти к началу файла?"},
        {29, "", "", "Начало файла",
         "Достигнуто начало просматриваемого файла.  Хотите перейти к концу файла?"},
        {31, "Put", "CLI", "Ошибка в процессе записи",
         "Возникла ошибка при записи изменений в файл CLI.  Ошибка: E (5)"},
        {31, "Delete", "CLI", "Ошибка в процессе удаления",
         "Возникла ошибка при удалении записи файлаCLI.  Ошибка: E (5)"},
        {34, "Delete", "CLI", "Ошибка выполнения транзакции",
         "Ошибка (E (5)) при попытке выполнитьтранзакцию Deleteдля CLI.  Транзакция Delete "
         "отменена."},
        {7, "", "", "", "Невозможен поиск по ключу.  Ошибка: E (5).  Добавление записи не выполнено"},
    };
    for (const Row& r : rows) {
        const auto s = standardMessageSpec(r.number, rt::fromUtf8(r.text1), rt::fromUtf8(r.text2),
                                           "E (5)", 5);
        // Stops at a missing message, because the checks below dereference the optional.
        ASSERT_TRUE(s) << r.number;
        EXPECT_EQ(u8(s->caption), r.caption) << r.number;
        EXPECT_EQ(u8(s->text), r.text) << r.number;
    }
}

// Covers the message that ends the program on No, two that end it at once, and several that return
// to the caller with different button sets. An empty farewell in a row means that the program goes
// on.
TEST(StandardMessage, ButtonsIconsAndProgramEnds) {
    struct Row {
        long number;
        int buttons, defaultButton;
        rt::Icon icon;
        const char* farewell;
    };
    using namespace rt::Button;
    const Row rows[] = {
        {2, Yes | No, Yes, rt::Icon::Question, "Неправильный ключ!"},
        {5, Ok, Ok, rt::Icon::Exclamation, "Ошибка  при создании файла!"},
        {16, Yes | No | Cancel, Cancel, rt::Icon::Exclamation, ""},
        {22, Ok, Ok, rt::Icon::Exclamation, "Ошибка создания файла!"},
        {23, Yes | No, No, rt::Icon::Question, ""},
        {25, Retry | Cancel, Cancel, rt::Icon::Exclamation, ""},
        {33, Yes | No | Cancel, No, rt::Icon::Question, ""},
        {37, Yes | No, Yes, rt::Icon::Question, ""},
    };
    for (const Row& r : rows) {
        const auto s = standardMessageSpec(r.number, "x", "y", "e", 0);
        ASSERT_TRUE(s) << r.number;
        EXPECT_EQ(s->buttons, r.buttons) << r.number;
        EXPECT_EQ(s->defaultButton, r.defaultButton) << r.number;
        EXPECT_EQ(s->icon, r.icon) << r.number;
        EXPECT_EQ(u8(s->farewell), r.farewell) << r.number;
        // Number 2 must be the only row with a conditional end.
        EXPECT_EQ(s->endsOnNo, r.number == 2) << r.number;
    }
    // The numbers just outside both ends of the range 1 to 38.
    EXPECT_FALSE(standardMessageSpec(0, "", "", "", 0));
    EXPECT_FALSE(standardMessageSpec(39, "", "", "", 0));
}

// Codes 89 and 0 must give the same fixed sentence, without the cause. Code 35 must give the long
// wording with both the error text and the cause, which is why only that call needs its text1 in
// cp1251.
TEST(StandardMessage, Message15IgnoresText1WhenTheRecordChangedElsewhere) {
    const auto changed = standardMessageSpec(15, "причина", "", "E (89)", 89);
    EXPECT_EQ(u8(changed->text), "Эта запись была изменена с другой станции.");
    const auto none = standardMessageSpec(15, "причина", "", "", 0);
    EXPECT_EQ(u8(none->text), "Эта запись была изменена с другой станции.");
    const auto other = standardMessageSpec(15, rt::fromUtf8("причина"), "", "E (35)", 35);
    EXPECT_EQ(u8(other->text),
              "Возникла ошибка(E (35))  при попытке обновить запись файла.  Возможная причина: "
              "причина.");
}

// Error 35 is saved, then 40 becomes the current one. The first call must report 35 although 40 is
// newer; the second finds nothing saved and reports 40.
TEST(StandardMessage, SavedErrorIsReportedOnceThenTheCurrentOne) {
    rt::setError(35);
    core::saveCurrentError();
    rt::setError(40, "duplicate");
    EXPECT_EQ(core::takeErrorText(), rt::errorTextFor(35) + " (35)");
    EXPECT_EQ(core::savedError().SavedErrorCode, 0);
    EXPECT_EQ(core::takeErrorText(), "duplicate (40)");
}

TEST(StandardMessage, DriverErrorsShowTheDriversTextAndCode) {
    rt::setDriverError(90, "SQLITE_IOERR", "disk I/O error");
    core::saveCurrentError();
    // With the current error cleared, the driver's text can come only from the saved copy.
    rt::clearError();
    EXPECT_EQ(core::takeErrorText(), "disk I/O error (SQLITE_IOERR)");
    // The saved error was used up by the call before, so this one is read from the runtime
    // directly. Its padding must be clipped in both the text and the code.
    rt::setDriverError(90, "10  ", "short read   ");
    EXPECT_EQ(core::takeErrorText(), "short read (10)");
}

// The 200 letters plus the appended code exceed the limit, so the result must have exactly 150
// characters.
TEST(StandardMessage, ErrorTextIsCutTo150Characters) {
    rt::setError(36, std::string(200, 'x'));
    EXPECT_EQ(core::takeErrorText().size(), 150u);
}

// Records the exit code through the exit handler; -1 stands for no exit, so a recorded 0 proves
// that the program ended. The handler captures this object, hence the destructor has to remove it
// before the object goes away.
struct ExitSeen {
    int code = -1;
    ExitSeen() {
        rt::setExitHandler([this](int c) { code = c; });
    }
    ~ExitSeen() { rt::setExitHandler(nullptr); }
};

// Asks twice in one thread. Yes must come back as the return value; No must end the program inside
// the second call, so the line that sets afterNo is never reached.
TEST(StandardMessage, Message2ReturnsYesOrEndsTheProgramOnNo) {
    rt::test::Ui ui;
    ExitSeen exit;
    long first = 0;
    bool afterNo = false;
    rt::start([&] {
        first = core::StandardMessageWithText(2, "Stv.tps");
        core::StandardMessageWithText(2, "Cli.tps");
        afterNo = true;
    });
    // One answer per box, in the order they appear: the two questions, then the box that shows the
    // farewell. That makes the halt box message number 2 when counted from 0.
    ui.answer(rt::Button::Yes, "Stv.tps");
    ui.answer(rt::Button::No, "Cli.tps");
    ui.answer(rt::Button::Ok, "Неправильный ключ!"_cp);
    ui.settle();
    EXPECT_EQ(first, rt::Button::Yes);
    EXPECT_FALSE(afterNo);
    EXPECT_EQ(exit.code, 0);
    EXPECT_EQ(ui.messages()[0].caption, "Неправильный ключевой файл"_cp);
    EXPECT_EQ(ui.messages()[2].caption, "Halt");
    ui.expectAllAnswered();
}

TEST(StandardMessage, AReportedSavedErrorIsGoneForTheNextMessage) {
    rt::test::Ui ui;
    rt::start([&] {
        rt::setError(89);
        core::saveCurrentError();
        // Clearing the current error leaves 89 in the saved state alone. The first box therefore
        // shows 89 and the second, with both states empty, shows code 0.
        rt::clearError();
        core::StandardMessageWithText(14, "");
        core::StandardMessageNoText(14);
    });
    ui.answer(rt::Button::Ok, "(89)");
    ui.answer(rt::Button::Ok, " (0)");
    ui.settle();
    ui.expectAllAnswered();
}

}  // namespace
