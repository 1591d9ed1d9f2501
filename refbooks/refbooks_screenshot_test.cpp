// The reference books' windows under the Qt face, offscreen, as the main window starts them:
// the client list with the client form over it, the goods list with the goods form. Each is
// grabbed into a PNG in the directory the test started in and checked for being drawn at all.

#include "core/mainwindow/frame_test_util.h"
#include "refbooks/register_refbooks.h"

#include <gtest/gtest.h>

namespace refbooks::testing {
namespace {

using namespace rt::literals;
namespace M = core::MainMenu;

class RefbookShots : public core::testing::FrameShots {
protected:
    void SetUp() override {
        FrameShots::SetUp();
        registerRefbooks();
    }
};

TEST_F(RefbookShots, ClientsAndGoodsWithTheirForms) {
    rt::Window& frame = startFrame();
    ASSERT_NO_FATAL_FAILURE(
        shootListAndForm(frame, M::Clients, "Справочник клиентов"_cp, "client_list.png", "client_form.png"));
    shootListAndForm(frame, M::Goods, "Справочник товаров"_cp, "goods_list.png", "goods_form.png");
}

}  // namespace
}  // namespace refbooks::testing
