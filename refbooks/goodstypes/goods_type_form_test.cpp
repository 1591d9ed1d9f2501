/*
 * Checks the goods type form by driving its window headlessly. A test calls Update:TTV on a thread
 * of its own, works the window found by its caption, then looks at the caller's response, the TTV
 * buffer left behind and the types stored. open() comes back while the form still waits for input,
 * so the returned Outcome holds real values only after the form has closed. Answers to message
 * boxes are queued before the press that raises them. One test calls the search behind the delete
 * check directly.
 */
#include "refbooks/goodstypes/goods_type_form.h"

#include "refbooks/goodstypes/goodstypes_test_util.h"

namespace refbooks::testing {
namespace {

using F = GoodsTypeForm;
namespace Request = core::Request;
namespace Response = core::Response;

constexpr std::string_view kNew = "Новый тип товара"_cp;
constexpr std::string_view kDelete = "Удаление типа товара"_cp;

class GoodsTypeFormTest : public GoodsTypesTest {
protected:
    // With an id, call() reads that type into the buffer first, which a delete needs; with 0 the
    // form starts from a cleared buffer.
    std::shared_ptr<Outcome> open(Long request, Long id = 0) { return call("Update:TTV", request, {id, ""}); }
    std::string type(Long id, std::string_view name) { return std::to_string(id) + " " + std::string(name); }
};

// The goods form adds a type from beside its drop list and reads it from the buffer.
TEST_F(GoodsTypeFormTest, AnInsertTakesANewIdentifierThatACancelDoesNotGiveBack) {
    auto out = open(Request::Insert);
    auto form = ui->window(kNew);
    EXPECT_EQ(form.focused(), F::kName);
    form.type(F::kName, "Клей"_cp);
    form.press(F::kOk);
    EXPECT_FALSE(ui->isOpen(kNew));
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->type.ID, 10);
    EXPECT_EQ(clipped(out->type.Name.view()), "Клей"_cp);

    out = open(Request::Insert);
    ui->window(kNew).press(F::kCancel);
    EXPECT_EQ(out->response, Response::Cancelled);

