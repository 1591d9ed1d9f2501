/*
 * Drives the client form through its window and checks what reaches the client file, the outcome
 * of the call and the critical-operations log. A test stores clients, starts Update:CLI with a
 * request code, types and presses, then reads the stored records back. Answers to message boxes
 * are queued before the action that raises them, and expectAllAnswered at the end of a test shows
 * that no queued answer was left over. Identifiers follow blocks of one hundred: 300 is an
 * organisation and 301 to 399 are its subdivisions.
 */
#include "refbooks/clients/client_form.h"

#include "refbooks/clients/clients_test_util.h"
#include "refbooks/clients/settlement_terms.h"

namespace refbooks::testing {
namespace {

using F = ClientForm;
using T = SettlementTerms;

// The first three are window captions, one per request code, and are used to find the form. The
// last two are fragments of message texts, enough to match a queued answer to its message.
constexpr std::string_view kInsert = "Внесение новой записи"_cp;
constexpr std::string_view kChange = "Изменение данных записи"_cp;
constexpr std::string_view kDelete = "Удаление записи"_cp;
constexpr std::string_view kAsk = "самостоятельная структура"_cp;
constexpr std::string_view kWarn = "Вы все-таки хотите удалить запись?"_cp;

// Adds helpers for the head list and for a complete insert on top of the common client fixture.
class ClientFormTest : public ClientsTest {
protected:
    rt::test::WindowDriver form(std::string_view caption) { return ui->window(caption); }
    // The rows of the head list.
    std::vector<std::string> heads(rt::test::WindowDriver& f) {
        // Rows count from 1, and the cells are clipped so they compare equal to plain names.
        std::vector<std::string> out;
        for (int r = 1; r <= f.rows(F::kHead); ++r) out.push_back(clipped(f.cell(F::kHead, r, 0)));
        return out;
    }
    // A missing name records a failure but does not stop the test, and row 0 is returned as no
    // row.
    int headRow(rt::test::WindowDriver& f, std::string_view name) {
        for (int r = 1; r <= f.rows(F::kHead); ++r)
            if (clipped(f.cell(F::kHead, r, 0)) == name) return r;
        ADD_FAILURE() << "no head row " << rt::toUtf8(name);
        return 0;
    }
    // An insert: the name typed, the head picked (blank: none), OK pressed with the answer to
    // the question of a new organisation queued when there is no head.
    std::shared_ptr<Outcome> insert(std::string_view name, std::string_view head = {}) {
        // The call has to come first, since the form exists only after it. The outcome is shared,
        // so the caller can read the response and the saved client after the window has closed.
        auto out = call("Update:CLI", Request::Insert);
        auto f = form(kInsert);
        f.type(F::kName, name);
        if (!head.empty()) f.pick(F::kHead, headRow(f, head));
        if (head.empty()) ui->answer(rt::Button::Yes, kAsk);
        f.press(F::kOk);
        return out;
    }
};

// Each case inserts one client into a freshly filled file. A new organisation goes to the block
// after the greatest identifier: with 300 and 305 stored it gets 400, although 100 and 200 are
// free. A subdivision follows the last one of its head: 305 gives 306 even with 400 present, and a
// head without subdivisions starts at 101.
TEST_F(ClientFormTest, ANewClientGetsItsIdentifierByTheOrganisationRule) {
    struct Case {
        const char* what;
        std::vector<Row> existing;
        std::string_view head;
        Long expected;
    } cases[] = {
        {"the first organisation", {}, {}, 100},
        {"after the greatest, lower blocks free", {{300, "Гамма"_cp}, {305, "Гамма-5"_cp}}, {}, 400},
        {"next subdivision", {{300, "Гамма"_cp}, {301, "Г1"_cp}, {305, "Г5"_cp}, {400, "Дельта"_cp}}, "Гамма"_cp, 306},
        {"first subdivision", {{100, "Альфа"_cp}, {200, "Бета"_cp}}, "Альфа"_cp, 101},
    };
    for (const Case& c : cases) {
        {
            // The file is emptied for each case, because records left from the one before would
            // shift the next identifier. The use ends with the block, before addClients runs.
            core::FileUse use{core::CLI};
            core::CLI.empty();
        }
        for (const Row& r : c.existing) addClients({r});
        auto out = insert("Новый"_cp, c.head);
        EXPECT_FALSE(ui->isOpen(kInsert)) << c.what;
        EXPECT_EQ(out->response, Response::Completed) << c.what;
        EXPECT_EQ(out->client.ID, c.expected) << c.what;
        // Looked up under the expected identifier, so the stored record is checked as well as the
        // one in the outcome.
        auto saved = storedClient(c.expected);
        ASSERT_TRUE(saved) << c.what;
        EXPECT_EQ(clipped(saved->Name.view()), "Новый"_cp) << c.what;
    }
    // Cases without a head must have asked their question, or its queued answer would remain.
    ui->expectAllAnswered();
}

// A blank name (also blanks only) is refused: the name entry gets the focus, nothing is asked
// or saved, and the form stays open.
TEST_F(ClientFormTest, ABlankNameIsRefused) {
    addClients({{100, "Альфа"_cp}});
    auto out = call("Update:CLI", Request::Insert);
    auto f = form(kInsert);
    f.type(F::kName, "   ");
    f.press(F::kOk);
    EXPECT_TRUE(ui->isOpen(kInsert));
    EXPECT_EQ(f.focused(), F::kName);
    // No message at all means that the name is checked before the question about a new
    // organisation.
    EXPECT_TRUE(ui->messages().empty());
    EXPECT_EQ(stored().size(), 1u);
    f.type(F::kName, "Бета"_cp);
    ui->answer(rt::Button::Yes, kAsk);
    f.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);

