/*
 * Plays the user against windows that have no screen. Program threads open windows and loop on
 * accept(), while the test's own thread works them through rt::test::Ui and checks what the loops
 * noted. The usual order is to create the Ui, start the program threads, settle, fetch a window by
 * its caption, and then type, press or resize. Results come back through variables and logs that
 * the threads capture by reference, and whole logs are compared where the order of events matters.
 * The layout test is the exception: it reads the control model of a window that is never opened,
 * so it needs no Ui and no second thread.
 */
#include "platform/window/window.h"

#include "platform/window/test_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace rt::literals;
namespace Ev = rt::Ev;

// A child window with one entry and one button; notes what its loop sees.
void smallForm(std::string_view caption, std::string& value, std::vector<std::string>& log) {
    rt::Window w(rt::WindowKind::Child, caption);
    w.prompt(1, "Текст:"_cp);
    w.entry(2, rt::bind(value), "@s20");
    w.button(3, "Готово"_cp);
    w.open();
    // close() does not leave the loop by itself. The loop ends when accept() has nothing more to
    // give, so the "closed" note also proves that accept() came to its end.
    while (auto ev = w.accept()) {
        if (ev->event == Ev::Accepted)
            log.push_back(std::to_string(rt::currentThread()) + " accepted " + std::to_string(ev->control));
        if (ev->event == Ev::Accepted && ev->control == 3) w.close();
    }
    log.push_back(std::to_string(rt::currentThread()) + " closed");
}

// Both loops write to one log, so its order shows that an action on one window was worked off by
// that window's thread before the next action began.
TEST(Windows, TwoThreadsRunTheirOwnWindowsDrivenInTurn) {
    rt::test::Ui ui;
    std::string a, b;
    std::vector<std::string> log;
    const int ta = rt::start([&] { smallForm("Первое"_cp, a, log); });
    const int tb = rt::start([&] { smallForm("Второе"_cp, b, log); });
    ui.settle();
    // The windows are looked up after settle() because start() alone does not promise that a
    // thread has already reached open().
    auto first = ui.window("Первое"_cp);
    auto second = ui.window("Второе"_cp);
    EXPECT_EQ(first.thread(), ta);
    EXPECT_EQ(second.thread(), tb);

    first.type(2, "один"_cp);
    second.type(2, "два"_cp);
    first.press(3);
    EXPECT_FALSE(ui.isOpen("Первое"_cp));
    // The button is found by its caption here and by its number above; both ways must reach
    // control 3.
    second.press("Готово"_cp);
    EXPECT_EQ(rt::clip(a), "один"_cp);
    EXPECT_EQ(rt::clip(b), "два"_cp);
    const std::string A = std::to_string(ta), B = std::to_string(tb);
    // Typing into entry 2 accepts it at once, so both "accepted 2" notes come before the first
    // button. The first thread is then closed completely before the second sees its button.
    EXPECT_EQ(log, (std::vector<std::string>{A + " accepted 2", B + " accepted 2", A + " accepted 3", A + " closed",
                                             B + " accepted 3", B + " closed"}));
    // The one thread left is the test's own: a program thread ends when its window procedure
    // returns.
    EXPECT_EQ(rt::threadCount(), 1);
}

// A list calls its form on the same thread, the form calls its picker.
struct Nested {
    // Shared by two windows: the picker stores its choice here, and entry 1 of the form is bound
    // to it.
    std::string chosen;
    std::vector<std::string> log;

    void picker() {
        rt::Window w(rt::WindowKind::Dialog, "Выбор"_cp);
        rt::Queue<std::string> rows;
        for (auto s : {"Альфа"_cp, "Бета"_cp, "Гамма"_cp}) rows.add(std::string(s));
        // The lambda turns a queue element into the text of the list's single column.
        w.list(1, "80L(2)~Имя~@s20@", rt::queueRows(rows, [](const std::string& s) { return s; }));
        w.button(2, "OK");
        w.open();
        while (auto ev = w.accept())
            if (ev->event == Ev::Accepted && ev->control == 2) {
                // Row numbers count from 1 and iterators from 0, so the selected row 3 reads
                // begin() + 2, which is "Гамма". A row must be selected before OK is pressed.
                chosen = *(rows.begin() + (w.selected(1) - 1));
                w.close();
            }
    }
    void form() {
        rt::Window w(rt::WindowKind::Child, "Форма"_cp);
        w.entry(1, rt::bind(chosen), "@s20");
        w.button(2, "..."_cp);
        w.open();
        while (auto ev = w.accept()) {
            if (ev->event == Ev::Accepted && ev->control == 2) {
                // A plain nested call: the form's loop stands still until the picker's loop has
                // ended, which is why the form must not take input meanwhile.
                picker();
                // The picker changed the bound variable, not the text on the form. Without this
                // call the entry would go on showing the old value, and the test reads that text.
                w.display();
            }
            if (ev->event == Ev::GainFocus) log.push_back("form regains focus");
        }
    }
    void list() {
        rt::Window w(rt::WindowKind::Child, "Список"_cp);
        w.button(1, "Изменить"_cp);
        w.open();
        while (auto ev = w.accept()) {
            if (ev->event == Ev::Accepted && ev->control == 1) {
                form();
                // Noted inside the handler of the button, so it comes before "list regains focus",
                // which waits for the next accept().
                log.push_back("form returned");
            }
            if (ev->event == Ev::GainFocus) log.push_back("list regains focus");
        }
    }
};

