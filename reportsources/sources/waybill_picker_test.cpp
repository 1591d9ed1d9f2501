/*
 * Drives the picker window on a thread of its own and checks the waybill and response it leaves
 * behind.
 */
#include "reportsources/sources/waybill_picker.h"

#include <gtest/gtest.h>

#include "core/framework/procedure_codes.h"
#include "reportsources/sources/source_test_util.h"

namespace reportsources::testing {
namespace {

using P = WaybillPicker;
using core::HN;
using stock::testing::clipped;

// id starts at -1 so that a 0 answered by the picker differs from no answer yet.
struct Answer {
    bool done = false;
    Long id = -1, response = 0;
};

class WaybillPickerTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        client(150, "Покупатель"_cp);
        client(160, "Поставщик"_cp);
    }
    std::shared_ptr<Answer> pick() {
        auto out = std::make_shared<Answer>();
        // pick() returns while the window is still open, so the thread shares ownership of the
        // answer and fills it in once the picker closes.
        rt::start([out] {
            HN.clear();
            out->id = Select_Nakl();
            out->response = core::ResponseCode();
            out->done = true;
        });
        ui->settle();
        return out;
    }
    static constexpr std::string_view kCaption = "Выбор накладной"_cp;
};

TEST_F(WaybillPickerTest, ItsAnswers) {
    waybill(1, 5, 1, 150);    // a sale from warehouse 1
    waybill(2, 7, 160, 2);    // a receipt
    waybill(3, 12, 1, 150);
    {
        auto a = pick();
        auto w = ui->window(kCaption);
        EXPECT_EQ(w.rows(P::kList), 3);
        EXPECT_EQ(clipped(w.cell(P::kList, 1, 3)), std::string("Склад 1"_cp));
        EXPECT_EQ(clipped(w.cell(P::kList, 1, 4)), std::string("Покупатель"_cp));
        // The numbers are 5, 7 and 12, so 6 lands on 7, which is waybill 2; closing then answers
        // 2.
        w.type(P::kNumber, "6");  // the next number up
        EXPECT_EQ(clipped(w.cell(P::kList, w.selected(P::kList), 0)), "7");
        w.press(P::kClose);
        ASSERT_TRUE(a->done);
        EXPECT_EQ(a->id, 2);
        EXPECT_EQ(a->response, core::Response::Cancelled);
    }
    {
        auto a = pick();
        auto w = ui->window(kCaption);
        w.tab(P::kSheet, 2);
        EXPECT_EQ(w.rows(P::kList), 0);  // until a sender is chosen
        // By name client 150 comes before client 160, so row 2 is client 160, the sender of
        // waybill 2 alone.
        w.pick(P::kSender, 2);           // "Поставщик" by name
        EXPECT_EQ(w.rows(P::kList), 1);
        w.press(P::kSelect);
        ASSERT_TRUE(a->done);
        EXPECT_EQ(a->id, 2);
        // The same waybill as after the close button; only the response differs.
        EXPECT_EQ(a->response, core::Response::Completed);
    }
}

TEST_F(WaybillPickerTest, AnEmptyListAnswersNothing) {
    auto a = pick();
    ui->window(kCaption).press(P::kClose);
    ASSERT_TRUE(a->done);
    EXPECT_EQ(a->id, 0);
}

}  // namespace
}  // namespace reportsources::testing
