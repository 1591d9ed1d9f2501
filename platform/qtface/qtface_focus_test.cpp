// Where the keyboard goes under the Qt face: Esc on the frame, the focus of a window that
// opens, of the window that comes back after one closes, typing over an entry's text, a click
// on a list of an inactive child.

#include "platform/qtface/qt_face.h"
#include "platform/qtface/test_application.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/dialogs.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace rt::literals;
namespace Ev = rt::Ev;

using rt::test::turnUntil;
using rt::test::turns;

class QtFocusTest : public rt::test::QtFaceFixture {
protected:
    QWidget* top(std::string_view caption) {
        rt::Window* w = window(caption);
        return w ? face().widgetOf(*w) : nullptr;
    }
    QWidget* control(std::string_view caption, int n) {
        rt::Window* w = window(caption);
        return w ? face().controlWidget(*w, n) : nullptr;
    }
    // Whether the keyboard is in the window.
    bool focusIn(std::string_view caption) {
        QWidget* t = top(caption);
        QWidget* f = QApplication::focusWidget();
        return t && f && (f == t || t->isAncestorOf(f));
    }
    // The frame runs until the test ends, each window of started() on a thread of its own.
    void startFrame(std::function<void()> started) {
        rt::start([started] {
            rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
            frame.setSize(1000, 700);
            frame.open();
            started();
            while (auto ev = frame.accept()) {
            }
        });
        ASSERT_TRUE(turnUntil([] { return rt::frameWindow() != nullptr; }));
    }
};

// A window the program opens runs its own loop; on(w, event) sees every event.
void runWindow(rt::Window& w, const std::function<void(rt::Window&, const rt::WindowEvent&)>& on = {}) {
    w.open();
    while (auto ev = w.accept())
        if (on) on(w, *ev);
}