    // The same rule holds for a change: the form stays open and the stored name is untouched.
    call("Update:CLI", Request::Change, 100);
    auto c = form(kChange);
    c.type(F::kName, "");
    c.press(F::kOk);
    EXPECT_TRUE(ui->isOpen(kChange));
    EXPECT_EQ(clipped(storedClient(100)->Name.view()), "Альфа"_cp);
    c.press(F::kCancel);
    ui->expectAllAnswered();
}

// Fills 301 to 399, the whole block of organisation 300. One more would be 400, which belongs to
// the next organisation, so the form must refuse.
TEST_F(ClientFormTest, AFullBlockShowsTheLimitAndNothingIsSaved) {
    addClients({{300, "Гамма"_cp}, {400, "Дельта"_cp}});
    {
        core::FileUse use{core::CLI};
        for (Long id = 301; id <= 399; ++id) {
            core::CLI.clear();
            core::CLI->ID = id;
            // Each name is different, because a duplicate is refused by the key on the name.
            core::CLI->Name = "Г" + std::to_string(id);
            ASSERT_EQ(core::CLI.add(), 0);
        }
    }
    auto out = call("Update:CLI", Request::Insert);
    auto f = form(kInsert);
    f.type(F::kName, "Лишний"_cp);
    f.pick(F::kHead, headRow(f, "Гамма"_cp));
    ui->answer(rt::Button::Ignore, "Превышен лимит подчиненных предприятий"_cp);
    f.press(F::kOk);
    EXPECT_TRUE(ui->isOpen(kInsert));  // never saved as the next organisation's 400
    ASSERT_FALSE(ui->messages().empty());
    EXPECT_EQ(ui->messages().back().caption, "Stop");
    // Two organisations and 99 subdivisions, with nothing added by the refused press.
    EXPECT_EQ(stored().size(), 101u);

    // Another head: the client is saved there.
    f.pick(F::kHead, headRow(f, "Дельта"_cp));
    // The form is still usable after the refusal: organisation 400 has no subdivisions yet, so the
    // client becomes 401.
    f.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->client.ID, 401);
    ui->expectAllAnswered();
}