// Three windows are stacked on one thread while a second thread has its own. Blocking goes by
// thread, so just the callers of the picker stop taking input.
TEST(Windows, NestedCallsBlockTheCallersWhileOtherThreadsWork) {
    rt::test::Ui ui;
    Nested n;
    std::string other;
    std::vector<std::string> otherLog;
    rt::start([&] { n.list(); });
    rt::start([&] { smallForm("Другое"_cp, other, otherLog); });
    ui.settle();
    ui.window("Список"_cp).press(1);
    ui.window("Форма"_cp).press(2);

    auto picker = ui.window("Выбор"_cp);
    EXPECT_FALSE(ui.window("Список"_cp).takesInput());
    EXPECT_FALSE(ui.window("Форма"_cp).takesInput());
    EXPECT_EQ(picker.rows(1), 3);
    // The arguments are control, row and column, with rows counted from 1 and columns from 0.
    EXPECT_EQ(picker.cell(1, 2, 0), "Бета"_cp);

    // The other thread's window goes on working meanwhile.
    ui.window("Другое"_cp).type(2, "работает"_cp);
    EXPECT_EQ(rt::clip(other), "работает"_cp);

    picker.selectRow(1, 3);
    picker.press(2);
    auto form = ui.window("Форма"_cp);
    // Closing the picker unblocks the form alone. The list has the form open above it and stays
    // blocked until that closes too.
    EXPECT_TRUE(form.takesInput());
    EXPECT_FALSE(ui.window("Список"_cp).takesInput());
    EXPECT_EQ(form.text(1), "Гамма"_cp);
    form.close();
    EXPECT_TRUE(ui.window("Список"_cp).takesInput());
    // The order follows the nesting: the form gets its focus event after the picker closes, form()
    // returns to the list's handler, and then the list's loop reads its own focus event.
    EXPECT_EQ(n.log, (std::vector<std::string>{"form regains focus", "form returned", "list regains focus"}));
}

// An event posted to a thread names no window, so it goes to the one that thread opened last. The
// sender here has no window at all and ends after posting.
TEST(Windows, PostedEventsReachTheTopWindowOfAnotherThread) {
    rt::test::Ui ui;
    std::vector<std::string> log;
    const int receiver = rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Приемник"_cp);
        w.open();
        while (auto ev = w.accept()) {
            // Events are noted unfiltered, so the opening and closing events must be in the
            // expected log as well.
            log.push_back(std::to_string(ev->event) + "/" + std::to_string(ev->control));
            if (ev->event == Ev::User + 1) w.close();
        }
    });
    ui.settle();
    rt::start([&] {
        // Forwarding a toolbar button, then a program event of its own.
        rt::post(Ev::Accepted, 2000, receiver);
        rt::post(Ev::User + 1, 0, receiver);
    });
    ui.settle();
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(Ev::OpenWindow) + "/0", "1/2000",
                                             std::to_string(Ev::User + 1) + "/0",
                                             std::to_string(Ev::CloseWindow) + "/0"}));
    EXPECT_EQ(rt::threadCount(), 1);
}

// An update form: name, quantity and date; OK runs the accept-all pass.
struct Form {
    // The fields are members so that the test can compare the bound values with the texts on
    // screen after the loop has handled the events.
    rt::String<20> name;
    rt::Long quantity = 5;
    rt::Long date = 0;
    std::vector<std::string> log;
    bool saved = false;

    void run() {
        rt::Window w(rt::WindowKind::Dialog, "Строка"_cp);
        w.prompt(1, "Название:"_cp);
        w.entry(2, rt::bind(name), "@s20");
        w.prompt(3, "Количество:"_cp);
        w.entry(4, rt::bind(quantity), "@n5");
        w.prompt(5, "Дата:"_cp);
        w.entry(6, rt::bind(date), "@d6.");
        w.button(7, "OK");
        w.open();
        while (auto ev = w.accept()) {
            switch (ev->event) {
            case Ev::Accepted:
                // OK itself is not noted, so the log holds just what happens to the entries.
                if (ev->control == 7)
                    w.acceptAll();
                else
                    log.push_back("accepted " + std::to_string(ev->control));
                break;
            case Ev::Rejected:
                log.push_back("rejected " + std::to_string(ev->control));
                rt::beep();
                break;
            // Arrives when the accept-all pass got through without a rejection, so saving and
            // closing belong here and not under the OK button.
            case Ev::Completed:
                saved = true;
                w.close();
                break;
            }
        }
    }
};