// Esc on the frame is nothing; a window with nothing to focus (a preview's pages) takes the
// keyboard when it opens, so Esc closes it and not the program.
TEST_F(QtFocusTest, EscOnTheFrameIsNothingAndANewWindowTakesTheKeyboard) {
    startFrame([] {});
    QWidget* frame = face().widgetOf(*rt::frameWindow());
    frame->activateWindow();
    ASSERT_TRUE(turnUntil([&] { return QApplication::activeWindow() == frame; }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame, Qt::Key_Escape);
    turns(30);
    EXPECT_NE(rt::frameWindow(), nullptr);

    bool previewOpen = false;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Просмотр"_cp);
        w.setSize(500, 400);
        w.setPlacing(true);
        w.image(1, "");
        w.setGeometry(1, 1, 1, 200, 280);
        w.setPlacing(false);
        previewOpen = true;
        runWindow(w);
        previewOpen = false;
    });
    ASSERT_TRUE(turnUntil([&] { return previewOpen && focusIn("Просмотр"_cp); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(turnUntil([&] { return !previewOpen; }));
    turns(20);
    EXPECT_NE(rt::frameWindow(), nullptr);
    EXPECT_EQ(rt::threadCount(), 2);
    rt::face::report(rt::frameWindow()->id(), Ev::CloseRequest);
    EXPECT_TRUE(turnUntil([] { return rt::threadCount() == 1; }));
}

// Typing into an entry reached by Tab, by a click or by the program's select() replaces what it
// showed; a second click places the cursor.
TEST_F(QtFocusTest, AnEntryTakingTheFocusSelectsItsText) {
    rt::Decimal quantity, price(12);
    std::string name("Чай"_cp);
    bool open = false;
    startFrame([&] {
        rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Строка"_cp);
            w.prompt(1, "Наименование:"_cp);
            w.entry(2, rt::bind(name), "@s20");
            w.prompt(3, "Количество:"_cp);
            w.entry(4, rt::bind(quantity), "@n-11.3");
            w.prompt(5, "Цена:"_cp);
            w.entry(6, rt::bind(price), "@n-14.2");
            w.button(7, "Выбрать"_cp);
            open = true;
            runWindow(w, [&](rt::Window& w, const rt::WindowEvent& ev) {
                // A picker's choice: the program shows a new price and puts the cursor there.
                if (ev.event == Ev::Accepted && ev.control == 7) {
                    price = rt::Decimal(70);
                    w.display(6);
                    w.select(6);
                    w.display(6);
                }
            });
        });
    });
    ASSERT_TRUE(turnUntil([&] { return open && top("Строка"_cp); }));
    turns(20);
    auto* qty = qobject_cast<QLineEdit*>(control("Строка"_cp, 4));
    auto* cost = qobject_cast<QLineEdit*>(control("Строка"_cp, 6));
    ASSERT_TRUE(qty && cost);
    ASSERT_EQ(qty->text(), "0.000");

    struct Case {
        const char* how;
        QLineEdit* entry;
        std::function<void()> reach;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"Tab", qty, [&] {
             control("Строка"_cp, 2)->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(control("Строка"_cp, 2), Qt::Key_Tab);
         }, "100", "100"},
        {"click", cost, [&] { QTest::mouseClick(cost, Qt::LeftButton, Qt::NoModifier, QPoint(cost->width() - 8, cost->height() / 2)); },
         "65", "65"},
        {"select", cost, [&] {
             control("Строка"_cp, 2)->setFocus(Qt::OtherFocusReason);
             turns(10);
             rt::face::report(window("Строка"_cp)->id(), Ev::Accepted, 7);
             ASSERT_TRUE(turnUntil([&] { return cost->text() == "70.00" && cost->hasFocus(); }));
         }, "75", "75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.reach();
        ASSERT_TRUE(turnUntil([&] { return c.entry->hasFocus(); }));
        turns(10);
        EXPECT_TRUE(c.entry->hasSelectedText());
        QTest::keyClicks(c.entry, c.typed);
        EXPECT_EQ(c.entry->text().toStdString(), c.shown);
    }

    // The click that gave the focus leaves the text selected; the second one places the cursor.
    control("Строка"_cp, 2)->setFocus(Qt::OtherFocusReason);
    turns(10);
    const QPoint inside(qty->width() - 12, qty->height() / 2);
    QTest::mouseClick(qty, Qt::LeftButton, Qt::NoModifier, inside);
    ASSERT_TRUE(qty->hasFocus());
    EXPECT_TRUE(qty->hasSelectedText());
    turns(5);
    QTest::mouseClick(qty, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(qty->hasSelectedText());
    EXPECT_LT(qty->cursorPosition(), qty->text().size());
}

// When a window closes, the window that opened it becomes active again with the focus on its
// control: after a nested window of the same thread, after a message box, and after a window
// of another thread opened from it; not a list of another thread that is open beside it.
TEST_F(QtFocusTest, TheOpenerComesBackWithItsFocusWhenAWindowCloses) {
    std::string note;
    rt::Decimal quantity;
    bool clientsOpen = false, formOpen = false;
    int asked = 0;
    startFrame([&] {
        rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Клиенты"_cp);
            w.list(1, "80L~Имя~@s20@"_cp, rt::textRows({"первый", "второй", "третий"}), 5);
            clientsOpen = true;
            runWindow(w);
        });
        rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Накладная"_cp);
            w.prompt(1, "Примечание:"_cp);
            w.entry(2, rt::bind(note), "@s20");
            w.prompt(3, "Количество:"_cp);
            w.entry(4, rt::bind(quantity), "@n-11.3");
            w.button(5, "Товар"_cp);
            w.button(6, "Вопрос"_cp);
            w.button(7, "Другой поток"_cp);
            w.button(8, "Отчет"_cp);
            formOpen = true;
            runWindow(w, [&](rt::Window& w, const rt::WindowEvent& ev) {
                if (ev.event != Ev::Accepted) return;
                if (ev.control == 5) {
                    rt::Window picker(rt::WindowKind::Child, "Товары"_cp);
                    picker.list(1, "80L~Товар~@s20@"_cp, rt::textRows({"чай", "кофе"}), 5);
                    runWindow(picker);
                }
                if (ev.control == 6) asked = rt::message("Сохранить?"_cp, "Вопрос"_cp, rt::Icon::Question, rt::Button::Yes | rt::Button::No);
                if (ev.control == 8) {
                    // A progress window with nothing to focus, the preview over it; the
                    // progress closes right after the preview.
                    rt::Window progress(rt::WindowKind::Child, "Подготовка отчета"_cp);
                    progress.progress(1);
                    progress.open();
                    rt::Window preview(rt::WindowKind::Child, "Просмотр"_cp);
                    preview.setSize(400, 300);
                    runWindow(preview);
                }
                if (ev.control == 7)
                    rt::start([] {
                        rt::Window other(rt::WindowKind::Child, "Карточка"_cp);
                        other.button(1, "Ок"_cp);
                        runWindow(other);
                    });
                (void)w;
            });
        });
    });
    ASSERT_TRUE(turnUntil([&] { return clientsOpen && formOpen && top("Клиенты"_cp) && top("Накладная"_cp); }));
    auto* sub = qobject_cast<QMdiSubWindow*>(top("Накладная"_cp));
    ASSERT_NE(sub, nullptr);
    QMdiArea* mdi = sub->mdiArea();

    const auto closeTopmost = [](QWidget* shown) {
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown, Qt::Key_Escape);
    };
    struct Case {
        const char* what;
        int button;
        std::function<QWidget*()> shown;
    };
    const Case cases[] = {
        {"nested window", 5, [&] { return top("Товары"_cp); }},
        {"message box", 6, [] () -> QWidget* { return rt::test::shownTopLevel<QMessageBox>(); }},
        {"window of another thread", 7, [&] { return top("Карточка"_cp); }},
        {"preview over a progress window", 8, [&] { return top("Просмотр"_cp); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The form is active with the cursor in the quantity; the client list was active before.
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(top("Клиенты"_cp)));
        turns(10);
        mdi->setActiveSubWindow(sub);
        QWidget* qty = control("Накладная"_cp, 4);
        qty->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(turnUntil([&] { return qty->hasFocus(); }));
        rt::face::report(window("Накладная"_cp)->id(), Ev::Accepted, c.button);
        ASSERT_TRUE(turnUntil([&] { return c.shown() && c.shown()->isVisible(); }));
        turns(20);
        closeTopmost(c.shown());
        ASSERT_TRUE(turnUntil([&] { return c.shown() == nullptr || !c.shown()->isVisible(); }));
        EXPECT_TRUE(turnUntil([&] { return mdi->activeSubWindow() == sub && qty->hasFocus(); }))
            << "active: " << (mdi->activeSubWindow() ? mdi->activeSubWindow()->windowTitle().toStdString() : "none");
    }
    (void)asked;
    rt::face::report(rt::frameWindow()->id(), Ev::CloseRequest);
    EXPECT_TRUE(turnUntil([] { return rt::threadCount() == 1; }));
}

