/*
 * Gives each test its own folder and points the file-name variables into it, so tests do not share
 * data files. SetUp saves the old names and installs fakes that record calls in the fixture's
 * vectors; TearDown closes the files, resets hooks and counters and puts the names back before
 * deleting the folder.
 */
#pragma once
// A temporary folder holding every data file, and recording fakes of the message, halt and
// upgrade hooks, for the tests of the data model.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data_files.h"
#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "platform/errors/error_codes.h"
#include "platform/store/transaction.h"
#include "platform/store/wait_hook.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/message_box.h"

namespace core::testing {

using namespace rt::literals;
using rt::Long;

// Only the first text is kept; the fake drops the second.
struct Message {
    long number;
    std::string text1;
    friend bool operator==(const Message&, const Message&) = default;
};
struct Halt {
    int code;
    std::string text;
    friend bool operator==(const Halt&, const Halt&) = default;
};
struct Upgrade {
    std::string label;
    bool upgradeOnError;
    std::string path;
    friend bool operator==(const Upgrade&, const Upgrade&) = default;
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs this writable string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "core_data_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        std::size_t n = 0;
        const DatabaseKey* keys = databaseKeys(n);
        for (std::size_t i = 0; i < n; ++i) {
            saved.emplace_back(keys[i].variable, *keys[i].variable);
            // The password is no path, so it is left out here and gets its own value below.
            // substr(2) drops the first two characters of the default and throws if there are
            // fewer.
            if (keys[i].variable != &DBPassword)
                *keys[i].variable = path(std::string(keys[i].defaultValue.substr(2)));
        }
        for (std::string* v : {&TempT_File, &Version_File, &Tmp_NData_File, &Tmp_T_File, &Tmp_S_File})
            saved.emplace_back(v, *v);
        TempT_File = path("TempT.tps");
        Version_File = path("File.upg") + "\\!Version";
        DBPassword = "pw";

        setStandardMessageHandler([this](long number, std::string_view t1, std::string_view) {
            messages.push_back({number, std::string(t1)});
            long answer = rt::Button::Ok;
            // Scripted answers are used up one by one; when a number has none left, the reply is
            // Ok. With two queued for message 2, the third showing gets Ok.
            if (auto it = answers.find(number); it != answers.end() && !it->second.empty()) {
                answer = it->second.front();
                it->second.pop_front();
            }
            return answer;
        });
        // This fake returns, so endProgram then throws rt::ThreadCancelled, which the test has to
        // expect.
        setHaltHandler([this](int code, std::string_view text) { halts.push_back({code, std::string(text)}); });
        setUpgradeHandler([this](rt::FileBase& f, bool onError, std::string_view p) {
            upgrades.push_back({f.label(), onError, std::string(p)});
            if (upgradeAction) upgradeAction(f);
        });
    }
    void TearDown() override {
        // Ends a transaction the test left open before its files are closed.
        rt::store::rollback();
        for (const DataFile& d : dataFiles()) d.file->close();
        // Resets the counters of the test's own thread only.
        useCounts() = UseCounts{};
        // The fakes capture this fixture, so they must be gone before it is destroyed.
        setStandardMessageHandler({});
        setHaltHandler({});
        setUpgradeHandler({});
        setLockedFileRecovery({});
        setNewIdWindow({});
        rt::store::setWaitHook({});
        rt::store::setBusyTimeout(std::chrono::milliseconds(5000));
        for (auto& [var, value] : saved) *var = value;
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    std::vector<std::pair<std::string*, std::string>> saved;
    std::vector<Message> messages;
    std::vector<Halt> halts;
    std::vector<Upgrade> upgrades;
    std::map<long, std::deque<long>> answers;  // per message number, in order
    std::function<void(rt::FileBase&)> upgradeAction;
};

}  // namespace core::testing
