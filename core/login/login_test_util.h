/*
 * Gives each login test an empty folder as working directory, its own user file and a cleared
 * login state, and afterwards restores what is shared by the whole process. The helpers that touch
 * the user file run on a program thread and settle before returning, so their effect is complete
 * when the test goes on.
 */
#pragma once
// A temporary working folder (.\quelt.ini and the user file), the headless user interface and
// a recording exit handler, for the tests of the login windows.

#include "core/data/data_files.h"
#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records/users.h"
#include "core/login/login_state.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/test_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace core::testing {

using namespace rt::literals;

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "core_login_XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs this modifiable string.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        savedUsr = USR_file;
        USR_file = (dir / "Usr.tps").string();
        setUpgradeHandler([](rt::FileBase&, bool, std::string_view) {});
        // Records the code instead of ending the test process. It holds this, so TearDown must
        // remove it.
        rt::setExitHandler([this](int code) { exits.push_back(code); });
        resetLogin();
        ui.emplace();
    }
    void TearDown() override {
        // Goes first, since a test may end with a window open whose files are closed next.
        ui.reset();
        for (const DataFile& d : dataFiles()) d.file->close();
        useCounts() = UseCounts{};
        rt::setExitHandler({});
        setUpgradeHandler({});
        USR_file = savedUsr;
        resetLogin();
        // Leaves the folder before it is deleted; the error code keeps a failed removal from
        // throwing.
        std::filesystem::current_path(cwd);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static void resetLogin() {
        Usr = "";
        UserAccess.fill(0);
        CurrentSel = 0;
    }

    // Adds a user; rights from the bits of mask (bit 0 is right 1).
    void addUser(std::string_view name, std::string_view password, unsigned mask) {
        // Copies the string views, not their texts; settle() lets the thread finish while the
        // caller's texts still exist.
        rt::start([=] {
            FileUse use{USR_};
            USR_.clear();
            USR_->FAMILY = name;
            USR_->PASSWORD = password;
            // A mask of 5, binary 101, gives rights 1 and 3.
            for (std::size_t r = 1; r <= 8; ++r) USR_->ACCESS[r] = (mask >> (r - 1)) & 1u;
            EXPECT_EQ(USR_.add(), 0);
        });
        ui->settle();
    }
    // Users as stored, in file order.
    std::vector<User> users() {
        std::vector<User> out;
        rt::start([&out] {
            FileUse use{USR_};
            USR_.setStoredOrder();
            while (USR_.next() == 0) out.push_back(*USR_);
        });
        ui->settle();
        return out;
    }
    // The reverse of the mask in addUser: rights 1 and 3 give 5.
    static unsigned rights() {
        unsigned mask = 0;
        for (std::size_t r = 1; r <= 8; ++r)
            if (UserAccess[r]) mask |= 1u << (r - 1);
        return mask;
    }
    void writeIni(std::string_view cp1251Text) {
        // The temporary stream closes at the end of the statement, so the text is in the file on
        // return.
        std::ofstream(dir / "quelt.ini", std::ios::binary) << cp1251Text;
    }

    std::filesystem::path dir, cwd;
    std::string savedUsr;
    std::vector<int> exits;
    // Optional so that SetUp can build it last and TearDown destroy it first.
    std::optional<rt::test::Ui> ui;
};

}  // namespace core::testing