TEST(Windows, AcceptAllStopsAtTheFirstRejectedEntry) {
    rt::test::Ui ui;
    Form f;
    rt::start([&] { f.run(); });
    ui.settle();
    auto w = ui.window("Строка"_cp);
    EXPECT_EQ(w.text(4), "5");

    // write() puts text into an entry without accepting it, while type() also accepts it. The
    // three texts therefore wait for the accept-all pass.
    w.write(2, "Гвозди"_cp);
    w.write(4, "много"_cp);
    w.write(6, "01.03.2026");
    w.press(7);
    // The pass goes through the entries in order: 2 is accepted, 4 fails on a text that is no
    // number, and the pass stops there with the focus on 4.
    EXPECT_EQ(f.log, (std::vector<std::string>{"accepted 2", "rejected 4"}));
    EXPECT_EQ(w.focused(), 4);
    EXPECT_EQ(rt::clip(f.name.view()), "Гвозди"_cp);
    EXPECT_EQ(f.quantity, 5);  // kept
    EXPECT_EQ(f.date, 0);      // never reached
    EXPECT_EQ(ui.beeps(), 1);

    f.log.clear();
    // The first "accepted 4" below comes from this type(). The press then starts a new pass from
    // the beginning, which accepts 2, 4 and 6, giving four notes.
    w.type("Количество:"_cp, "12");
    w.press(7);
    EXPECT_TRUE(f.saved);
    EXPECT_EQ(f.log, (std::vector<std::string>{"accepted 4", "accepted 2", "accepted 4", "accepted 6"}));
    EXPECT_EQ(f.quantity, 12);
    // Dates are day counts. From 1 January 1801 to 1 March 2026 there are 225 * 365 + 55 leap days
    // + 59 = 82239 days, so 82243 means that 1 January 1801 counts as day 4.
    EXPECT_EQ(f.date, 82243);  // 1 March 2026
}

TEST(Windows, AcceptedEntriesShowTheirValueThroughThePicture) {
    rt::test::Ui ui;
    rt::DecimalField<9, 2> price;
    // Stays true once a rejection has been seen, because the loop joins the old value with each
    // new event by "or".
    bool flag = false;
    std::string kind, unit;
    rt::Byte on = 0;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Цена"_cp);
        w.entry(1, rt::bind(price), "@n-10.2");
        w.check(2, "Оптом"_cp, rt::bind(on));
        w.radioGroup(3, "Оплата"_cp, rt::bind(kind));
        // Controls added from here on belong to group 3, until into(0) leads back out of it.
        w.into(3);
        w.radio(4, "Наличные"_cp, "Н");
        // The last argument is the value stored in the bound variable, so choosing this button
        // puts "Б" into kind and not the caption.
        w.radio(5, "Безналичные"_cp, "Б");
        w.into(0);
        w.dropList(6, rt::bind(unit), rt::textRows({"шт", "кг", "м"}));
        w.open();
        while (auto ev = w.accept()) flag = flag || ev->event == Ev::Rejected;
    });
    ui.settle();
    auto w = ui.window("Цена"_cp);
    w.type(1, "-1234.5");
    EXPECT_EQ(price.value(), rt::Decimal::parse("-1234.50"));
    // The entry shows the accepted value through its picture: "-1234.5" gains a thousands
    // separator and a second decimal.
    EXPECT_EQ(w.text(1), "-1,234.50");
    // Not a number the picture can read. The entry is rejected and the field keeps the value
    // accepted before.
    w.type(1, "12,3,4x");
    EXPECT_TRUE(flag);
    EXPECT_EQ(price.value(), rt::Decimal::parse("-1234.50"));

    w.check(2, true);
    w.choose(5);
    // The second row, counted from 1, which is "кг".
    w.pick(6, 2);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(kind, "Б");
    EXPECT_EQ(unit, "кг");
    // For a radio group the selection is the control number of the chosen button, not its position
    // in the group.
    EXPECT_EQ(w.selected(3), 5);
}