// Walks one form through three presses: a No, a Yes followed by a duplicate name, and a clean
// save. The answer Yes must outlive the failed save.
TEST_F(ClientFormTest, NoToANewOrganisationGoesToTheHeadListAndTheAnswerIsAskedOnce) {
    addClients({{100, "Альфа"_cp}});
    auto out = call("Update:CLI", Request::Insert);
    auto f = form(kInsert);
    f.type(F::kName, "Альфа"_cp);  // a name in use
    ui->answer(rt::Button::No, kAsk);
    f.press(F::kOk);
    EXPECT_TRUE(ui->isOpen(kInsert));
    // The No leads to the head list, where the user can choose an organisation instead.
    EXPECT_EQ(f.model().focused(), F::kHead);
    ASSERT_FALSE(ui->messages().empty());
    const rt::MessageRequest& m = ui->messages().back();
    EXPECT_EQ(m.caption, "Уточнение ввода."_cp);
    EXPECT_EQ(m.icon, rt::Icon::Question);
    EXPECT_EQ(m.defaultButton, rt::Button::Yes);

    // One press raises two messages, first the question and then the duplicate-key error, so both
    // answers are queued. The error text contains the key caption given in the form's constructor.
    ui->answer(rt::Button::Yes, kAsk);
    ui->answer(rt::Button::Ok, "ключе:По названию"_cp);
    f.press(F::kOk);  // the duplicate name: message 24, the form stays
    EXPECT_TRUE(ui->isOpen(kInsert));
    EXPECT_EQ(clipped(f.text(F::kName)), "Альфа"_cp);

    f.type(F::kName, "Бета"_cp);
    // No answer is queued for this press, so asking again would be noticed. The identifier is
    // worked out anew and is 200, the block after 100.
    f.press(F::kOk);  // not asked again
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->client.ID, 200);
    EXPECT_EQ(stored(), (std::vector<std::string>{"100 " + std::string("Альфа"_cp), "200 " + std::string("Бета"_cp)}));
    ui->expectAllAnswered();
}

// Saves with the insert button of the toolbar instead of OK; the identifier must be assigned on
// that path too.
TEST_F(ClientFormTest, SavingFromTheToolbarGivesTheIdentifierToo) {
    addClients({{100, "Альфа"_cp}, {101, "А1"_cp}});
    auto out = call("Update:CLI", Request::Insert);
    auto f = form(kInsert);
    f.type(F::kName, "А2"_cp);
    f.pick(F::kHead, headRow(f, "Альфа"_cp));
    ASSERT_TRUE(core::forwardToolbarPress(core::Tool::Insert, f.thread()));
    // The forwarded press has to be handled before the window and the outcome are checked.
    ui->settle();
    EXPECT_FALSE(ui->isOpen(kInsert));
    EXPECT_EQ(out->response, Response::Completed);
    // The stored name is padded with blanks, so its first two characters are compared; in cp1251
    // each takes one byte.
    EXPECT_EQ(storedClient(102).value().Name.view().substr(0, 2), "А2"_cp);
}

TEST_F(ClientFormTest, TheHeadListHoldsTheOrganisationsAndIsForTheInsertOnly) {
    // Stored out of order and with subdivisions between them: the list must come out sorted by
    // name and hold organisations only.
    addClients({{300, "Гамма"_cp}, {301, "Г1"_cp}, {100, "Альфа"_cp}, {200, "Бета"_cp}, {201, "Б1"_cp}});
    const std::vector<std::string> orgs = {std::string("Альфа"_cp), std::string("Бета"_cp), std::string("Гамма"_cp)};

    call("Update:CLI", Request::Insert);
    auto f = form(kInsert);
    EXPECT_EQ(heads(f), orgs);
    EXPECT_TRUE(f.enabled(F::kHead));
    EXPECT_EQ(f.selected(F::kHead), 0);
    f.press(F::kCancel);

    // Client 301 belongs to organisation 300, Гамма, which is third by name. The list is shown but
    // locked.
    call("Update:CLI", Request::Change, 301);
    auto c = form(kChange);
    EXPECT_EQ(heads(c), orgs);
    EXPECT_FALSE(c.enabled(F::kHead));
    EXPECT_EQ(c.selected(F::kHead), 3);
    EXPECT_EQ(clipped(c.cell(F::kHead, c.selected(F::kHead), 0)), "Гамма"_cp);
    c.press(F::kCancel);

    call("Update:CLI", Request::Change, 200);  // an organisation has no head
    auto o = form(kChange);
    EXPECT_EQ(o.selected(F::kHead), 0);
    o.press(F::kCancel);
}

