/*
 * Drives real forms through a simulated user interface and checks what they leave behind. Most
 * tests call Forms::open, which runs the form on a thread of its own, then find the window by its
 * caption, type, press and compare the response, the navigation code, the toolbar and the stored
 * clients. Update and delete routines are swapped through setFileRoutines to count writes or make
 * them fail. Answers to message boxes are queued before the press that raises them.
 */
#include "core/framework/update_form.h"

#include "core/framework/framework_test_util.h"
#include "core/framework/procedure_codes.h"
#include "platform/window/message_box.h"

#include <functional>
#include <memory>

namespace core::testing {
namespace {

// A client form as a later procedure writes one: its files, its fields, its checks.
class ClientCard : public UpdateForm {
public:
    // Clear of 1 to 6, the numbers that freeNumber hands to the three prompts and entries.
    static constexpr int kOk = 90, kCancel = 91;

    // The name selects the previous-record buffer, so a test can pass its own to keep its ditto
    // values apart. The captions belong to the key names that the duplicate-key message reports.
    explicit ClientCard(std::string name = "Update:CLI") : UpdateForm(std::move(name), CLI, {&ACLI, &CLI}) {
        setKeyCaptions({{"BY_ID", std::string("Первичный ключ"_cp)}, {"BY_NAME", std::string("По названию"_cp)}});
    }

private:
    void layout(rt::Window& w) override {
        w.setCaption("Изменение данных клиента"_cp);
        id_ = field("Код:"_cp, CLI->ID, "@n6").number;
        field("Подразделение:"_cp, CLI->Name, "@s40").tooltip = "Наименование подразделения"_cp;
        field("Адрес:"_cp, CLI->Adress, "@s60");
        okButton(kOk);
        cancelButton(kCancel, "Выход"_cp);
    }
    bool onOk() override {  // an organisation needs a name
        // 1200 % 100 is 0, so client 1200 needs a name, while 1201 would pass without one. Delete
        // is exempt.
        if (ProcRequest != Request::Delete && CLI->ID % 100 == 0 && CLI->Name.blank()) {
            rt::message("Укажите название"_cp);
            // The ID entry is 2 and the next prompt takes 3, so id_ + 2 is 4, the name's entry.
            window().select(id_ + 2);
            return false;
        }
        return true;
    }
    void onCompleted() override { ++completed; }

    int id_ = 0;

public:
    // Static because callProcedure creates the form itself and the tests hold no instance to ask;
    // SetUp sets it back to 0.
    static inline int completed = 0;
};

// The fields of the form as the user finds them.
constexpr int kId = 2, kName = 4, kAdress = 6;

FileRoutines updateBy(std::function<int(bool)> write) {
    FileRoutines r;
    r.integrityUpdate = std::move(write);
    return r;
}
FileRoutines deleteBy(std::function<int()> erase) {
    FileRoutines r;
    r.integrityDelete = std::move(erase);
    return r;
}

// Both values stay -1 until callProcedure returns, so -1 means that the form is still open.
struct Outcome {
    rt::Long response = -1, navigation = -1;
};

class Forms : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ClientCard::completed = 0;
        // Counts the calls and turns any error of put into 1, the result on which saveChange
        // offers a retry.
        setFileRoutines(CLI, updateBy([this](bool) {
                            ++writes;
                            return CLI.put() == 0 ? 0 : 1;
                        }));
    }

    // Calls the form on a thread of its own, the record (for change and delete) read first.
    std::shared_ptr<Outcome> open(rt::Long request, rt::Long id = 0, std::string name = "Update:CLI") {
        // Held by both the test and the form's thread, so it outlives whichever finishes first.
        auto out = std::make_shared<Outcome>();
        rt::start([out, request, id, name] {
            FileUse use{CLI};
            // Empties the record buffer, so an insert does not start with the values of an earlier
            // record.
            CLI.clear();
            if (id) {
                CLI->ID = id;
                CLI.get("BY_ID");
            }
            out->response = callProcedure<ClientCard>(request, name);
            // Read on the form's thread, straight after the call, to catch the code the form left.
            out->navigation = NavigationCode();
        });
        // Lets the form get as far as its open window; the caller usually receives the Outcome
        // while the form is still waiting for input.
        ui->settle();
        return out;
    }

