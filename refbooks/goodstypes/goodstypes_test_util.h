#pragma once
// The data files in a temporary folder (the working folder too, for the window positions),
// the integrity routines, this folder's procedures in the table and the headless user
// interface, for the tests of the goods types.

#include "core/data/data_test_util.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/framework/file_routines.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/shared_toolbar.h"
#include "core/integrity/install_routines.h"
#include "core/integrity/saved_keys.h"
#include "core/mainwindow/procedure_table.h"
#include "platform/text/clip.h"
#include "platform/window/test_ui.h"
#include "refbooks/goodstypes/register_goodstypes.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace refbooks::testing {

using namespace rt::literals;
using rt::Long;

// What a caller on its own thread got back.
struct Outcome {
    Long response = -1;
    core::GoodsType type{};
};

class GoodsTypesTest : public core::testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        core::sharedToolbar().reset();
        core::installIntegrityRoutines();
        registerGoodsTypes();
        ui.emplace();
    }
    void TearDown() override {
        ui.reset();
        for (const char* name : {"Browse:TTV", "Update:TTV"}) core::setNamedProcedure(name, {});
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&core::TTV, &core::STV, &core::CLI, &core::HN,
                                                                    &core::HS, &core::KAS, &core::MEM, &core::ACC,
                                                                    &core::USR_, &core::STP, &core::MN})
            core::clearFileRoutines(*f);
        core::savedKeys() = core::SavedKeys{};
        std::filesystem::current_path(oldDir_);
        DataTest::TearDown();
    }

    void addTypes(std::initializer_list<core::GoodsType> types) {
        core::FileUse use{core::TTV};
        for (const core::GoodsType& t : types) {
            *core::TTV = t;
            ASSERT_EQ(core::TTV.add(), 0);
        }
    }
    void addGoods(Long id, std::string_view typeText) {
        core::FileUse use{core::STV};
        core::STV.clear();
        core::STV->ID = id;
        core::STV->ID_TTV = typeText;
        ASSERT_EQ(core::STV.add(), 0);
    }
    // The types as stored, "id name" in identifier order.
    std::vector<std::string> stored() {
        core::FileUse use{core::TTV};
        std::vector<std::string> out;
        core::TTV.setOrder("BY_ID");
        while (core::TTV.next() == 0)
            out.push_back(std::to_string(core::TTV->ID) + " " + std::string(rt::clip(core::TTV->Name.view())));
        return out;
    }

    // Calls a procedure by name on a thread of its own, as a caller does: the TTV buffer as
    // given (read from the file by id when it names a stored type), RequestCode set.
    std::shared_ptr<Outcome> call(std::string name, Long request, core::GoodsType preset = {}, bool read = true) {
        auto out = std::make_shared<Outcome>();
        rt::start([out, name, request, preset, read] {
            core::FileUse use{core::TTV};
            core::TTV.clear();
            *core::TTV = preset;
            if (preset.ID && read) core::TTV.get("BY_ID");
            core::RequestCode() = request;
            core::callNamed(name);
            out->response = core::ResponseCode();
            out->type = *core::TTV;
        });
        ui->settle();
        return out;
    }

    std::optional<rt::test::Ui> ui;
    std::filesystem::path oldDir_;
};

inline std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }

}  // namespace refbooks::testing