// A click on a row of a list in a child that is not active selects that row too.
TEST_F(QtFocusTest, AClickOnARowOfAnInactiveListSelectsIt) {
    int opened = 0;
    startFrame([&] {
        for (const char* caption : {"Клиенты", "Товары"})
            rt::start([&, caption] {
                rt::Window w(rt::WindowKind::Child, rt::fromUtf8(caption));
                w.list(1, "80L~Имя~@s20@"_cp, rt::textRows({"1", "2", "3", "4"}), 6);
                w.setSelected(1, 1);
                ++opened;
                int current = 1;
                runWindow(w, [&](rt::Window& w, const rt::WindowEvent& ev) {
                    if (ev.event == Ev::NewSelection) current = w.selected(1);
                    // A list that refreshes when it gains the focus shows its current row again.
                    if (ev.event == Ev::GainFocus) w.setSelected(1, current);
                });
            });
    });
    ASSERT_TRUE(turnUntil([&] { return opened == 2 && top("Клиенты"_cp) && top("Товары"_cp); }));
    auto* clients = qobject_cast<QMdiSubWindow*>(top("Клиенты"_cp));
    clients->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(top("Товары"_cp)));
    turns(20);
    auto* view = control("Клиенты"_cp, 1)->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QRect row = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_TRUE(turnUntil([&] { return window("Клиенты"_cp)->selected(1) == 3; }));
    turns(20);
    EXPECT_EQ(clients->mdiArea()->activeSubWindow(), clients);
    EXPECT_EQ(window("Клиенты"_cp)->selected(1), 3);
    EXPECT_EQ(view->currentIndex().row(), 2);
}