// A number the picture admits but the bound field cannot hold is an invalid entry: refused as
// typed (the field keeps its value), in the accept-all pass as well; nothing throws.
TEST(Windows, ANumberTooLargeForItsFieldIsRefusedAsTyped) {
    rt::test::Ui ui;
    // 13 digits with 2 after the point leave 11 before it, so 99999999999.99 is the largest value
    // that fits.
    rt::DecimalField<13, 2> many;
    std::vector<int> rejections;
    bool completed = false;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Сумма"_cp);
        w.entry(1, rt::bind(many), "@n-18.2");
        w.button(2, "OK");
        w.open();
        while (auto ev = w.accept()) {
            // For a rejected entry the event's value tells the reason, which is what separates a
            // number that does not fit from a text that is no number.
            if (ev->event == Ev::Rejected) rejections.push_back(ev->value);
            if (ev->event == Ev::Accepted && ev->control == 2) w.acceptAll();
            if (ev->event == Ev::Completed) completed = true;
        }
    });
    ui.settle();
    auto w = ui.window("Сумма"_cp);
    w.type(1, "99999999999.99");
    EXPECT_EQ(many.value(), rt::Decimal::parse("99999999999.99"));
    w.type(1, "123456789012.00");  // the picture admits 12 digits before the point
    EXPECT_EQ(many.value(), rt::Decimal::parse("99999999999.99"));
    // The refused text stays in the entry unformatted, so the user can correct it.
    EXPECT_EQ(w.text(1), "123456789012.00");
    w.write(1, "-999999999999.99");
    w.press(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(w.focused(), 1);
    // One rejection comes from type(), the other from the accept-all pass after write(). The pass
    // must not let a value through that type() would refuse.
    EXPECT_EQ(rejections, (std::vector<int>{rt::DoesNotFit, rt::DoesNotFit}));
    EXPECT_EQ(many.value(), rt::Decimal::parse("99999999999.99"));
    // With a value that fits, the same button now carries the pass to its end and Completed
    // arrives.
    w.type(1, "12");
    w.press(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(many.value(), rt::Decimal(12));
}

// Placed controls keep out of the logical rows: the rows around them go on as without them.
TEST(Windows, PlacedControlsTakeNoRow) {
    std::string text;
    rt::Window w(rt::WindowKind::Child, "Места"_cp);
    w.prompt(1, "Страница:"_cp);
    // A mode, not a property of one control: controls added while it is on are placed, until it is
    // switched off.
    w.setPlacing(true);
    w.image(2, "page1.bmp");
    w.setPlacing(false);
    w.entry(3, rt::bind(text), "@s10");  // still beside its prompt
    w.button(4, "Да"_cp);
    w.setPlacing(true);
    w.button(5, "Лист"_cp);
    w.setPlacing(false);
    w.button(6, "Нет"_cp);  // in the row of button 4
    w.prompt(7, "Итог"_cp);
    // The prompt opened row 2 and would take the next control beside it. Ending the row here sends
    // button 8 to row 3, column 0.
    w.newRow();
    w.button(8, "OK");  // not beside the prompt
    struct Case {
        int number;
        bool placed;
        int row, column;
    } cases[] = {{1, false, 0, 0}, {2, true, 0, 0}, {3, false, 0, 1}, {4, false, 1, 0},
                 {5, true, 0, 0},  {6, false, 1, 1}, {7, false, 2, 0}, {8, false, 3, 0}};
    // Rows and columns count from 0. The placed controls 2 and 5 keep 0, 0, which stands for no
    // position in the rows.
    for (const Case& c : cases) {
        const rt::Control& k = w.at(c.number);
        EXPECT_EQ(k.placed, c.placed) << c.number;
        EXPECT_EQ(k.row, c.row) << c.number;
        EXPECT_EQ(k.column, c.column) << c.number;
    }
}

// A page-loaded list: the program keeps a page of rows; the list tells it when to scroll.
TEST(Windows, ListBoxRaisesScrollEventsAtTheEdgesOfItsRows) {
    rt::test::Ui ui;
    std::vector<std::string> log;
    rt::Queue<rt::Long> page;
    for (rt::Long v : {10, 20, 30}) page.add(v);
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Страница"_cp);
        rt::Control& l = w.list(1, "40R~Код~@n6@", rt::queueRows(page, [](rt::Long v) { return v; }), 3);
        l.immediate = true;
        // Starting on the first row puts the very first Up at an edge.
        l.selected = 1;
        w.open();
        while (auto ev = w.accept()) {
            // The opening event is left out, so the log holds what the keys and the thumb caused.
            if (ev->event == Ev::OpenWindow) continue;
            log.push_back(std::to_string(ev->event) + (ev->event == Ev::ScrollDrag ? "@" + std::to_string(ev->thumb) : ""));
        }
    });
    ui.settle();
    auto w = ui.window("Страница"_cp);
    // Three rows in a list that shows three: a full page may have more rows behind it, so the bar
    // is shown.
    EXPECT_TRUE(w.model().at(1).scrollBarShown());
    // Up on row 1 asks for ScrollUp. Two Downs move to rows 2 and 3, the third finds no further
    // row and asks for ScrollDown. PgDn, Ctrl+Home and the thumb raise their own events.
    w.key(1, rt::Key::Up);
    w.key(1, rt::Key::Down);
    w.key(1, rt::Key::Down);
    w.key(1, rt::Key::Down);
    w.key(1, rt::Key::PgDn);
    w.key(1, rt::Key::ctrl(rt::Key::Home));
    w.thumb(1, 40);
    // The program loads no rows in answer to the scroll events, so the selection stays where the
    // second Down left it.
    EXPECT_EQ(w.selected(1), 3);
    EXPECT_EQ(w.model().thumb(1), 40);
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(Ev::ScrollUp), std::to_string(Ev::NewSelection),
                                             std::to_string(Ev::NewSelection), std::to_string(Ev::ScrollDown),
                                             std::to_string(Ev::PageDown), std::to_string(Ev::ScrollTop),
                                             std::to_string(Ev::ScrollDrag) + "@40"}));
    EXPECT_EQ(w.cell(1, 2, 0), "20");
    // Two rows no longer fill a list that shows three, so the bar must go. The list notices when
    // display() makes it read its rows again.
    page.remove(3);
    w.model().display(1);
    EXPECT_FALSE(w.model().at(1).scrollBarShown());
}

