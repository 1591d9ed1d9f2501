/*
 * Checks what the picker hands back to its caller and that a change made inside it shows at once.
 * Each pick runs on a fresh thread, because the picker opens its own files; the test then works
 * the window and reads the answer that the thread left behind.
 */
#include "cash/cash_picker.h"

#include "cash/cash_form.h"
#include "cash/cash_test_util.h"
#include "cash/register_cash.h"

namespace cash::testing {
namespace {

using P = CashPicker;
constexpr std::string_view kCaption = "Кассовые операции"_cp;

// The starting values show whether the picker has returned: id stays -1 until then, which differs
// from the 0 of an empty list.
struct Answer {
    bool done = false;
    Long id = -1, response = 0;
};

class CashPickerTest : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        registerCash();
        clientWith(200, "Бета"_cp, {});
    }
    // The picker on a fresh thread, as a report's data source calls it.
    std::shared_ptr<Answer> pick(Long startAt = 0) {
        // Shared ownership keeps the answer alive for both the thread and the test, whichever ends
        // first.
        auto out = std::make_shared<Answer>();
        rt::start([out, startAt] {
            KAS->ID = startAt;
            core::RequestCode() = Request::Change;  // set to 4 whatever the caller passes
            out->id = Select_Kas();
            out->response = core::ResponseCode();
            out->done = true;
        });
        ui->settle();
        return out;
    }
};

TEST_F(CashPickerTest, ItsAnswers) {
    operation(11, 0, "100", 1, 200);
    operation(12, 0, "200", 1, 200);
    operation(13, 1, "300", 1, 200);
    // Rows run from the newest down, so cash row 1 is operation 12 and row 2 is 11; operation 13
    // is alone in the non-cash list.
    struct Case {
        const char* name;
        bool nonCash;
        int row;
        bool choose;  // "&Выбрать", else "Закрыть"
        Long id, response;
    } cases[] = {
        {"chosen", false, 2, true, 11, Response::Completed},
        {"closed on the highlighted one", false, 1, false, 12, Response::Cancelled},
        {"non-cash chosen", true, 1, true, 13, Response::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = pick();
        auto w = ui->window(kCaption);
        EXPECT_FALSE(w.enabled(P::kSelect) && w.hidden(P::kSelect));
        if (c.nonCash) w.choose(P::kNonCash);
        w.selectRow(P::kList, c.row);
        w.press(c.choose ? P::kSelect : P::kClose);
        ASSERT_TRUE(a->done);
        EXPECT_EQ(a->id, c.id);
        EXPECT_EQ(a->response, c.response);
    }
}

TEST_F(CashPickerTest, AnEmptyListAnswersNothing) {
    // The starting identifier 55 must not come back: closing an empty list clears the buffer.
    auto a = pick(55);
    ui->window(kCaption).press(P::kClose);
    ASSERT_TRUE(a->done);
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(a->response, Response::Cancelled);
}

TEST_F(CashPickerTest, AChangeShowsAtOnceInTheListAndTheTotals) {
    operation(11, 0, "100", 1, 200);
    // The totals match operation 11 before the change, so raising it from 100 to 150 must bring
    // the overall total to 150 too.
    setTotal(1, "100");
    setTotal(3, "100");
    auto a = pick();
    auto w = ui->window(kCaption);
    w.press(P::kChange);
    auto f = ui->window("Изменение данных записи"_cp);
    f.type(CashForm::kMany, "150");
    f.press(CashForm::kOk);
    EXPECT_EQ(columnTexts(w, P::kList, 3), (std::vector<std::string>{"150.00"}));
    EXPECT_EQ(clipped(w.text(P::kAll)), "150.00");
    w.press(P::kSelect);
    EXPECT_EQ(a->id, 11);
}

}  // namespace
}  // namespace cash::testing
