#pragma once
// The data files in a temporary folder (the working folder too, for the window positions),
// the integrity routines, this folder's procedures in the table and the headless user
// interface, for the tests of the clients.

#include "core/data/data_test_util.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/framework/file_routines.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/shared_toolbar.h"
#include "core/integrity/install_routines.h"
#include "core/integrity/saved_keys.h"
#include "core/login/login_state.h"
#include "core/mainwindow/procedure_table.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/window/test_ui.h"
#include "refbooks/clients/register_clients.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace refbooks::testing {

using namespace rt::literals;
using rt::Long;
namespace Request = core::Request;
namespace Response = core::Response;

inline std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }

// What a caller on its own thread got back.
struct Outcome {
    Long response = -1;
    core::Client client{};
    core::Client alias{};
};

// A client with its overall counters.
struct Row {
    Long id;
    std::string_view name;
    double debit = 0, credit = 0;
};

class ClientsTest : public core::testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        core::sharedToolbar().reset();
        core::installIntegrityRoutines();
        registerClients();
        savedAccess_ = core::UserAccess;
        core::UserAccess.fill(1);
        savedUser_ = core::Usr;
        savedConsole_ = core::ConsoleNo;
        core::Usr = "Петрова А.А."_cp;
        core::ConsoleNo = 3;
        ui.emplace();
    }
    void TearDown() override {
        ui.reset();
        for (const char* name : {"Browse:CLI", "Update:CLI", "Update:Cli:Dop:Many"}) core::setNamedProcedure(name, {});
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&core::TTV, &core::STV, &core::CLI, &core::HN,
                                                                    &core::HS, &core::KAS, &core::MEM, &core::ACC,
                                                                    &core::USR_, &core::STP, &core::MN, &core::RES,
                                                                    &core::OOP})
            core::clearFileRoutines(*f);
        core::savedKeys() = core::SavedKeys{};
        core::UserAccess = savedAccess_;
        core::Usr = savedUser_;
        core::ConsoleNo = savedConsole_;
        std::filesystem::current_path(oldDir_);
        DataTest::TearDown();
    }

    void addClients(std::initializer_list<Row> rows) {
        core::FileUse use{core::CLI};
        for (const Row& r : rows) {
            core::CLI.clear();
            core::CLI->ID = r.id;
            core::CLI->Name = r.name;
            core::CLI->Current[1] = r.debit;
            core::CLI->Current[2] = r.credit;
            ASSERT_EQ(core::CLI.add(), 0) << r.id;
        }
    }
    // The clients as stored, "id name" in identifier order.
    std::vector<std::string> stored() {
        core::FileUse use{core::CLI};
        std::vector<std::string> out;
        core::CLI.setOrder("BY_ID");
        while (core::CLI.next() == 0)
            out.push_back(std::to_string(core::CLI->ID) + " " + clipped(core::CLI->Name.view()));
        return out;
    }
    std::optional<core::Client> storedClient(Long id) {
        core::FileUse use{core::CLI};
        core::CLI.clear();
        core::CLI->ID = id;
        if (core::CLI.get("BY_ID") != 0) return std::nullopt;
        return *core::CLI;
    }
    std::vector<core::CriticalOperation> logRecords() {
        core::FileUse use{core::OOP};
        std::vector<core::CriticalOperation> out;
        core::OOP.setOrder("BY_ID");
        while (core::OOP.next() == 0) out.push_back(*core::OOP);
        return out;
    }

    // Calls a procedure by name on a thread of its own, as a caller does: the CLI buffer as
    // `prime` leaves it (after the client of `id` was read, when it is stored), RequestCode set.
    std::shared_ptr<Outcome> call(std::string name, Long request, Long id = 0,
                                  std::function<void()> prime = {}) {
        auto out = std::make_shared<Outcome>();
        rt::start([out, name, request, id, prime] {
            core::FileUse use{core::CLI};
            core::CLI.clear();
            core::CLI->ID = id;
            if (id) core::CLI.get("BY_ID");
            if (prime) prime();
            core::RequestCode() = request;
            core::callNamed(name);
            out->response = core::ResponseCode();
            out->client = *core::CLI;
            out->alias = *core::ACLI;
        });
        ui->settle();
        return out;
    }

    std::optional<rt::test::Ui> ui;
    std::filesystem::path oldDir_;
    rt::Array1<rt::Byte, 8> savedAccess_{};
    rt::String<20> savedUser_{};
    Long savedConsole_ = 0;
};

}  // namespace refbooks::testing