// A page-loaded list that reads as many rows as the list shows, again on every Sized.
struct SizedPage {
    rt::Queue<rt::Long> page;
    int sized = 0;
    // Empties the queue first, so a smaller list does not keep rows of the larger page. The count
    // comes from the list as it stands now, and display() shows the new rows.
    void fill(rt::Window& w) {
        page.free();
        for (rt::Long v = 1; v <= w.visibleRows(1); ++v) page.add(v);
        w.display(1);
    }
    void run() {
        rt::Window w(rt::WindowKind::Child, "Страница"_cp);
        w.setSize(400, 300);
        w.list(1, "40R~Код~@n6@", rt::queueRows(page, [](rt::Long v) { return v; }), 10);
        w.open();
        // Loads the first page without waiting for a Sized event.
        fill(w);
        while (auto ev = w.accept())
            if (ev->event == Ev::Sized) {
                ++sized;
                fill(w);
            }
    }
};

TEST(Windows, ResizingRefillsAPageOfTheRowsTheListShows) {
    struct Case {
        int width, height, rows;  // rows 0: the list keeps its rows
        int sized, pageRows;
    };
    // Each case starts from the size the one before it left, so the order matters: the last one
    // repeats 6 rows and must raise nothing.
    const Case cases[] = {
        {400, 300, 0, 0, 10},   // nothing changed
        {500, 300, 0, 1, 10},   // the window only
        {500, 420, 14, 1, 14},  // both, one Sized
        {500, 420, 6, 1, 6},    // the list only
        {500, 420, 6, 0, 6},    // the same rows again
    };
    rt::test::Ui ui;
    SizedPage p;
    rt::start([&] { p.run(); });
    ui.settle();
    auto w = ui.window("Страница"_cp);
    for (const Case& c : cases) {
        // Compared as a difference, so Sized events of earlier cases do not count.
        const int before = p.sized;
        // Control 0 stands for no list, so a case with 0 rows resizes just the window.
        w.resize(c.width, c.height, c.rows ? 1 : 0, c.rows);
        EXPECT_EQ(p.sized - before, c.sized) << c.width << "x" << c.height << " rows " << c.rows;
        EXPECT_EQ(w.rows(1), c.pageRows);
        EXPECT_EQ(w.visibleRows(1), c.pageRows);
        // The refilled page has as many rows as the list shows, so the bar stays at every size.
        EXPECT_TRUE(w.model().at(1).scrollBarShown());
    }
    EXPECT_EQ(w.model().width(), 500);
    EXPECT_EQ(w.model().height(), 420);
}

// The headless client area is the window's own size; a client area the face reports apart
// from the window raises Sized when it changed.
TEST(Windows, ClientAreaFollowsTheFaceAndRaisesSized) {
    rt::test::Ui ui;
    SizedPage p;
    rt::start([&] { p.run(); });
    ui.settle();
    auto w = ui.window("Страница"_cp);
    EXPECT_EQ(w.model().clientWidth(), 400);
    EXPECT_EQ(w.model().clientHeight(), 300);
    struct Case {
        int width, height, sized;
    };
    // The second case repeats the first and must stay silent. In the third just the height
    // differs, and that is enough for a Sized.
    const Case cases[] = {{380, 260, 1}, {380, 260, 0}, {380, 250, 1}};
    for (const Case& c : cases) {
        const int before = p.sized;
        w.resizeClient(c.width, c.height);
        EXPECT_EQ(p.sized - before, c.sized) << c.width << "x" << c.height;
        EXPECT_EQ(w.model().clientWidth(), c.width);
        EXPECT_EQ(w.model().clientHeight(), c.height);
    }
    // A report about the client area leaves the window's own size alone.
    EXPECT_EQ(w.model().width(), 400);
    w.resize(600, 500);  // the headless client area takes the window's new size
    EXPECT_EQ(w.model().clientWidth(), 600);
    EXPECT_EQ(w.model().clientHeight(), 500);
}

