/*
 * Runs the header form for change, insert and delete, and checks the response code, the messages
 * and the stored header. SetUp() fixes the clock and stores three headers: one free, one protected
 * by another user, one by the user the tests run as. open() calls the form on a thread of its own,
 * and response is filled in when that call returns, so it is read after the form has closed.
 */
#include "refbooks/selections/selection_form.h"

#include "core/framework/procedure_codes.h"
#include "core/framework/shared_toolbar.h"
#include "platform/picture/picture.h"
#include "refbooks/selections/selections_test_util.h"

namespace refbooks::testing {
namespace {

using F = SelectionForm;

class SelectionFormTest : public SelectionsTest {
protected:
    void SetUp() override {
        SelectionsTest::SetUp();
        // Fixes today's date at 50000, the value the OK test later expects in DATE; TearDown()
        // gives the clock back.
        rt::setClockOverride(50000, 1);
        header(10, "Весна"_cp);
        header(13, "Осень"_cp, "Петров"_cp);
        header(14, "Моя"_cp, "Иванов"_cp);
        line(10, 1, 100);
        line(13, 1, 100);
    }
    void TearDown() override {
        rt::clearClockOverride();
        SelectionsTest::TearDown();
    }
    // The form for the stored header id, on a thread of its own.
    void open(Long request, Long id) {
        // The form works on the record already in the HS buffer, so the file is opened and the
        // header read on the same thread that makes the call. An id of 0 leaves the buffer
        // cleared, as an insert needs.
        rt::start([this, request, id] {
            EXPECT_EQ(HS.open(), 0);
            HS.clear();
            HS->ID = id;
            if (id) {
                EXPECT_EQ(HS.get("BY_ID"), 0);
            }
            core::RequestCode() = request;
            core::callNamed("Update:HS");
            response = core::ResponseCode();
            HS.close();
        });
        ui->settle();
    }
    rt::test::WindowDriver form() { return ui->window("Изменение выборки"_cp); }
    Long response = 0;
};

TEST_F(SelectionFormTest, ProtectedByAnotherUserCannotBeSaved) {
    open(core::Request::Change, 13);
    auto f = form();
    EXPECT_TRUE(f.checked(F::kProtect));
    EXPECT_FALSE(f.hidden(F::kLocked));
    EXPECT_EQ(std::string(rt::clip(f.text(F::kLocked))), "Петров"_cp);
    for (int n : {F::kProtect, F::kHide, F::kOk}) EXPECT_FALSE(f.enabled(n)) << n;
    // The toolbar is checked as well, because it is a second way to save beside the OK button.
    EXPECT_FALSE(core::sharedToolbar().enabled(core::Tool::Insert));
    f.press(F::kCancel);
    // In these tests 2 is the response to a cancelled form and 1 to a completed one.
    EXPECT_EQ(response, 2);
}

TEST_F(SelectionFormTest, OkStampsTodayAndProtectionFollowsTheCheckBox) {
    open(core::Request::Change, 10);
    auto f = form();
    EXPECT_FALSE(f.checked(F::kProtect));
    EXPECT_TRUE(f.hidden(F::kLocked));
    // The typed date must not survive: OK replaces it with today's, so 50000 is what gets stored.
    f.type(F::kDate, "01.01.20");
    f.check(F::kProtect, true);
    f.press(F::kOk);
    EXPECT_EQ(response, 1);
    core::SelectionHeader h;
    ASSERT_TRUE(stored(10, h));
    EXPECT_EQ(h.DATE, 50000);
    EXPECT_EQ(std::string(rt::clip(h.LOCKS.view())), "Иванов"_cp);

    // Clearing the box must also win over the owner remembered at opening, which onOk() restores
    // just for a ticked box.
    open(core::Request::Change, 14);  // the owner takes the protection off
    form().check(F::kProtect, false);
    form().press(F::kOk);
    ASSERT_TRUE(stored(14, h));
    EXPECT_TRUE(rt::isBlank(h.LOCKS.view()));
}

TEST_F(SelectionFormTest, ToolbarSaveKeepsTheDateShown) {
    open(core::Request::Change, 10);
    auto f = form();
    f.type(F::kDate, "02.03.04");
    // Saving from the toolbar leaves the typed date alone, so 2 March 2004 is stored. The press is
    // handed to the form's own thread, hence the settle() before the header is read.
    ASSERT_TRUE(core::forwardToolbarPress(core::Tool::Insert, f.thread()));
    ui->settle();
    core::SelectionHeader h;
    ASSERT_TRUE(stored(10, h));
    EXPECT_EQ(h.DATE, rt::dateOf(3, 2, 2004));
    EXPECT_EQ(response, 1);

    // Ditto gives the focused field of the header saved last.
    open(core::Request::Insert, 0);
    auto n = ui->window("Новая выборка"_cp);
    n.key(F::kDate, rt::Key::ctrl(rt::Key::Apostrophe));
    n.key(F::kName, rt::Key::ctrl(rt::Key::Apostrophe));
    EXPECT_EQ(std::string(rt::clip(n.text(F::kName))), "Весна"_cp);
    EXPECT_EQ(n.text(F::kDate), rt::formatValue(rt::Decimal(rt::dateOf(3, 2, 2004)), "@d6"));
    n.press(F::kCancel);
    EXPECT_EQ(response, 2);
}

TEST_F(SelectionFormTest, DeleteIsRefusedConfirmedOrCancelled) {
    // The order of the cases matters: header 10 is first kept by a Cancel and then deleted by an
    // Ok, so the deletion has to come last.
    struct Case {
        Long id;
        long answer32;      // 0: not asked
        bool refusedText;   // the protection message
        Long response;
        bool gone;
    } cases[] = {
        {13, 0, true, 2, false},
        {10, rt::Button::Cancel, false, 2, false},
        {10, rt::Button::Ok, false, 1, true},
    };
    for (const Case& c : cases) {
        const std::size_t before = ui->messages().size();
        // Answers are set up before open(), because a delete asks its question during the call and
        // has no window to wait for.
        if (c.answer32) ui->answer(static_cast<int>(c.answer32), "удалить"_cp);
        if (c.refusedText) ui->answer(rt::Button::Ok, "Выборка защищена от редактирования пользователем Петров"_cp);
        open(core::Request::Delete, c.id);
        EXPECT_EQ(response, c.response) << c.id;
        // Exactly one message per case: the protected header gets the refusal without a question,
        // and the others get the question alone.
        EXPECT_EQ(ui->messages().size() - before, 1u) << c.id;
        core::SelectionHeader h;
        // The header must still be found after a refusal or a Cancel, and be missing after the
        // confirmed delete.
        EXPECT_EQ(stored(c.id, h), !c.gone) << c.id;
    }
    // The lines went with their header; CurrentSel is not touched.
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{13, 1, 100}}));
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace refbooks::testing