// Only records in the organisation's own block count. 399 still belongs to 300 and blocks the
// delete, while 401 belongs to the next block and does not, even when 400 itself is absent.
// Deleting a subdivision is not restricted by its neighbours.
TEST_F(ClientFormTest, DeletingAnOrganisationWithSubdivisionsIsRefused) {
    struct Case {
        const char* what;
        std::vector<Row> existing;
        Long target;
        bool refused;
    } cases[] = {
        {"next is its subdivision", {{300, "Г"_cp}, {301, "Г1"_cp}}, 300, true},
        {"a later subdivision", {{300, "Г"_cp}, {399, "Г99"_cp}}, 300, true},
        {"next is another organisation", {{300, "Г"_cp}, {400, "Д"_cp}, {401, "Д1"_cp}}, 300, false},
        {"next is a subdivision of a later block", {{300, "Г"_cp}, {401, "Д1"_cp}}, 300, false},
        {"a subdivision", {{300, "Г"_cp}, {301, "Г1"_cp}, {302, "Г2"_cp}}, 301, false},
    };
    for (const Case& c : cases) {
        {
            core::FileUse use{core::CLI};
            core::CLI.empty();
        }
        for (const Row& r : c.existing) addClients({r});
        // Messages pile up over the cases, so the count before the call is needed to show that
        // exactly one was added.
        const std::size_t before = ui->messages().size();
        if (c.refused)
            ui->answer(rt::Button::Ok, "Существуют подчиненные подразделения. Удаление запрещено"_cp);
        else
            ui->answer(rt::Button::No, kWarn);
        // The answer is already queued here, because the message comes up during the call, before
        // there is a window to drive.
        auto out = call("Update:CLI", Request::Delete, c.target);
        EXPECT_FALSE(ui->isOpen(kDelete)) << c.what;  // ended before the window
        EXPECT_EQ(out->response, Response::Cancelled) << c.what;
        // One message means that a refused delete does not go on to ask for confirmation.
        ASSERT_EQ(ui->messages().size(), before + 1) << c.what;
        EXPECT_EQ(ui->messages().back().caption, c.refused ? "Информация"_cp : "Важная информация!"_cp) << c.what;
        EXPECT_EQ(stored().size(), c.existing.size()) << c.what;
    }
    EXPECT_TRUE(logRecords().empty());
    ui->expectAllAnswered();
}

// A delete logs the counters themselves, not a difference: 120.5 and 7 go into the record with
// their signs unchanged.
TEST_F(ClientFormTest, ADeleteLogsTheLastCounters) {
    addClients({{300, "Г"_cp}, {301, "Г1"_cp, 120.5, 7}});
    ui->answer(rt::Button::Yes, kWarn);
    auto out = call("Update:CLI", Request::Delete, 301);
    auto f = form(kDelete);
    EXPECT_EQ(f.model().at(F::kOk).text, "Удалить"_cp);
    // The form opened for a delete also shows the head of the subdivision, here the single
    // organisation in row 1.
    ASSERT_EQ(f.selected(F::kHead), 1);
    EXPECT_EQ(clipped(f.cell(F::kHead, 1, 0)), "Г"_cp);
    f.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_FALSE(storedClient(301));
    const auto log = logRecords();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ID_CLI, 301);
    EXPECT_EQ(log[0].ChangeM[1].value(), rt::Decimal::parse("120.5").value());
    EXPECT_EQ(log[0].ChangeM[2].value(), rt::Decimal(7));
    EXPECT_EQ(log[0].Place, 3);
    EXPECT_EQ(clipped(log[0].Man.view()), "Петрова А.А."_cp);
    EXPECT_GT(log[0].ID, 0);
    EXPECT_GT(log[0].Date, 0);
}

TEST_F(ClientFormTest, AChangeIsLoggedOnlyWhenACounterMoved) {
    // The client starts with a current debit of 10 and a credit of 0, against which the
    // differences below are taken.
    addClients({{100, "Альфа"_cp, 10, 0}});
    // The address alone: the client is written, no log record.
    auto out = call("Update:CLI", Request::Change, 100);
    auto f = form(kChange);
    f.type(F::kAddress, "Москва"_cp);
    f.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(clipped(storedClient(100)->Adress.view()), "Москва"_cp);
    EXPECT_TRUE(logRecords().empty());

    // A counter changed in the settlement terms: logged as the difference.
    out = call("Update:CLI", Request::Change, 100);
    auto g = form(kChange);
    g.press(F::kMore);
    auto t = ui->window("Порядок расчетов"_cp);
    // Ticked before the counters are typed.
    t.check(T::kEdit, true);
    t.type(T::typeGroup(2) + T::kCurrentDebit, "500");
    t.type(T::typeGroup(2) + T::kCurrentCredit, "200");
    t.press(T::kOk);
    // Debit 500 and credit 200 net to a debit of 300, and the form shows it at once because both
    // windows work on the CLI buffer.
    EXPECT_EQ(clipped(g.text(F::kDebit)), "300.00");  // the form shows the netted buffer
    g.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    const auto saved = storedClient(100);
    EXPECT_EQ(saved->Current[1].value(), rt::Decimal(300));
    EXPECT_EQ(saved->Current[7].value(), rt::Decimal(300));
    const auto log = logRecords();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ID_CLI, 100);
    // 10 at opening minus 300 saved. Counter 7 started at 0 and gives -300, while counter 8 ends
    // where it began, so its difference is 0.
    EXPECT_EQ(log[0].ChangeM[1].value(), rt::Decimal(-290));  // at opening minus saved
    EXPECT_EQ(log[0].ChangeM[7].value(), rt::Decimal(-300));
    EXPECT_EQ(log[0].ChangeM[8].value(), rt::Decimal(0));

    // A cancelled change logs nothing.
    out = call("Update:CLI", Request::Change, 100);
    auto h = form(kChange);
    // A counter is changed on purpose, so the unchanged log size shows that the cancel, not a
    // missing difference, prevented the record.
    h.type(F::kDebit, "1");
    h.press(F::kCancel);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(logRecords().size(), 1u);
}