TEST(Windows, TheUsersFocusRaisesSelectedTheProgramsDoesNot) {
    rt::test::Ui ui;
    std::vector<int> selected;
    std::string a, b;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Фокус"_cp);
        w.entry(1, rt::bind(a), "@s10");
        w.entry(2, rt::bind(b), "@s10");
        w.button(3, "Дальше"_cp);
        w.open();
        while (auto ev = w.accept()) {
            if (ev->event == Ev::Selected) selected.push_back(ev->control);
            // Moves the focus by program, which must not come back to the loop as a Selected
            // event.
            if (ev->event == Ev::Accepted && ev->control == 3) w.select(2);
        }
    });
    ui.settle();
    auto w = ui.window("Фокус"_cp);
    w.focusOn(1);
    w.focusOn(1);  // has it already
    EXPECT_EQ(w.focused(), 1);
    w.press(3);
    EXPECT_EQ(w.focused(), 2);
    EXPECT_EQ(w.model().focused(), 2);
    w.focusOn(2);
    w.focusOn(1);
    // Asking twice for control 1 reports it once. It is reported again after the program's move to
    // 2, while focusOn(2) finds the focus already there and adds nothing.
    EXPECT_EQ(selected, (std::vector<int>{1, 1}));
    EXPECT_EQ(w.model().focused(), 1);
}

TEST(Windows, NewSelectionWaitsAtMostOnceUntilDelivered) {
    rt::test::Ui ui;
    int selections = 0;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Выбор"_cp);
        w.list(1, "", rt::textRows({"a", "b", "c"}));
        w.open();
        // Both posts come before the first accept(), so the second finds the first still waiting
        // and is dropped.
        w.post(Ev::NewSelection, 1);
        w.post(Ev::NewSelection, 1);
        while (auto ev = w.accept()) {
            if (ev->event == Ev::NewSelection) ++selections;
            if (ev->event == Ev::User) w.post(Ev::NewSelection, 1);
        }
    });
    ui.settle();
    EXPECT_EQ(selections, 1);
    // By now the first selection has been delivered. The handler's new post must therefore get
    // through, or a later selection would be lost.
    rt::post(Ev::User, 0, ui.window("Выбор"_cp).thread());
    ui.settle();
    EXPECT_EQ(selections, 2);
}

TEST(Windows, CloseRequestAndCloseDownCanBeRefused) {
    for (const int event : {Ev::CloseRequest, Ev::CloseDown}) {
        // A new Ui for each kind of event, so the second round does not meet the window of the
        // first.
        rt::test::Ui ui;
        int requests = 0;
        const int thread = rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Упрямое"_cp);
            w.open();
            while (auto ev = w.accept())
                if (ev->event == event && ++requests == 1) w.refuse();
        });
        ui.settle();
        const auto ask = [&] {
            // A close request comes from the user at the window, while a close-down is posted to
            // the thread.
            if (event == Ev::CloseRequest) ui.window("Упрямое"_cp).close();
            else rt::post(Ev::CloseDown, 0, thread);
            ui.settle();
        };
        ask();
        EXPECT_TRUE(ui.isOpen("Упрямое"_cp)) << event;
        ask();
        EXPECT_FALSE(ui.isOpen("Упрямое"_cp)) << event;
        EXPECT_EQ(requests, 2) << event;
    }
}

TEST(Windows, ClosingTheFrameClosesTheWindowsOfEveryThread) {
    rt::test::Ui ui;
    std::vector<std::string> log;
    // The body of a child thread. It does not refuse the close-down, so its window closes and the
    // loop ends.
    auto child = [&log](std::string_view caption) {
        rt::Window w(rt::WindowKind::Child, caption);
        w.open();
        while (auto ev = w.accept())
            if (ev->event == Ev::CloseDown) log.push_back(rt::toUtf8(caption) + " close-down");
        log.push_back(rt::toUtf8(caption) + " closed");
    };
    rt::start([&] {
        rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
        frame.menu(10, 0, "Файл"_cp);
        frame.menuItem(11, 10, "Выход"_cp, "Выход из программы"_cp);
        frame.open();
        // Started after the frame is open, so the frame is the first of the open windows.
        rt::start([&] { child("Клиенты"_cp); });
        rt::start([&] { child("Товары"_cp); });
        while (auto ev = frame.accept())
            if (ev->event == Ev::Accepted && ev->control == 11) frame.close();
        log.push_back("frame closed");
    });
    ui.settle();
    // The test's thread, the frame's and the two children.
    EXPECT_EQ(rt::threadCount(), 4);
    ui.window("Квелт"_cp).menu(11);
    // The children are closed one after the other, each down to the end of its loop before the
    // next is told. The frame's own loop ends last.
    EXPECT_EQ(log, (std::vector<std::string>{"Клиенты close-down", "Клиенты closed", "Товары close-down",
                                             "Товары closed", "frame closed"}));
    EXPECT_EQ(rt::threadCount(), 1);
}

