#pragma once
// A temporary data folder (also the working folder, for .\quelt.ini), the headless user
// interface, a user with right 6, and this folder's procedures in the procedure table; a
// stand-in for the goods-type form of the neighbouring folder.

#include "core/data/data_test_util.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/shared_toolbar.h"
#include "core/login/login_state.h"
#include "core/mainwindow/procedure_table.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/window/test_ui.h"
#include "refbooks/goods/register_goods.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace refbooks::testing {

using namespace rt::literals;
using core::Goods;
namespace Request = core::Request;
namespace Response = core::Response;
using rt::Long;

class GoodsTest : public core::testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        core::sharedToolbar().reset();
        core::blankParameterGlobals();
        core::UserAccess[6] = 1;
        core::Usr = "Петров"_cp;
        savedConsole_ = core::ConsoleNo;
        core::ConsoleNo = 3;
        registerGoods();
    }
    void TearDown() override {
        for (std::string_view name : {"Update:STV", "Update:ACC", "Change:ACC", "Update:TTV"})
            core::setNamedProcedure(name, {});
        core::blankParameterGlobals();
        core::UserAccess[6] = 0;
        core::Usr = "";
        core::ConsoleNo = savedConsole_;
        std::filesystem::current_path(oldDir_);
        DataTest::TearDown();
    }

    template <class T>
    void add(rt::FileRef<T>& file, const T& record) {
        core::FileUse use{file};
        *file = record;
        ASSERT_EQ(file.add(), 0);
    }
    template <class T>
    std::vector<T> stored(rt::FileRef<T>& file) {
        core::FileUse use{file};
        std::vector<T> out;
        file.setStoredOrder();
        while (file.next() == 0) out.push_back(*file);
        return out;
    }
    std::optional<Goods> storedGoods(Long id) {
        for (const Goods& g : stored(core::STV))
            if (g.ID == id) return g;
        return std::nullopt;
    }
    void addType(Long id, std::string_view name) {
        core::GoodsType t{};
        t.ID = id;
        t.Name = name;
        add(core::TTV, t);
    }
    void addClient(Long id, std::string_view name) {
        core::Client c{};
        c.ID = id;
        c.Name = name;
        add(core::CLI, c);
    }
    void addPriority(Long goods, Long level, Long supplier, rt::Byte percent) {
        core::DisposalPriority p{};
        p.ID = goods;
        p.NO = level;
        p.ID_CLI = supplier;
        p.PRO = percent;
        add(core::ACC, p);
    }

    rt::test::Ui ui;
    std::filesystem::path oldDir_;
    Long savedConsole_ = 0;
};

// What a form left for its caller.
struct Outcome {
    Long response = -1;
    Long navigation = -1;
};

// Shown text without the blanks of its picture.
inline std::string trimmed(std::string s) {
    const std::string_view v = rt::clip(s);
    const auto first = v.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(v.substr(first));
}

}  // namespace refbooks::testing
