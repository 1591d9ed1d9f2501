/*
 * Drives the client list through its window and checks rows, buffers and stored records. Each test
 * starts from the same six clients, opens the list on a caller's thread and acts on it with the
 * window driver. The browsing tests cover order, locator, hidden tab and editing; the picker tests
 * compare what the caller's buffers hold after a choice or a cancel. The Outcome is filled when
 * the called procedure returns, so its fields are read after the window has closed.
 */
#include "refbooks/clients/client_list.h"

#include "refbooks/clients/client_form.h"
#include "refbooks/clients/clients_test_util.h"

namespace refbooks::testing {
namespace {

using L = ClientList;
using F = ClientForm;
namespace Tool = core::Tool;

constexpr std::string_view kCaption = "Справочник клиентов"_cp;

class ClientListTest : public ClientsTest {
protected:
    // Name order differs from identifier order on purpose of the checks: 301 "Вектор" sorts before
    // its organisation 300 "Гамма". By name the rows are 100, 101, 200, 301, 300, 400, and the row
    // numbers used below rely on this.
    void SetUp() override {
        ClientsTest::SetUp();
        addClients({{100, "Альфа"_cp, 1234.5, 0},
                    {101, "Альфа-склад"_cp},
                    {200, "Бета"_cp, 0, 77},
                    {300, "Гамма"_cp},
                    {301, "Вектор"_cp},
                    {400, "Дельта"_cp}});
    }
    // Until the list returns, the outcome's response stays -1. `prime` runs after the client of
    // `id` is read, so it can override single fields of the caller's buffer.
    std::shared_ptr<Outcome> open(Long request = Request::None, Long id = 0, std::function<void()> prime = {}) {
        return call("Browse:CLI", request, id, std::move(prime));
    }
    rt::test::WindowDriver list() { return ui->window(kCaption); }
    std::vector<std::string> shown() { return columnTexts(list(), L::kList); }
    std::string current() { return highlightedText(list(), L::kList); }
};

TEST_F(ClientListTest, ShowsEveryClientByNameOnTheOnlyTabShown) {
    auto out = open();
    auto l = list();
    EXPECT_EQ(shown(), names({"Альфа", "Альфа-склад", "Бета", "Вектор", "Гамма", "Дельта"}));
    EXPECT_TRUE(l.hidden(L::kTabTree));
    EXPECT_FALSE(l.hidden(L::kTabName));
    EXPECT_EQ(l.selected(L::kSheet), 2);
    // The request is None here, so there is no caller to choose for.
    EXPECT_TRUE(l.hidden(L::kSelect));
    // Second line of a row: the overall debit and credit.
    EXPECT_EQ(l.cell(L::kList, 1, 2), "1,234.50");
    // Rows count from 1 and columns from 0: row 3 is "Бета", and column 3 is Current[2].
    EXPECT_EQ(l.cell(L::kList, 3, 3), "77.00");
    l.press(L::kClose);
    EXPECT_FALSE(ui->isOpen(kCaption));
    EXPECT_EQ(out->response, Response::Cancelled);
}

TEST_F(ClientListTest, ALetterTypedInTheListGoesToTheLocator) {
    open();
    auto l = list();
    l.key(L::kList, rt::Key::typed("Г"_cp[0]));
    EXPECT_EQ(l.focused(), L::kLocator);
    // Two letters are needed to tell a partial match from a plain jump: "Ве" leads to "Вектор",
    // the first name not below it.
    l.type(L::kLocator, "Ве"_cp);
    EXPECT_EQ(current(), "Вектор"_cp);
    l.key(L::kList, rt::Key::typed("Б"_cp[0]));
    l.type(L::kLocator, "Бз"_cp);  // not less than the text: the next name
    EXPECT_EQ(current(), "Вектор"_cp);
    l.press(L::kClose);
}

TEST_F(ClientListTest, TheHiddenTabFollowsTheHighlightedClientsOrganisation) {
    open();
    auto l = list();
    struct Case {
        int row;
        std::string_view organisation;
    } cases[] = {
        {2, "Альфа"_cp},   // 101
        {4, "Гамма"_cp},   // 301
        {5, "Гамма"_cp},   // 300 itself
        {3, "Бета"_cp},
    };
    // The rows are visited out of order, so the shown name has to change from 100 to 300, stay for
    // 300 itself, and then go back to 200.
    for (const Case& c : cases) {
        l.selectRow(L::kList, c.row);
        EXPECT_EQ(clipped(l.text(L::kHeadShown)), c.organisation) << c.row;
    }
    // The drop list of the hidden tab holds the organisations by name.
    std::vector<std::string> heads;
    for (int r = 1; r <= l.rows(L::kHeadDrop); ++r) heads.push_back(clipped(l.cell(L::kHeadDrop, r, 0)));
    EXPECT_EQ(heads, names({"Альфа", "Бета", "Гамма", "Дельта"}));
    EXPECT_TRUE(l.hidden(L::kHeadDrop));
    l.press(L::kClose);
}

// Nothing shows the tab "По подчиненности"; its routines work all the same when it is current.
TEST_F(ClientListTest, TheHiddenTabsFilterKeepsTheChosenOrganisationsBlock) {
    open();
    auto l = list();
    // Checking the box swaps the two head controls, but Head_ID is still 0, a block without
    // clients. An organisation is therefore picked before the tab is made current.
    l.check(L::kFilter, true);
    EXPECT_FALSE(l.hidden(L::kHeadDrop));
    EXPECT_TRUE(l.hidden(L::kHeadShown));
    l.pick(L::kHeadDrop, 3);  // Гамма
    l.tab(L::kSheet, 1);
    EXPECT_EQ(shown(), names({"Вектор", "Гамма"}));
    l.pick(L::kHeadDrop, 1);  // Альфа
    EXPECT_EQ(shown(), names({"Альфа", "Альфа-склад"}));
    // Clearing the box empties Filter_On, which makes the first half of the filter true for every
    // row, although Head_ID still holds 100.
    l.check(L::kFilter, false);
    EXPECT_TRUE(l.hidden(L::kHeadDrop));
    EXPECT_FALSE(l.hidden(L::kHeadShown));
    EXPECT_EQ(shown().size(), 6u);
    EXPECT_TRUE(ui->messages().empty());  // the filter compiled: no message 36
    l.press(L::kClose);
}

TEST_F(ClientListTest, InsertChangeAndDeleteGoThroughTheForm) {
    open();
    auto l = list();
    l.press(L::kInsert);
    auto form = ui->window("Внесение новой записи"_cp);
    form.type(F::kName, "Абрис"_cp);
    // The answer is queued before the press, because the question comes up while OK is being
    // handled.
    ui->answer(rt::Button::Yes, "самостоятельная структура"_cp);
    form.press(F::kOk);
    EXPECT_EQ(current(), "Абрис"_cp);
    // The greatest stored identifier is 400, so a new organisation gets the next block, 500.
    EXPECT_TRUE(storedClient(500));

    // "Абрис" now sorts first, which moves "Альфа" to row 2. Renamed to "Яблоко", it goes to the
    // end, and row 1 is still "Абрис" for the deletion below.
    l.doubleClick(L::kList, 2);
    auto change = ui->window("Изменение данных записи"_cp);
    EXPECT_EQ(clipped(change.text(F::kName)), "Альфа"_cp);
    change.type(F::kName, "Яблоко"_cp);
    change.press(F::kOk);
    EXPECT_EQ(current(), "Яблоко"_cp);

    l.selectRow(L::kList, 1);
    ui->answer(rt::Button::Yes, "удалить запись"_cp);
    l.press(L::kDelete);
    ui->window("Удаление записи"_cp).press(F::kOk);
    EXPECT_FALSE(storedClient(500));
    // With 500 deleted and 100 renamed, client 101 is the first by name.
    EXPECT_EQ(shown().front(), "Альфа-склад"_cp);
    l.press(L::kClose);
    ui->expectAllAnswered();
}

// --- the picker ------------------------------------------------------------------------------

TEST_F(ClientListTest, APickerOpensAtTheCallersClientAndLeavesTheChosenOne) {
    // Each way of choosing must end alike, so the loop opens a new picker for every case and runs
    // the same checks.
    struct Case {
        const char* how;
        std::function<void(rt::test::WindowDriver&)> choose;
    } cases[] = {
        {"select button", [](rt::test::WindowDriver& l) { l.press(L::kSelect); }},
        {"double click", [](rt::test::WindowDriver& l) { l.doubleClick(L::kList, l.selected(L::kList)); }},
        {"Enter on the list", [](rt::test::WindowDriver& l) { l.key(L::kList, rt::Key::Enter); }},
        {"toolbar 2003",
         [](rt::test::WindowDriver& l) { ASSERT_TRUE(core::forwardToolbarPress(Tool::Select, l.thread())); }},
    };
    for (const Case& c : cases) {
        auto out = open(Request::Select, 301);
        auto l = list();
        EXPECT_FALSE(l.hidden(L::kSelect)) << c.how;
        EXPECT_EQ(current(), "Вектор"_cp) << c.how;
        // Moving up from 301 reaches 200, so the result can't be confused with the client the
        // caller came with.
        l.key(L::kList, rt::Key::Up);
        c.choose(l);
        // The caller's thread must finish before its outcome is read.
        ui->settle();
        EXPECT_FALSE(ui->isOpen(kCaption)) << c.how;
        EXPECT_EQ(out->response, Response::Completed) << c.how;
        EXPECT_EQ(out->client.ID, 200) << c.how;
        EXPECT_EQ(clipped(out->client.Name.view()), "Бета"_cp) << c.how;
        // The credit shows that the whole record came back, not just the identifier and name.
        EXPECT_EQ(out->client.Current[2].value(), rt::Decimal(77)) << c.how;
    }
}

TEST_F(ClientListTest, APickerFindsTheCallersClientByIdentifierOrName) {
    struct Case {
        const char* what;
        Long id;
        std::string_view name;
        std::string_view highlighted;
    } cases[] = {
        {"nothing given: the first", 0, {}, "Альфа"_cp},
        {"the identifier alone", 300, {}, "Гамма"_cp},
        {"a stale name with a stored identifier", 300, "Бета"_cp, "Гамма"_cp},
        {"a name alone", 0, "Вз"_cp, "Гамма"_cp},
        {"an identifier not stored: the name", 999, "Дельта"_cp, "Дельта"_cp},
        {"after every name: the last", 0, "Я"_cp, "Дельта"_cp},
    };
    for (const Case& c : cases) {
        // Passing 0 as the identifier keeps `call` from reading a client, so the buffer holds
        // exactly what this case sets. For "Вз" the list stops at "Гамма", because "Вектор" sorts
        // below it.
        open(Request::Select, 0, [&c] {
            core::CLI->ID = c.id;
            core::CLI->Name = c.name;
        });
        EXPECT_EQ(current(), c.highlighted) << c.what;
        list().press(L::kClose);
    }
}

TEST_F(ClientListTest, APickerClosedWithoutChoosingGivesTheCallersBuffersBack) {
    // Both values are found in no stored record: a reread of client 301 would lose the address,
    // and showing the organisation would replace 4242.
    auto prime = [] {
        core::CLI->Adress = "не из файла"_cp;  // what the caller holds, not what is stored
        core::ACLI.clear();
        core::ACLI->ID = 4242;
    };
    for (bool byButton : {true, false}) {
        auto out = open(Request::Select, 301, prime);
        auto l = list();
        // Row 1 is client 100, so the list has moved away from 301 before it is closed.
        l.selectRow(L::kList, 1);
        byButton ? l.press(L::kClose) : l.close();
        EXPECT_EQ(out->response, Response::Cancelled);
        EXPECT_EQ(out->client.ID, 301);
        EXPECT_EQ(clipped(out->client.Adress.view()), "не из файла"_cp);
        EXPECT_EQ(out->alias.ID, 4242);
    }
    // A chosen client keeps the caller's alias too.
    auto out = open(Request::Select, 301, prime);
    list().press(L::kSelect);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->client.ID, 301);
    // Choosing the very client the caller held still returns the stored record, so the unsaved
    // address is gone.
    EXPECT_EQ(clipped(out->client.Adress.view()), "");
    EXPECT_EQ(out->alias.ID, 4242);
}

TEST_F(ClientListTest, APickerOnAnEmptyFileChoosesOnlyAClientAddedThere) {
    {
        // The inner scope ends this use of the file before the picker's caller starts its own.
        core::FileUse use{core::CLI};
        core::CLI.empty();
    }
    auto out = open(Request::Select);
    auto l = list();
    EXPECT_EQ(l.rows(L::kList), 0);
    EXPECT_FALSE(l.enabled(L::kSelect));
    EXPECT_FALSE(core::sharedToolbar().enabled(Tool::Select));
    // The press is forwarded even though the tool is disabled, so the list itself must ignore it
    // and stay open.
    ASSERT_TRUE(core::forwardToolbarPress(Tool::Select, l.thread()));
    ui->settle();
    EXPECT_TRUE(ui->isOpen(kCaption));

    l.press(L::kInsert);
    auto form = ui->window("Внесение новой записи"_cp);
    form.type(F::kName, "Альфа"_cp);
    ui->answer(rt::Button::Yes, "самостоятельная структура"_cp);
    form.press(F::kOk);
    EXPECT_TRUE(l.enabled(L::kSelect));
    l.press(L::kSelect);
    EXPECT_EQ(out->response, Response::Completed);
    // In an empty file the first organisation gets 100, the size of one block.
    EXPECT_EQ(out->client.ID, 100);
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace refbooks::testing
