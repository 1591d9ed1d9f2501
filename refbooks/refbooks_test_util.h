#pragma once
// The fixture of the reference books' tests: the data files in a temporary folder (also the
// working folder, for .\quelt.ini), the integrity routines, a logged-in user with every right,
// and the headless user interface. Program threads still running end in TearDown, before the
// folder goes; the procedure table, the file routines and the login state are put back.

#include "core/data/data_test_util.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/framework/file_routines.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/integrity/install_routines.h"
#include "core/integrity/saved_keys.h"
#include "core/login/login_state.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/test_ui.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace refbooks::testing {

using namespace rt::literals;
using rt::Long;
namespace Request = core::Request;
namespace Response = core::Response;

inline std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }

class RefbooksTest : public core::testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        core::sharedToolbar().reset();
        core::installIntegrityRoutines();
        savedAccess_ = core::UserAccess;
        savedUser_ = core::Usr;
        savedSelection_ = core::CurrentSel;
        savedConsole_ = core::ConsoleNo;
        core::UserAccess.fill(1);
        core::Usr = "Петрова А.А."_cp;
        ui.emplace();
    }
    void TearDown() override {
        for (int t = 2; t <= rt::kMaxThreads; ++t) rt::cancel(t);
        rt::runScheduler();
        ui.reset();
        core::clearNamedProcedures();
        for (const core::DataFile& d : core::dataFiles()) core::clearFileRoutines(*d.file);
        core::savedKeys() = core::SavedKeys{};
        core::UserAccess = savedAccess_;
        core::Usr = savedUser_;
        core::CurrentSel = savedSelection_;
        core::ConsoleNo = savedConsole_;
        std::filesystem::current_path(oldDir_);
        DataTest::TearDown();
    }

    // Adds the record to the file (opened through the use counter).
    template <class T>
    void add(rt::FileRef<T>& file, const T& record) {
        core::FileUse use{file};
        *file = record;
        ASSERT_EQ(file.add(), 0) << file.label();
    }

    // The clipped texts of a list's column, top to bottom, and of its highlighted row.
    static std::vector<std::string> columnTexts(const rt::test::WindowDriver& w, int list, int column = 0) {
        std::vector<std::string> out;
        for (int r = 1; r <= w.rows(list); ++r) out.push_back(clipped(w.cell(list, r, column)));
        return out;
    }
    static std::string highlightedText(const rt::test::WindowDriver& w, int list, int column = 0) {
        return w.selected(list) ? clipped(w.cell(list, w.selected(list), column)) : std::string();
    }
    // The program's texts of UTF-8 literals.
    static std::vector<std::string> names(std::initializer_list<const char*> utf8) {
        std::vector<std::string> out;
        for (const char* s : utf8) out.push_back(rt::fromUtf8(s));
        return out;
    }

public:
    std::optional<rt::test::Ui> ui;

private:
    std::filesystem::path oldDir_;
    rt::Array1<rt::Byte, 8> savedAccess_{};
    rt::String<20> savedUser_{};
    Long savedSelection_ = 0;
    Long savedConsole_ = 0;
};

}  // namespace refbooks::testing