    int writes = 0;
};

// The number 1200 makes the name compulsory, so the test fills both fields to get past onOk. The
// disabled Change tool shows that the form enables just its own tools.
TEST_F(Forms, InsertSavesTheRecordAndCompletes) {
    auto out = open(Request::Insert);
    auto form = ui->window("Внесение новой записи"_cp);
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Insert));
    EXPECT_EQ(sharedToolbar().tooltip(Tool::Insert), "Сохранить запись и добавить новую"_cp);
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Ditto));
    EXPECT_FALSE(sharedToolbar().enabled(Tool::Change));
    form.type(kId, "1200");
    form.type("Подразделение:"_cp, "Альфа"_cp);
    form.press(ClientCard::kOk);
    EXPECT_FALSE(ui->isOpen("Внесение новой записи"_cp));
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->navigation, Navigation::None);
    EXPECT_EQ(ClientCard::completed, 1);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1200 " + std::string("Альфа"_cp)}));
}

// The cases share one stored record and build on each other: the name stays "Альфа" for two
// rounds, then becomes "Бета" and finally "Гамма". In the second row nothing is written, so the
// response is Cancelled although the form closes and still asks for another record.
TEST_F(Forms, ChangeWritesOnlyAChangedRecord) {
    addClient(1200, "Альфа"_cp);
    struct Case {
        const char* what;
        const char* newName;  // null: unchanged
        bool fromToolbar;
        int writes;
        rt::Long response, navigation;
    } cases[] = {
        {"unchanged, OK", nullptr, false, 0, Response::Completed, Navigation::None},
        {"unchanged, toolbar 2000", nullptr, true, 0, Response::Cancelled, Navigation::AddAnother},
        {"changed, toolbar 2000", "Бета", true, 1, Response::Completed, Navigation::AddAnother},
        {"changed, OK", "Гамма", false, 1, Response::Completed, Navigation::None},
    };
    for (const Case& c : cases) {
        writes = 0;
        auto out = open(Request::Change, 1200);
        auto form = ui->window("Изменение данных записи"_cp);
        EXPECT_EQ(sharedToolbar().tooltip(Tool::Insert), "Сохранить и добавить новую запись"_cp);
        if (c.newName) form.type(kName, rt::fromUtf8(c.newName));
        if (c.fromToolbar)
            ASSERT_TRUE(forwardToolbarPress(Tool::Insert, form.thread()));
        else
            form.press(ClientCard::kOk);
        ui->settle();
        EXPECT_EQ(writes, c.writes) << c.what;
        EXPECT_EQ(out->response, c.response) << c.what;
        EXPECT_EQ(out->navigation, c.navigation) << c.what;
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"1200 " + std::string("Гамма"_cp)}));
}

TEST_F(Forms, ToolbarSaveRunsTheSameChecksAsOk) {
    addClient(1200, "Альфа"_cp);
    auto out = open(Request::Change, 1200);
    auto form = ui->window("Изменение данных записи"_cp);
    // The form's own check refuses a blank organisation name.
    form.type(kName, "");
    // Queued first, because the message appears while the toolbar press is being handled.
    ui->answer(rt::Button::Ok, "Укажите название"_cp);
    forwardToolbarPress(Tool::Insert, form.thread());
    ui->settle();
    EXPECT_TRUE(ui->isOpen("Изменение данных записи"_cp));
    EXPECT_EQ(form.focused(), kName);
    // The accept-all pass stops at the entry that its picture refuses.
    form.type(kName, "Бета"_cp);
    form.write(kId, "12a");
    forwardToolbarPress(Tool::Insert, form.thread());
    ui->settle();
    EXPECT_TRUE(ui->isOpen("Изменение данных записи"_cp));
    EXPECT_EQ(form.focused(), kId);
    // Neither attempt reached the save step: the first stopped in onOk, the second in the
    // accept-all pass.
    EXPECT_EQ(writes, 0);
    // A later plain OK is not taken for "add another".
    form.type(kId, "1200");
    form.press(ClientCard::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->navigation, Navigation::None);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1200 " + std::string("Бета"_cp)}));
    ui->expectAllAnswered();
}