    out = open(Request::Insert);
    auto third = ui->window(kNew);
    third.type(F::kName, "Лак"_cp);
    third.press(F::kOk);
    // The cancelled form had already taken 11, so this one gets 12 and the gap stays in the file.
    EXPECT_EQ(out->type.ID, 12);
    EXPECT_EQ(stored(), (std::vector<std::string>{type(10, "Клей"_cp), type(12, "Лак"_cp)}));
}

TEST_F(GoodsTypeFormTest, ABlankNameIsRefused) {
    auto out = open(Request::Insert);
    auto form = ui->window(kNew);
    // Spaces alone count as blank. The refusal keeps the same form open, so the name can be
    // corrected there.
    form.type(F::kName, "  ");
    form.press(F::kOk);
    EXPECT_TRUE(ui->isOpen(kNew));
    EXPECT_EQ(form.focused(), F::kName);
    EXPECT_TRUE(stored().empty());
    form.type(F::kName, "Клей"_cp);
    form.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    // Still 10: the refused attempt used up no further identifier.
    EXPECT_EQ(stored(), (std::vector<std::string>{type(10, "Клей"_cp)}));
}

TEST_F(GoodsTypeFormTest, ATypeThatGoodsReferToIsNotDeleted) {
    // The goods hold the type as text, so a search by prefix or by the nearest key could take 120
    // or 1 for 12. The cases put such neighbours around it, with and without a real match.
    struct Case {
        const char* what;
        std::vector<std::string_view> goodsTypes;  // STV:ID_TTV of the goods
        bool refused;
    } cases[] = {
        {"no goods", {}, false},
        {"goods of the type", {"12"}, true},
        {"goods of the type among others", {"11", "12", "120", "13"}, true},
        {"only goods of 120, the next text after 12", {"120"}, false},
        {"goods of other types", {"1", "11", "13"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The cases share one set of files, so each starts by removing the goods of the case
            // before. The block ends this thread's use of both files before the form opens.
            core::FileUse use{core::STV, core::TTV};
            core::STV.setStoredOrder();
            while (core::STV.next() == 0) core::STV.erase();
            core::TTV.clear();
            core::TTV->ID = 12;
            // Type 12 survives a refused case and is gone after a completed one, so it is added
            // only when the lookup fails; a second add would meet a taken identifier.
            if (core::TTV.get("BY_ID") != 0) {
                core::TTV->Name = "Крепеж"_cp;
                ASSERT_EQ(core::TTV.add(), 0);
            }
        }
        Long id = 100;
        for (std::string_view t : c.goodsTypes) addGoods(++id, t);

        // Messages pile up over the cases, so the check below counts from here.
        const std::size_t boxes = ui->messages().size();
        if (c.refused) ui->answer(rt::Button::Ok, "Есть ссылка на этот тип товара. Удаление запрещено."_cp);
        auto out = open(Request::Delete, 12);
        auto form = ui->window(kDelete);
        EXPECT_EQ(clipped(form.text(F::kName)), "Крепеж"_cp);
        form.press(F::kOk);
        EXPECT_FALSE(ui->isOpen(kDelete));
        // A refused delete closes the form too; only the response tells the caller that the type
        // remains.
        EXPECT_EQ(out->response, c.refused ? Response::Cancelled : Response::Completed);
        EXPECT_EQ(stored(), c.refused ? std::vector<std::string>{type(12, "Крепеж"_cp)} : std::vector<std::string>{});
        // An ASSERT, because back() below must not run on an empty list.
        ASSERT_EQ(ui->messages().size(), boxes + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(ui->messages().back().caption, "Информация"_cp);
            EXPECT_EQ(ui->messages().back().icon, rt::Icon::Stop);
        }
        ui->expectAllAnswered();
    }
}

TEST_F(GoodsTypeFormTest, TheGoodsSearchKeepsTheGoodsBuffer) {
    addGoods(5, "12");
    core::FileUse use{core::STV};
    core::STV.clear();
    // Goods 77 exist in the buffer only, while the file holds goods 5. A search that left its own
    // reading behind would replace these values, on the hit or on the miss.
    core::STV->ID = 77;
    core::STV->Name = "Гвозди"_cp;
    EXPECT_TRUE(goodsOfTypeExist(12));
    EXPECT_FALSE(goodsOfTypeExist(1));
    EXPECT_EQ(core::STV->ID, 77);
    EXPECT_EQ(clipped(core::STV->Name.view()), "Гвозди"_cp);
}

TEST_F(GoodsTypeFormTest, ATakenIdentifierIsReportedAsThePrimaryKey) {
    addTypes({{10, "Клей"_cp}});  // stored without the counter, which still gives 10
    auto out = open(Request::Insert);
    auto form = ui->window(kNew);
    form.type(F::kName, "Лак"_cp);
    ui->answer(rt::Button::Ok, "Первичный ключ"_cp);  // standard message 24
    form.press(F::kOk);
    ui->expectAllAnswered();
    // The failed add does not end the call: the form waits on the name, and the caller is answered
    // only by the cancel below.
    EXPECT_TRUE(ui->isOpen(kNew));
    EXPECT_EQ(form.focused(), F::kName);
    form.press(F::kCancel);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(stored(), (std::vector<std::string>{type(10, "Клей"_cp)}));
}

TEST_F(GoodsTypeFormTest, DittoCopiesTheNameLastSaved) {
    auto first = open(Request::Insert);
    ui->window(kNew).type(F::kName, "Клей"_cp);
    ui->window(kNew).press(F::kOk);

    for (bool fromToolbar : {false, true}) {
        auto out = open(Request::Insert);
        auto form = ui->window(kNew);
        // A new form starts blank, so the text found after the ditto can only have come from the
        // ditto.
        EXPECT_EQ(clipped(form.text(F::kName)), "");
        if (fromToolbar) {
            // The press carries a tool and a thread but no field, so the focus is put on the name
            // first.
            form.focusOn(F::kName);
            ASSERT_TRUE(core::forwardToolbarPress(core::Tool::Ditto, form.thread()));
            ui->settle();
        } else {
            form.key(F::kName, rt::Key::ctrl(rt::Key::Apostrophe));
        }
        EXPECT_EQ(clipped(form.text(F::kName)), "Клей"_cp) << fromToolbar;
        form.press(F::kOk);
        EXPECT_EQ(out->response, Response::Completed);
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{type(10, "Клей"_cp), type(11, "Клей"_cp), type(12, "Клей"_cp)}));
}

}  // namespace
}  // namespace refbooks::testing