TEST(Windows, PopupMenuGivesTheChosenItemNumber) {
    rt::test::Ui ui;
    int chosen = -1;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Список"_cp);
        w.list(1, "", rt::textRows({"a"}));
        // Makes the right button arrive at the loop as an AlertKey event, from which the program
        // shows its menu.
        w.alert(1, rt::Key::MouseRight);
        w.open();
        while (auto ev = w.accept())
            if (ev->event == Ev::AlertKey && ev->key == rt::Key::MouseRight)
                chosen = rt::popup("Добавить|~Изменить|-|Печать {Накладная|Счет}"_cp);
    });
    ui.settle();
    // The answer is set beforehand, because popup() holds up the program thread until it has one.
    ui.answerPopup(4);
    ui.window("Список"_cp).key(1, rt::Key::MouseRight);
    // Only items that can be picked are numbered: 1 Добавить, 2 Изменить, 3 Накладная, 4 Счет. The
    // separator and the submenu title "Печать" take no number.
    EXPECT_EQ(chosen, 4);
    EXPECT_EQ(ui.popups().back(), "Добавить|Изменить|Накладная|Счет"_cp);
    ui.answerPopup(2);  // disabled: nothing chosen
    ui.window("Список"_cp).key(1, rt::Key::MouseRight);
    // The "~" disables item 2, so the answer counts as no choice, which is 0.
    EXPECT_EQ(chosen, 0);
}

TEST(Windows, ClipboardAliasesActInEveryWindow) {
    rt::test::Ui ui;
    rt::setClipboardKeyAliases();
    int key = 0;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Текст"_cp);
        // Control 0 means the whole window. Just Ctrl+V is asked for, so Shift+Insert can arrive
        // only if the alias is applied before the keys are compared.
        w.alert(0, rt::Key::ctrl('V'));
        w.open();
        while (auto ev = w.accept())
            if (ev->event == Ev::AlertKey) key = ev->key;
    });
    ui.settle();
    ui.window("Текст"_cp).key(0, rt::Key::shift(rt::Key::Insert));
    EXPECT_EQ(key, rt::Key::ctrl('V'));
    EXPECT_EQ(rt::aliasedKey(rt::Key::ctrl(rt::Key::Insert)), rt::Key::ctrl('C'));
    EXPECT_EQ(rt::aliasedKey(rt::Key::shift(rt::Key::Delete)), rt::Key::ctrl('X'));
    // The aliases do not belong to a window, so they are removed here lest they change keys in the
    // tests that follow.
    rt::clearKeyAliases();
}

}  // namespace

namespace rt_keys {

// A form with an entry, a text box, a list, a default button and another button; notes the
// events its loop sees.
struct KeyForm {
    std::string name;
    std::vector<std::string> log;
    // The three switches are set before run() starts, as the window reads the first two while it
    // is being built.
    bool defaultEnabled = true;
    bool listTakesEnter = false;
    bool refuseClose = false;

    void run() {
        rt::Window w(rt::WindowKind::Child, "Клавиши"_cp);
        w.entry(2, rt::bind(name), "@s20");
        std::string memo;
        w.textBox(3, rt::bind(memo));
        w.list(4, "40L~Имя~@s10@"_cp, rt::textRows({std::string("первая"_cp)}), 3);
        w.button(5, "Ок"_cp).isDefault = true;
        w.button(6, "Другая"_cp);
        w.setEnabled(5, defaultEnabled);
        if (listTakesEnter) w.alert(4, rt::Key::Enter);
        w.open();
        while (auto ev = w.accept()) {
            if (ev->event == Ev::Accepted) log.push_back("accepted " + std::to_string(ev->control));
            if (ev->event == Ev::AlertKey) log.push_back("key " + std::to_string(ev->control));
            if (ev->event == Ev::CloseRequest) {
                log.push_back("close");
                if (refuseClose) w.refuse();
            }
        }
    }
};

}  // namespace rt_keys