// The cursor and selection of an entry and a text box as the user left them, for a search
// button that inserts a name there: a click on the button takes the entry's selection away,
// the face still tells it.
TEST_F(QtFocusTest, AnEntryTellsTheSelectionItHadBeforeAButtonTookTheFocus) {
    std::string formula("=a+old"), note("one\ntwo");
    std::vector<rt::TextSelection> told;
    bool open = false;
    startFrame([&] {
        rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Формула"_cp);
            w.entry(1, rt::bind(formula), "@s40");
            w.textBox(2, rt::bind(note), 3);
            w.button(3, "Поиск"_cp);
            open = true;
            runWindow(w, [&](rt::Window& w, const rt::WindowEvent& ev) {
                if (ev.event == Ev::Accepted && ev.control == 3) told = {w.selection(1), w.selection(2)};
            });
        });
    });
    ASSERT_TRUE(turnUntil([&] { return open && top("Формула"_cp); }));
    turns(20);
    auto* entry = qobject_cast<QLineEdit*>(control("Формула"_cp, 1));
    auto* text = qobject_cast<QPlainTextEdit*>(control("Формула"_cp, 2));
    ASSERT_TRUE(entry && text);
    text->setFocus(Qt::OtherFocusReason);
    QTextCursor c = text->textCursor();
    c.setPosition(4);
    text->setTextCursor(c);  // the cursor before "two"
    entry->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(turnUntil([&] { return entry->hasFocus(); }));
    entry->setSelection(3, 3);  // "old"
    QTest::mouseClick(control("Формула"_cp, 3), Qt::LeftButton);
    ASSERT_TRUE(turnUntil([&] { return !told.empty(); }));
    EXPECT_FALSE(entry->hasSelectedText()) << "the click took it away";
    EXPECT_EQ(told[0], (rt::TextSelection{4, 7}));
    EXPECT_EQ(told[1], (rt::TextSelection{5, 5}));
}

// A program that puts the cursor into an entry right after a nested window closed (a name
// chosen in a dictionary) keeps the keyboard there, not on the button that opened the window.
TEST_F(QtFocusTest, TheProgramsSelectAfterANestedWindowClosedWins) {
    std::string formula("=a+b");
    bool open = false;
    startFrame([&] {
        rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Формула"_cp);
            w.entry(1, rt::bind(formula), "@s40");
            w.button(2, "Поиск"_cp);
            open = true;
            runWindow(w, [&](rt::Window& w, const rt::WindowEvent& ev) {
                if (ev.event != Ev::Accepted || ev.control != 2) return;
                {
                    rt::Window nested(rt::WindowKind::Dialog, "Словарь"_cp);
                    nested.button(1, "Выбрать"_cp);
                    runWindow(nested);
                }
                w.select(1, 4);
            });
        });
    });
    ASSERT_TRUE(turnUntil([&] { return open && top("Формула"_cp); }));
    turns(20);
    auto* entry = qobject_cast<QLineEdit*>(control("Формула"_cp, 1));
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(control("Формула"_cp, 2), Qt::LeftButton);
    ASSERT_TRUE(turnUntil([&] { return top("Словарь"_cp) != nullptr; }));
    turns(20);
    rt::face::report(window("Словарь"_cp)->id(), Ev::CloseRequest);
    ASSERT_TRUE(turnUntil([&] { return top("Словарь"_cp) == nullptr; }));
    turns(30);
    EXPECT_TRUE(entry->hasFocus());
    EXPECT_EQ(entry->cursorPosition(), 3);
}

}  // namespace