// With "1200" and "Альфа" both keys clash and the one on the ID is named; with "1300" just the
// name clashes. The form stays open with the first entry focused, and the record already stored is
// untouched.
TEST_F(Forms, DuplicateKeysNameTheFirstDuplicatedKey) {
    addClient(1200, "Альфа"_cp);
    struct Case {
        const char* id;
        const char* name;
        const char* caption;
    } cases[] = {
        {"1200", "Альфа", "Первичный ключ"},  // both keys duplicated
        {"1300", "Альфа", "По названию"},
    };
    for (const Case& c : cases) {
        auto out = open(Request::Insert);
        auto form = ui->window("Внесение новой записи"_cp);
        form.type(kId, c.id);
        form.type(kName, rt::fromUtf8(c.name));
        ui->answer(rt::Button::Ok, rt::fromUtf8(std::string("в ключе:") + c.caption));
        form.press(ClientCard::kOk);
        EXPECT_TRUE(ui->isOpen("Внесение новой записи"_cp)) << c.caption;
        EXPECT_EQ(form.focused(), kId);
        // Closes this case's window, so the next round finds its own under the same caption.
        form.press(ClientCard::kCancel);
        EXPECT_EQ(out->response, Response::Cancelled);
    }
    EXPECT_EQ(ClientCard::completed, 0);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1200 " + std::string("Альфа"_cp)}));
    ui->expectAllAnswered();
}

TEST_F(Forms, DittoAfterAFailedInsertOffersTheFailedValues) {
    addClient(1200, "Альфа"_cp);
    // Previous-record buffers last for the whole program run, so a form name of its own keeps
    // values from other tests out.
    const std::string name = "Update:CLI:ditto";
    open(Request::Insert, 0, name);
    auto first = ui->window("Внесение новой записи"_cp);
    first.type(kId, "1200");
    first.type(kName, "Бета"_cp);
    first.type(kAdress, "Москва"_cp);
    ui->answer(rt::Button::Ok, "Первичный ключ"_cp);
    first.press(ClientCard::kOk);
    // The insert failed and the form is cancelled, yet the typed values remain in the
    // previous-record buffer, because saveStep filled it before the add.
    first.press(ClientCard::kCancel);

    open(Request::Insert, 0, name);
    auto second = ui->window("Внесение новой записи"_cp);
    EXPECT_EQ(second.text(kName), "");
    // The key acts on the name entry alone, which is why the address is still blank two lines on.
    second.key(kName, rt::Key::ctrl(rt::Key::Apostrophe));
    EXPECT_EQ(second.text(kName), "Бета"_cp);
    EXPECT_EQ(second.text(kAdress), "");
    // A toolbar ditto works on the focused control, so the focus has to move to the address first.
    second.model().select(kAdress);
    ASSERT_TRUE(forwardToolbarPress(Tool::Ditto, second.thread()));
    ui->settle();
    EXPECT_EQ(second.text(kAdress), "Москва"_cp);
    EXPECT_EQ(second.text(kId), "0");  // not a text field
    second.press(ClientCard::kCancel);
    ui->expectAllAnswered();
}