// A new client starts from zero counters, so a credit of 40 is logged as 0 - 40 = -40. The record
// must carry identifier 100, which is assigned only when OK is pressed, after the log buffer was
// first filled.
TEST_F(ClientFormTest, AnInsertIsLoggedWithItsCounters) {
    auto out = call("Update:CLI", Request::Insert);
    auto f = form(kInsert);
    f.type(F::kName, "Альфа"_cp);
    f.type(F::kCredit, "40");
    ui->answer(rt::Button::Yes, kAsk);
    f.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    const auto log = logRecords();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ID_CLI, 100);
    EXPECT_EQ(log[0].ChangeM[2].value(), rt::Decimal(-40));
}

TEST_F(ClientFormTest, TheSettlementTermsNeedRightSix) {
    addClients({{100, "Альфа"_cp}});
    for (rt::Byte right : {rt::Byte(0), rt::Byte(1)}) {
        // Set before the call, because the form reads the right while it opens.
        core::UserAccess[6] = right;
        call("Update:CLI", Request::Change, 100);
        auto f = form(kChange);
        EXPECT_EQ(f.enabled(F::kMore), right != 0);
        f.press(F::kCancel);
    }
}

// The previous record is the client saved last, whether by insert or change. The test therefore
// tries ditto twice: once after inserting Бета, whose address is blank, and once after saving
// Альфа again.
TEST_F(ClientFormTest, DittoIsTheRightDoubleClickAndCopiesTheTextFieldsButNotTheRemark) {
    addClients({{100, "Альфа"_cp}});
    auto first = call("Update:CLI", Request::Change, 100);
    auto f = form(kChange);
    f.type(F::kAddress, "Москва"_cp);
    f.type(F::kInn, "7701"_cp);
    f.type(F::kMemo, "Ремарка"_cp);
    f.press(F::kOk);

    insert("Бета"_cp);  // becomes the previous record for the next form
    call("Update:CLI", Request::Insert);
    auto g = form(kInsert);
    // The usual ditto key must be off, since the form moves ditto to the right double click.
    EXPECT_FALSE(g.model().alerted(F::kName, rt::Key::ctrl(rt::Key::Apostrophe)));
    g.key(F::kAddress, rt::Key::MouseRight2);
    g.key(F::kMemo, rt::Key::MouseRight2);
    EXPECT_EQ(clipped(g.text(F::kAddress)), "");  // the previous record is Бета's
    g.press(F::kCancel);

    call("Update:CLI", Request::Change, 100);
    auto h = form(kChange);
    // Saved without edits: this alone makes Альфа the previous record again.
    h.press(F::kOk);  // Альфа saved again: the previous record
    call("Update:CLI", Request::Insert);
    auto i = form(kInsert);
    i.key(F::kAddress, rt::Key::MouseRight2);
    i.key(F::kInn, rt::Key::MouseRight2);
    i.key(F::kMemo, rt::Key::MouseRight2);
    EXPECT_EQ(clipped(i.text(F::kAddress)), "Москва"_cp);
    EXPECT_EQ(clipped(i.text(F::kInn)), "7701");
    // Альфа has a remark, so an empty field here shows that ditto leaves the remark out.
    EXPECT_EQ(clipped(i.text(F::kMemo)), "");
    i.press(F::kCancel);
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace refbooks::testing
