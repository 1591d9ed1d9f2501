/*
 * Drives the notepad list and its form through a simulated user interface and then reads the notes
 * file back to see what was written. The fixture supplies two clients and helpers that insert
 * notes, open the list and dump the file as text lines. Dialog answers are queued before the press
 * that raises the dialog, since the press runs through it.
 */
#include "admin/admin_test_util.h"
#include "admin/notepad/note_form.h"
#include "admin/notepad/note_list.h"
#include "core/names/procedure_names.h"

namespace admin::testing {
namespace {

using F = NoteForm;
using L = NoteList;
using core::CLI;
using core::MEM;

// The window caption, used to find the window; L::kList is the number of the list control inside
// it.
constexpr std::string_view kList = "Блокнот"_cp;

class NotepadTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // The ids run against the alphabet: 200 sorts after 300 by name, so a client list ordered
        // by id would be noticed.
        addClient(200, "Ромашка"_cp);
        addClient(300, "Астра"_cp);
    }
    void addClient(Long id, std::string_view name) {
        core::Client c{};
        c.ID = id;
        c.Name = name;
        add(CLI, c);
    }
    // The amount is fixed at 125, which lets the list test check its formatting without another
    // parameter.
    void addNote(Long date, rt::Byte action, Long client, std::string_view usr = {}, std::string_view memo = {}) {
        core::Note n{};
        n.DATE = date;
        n.ACTION = action;
        n.ID_CLI = client;
        n.USR = usr;
        n.Memo = memo;
        n.MANY = rt::Decimal(125);
        add(MEM, n);
    }
    // "date action client memo" of every note in date order.
    std::vector<std::string> notes() {
        // Keeps the file in use for this scope only, so the helper can be called while the list is
        // open.
        core::FileUse use{MEM};
        std::vector<std::string> out;
        MEM.setOrder("BY_DATE");
        while (MEM.next() == 0)
            out.push_back(std::to_string(MEM->DATE) + " " + std::to_string(MEM->ACTION) + " " +
                          std::to_string(MEM->ID_CLI) + " " + std::string(MEM->Memo.view()));
        return out;
    }
    // Goes through the procedure table by name, so the registration is exercised as well as the
    // class.
    rt::test::WindowDriver openList() {
        call(core::Proc::Browse_Memo, Request::None);
        return ui->window(kList);
    }
};

TEST_F(NotepadTest, TheListShowsActionsClientsAndAddresseesByDate) {
    // The notes are added out of date order, and two share the date 80000: these are expected in
    // the order they were added, client 300 before client 200.
    addNote(80000, 3, 300);
    addNote(70000, 1, 200, "Кассир"_cp);
    addNote(80000, 2, 200);
    addNote(90000, 7, 999);  // a client that does not exist
    auto l = openList();
    ASSERT_EQ(l.rows(L::kList), 4);
    EXPECT_EQ(columnTexts(l, L::kList, 1), names({"Получить", "Другое", "Оплатить", "Другое"}));
    EXPECT_EQ(columnTexts(l, L::kList, 3), names({"Ромашка", "Астра", "Ромашка", ""}));
    EXPECT_EQ(columnTexts(l, L::kList, 4), names({"Кассир", "Всем", "Всем", "Всем"}));
    EXPECT_EQ(clipped(l.cell(L::kList, 1, 2)), "125.00");
    // The list was opened with no request, so there is nobody to hand a selected note to.
    EXPECT_TRUE(l.hidden(L::kSelect));
    l.press(L::kClose);
}

TEST_F(NotepadTest, ANewNoteNeedsAClient) {
    auto l = openList();
    l.press(L::kInsert);
    auto f = ui->window("Добавление записи к файлу MEM"_cp);
    EXPECT_EQ(f.focused(), F::kDate);
    EXPECT_EQ(f.rows(F::kClient), 2);
    EXPECT_EQ(clipped(f.cell(F::kClient, 1, 0)), "Астра"_cp);  // by name
    // Row 0 means that no client is highlighted; this is the state in which OK must refuse.
    EXPECT_EQ(f.selected(F::kClient), 0);
    const int beeps = ui->beeps();
    f.press(F::kOk);
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_TRUE(f.exists());
    EXPECT_TRUE(notes().empty());
    f.type(F::kDate, "01/02/2026");
    f.choose(F::kPay);
    f.pick(F::kClient, 2);  // "Ромашка"
    f.press(F::kOk);
    EXPECT_FALSE(f.exists());
    ASSERT_EQ(notes().size(), 1u);
    // Cutting at the first space drops the date number. What remains is action 2, client 200 and
    // an empty memo, hence the trailing space.
    EXPECT_EQ(notes()[0].substr(notes()[0].find(' ')), " 2 200 ");
    EXPECT_EQ(clipped(l.cell(L::kList, 1, 4)), "Всем"_cp);
    l.press(L::kClose);
}

TEST_F(NotepadTest, AChangeOfTheTextAloneIsWrittenAndAnUnchangedNoteIsNot) {
    addNote(70000, 1, 200, {}, "старый текст"_cp);
    auto l = openList();
    l.press(L::kChange);
    auto f = ui->window("Изменение записи файла MEM"_cp);
    EXPECT_EQ(clipped(f.cell(F::kClient, f.selected(F::kClient), 0)), "Ромашка"_cp);
    // OK with nothing edited must close the form and leave the note as it was.
    f.press(F::kOk);
    EXPECT_FALSE(f.exists());
    EXPECT_EQ(notes(), (std::vector<std::string>{"70000 1 200 " + std::string("старый текст"_cp)}));

    l.press(L::kChange);
    auto again = ui->window("Изменение записи файла MEM"_cp);
    // The memo sits on the second tab, which has to be in front before typing.
    again.tab(F::kSheet, 2);
    again.type(F::kMemo, "новый текст"_cp);
    again.press(F::kOk);
    EXPECT_EQ(notes(), (std::vector<std::string>{"70000 1 200 " + std::string("новый текст"_cp)}));
    l.press(L::kClose);
}

TEST_F(NotepadTest, ADeleteAsksFirst) {
    addNote(70000, 1, 200);
    addNote(80000, 2, 300);
    auto l = openList();
    // Cancel keeps both notes; the later Ok removes the first row, date 70000, and leaves 80000.
    ui->answer(rt::Button::Cancel);
    l.press(L::kDelete);
    EXPECT_EQ(notes().size(), 2u);
    EXPECT_EQ(l.rows(L::kList), 2);
    ui->answer(rt::Button::Ok);
    l.press(L::kDelete);
    EXPECT_EQ(notes(), (std::vector<std::string>{"80000 2 300 "}));
    EXPECT_EQ(l.rows(L::kList), 1);
    ui->expectAllAnswered();
    l.press(L::kClose);
}

}  // namespace
}  // namespace admin::testing
