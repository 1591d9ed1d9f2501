#pragma once
// A temporary working folder (holding .\quelt.ini and the client file), the headless user
// interface and a small goods form, for the tests of the procedure framework.

#include "core/data/data_files.h"
#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records/clients.h"
#include "core/data/records/goods.h"
#include "core/framework/file_routines.h"
#include "core/framework/shared_toolbar.h"
#include "core/framework/update_form.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/window/test_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core::testing {

using namespace rt::literals;

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "core_frame_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        savedCli = Cli_file;
        Cli_file = (dir / "Cli.tps").string();
        // The version checks of the opening protocol (not those after a failed open).
        setUpgradeHandler([this](rt::FileBase& f, bool onError, std::string_view) {
            if (!onError) upgrades.push_back(f.label());
        });
        sharedToolbar().reset();
        ui.emplace();
    }
    void TearDown() override {
        ui.reset();
        for (const DataFile& d : dataFiles()) d.file->close();
        useCounts() = UseCounts{};
        setUpgradeHandler({});
        clearFileRoutines(CLI);
        Cli_file = savedCli;
        std::filesystem::current_path(cwd);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Clients as stored, "id name" in key order (read on the test's own thread).
    std::vector<std::string> stored() {
        FileUse use{CLI};
        std::vector<std::string> out;
        CLI.setOrder("BY_ID");
        while (CLI.next() == 0) out.push_back(std::to_string(CLI->ID) + " " + std::string(rt::clip(CLI->Name.view())));
        return out;
    }
    void addClient(rt::Long id, std::string_view name) {
        FileUse use{CLI};
        CLI.clear();
        CLI->ID = id;
        CLI->Name = name;
        ASSERT_EQ(CLI.add(), 0);
    }

    std::filesystem::path dir, cwd;
    std::string savedCli;
    std::vector<std::string> upgrades;
    std::optional<rt::test::Ui> ui;
};

// A small goods form: code and name.
class GoodsForm : public UpdateForm {
public:
    static constexpr int kOk = 90, kCancel = 91;
    GoodsForm() : UpdateForm(core::Proc::Update_STV, STV, {&STV}) {}

private:
    void layout(rt::Window& w) override {
        w.setCaption("Товар"_cp);
        field("Код:"_cp, STV->ID, "@n6");
        field("Наименование:"_cp, STV->Name, "@s40");
        okButton(kOk);
        cancelButton(kCancel);
    }
};

}  // namespace core::testing