// Each case gives the control and key, two settings of the form, whether the window uses the key,
// and the events that follow. A key the window does not use is left to the control.
TEST(Windows, EnterPressesTheDefaultButtonAndEscClosesAsTheCloseBox) {
    namespace K = rt::Key;
    const struct {
        const char* name;
        int control, key;
        bool defaultEnabled, listTakesEnter;
        bool used;
        std::vector<std::string> log;
    } cases[] = {
        {"Enter in an entry accepts it, then presses the default", 2, K::Enter, true, false, true, {"accepted 2", "accepted 5"}},
        {"Enter in a text box is the text box's", 3, K::Enter, true, false, false, {}},
        {"Enter on a list presses the default", 4, K::Enter, true, false, true, {"accepted 5"}},
        {"Enter on a list with its own Enter is the list's", 4, K::Enter, true, true, true, {"key 4"}},
        {"Enter on another button presses that one", 6, K::Enter, true, false, true, {"accepted 6"}},
        {"no enabled default: Enter is the entry's", 2, K::Enter, false, false, false, {}},
        {"Esc asks to close", 2, K::Esc, true, false, true, {"close"}},
    };
    for (const auto& c : cases) {
        // Adds the name of the case to a failure message, since the checks are the same lines for
        // all cases.
        SCOPED_TRACE(c.name);
        rt::test::Ui ui;
        rt_keys::KeyForm form;
        form.defaultEnabled = c.defaultEnabled;
        form.listTakesEnter = c.listTakesEnter;
        form.refuseClose = true;
        rt::start([&] { form.run(); });
        ui.settle();
        auto w = ui.window("Клавиши"_cp);
        // Text typed but not accepted, so a case can tell whether Enter accepted the entry.
        w.write(2, "Иванов"_cp);
        if (c.listTakesEnter) {
            w.key(c.control, c.key);
        } else {
            // Asks the window directly, to see its answer on whether it used the key. Events it
            // raised are still waiting, hence the settle().
            EXPECT_EQ(rt::face::windowKey(w.model().id(), c.control, c.key), c.used);
            ui.settle();
        }
        EXPECT_EQ(form.log, c.log);
        // Two notes occur just where Enter in the entry accepts it before pressing the default
        // button. In the other cases the written text must not have reached the field.
        EXPECT_EQ(form.name, c.log.size() == 2 ? "Иванов"_cp : "");
        EXPECT_TRUE(w.exists());  // the close was refused
    }
    // Not refused, Esc closes the window.
    rt::test::Ui ui;
    // refuseClose keeps its default of false here.
    rt_keys::KeyForm form;
    rt::start([&] { form.run(); });
    ui.settle();
    auto w = ui.window("Клавиши"_cp);
    w.key(2, K::Esc);
    EXPECT_FALSE(w.exists());
}

namespace {

TEST(Windows, AnEntryThatReportsItsEditsComesWithEachChangeAndOneWaitsAtATime) {
    rt::test::Ui ui;
    std::string value;
    std::vector<std::string> seen;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Правка"_cp);
        // Entry 2 is bound to the same variable but does not ask for its edits to be reported.
        w.entry(1, rt::bind(value), "@s20").reportsEdits = true;
        w.entry(2, rt::bind(value), "@s20");
        w.open();
        while (auto ev = w.accept())
            if (ev->event == Ev::Edited) {
                // Edited comes before the entry is accepted, so the variable still holds the old
                // text. update() fetches what is in the entry now.
                w.update(ev->control);
                seen.push_back(std::to_string(ev->control) + ":" + std::string(rt::clip(value)));
            }
    });
    ui.settle();
    auto w = ui.window("Правка"_cp);
    w.typeEach(1, "аб"_cp);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:" + std::string("а"_cp), "1:" + std::string("аб"_cp)}));

    // two edits waiting together come once, with the text as it stands
    seen.clear();
    w.write(1, "где"_cp);
    // Nothing settles between the two reports, so the second meets the first undelivered and one
    // event remains.
    rt::face::report(w.model().id(), Ev::Edited, 1);
    rt::face::report(w.model().id(), Ev::Edited, 1);
    ui.settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"1:" + std::string("где"_cp)}));
}

}  // namespace

namespace {

// Focus and loss are reported separately and may come out of order. The handler that takes the
// keyboard back makes the effect of a late loss visible.
TEST(Windows, TheActiveWindowIsTheOneLastToGainTheKeyboardAndNotLoseIt) {
    rt::test::Ui ui;
    std::vector<std::string> log;
    // The threads capture the caption by value, because the loop variable is gone when they run.
    for (const char* caption : {"Первое", "Второе"})
        rt::start([&, caption] {
            rt::Window w(rt::WindowKind::Child, rt::fromUtf8(caption));
            w.open();
            while (auto ev = w.accept())
                if (ev->event == Ev::LoseFocus) {
                    log.push_back(w.caption() + " lost");
                    w.activate();
                }
        });
    ui.settle();
    auto first = ui.window("Первое"_cp), second = ui.window("Второе"_cp);
    first.focus();
    EXPECT_EQ(rt::activeWindowId(), first.model().id());
    second.focus();
    EXPECT_EQ(rt::activeWindowId(), second.model().id());
    // The second window is active at this point, so the loss itself changes nothing. The first
    // window's handler then calls activate(), and that makes it the active one again.
    first.blur();  // told late, after the second gained the keyboard
    EXPECT_EQ(ui.face.activated, std::vector<int>{first.model().id()}) << "the first took it back";
    EXPECT_EQ(rt::activeWindowId(), first.model().id());
    EXPECT_EQ(log, std::vector<std::string>{std::string("Первое"_cp) + " lost"});
    first.close();
    // The second window is still open but is not made active in its place; the answer is 0 until a
    // window gains the keyboard.
    EXPECT_EQ(rt::activeWindowId(), 0) << "a closed window is not the active one";
}

}  // namespace
