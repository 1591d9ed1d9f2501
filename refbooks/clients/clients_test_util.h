#pragma once
// The reference books' fixture with the clients' procedures, and what their tests read back.

#include "refbooks/clients/register_clients.h"
#include "refbooks/refbooks_test_util.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace refbooks::testing {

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

class ClientsTest : public RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        core::ConsoleNo = 3;
        registerClients();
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

};

}  // namespace refbooks::testing
