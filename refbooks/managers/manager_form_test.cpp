/*
 * Checks the manager form headlessly through Update:MN. The fixture registers the procedure,
 * open() plays the caller on a thread of its own, and the tests work the form's window and then
 * compare the response, the name left in the MN buffer and the names stored. The Outcome is shared
 * with the caller's thread, which fills it in after the form has closed.
 */
#include "refbooks/managers/manager_form.h"

#include "refbooks/managers/register_managers.h"
#include "refbooks/refbooks_test_util.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace refbooks::testing {
namespace {

using F = ManagerForm;
using core::MN;

constexpr std::string_view kCaption = "Редактирование справочника менеджеров"_cp;

struct Outcome {
    // Stays at -1 until the procedure has returned.
    Long response = -1;
    std::string name;  // MN:NAME left in the buffer
};

class ManagerFormTest : public RefbooksTest {
protected:
    void SetUp() override {
        // The base prepares the data folder and the user interface first; its TearDown clears the
        // named procedures, so registration is repeated for each test.
        RefbooksTest::SetUp();
        registerManagers();
    }

    void addManagers(std::initializer_list<std::string_view> names) {
        core::FileUse use{MN};
        for (std::string_view n : names) {
            MN->NAME = n;
            ASSERT_EQ(MN.add(), 0);
        }
    }
    // The names as stored, sorted.
    std::vector<std::string> stored() {
        core::FileUse use{MN};
        std::vector<std::string> out;
        MN.setStoredOrder();
        while (MN.next() == 0) out.push_back(clipped(MN->NAME.view()));
        // Sorting makes the comparison independent of where the records lie in the file; repeated
        // names remain.
        std::sort(out.begin(), out.end());
        return out;
    }

    // A waybill header's call: for insert the typed name in a cleared buffer; for change the
    // stored record of that name read first.
    std::shared_ptr<Outcome> open(Long request, std::string_view name) {
        auto out = std::make_shared<Outcome>();
        // The name is copied into a string because the thread goes on after open() has returned,
        // when the caller's view may no longer be valid.
        rt::start([out, request, name = std::string(name)] {
            core::FileUse use{MN};
            MN.clear();
            MN->NAME = name;
            if (request == Request::Change) {
                // next() then reads the first record at or after the name in the buffer, so a
                // change must be opened with a name that is stored; another would fetch a
                // neighbour.
                MN.setOrderAt("BY_NAME");
                MN.next();
            }
            // The registered procedure takes its request from here, so it is set before the call.
            core::RequestCode() = request;
            core::callNamed("Update:MN");
            out->response = core::ResponseCode();
            out->name = clipped(MN->NAME.view());
        });
        ui->settle();
        return out;
    }
};

TEST_F(ManagerFormTest, AnInsertAddsTheProposedNameEvenWhenItRepeats) {
    addManagers({"Петров"_cp});
    struct Case {
        const char* what;
        std::string_view proposed, typed;  // typed empty: OK at once
        std::string_view saved;
    } cases[] = {
        {"a new name", "Сидоров"_cp, {}, "Сидоров"_cp},
        {"a name the book holds", "Петров"_cp, {}, "Петров"_cp},
        {"a blank name", ""_cp, {}, ""_cp},
        {"a name corrected in the form", "Иванв"_cp, "Иванов"_cp, "Иванов"_cp},
    };
    // The file is not emptied between the cases, so the list grows from one name to five, with
    // "Петров" twice and the blank name first.
    std::vector<std::string> expected{std::string("Петров"_cp)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto out = open(Request::Insert, c.proposed);
        auto form = ui->window(kCaption);
        EXPECT_EQ(clipped(form.text(F::kName)), c.proposed);
        EXPECT_EQ(clipped(form.text(F::kAction)), "Добавление записи"_cp);
        EXPECT_EQ(form.focused(), F::kName);
        if (!c.typed.empty()) form.type(F::kName, c.typed);
        form.press(F::kOk);
        EXPECT_FALSE(ui->isOpen(kCaption));
        EXPECT_EQ(out->response, Response::Completed);
        EXPECT_EQ(out->name, c.saved);
        expected.push_back(std::string(c.saved));
        // Must be sorted the same way as stored() to compare equal.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored(), expected);
    }
}

TEST_F(ManagerFormTest, CancelAddsNothing) {
    auto out = open(Request::Insert, "Сидоров"_cp);
    ui->window(kCaption).press(F::kCancel);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_TRUE(stored().empty());
}

TEST_F(ManagerFormTest, AChangeRewritesTheRecord) {
    addManagers({"Петров"_cp, "Сидоров"_cp});
    auto out = open(Request::Change, "Петров"_cp);
    auto form = ui->window(kCaption);
    EXPECT_EQ(clipped(form.text(F::kAction)), "Изменение записи"_cp);
    form.type(F::kName, "Петрова"_cp);
    form.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->name, "Петрова"_cp);
    // Still two records: the change replaced "Петров" and added nothing.
    EXPECT_EQ(stored(), (std::vector<std::string>{std::string("Петрова"_cp), std::string("Сидоров"_cp)}));
}

TEST_F(ManagerFormTest, DittoCopiesTheNameLastSaved) {
    auto first = open(Request::Insert, "Сидоров"_cp);
    // OK at once saves the proposed name untouched, and that is enough for the ditto to copy it
    // later.
    ui->window(kCaption).press(F::kOk);
    auto out = open(Request::Insert, ""_cp);
    auto form = ui->window(kCaption);
    form.key(F::kName, rt::Key::ctrl(rt::Key::Apostrophe));
    EXPECT_EQ(clipped(form.text(F::kName)), "Сидоров"_cp);
    form.press(F::kOk);
    // Two equal names: the ditto's copy is saved as a second record.
    EXPECT_EQ(stored(), (std::vector<std::string>(2, std::string("Сидоров"_cp))));
}

}  // namespace
}  // namespace refbooks::testing