TEST_F(Forms, DeleteAsksAgainAfterAFailure) {
    addClient(1200, "Альфа"_cp);
    int failures = 1;
    // The first call sees 1 > 0, reports a failure and leaves 0; the retry sees 0 and really
    // erases the record.
    setFileRoutines(CLI, deleteBy([&failures] { return failures-- > 0 ? 1 : CLI.erase(); }));
    auto out = open(Request::Delete, 1200);
    auto form = ui->window("Удаление записи"_cp);
    EXPECT_EQ(form.model().text(ClientCard::kOk), "Удалить"_cp);
    EXPECT_FALSE(sharedToolbar().enabled(Tool::Insert));
    ui->answer(rt::Button::Yes, "Хотите попробовать еще раз?"_cp);
    form.press(ClientCard::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(ClientCard::completed, 1);
    EXPECT_TRUE(stored().empty());
    ui->expectAllAnswered();
}

TEST_F(Forms, FailedWriteOffersRetryCloseOrStay) {
    addClient(1200, "Альфа"_cp);
    struct Case {
        int answer;
        const char* name;
        bool open;
        rt::Long response;
    } cases[] = {
        {rt::Button::Cancel, "Бета", true, -1},
        {rt::Button::No, "Гамма", false, Response::Cancelled},
    };
    for (const Case& c : cases) {
        // Set again in each round, since the case that stays open puts a working routine in its
        // place.
        setFileRoutines(CLI, updateBy([](bool) { return 1; }));
        auto out = open(Request::Change, 1200);
        auto form = ui->window("Изменение данных записи"_cp);
        form.type(kName, rt::fromUtf8(c.name));
        ui->answer(c.answer, "Хотите повторить перезапись?"_cp);
        form.press(ClientCard::kOk);
        EXPECT_EQ(ui->isOpen("Изменение данных записи"_cp), c.open);
        // After Cancel the form has not returned, so the response is still -1; after No it has
        // closed with Cancelled, and "Гамма" is not stored.
        EXPECT_EQ(out->response, c.response);
        if (c.open) {
            EXPECT_EQ(form.focused(), kId);
            // With a working write the same open form can be saved: its record still differs from
            // the copy taken at opening, so "Бета" is written.
            setFileRoutines(CLI, updateBy([](bool) { return CLI.put(); }));
            form.press(ClientCard::kOk);
            EXPECT_EQ(out->response, Response::Completed);
        }
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"1200 " + std::string("Бета"_cp)}));
    ui->expectAllAnswered();
}

// A form on two tabs with a help button.
class TabbedCard : public UpdateForm {
public:
    static constexpr int kSheet = 50, kHelp = 60;
    TabbedCard() : UpdateForm("Update:CLI:tabs", CLI, {&CLI}) {}

private:
    // Sets neither an OK nor a Cancel button, so buildWindow adds both. The fields are laid out on
    // separate tabs and the help button after the return to 0.
    void layout(rt::Window& w) override {
        w.sheet(kSheet);
        w.into(kSheet);
        w.tab(51, "Клиент"_cp);
        w.tab(52, "Банк"_cp);
        w.into(51);
        field("Подразделение:"_cp, CLI->Name, "@s40");
        w.into(52);
        field("Банк:"_cp, CLI->B_Name, "@s80");
        w.into(0);
        w.button(kHelp, "Справка"_cp);
    }
    int helpButton() const override { return kHelp; }
};

TEST_F(Forms, TheFirstTabTakesTheToolbarBack) {
    // Started directly because open() always calls ClientCard.
    rt::start([] { callProcedure<TabbedCard>(Request::Insert); });
    ui->settle();
    auto form = ui->window("Внесение новой записи"_cp);
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Help));
    EXPECT_EQ(sharedToolbar().owner(), form.thread());
    sharedToolbar().reset();  // another window took the toolbar meanwhile
    // Choosing the second tab leaves the toolbar as it is; templateEvent sets it up again when tab
    // 1 of the first sheet is selected.
    form.tab(TabbedCard::kSheet, 2);
    EXPECT_FALSE(sharedToolbar().enabled(Tool::Insert));
    form.tab(TabbedCard::kSheet, 1);
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Insert));
    EXPECT_TRUE(sharedToolbar().enabled(Tool::Ditto));
    EXPECT_EQ(sharedToolbar().owner(), form.thread());
    form.close();
}

}  // namespace
}  // namespace core::testing
