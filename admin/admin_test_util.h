#pragma once
// The fixture of the administration's tests: the reference books' fixture (data files in a
// temporary working folder, the integrity routines, a logged-in user with every right, the
// headless user interface) with the administration's procedures registered.

#include "admin/register_admin.h"
#include "core/framework/procedure_table.h"
#include "core/start_settings.h"
#include "refbooks/refbooks_test_util.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace admin::testing {

using namespace rt::literals;
using refbooks::testing::clipped;
using rt::Long;
namespace Request = core::Request;
namespace Response = core::Response;

class AdminTest : public refbooks::testing::RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        registerAdmin();
        savedNames_ = core::Qlt_Name;
        core::Qlt_Name[2] = "Склад 2"_cp;
    }
    void TearDown() override {
        core::Qlt_Name = savedNames_;
        RefbooksTest::TearDown();
    }

    // Runs the named procedure on a thread of its own with the request, the files held open
    // around it (as a list holds its file) and the buffers as before() leaves them; gives
    // the response it leaves.
    std::shared_ptr<Long> call(std::string_view name, Long request, std::function<void()> before = {},
                               std::vector<rt::FileBase*> held = {}) {
        auto out = std::make_shared<Long>(-1);
        rt::start([out, request, name = std::string(name), before, held] {
            core::FileUse use{held};
            if (before) before();
            core::RequestCode() = request;
            core::callNamed(name);
            *out = core::ResponseCode();
        });
        ui->settle();
        return out;
    }
    // The icon of a list's cell.
    static int icon(const rt::test::WindowDriver& w, int list, int row, int column) {
        return w.model().find(list)->rows->cell(static_cast<std::size_t>(row), static_cast<std::size_t>(column)).icon;
    }

private:
    rt::Array1<rt::String<40>, 9> savedNames_{};  // the warehouse names (2 is "Склад 2" here)
};

}  // namespace admin::testing
