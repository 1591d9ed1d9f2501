/*
 * Plays a user at the disposal priority form and compares the ACC file with what should have been
 * saved. A started procedure stands in for the goods form: it prepares the buffers and the
 * request, calls the form and waits there while the test types and presses. Once the form closes,
 * it copies the response and navigation codes into the shared Outcome. Stored entries are compared
 * as text in the order goods/level/supplier/percentage.
 */
#include "refbooks/goods/priority_form.h"

#include "refbooks/goods/goods_test_util.h"

namespace refbooks::testing {
namespace {

using P = PriorityForm;
using core::DisposalPriority;

constexpr std::string_view kCaption = "Обновление приоритета выбытия товаров"_cp;

class PriorityFormTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        // Added out of name order, so the list shows its own sorting: 100 is row 1, 300 is row 2
        // and 200 is row 3.
        addClient(300, "Бета"_cp);
        addClient(100, "Альфа"_cp);
        addClient(200, "Поставщик с очень длинным названием"_cp);
    }
    // Update:ACC as the goods form calls it: the goods 30 in the STV buffer; for change and
    // delete the entry of that level read into the ACC buffer.
    std::shared_ptr<Outcome> open(Long request, Long level = 0) {
        // Shared, because the started procedure writes to it after this function has returned; its
        // own copy keeps it alive even when a test ignores the result.
        auto out = std::make_shared<Outcome>();
        rt::start([out, request, level] {
            core::FileUse use{core::ACC};
            core::STV->ID = 30;
            // Cleared so that nothing of an earlier entry reaches the form; an insert starts from
            // this blank record.
            core::ACC.clear();
            if (request != Request::Insert) {
                core::ACC->ID = 30;
                core::ACC->NO = level;
                core::ACC.get("BY_ACC");
            }
            core::RequestCode() = request;
            core::callNamed("Update:ACC");
            out->response = core::ResponseCode();
            out->navigation = core::NavigationCode();
        });
        // Lets the form come up before the test looks for its window.
        ui->settle();
        return out;
    }
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (const DisposalPriority& p : stored(core::ACC))
            out.push_back(std::to_string(p.ID) + "/" + std::to_string(p.NO) + "/" + std::to_string(p.ID_CLI) + "/" +
                          std::to_string(p.PRO));
        return out;
    }
};

TEST_F(PriorityFormTest, ANewEntryBelongsToTheGoodsAndNeedsASupplierThenALevel) {
    auto out = open(Request::Insert);
    auto form = ui->window(kCaption);
    EXPECT_EQ(form.rows(P::kSupplier), 3);
    EXPECT_EQ(form.cell(P::kSupplier, 1, 0), "Альфа"_cp);

    // Later beeps are counted from here, so only those of the refused presses matter.
    const int beeps = ui->beeps();
    form.press(P::kOk);  // neither supplier nor level: the supplier comes first
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(form.focused(), P::kSupplier);
    form.pick(P::kSupplier, 2);  // Бета
    form.press(P::kOk);
    EXPECT_EQ(ui->beeps(), beeps + 2);
    EXPECT_EQ(form.focused(), P::kLevel);
    // Neither refused press has saved anything.
    EXPECT_TRUE(entries().empty());

    form.type(P::kLevel, "2");
    // The highest percentage the form takes.
    form.type(P::kPercent, "100");
    form.press(P::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(entries(), (std::vector<std::string>{"30/2/300/100"}));
}

TEST_F(PriorityFormTest, APercentageAboveOneHundredIsRefused) {
    auto out = open(Request::Insert);
    auto form = ui->window(kCaption);
    form.pick(P::kSupplier, 1);
    form.type(P::kLevel, "1");
    // The answer is prepared before typing, since the message comes up while the value is being
    // accepted.
    ui->answer(rt::Button::Ok, "Процент выбытия на одинаковом приоритете"_cp);
    form.type(P::kPercent, "101");
    EXPECT_TRUE(ui->messages().back().text.find("100") != std::string::npos);
    EXPECT_EQ(form.focused(), P::kPercent);
    // The accept-all pass of OK stops there as well.
    ui->answer(rt::Button::Ok, "Процент выбытия на одинаковом приоритете"_cp);
    form.press(P::kOk);
    ui->expectAllAnswered();
    EXPECT_TRUE(ui->isOpen(kCaption));
    EXPECT_EQ(form.focused(), P::kPercent);
    // A corrected value clears the way: the same form now saves, and just one entry results.
    form.type(P::kPercent, "40");
    form.press(P::kOk);
    EXPECT_EQ(entries(), (std::vector<std::string>{"30/1/100/40"}));
}

TEST_F(PriorityFormTest, AChangeShowsItsSupplierAndALongNameIsShownButNotSelected) {
    addPriority(30, 1, 300, 60);
    addPriority(30, 2, 200, 40);
    auto out = open(Request::Change, 1);
    auto form = ui->window(kCaption);
    // Supplier 300 stands second by name, so row 2 shows that the stored id was found in the list.
    EXPECT_EQ(form.selected(P::kSupplier), 2);
    form.pick(P::kSupplier, 1);
    form.type(P::kPercent, "70");
    form.press(P::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    // Picking row 1 changed the supplier from 300 to 100, and the entry of level 2 stayed as it
    // was.
    EXPECT_EQ(entries(), (std::vector<std::string>{"30/1/100/70", "30/2/200/40"}));

    open(Request::Change, 2);
    auto second = ui->window(kCaption);
    EXPECT_EQ(second.selected(P::kSupplier), 0);  // its text is the name's first 20 characters
    second.press(P::kCancel);
}

TEST_F(PriorityFormTest, DeleteAndTheDittoOfLevelAndPercentage) {
    addPriority(30, 1, 300, 60);
    addPriority(30, 4, 100, 25);
    auto out = open(Request::Delete, 1);
    ui->window(kCaption).press(P::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(entries(), (std::vector<std::string>{"30/4/100/25"}));

    out = open(Request::Change, 4);
    // This save supplies the 4 and 25 that the ditto key brings back in the new entry below.
    ui->window(kCaption).press(P::kOk);  // saved unchanged: the ditto keeps it all the same

    open(Request::Insert);
    auto form = ui->window(kCaption);
    form.key(P::kLevel, rt::Key::ctrl(rt::Key::Grave));
    form.key(P::kPercent, rt::Key::ctrl(rt::Key::Grave));
    // Trimmed because the number pictures pad the shown text with blanks.
    EXPECT_EQ(trimmed(form.text(P::kLevel)), "4");
    EXPECT_EQ(trimmed(form.text(P::kPercent)), "25");
    form.press(P::kCancel);
}

}  // namespace
}  // namespace refbooks::testing
