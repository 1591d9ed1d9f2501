#pragma once
// The reference books' fixture with the goods types' procedures, and what their tests read back.

#include "refbooks/goodstypes/register_goodstypes.h"
#include "refbooks/refbooks_test_util.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace refbooks::testing {

// What a caller on its own thread got back.
struct Outcome {
    Long response = -1;
    core::GoodsType type{};
};

class GoodsTypesTest : public RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        registerGoodsTypes();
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
};

}  // namespace refbooks::testing
