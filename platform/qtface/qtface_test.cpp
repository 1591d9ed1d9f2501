/*
 * Drives program windows through the Qt face and checks both sides of it: the widgets Qt shows and
 * the variables and events the program sees. A test starts program threads with rt::start; they
 * build rt::Window objects, open them and loop on accept(), setting flags in captured locals. The
 * test body meanwhile turns the event loop with turnUntil() and turns() until such a flag or a
 * widget state appears, since nothing the program does is visible before its thread has had a
 * turn. It then finds widgets by caption and control number, acts on them as a user would or
 * reports an event straight through rt::face::report, and waits again before checking. Where a
 * test ends its threads, a CloseRequest to the frame or window does it, and threadCount() back at
 * 1 means that just the test's own thread is left.
 */
#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/qtface/test_application.h"
#include "platform/qtface/qt_list_view.h"
#include "platform/qtface/images.h"
#include "platform/report/page_file.h"
#include "platform/report/print_sink.h"
#include "platform/qtface/themed_icons.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/dialogs.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QGridLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTableView>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <chrono>
#include <functional>
#include <memory>
#include <set>

namespace {

using namespace rt::literals;
namespace Ev = rt::Ev;

using rt::test::turnUntil;
using rt::test::turns;

// Adds nothing of its own; the name groups the tests, and face() and window(caption) come from the
// fixture.
class QtFaceTest : public rt::test::QtFaceFixture {};

using rt::test::shownTopLevel;

// Goes once through the whole round: a frame with menu, toolbar and status bar, a child on its own
// thread, program text going out to a widget and coming back into the variable, and both threads
// ending through a menu item.
TEST_F(QtFaceTest, FrameWithAChildShowsCyrillicText) {
    // Program text is cp1251 while this source and the Qt comparisons use UTF-8, hence _cp on the
    // program's side and QString::fromUtf8 on Qt's side.
    std::string client("Иванов Иван Иванович"_cp);
    bool childOpen = false;
    int childThread = 0;
    rt::start([&] {
        rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
        frame.menu(1, 0, "&Файл"_cp);
        // Item 2 hangs under menu 1. Its number comes back as ev->control when it is chosen, which
        // is what the frame's loop below looks for.
        frame.menuItem(2, 1, "Выход"_cp, "Выход из программы"_cp);
        frame.menu(3, 0, "Справочники"_cp);
        frame.toolButton(2000, "INSERT.ICO", "Добавить новую запись"_cp);
        // Zones are counted from 1, so text 3 lands in the zone 160 wide.
        frame.setStatusZones({200, 200, 160, 60});
        frame.setStatusText(3, "Понедельник, 05.03.2001"_cp);
        frame.setSize(900, 600);
        frame.open();
        // The thread's number is kept because the test reaches the child through
        // topWindow(childThread) and not by caption.
        childThread = rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Справочник клиентов"_cp);
            w.prompt(1, "&Название:"_cp);
            w.entry(2, rt::bind(client), "@s40");
            // An empty binding: the box is shown with no program variable behind it.
            w.check(3, "Головная организация"_cp, rt::Binding{});
            w.button(4, "&Сохранить"_cp);
            w.button(5, "&Отменить"_cp);
            w.setSize(520, 260);
            w.open();
            childOpen = true;
            while (auto ev = w.accept()) {
            }
            // Reached when accept() returns nothing. A thread that is cancelled does not get to
            // the code after its wait, so this flag also shows that the child's loop ended in the
            // ordinary way when the frame closed.
            childOpen = false;
        });
        while (auto ev = frame.accept())
            if (ev->event == Ev::Accepted && ev->control == 2) frame.close();
    });
    ASSERT_TRUE(turnUntil([&] { return childOpen; }));
    // The flag is set before the child first waits in accept(), so further turns are needed for
    // layout and painting before the widgets are read and pictured.
    turns(50);

    rt::Window* frame = rt::frameWindow();
    ASSERT_NE(frame, nullptr);
    QWidget* top = face().widgetOf(*frame);
    ASSERT_NE(top, nullptr);
    // qobject_cast gives null for a widget of another class, so the check after it also proves
    // that an entry became a QLineEdit.
    auto* entry = qobject_cast<QLineEdit*>(face().controlWidget(*rt::topWindow(childThread), 2));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QString::fromUtf8("Иванов Иван Иванович"));

    rt::test::shoot(top, "qtface_frame.png");

    // Typing into the Qt entry reaches the variable of the child's thread.
    entry->setText(QString::fromUtf8("Петров"));
    // The Accepted event for control 2 is what carries the entry's new text into client; the turns
    // after it let the child's thread handle the event before the comparison.
    rt::face::report(rt::topWindow(childThread)->id(), Ev::Accepted, 2);
    turns(20);
    EXPECT_EQ(client, "Петров"_cp);

    rt::face::report(frame->id(), Ev::Accepted, 2);  // Файл / Выход
    // Both the frame's and the child's threads have to end, although the menu item closes just the
    // frame.
    EXPECT_TRUE(turnUntil([&] { return rt::threadCount() == 1; }));
    EXPECT_FALSE(childOpen);
}

// Serves as the row of several lists. In a list of waybills name holds the number and phone the
// date, so there the field names do not match the columns.
struct Client {
    std::string name, phone;
    rt::Decimal rest, debt;
};

// A page-loaded list of clients in two-line rows, reading a page of the rows it shows on every
// Sized; a list of waybills with a group heading; a button that adds a field to the open window.
struct ClientList {
    // Holds the rows now on the screen and no more; fill() replaces it whole.
    rt::Queue<Client> page;
    rt::Queue<Client> waybills;
    // Bound to an entry that is added while the window is already open, so it lives here and not
    // in the event handler.
    std::string note;
    // Counts the Sized events handled, so the test can tell a new page from the one read before a
    // resize.
    int sized = 0;
    int heading = 0;  // the column of the last heading pressed on the waybills
    // Set after the first fill(), so a test that waits for it finds a page already read.
    bool open = false;

    // Reads as many clients as the list can show, so that page.count() equals visibleRows(1)
    // afterwards; with no visible rows the page stays empty. The values follow from the row:
    // client 2 has a rest of 20 and a debt of 2.
    void fill(rt::Window& w) {
        page.free();
        for (int i = 1; i <= w.visibleRows(1); ++i)
            page.add(Client{std::string("Клиент "_cp) + std::to_string(i), "123-45-67", rt::Decimal(i * 10), rt::Decimal(i)});
        // Comes after the loop because the list has to be shown again once its queue has changed.
        w.display(1);
    }
    void run() {
        waybills.add(Client{"1", "05.03.2001", 0, 0});
        rt::Window w(rt::WindowKind::Child, "Клиенты"_cp);
        w.setSize(640, 420);
        // The slash after the second column starts the second line of the row, so four format
        // columns become two view columns: name over rest, phone over debt. The fields given to
        // queueRows() follow the order of the format.
        w.list(1,
               "163L(2)~Подразделение~C@s40@60L(2)/~Телефон~C@s20@163R(2)~Остаток~C@n-17.2@68R(2)~Задолженность~C@n-17.2@"_cp,
               rt::queueRows(page, &Client::name, &Client::phone, &Client::rest, &Client::debt), 4);
        // The brackets gather the date and time columns under one heading. The third field is name
        // again, so the time column repeats the waybill's number.
        w.list(2, "40R~№~@s6@[60L~Дата~@s10@40L~Время~@s5@]~Создание накладной~C"_cp,
               rt::queueRows(waybills, &Client::name, &Client::phone, &Client::name), 2);
        w.button(3, "Еще поле"_cp);
        w.open();
        // The page size comes from visibleRows(1), so the first page is read once the window is
        // open and the list has a height.
        fill(w);
        open = true;
        while (auto ev = w.accept()) {
            if (ev->event == Ev::Sized) {
                // Counted before the refill, in the same handling of the event, so the count and
                // the new page belong together.
                ++sized;
                fill(w);
            }
            // For a pressed heading ev->value is the column's number in the format, counted from
            // 1.
            if (ev->event == Ev::HeadingPressed && ev->control == 2) heading = ev->value;
            if (ev->event == Ev::Accepted && ev->control == 3) {
                // The button is added first, directly after the existing button, and the entry
                // last; the test takes the appearance of control 11 as the sign that all three are
                // there.
                w.button(12, "Сохранить"_cp);
                w.prompt(10, "Примечание:"_cp);
                w.entry(11, rt::bind(note), "@s20");
            }
        }
    }
};

TEST_F(QtFaceTest, ListsShowTheirRowsInLinesAndReadAPageOfTheRowsThatFit) {
    // Points at a window on the frame thread's stack; it is good as long as that thread's loop
    // runs, which is until the close request at the end of the test.
    rt::Window* frame = nullptr;
    ClientList cl;
    rt::start([&] {
        rt::Window f(rt::WindowKind::Frame, "Квелт"_cp);
        f.setSize(1000, 900);
        f.open();
        frame = &f;
        rt::start([&] { cl.run(); });
        while (auto ev = f.accept()) {
        }
    });
    ASSERT_TRUE(turnUntil([&] { return cl.open; }));
    rt::Window& w = *window("Клиенты"_cp);
    // The widget of a list control is a container with the table inside it, hence the search for a
    // QTableView below it.
    auto* view = dynamic_cast<rt::ListView*>(face().controlWidget(w, 1)->findChild<QTableView*>());
    auto* grouped = dynamic_cast<rt::ListView*>(face().controlWidget(w, 2)->findChild<QTableView*>());
    ASSERT_TRUE(view && grouped);
    // Two things must agree after a size change: the row count the window knows against what the
    // view can fit, and the page the program read against that count. The second lags behind the
    // first, because the program's thread has to receive Sized and call fill().
    auto settled = [&] { return w.visibleRows(1) == view->fittingRows() && cl.page.count() == std::size_t(w.visibleRows(1)); };

    // Two lines a row: each view column shows one column of each line.
    ASSERT_TRUE(turnUntil(settled));
    const QAbstractItemModel* m = view->model();
    EXPECT_EQ(m->columnCount(), 2);
    // Splits a cell's text into its lines and trims them, so that padding inside a line does not
    // matter to the comparison.
    auto lines = [m](int row, int column) {
        QStringList l = m->data(m->index(row, column)).toString().split('\n');
        for (QString& s : l) s = s.trimmed();
        return l;
    };
    // Model rows count from 0, so row 1 is the client made with i = 2: its name on the first line
    // and 2 * 10 = 20.00 on the second.
    EXPECT_EQ(lines(1, 0), (QStringList{QString::fromUtf8("Клиент 2"), "20.00"}));
    // Row 0 is the client with i = 1: the phone, and below it the debt of 1.00.
    EXPECT_EQ(lines(0, 1), (QStringList{"123-45-67", "1.00"}));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Телефон\nЗадолженность"));
    EXPECT_GE(view->rowHeight(), 2 * view->fontMetrics().lineSpacing());

    // The group's heading stands over its two columns only.
    auto* header = dynamic_cast<rt::GroupHeader*>(grouped->horizontalHeader());
    ASSERT_NE(header, nullptr);
    // A list whose format has no group reserves no band above its headings.
    EXPECT_EQ(dynamic_cast<rt::GroupHeader*>(view->horizontalHeader())->bandHeight(), 0);
    ASSERT_GT(header->bandHeight(), 0);
    // Group 0 covers view sections 1 and 2, date and time; section 0, the number, lies outside it,
    // so the band begins where section 1 begins.
    const QRect band = header->groupRect(0);
    EXPECT_EQ(band.left(), header->sectionViewportPosition(1));
    EXPECT_EQ(band.width(), header->sectionSize(1) + header->sectionSize(2));
    EXPECT_EQ(grouped->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Дата"));
    // A press on a heading tells the column of the format.
    emit grouped->horizontalHeader()->sectionClicked(2);
    // Qt counts sections from 0 and the program counts columns from 1, so a press on section 2
    // arrives as 3.
    EXPECT_TRUE(turnUntil([&] { return cl.heading == 3; }));
    // A column the user drags keeps its width in the model, in the format's units; the face's
    // own sizing of its columns does not count.
    EXPECT_EQ(w.find(2)->format.columns[0].width, 40);
    // The wider size makes sure that the drag really changes something, whatever width the face
    // had chosen.
    const int dragged = header->sectionSize(0) + 70;
    header->resizeSection(0, dragged);
    // Pixels become format units by taking off 6 and counting in quarters of the average character
    // width. With characters 8 pixels wide, a section of 166 pixels gives (166 - 6) * 4 / 8 = 80
    // units.
    EXPECT_EQ(w.find(2)->format.columns[0].width, (dragged - 6) * 4 / grouped->fontMetrics().averageCharWidth());
    // The neighbour that was not dragged keeps the 60 of its format.
    EXPECT_EQ(w.find(2)->format.columns[1].width, 60);

    // Sizing the child window: the list's visible rows follow, and the program reads a new page.
    QWidget* sub = face().widgetOf(w);
    // One height makes the list grow and the other makes it shrink, so both directions are
    // checked.
    for (const int height : {760, 300}) {
        // Taken before the resize because settled() is still true of the old size; without the
        // comparison the wait below could end before anything had happened.
        const int rowsBefore = w.visibleRows(1), sizedBefore = cl.sized;
        sub->resize(640, height);
        ASSERT_TRUE(turnUntil([&] { return w.visibleRows(1) != rowsBefore && settled(); })) << height;
        EXPECT_GT(cl.sized, sizedBefore);
        // The model holds the page the program read, so its row count is the number of visible
        // rows and not of all clients.
        EXPECT_EQ(view->model()->rowCount(), w.visibleRows(1));
        EXPECT_EQ(w.height(), sub->height());
    }
    sub->resize(640, 760);
    ASSERT_TRUE(turnUntil(settled));
    sub->grab().save("qtface_lists.png");

    // Controls added to the open window take their places as at opening: a button beside the
    // button before it, a prompt beside its entry in a new row under the others.
    rt::face::report(w.id(), Ev::Accepted, 3);
    // Control 11 is the last of the three the program adds, so the other two exist once it does.
    ASSERT_TRUE(turnUntil([&] { return face().controlWidget(w, 11) != nullptr; }));
    turns(10);
    QWidget* label = face().controlWidget(w, 10);
    QWidget* entry = face().controlWidget(w, 11);
    QWidget* button = face().controlWidget(w, 3);
    auto* grid = qobject_cast<QGridLayout*>(entry->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    // The -1 values show up in the checks below if a position is not filled in.
    int labelRow = -1, labelColumn = -1, entryRow = -1, entryColumn = -1, buttonRow = -1, span = 0;
    // getItemPosition() wants four targets; the row and column spans are of no interest here, so
    // both go into span.
    grid->getItemPosition(grid->indexOf(label), &labelRow, &labelColumn, &span, &span);
    grid->getItemPosition(grid->indexOf(entry), &entryRow, &entryColumn, &span, &span);
    QLayout* buttons = nullptr;
    int buttonIndex = -1;
    // Buttons do not stand in the grid themselves but in a row layout nested in it. The loop finds
    // the grid item whose layout holds button 3; an item that is a plain widget has no layout and
    // is skipped.
    for (int i = 0; i < grid->count(); ++i)
        if (QLayout* row = grid->itemAt(i)->layout(); row && row->indexOf(button) >= 0) buttons = row, buttonIndex = i;
    ASSERT_NE(buttons, nullptr);
    // An index of 0 or more means that the new button joined the same row layout; a button outside
    // it would give -1.
    EXPECT_GE(buttons->indexOf(face().controlWidget(w, 12)), 0);
    // The row layout's place in the grid is asked by its item index, since the button is not a
    // grid item of its own.
    grid->getItemPosition(buttonIndex, &buttonRow, &span, &span, &span);
    EXPECT_EQ(labelRow, entryRow);
    EXPECT_EQ(labelColumn, 0);
    EXPECT_EQ(entryColumn, 1);
    // The new field stands below the button row, which was the last row when the window opened.
    EXPECT_GT(entryRow, buttonRow);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(label)->buddy(), entry);

    // Closing the frame is enough to end the child's thread as well.
    rt::face::report(frame->id(), Ev::CloseRequest);
    EXPECT_TRUE(turnUntil([&] { return rt::threadCount() == 1; }));
}

// Selected tells the program of focus moved by the user. Focus the program moves itself stays
// silent, so a loop that answers Selected with select() does not set off another Selected.
TEST_F(QtFaceTest, FocusTakenByTheUserRaisesSelected) {
    std::string a, b;
    std::vector<int> selected;
    bool open = false;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Dialog, "Фокус"_cp);
        w.setModal(false);
        w.entry(1, rt::bind(a), "@s10");
        w.entry(2, rt::bind(b), "@s10");
        w.button(3, "Первое"_cp);
        w.open();
        open = true;
        while (auto ev = w.accept()) {
            if (ev->event == Ev::Selected) selected.push_back(ev->control);
            // The button gives the test a way to have select() called on the program's own thread.
            if (ev->event == Ev::Accepted && ev->control == 3) w.select(1);
        }
    });
    ASSERT_TRUE(turnUntil([&] { return open; }));
    rt::Window& w = *window("Фокус"_cp);
    QWidget* top = face().widgetOf(w);
    // Qt gives the keyboard focus to a widget of the active window, so the dialog is activated
    // before the focus is moved in it.
    top->activateWindow();
    turns(20);
    // Opening and activating the window may raise Selected for its first field, so the checks
    // count from here and not from zero.
    const std::size_t before = selected.size();

    // The Tab reason makes this look like the user moving on with the keyboard.
    face().controlWidget(w, 2)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(turnUntil([&] { return selected.size() > before; }));
    EXPECT_EQ(selected.back(), 2);
    // The window's own record of the focused control has to agree with the event it raised.
    EXPECT_EQ(w.focused(), 2);

    // The program's own select() moves the Qt focus and raises nothing.
    rt::face::report(w.id(), Ev::Accepted, 3);
    // Waits for the Qt widget itself to have the focus, so the turns after it give a stray
    // Selected time to arrive.
    ASSERT_TRUE(turnUntil([&] { return QApplication::focusWidget() == face().controlWidget(w, 1); }));
    turns(10);
    // The one extra event is the move to control 2 above; neither the reported press nor select()
    // added another.
    EXPECT_EQ(selected.size(), before + 1);
    EXPECT_EQ(w.focused(), 1);
}

// Runs a window of its own thread inside a frame until the test ends: build() gives it its
// controls before it opens, every Accepted goes to accepted(w, control).
struct FramedWindow {
    // Called without a test for emptiness, as is accepted, so a caller sets both before any event
    // can reach the window; a test that has no use for accepted gives it an empty body.
    std::function<void(rt::Window&)> build;
    std::function<void(rt::Window&, int)> accepted;
    // Set after open() returns and before the first accept(); callers wait for it and then look
    // the window up by caption.
    bool open = false;

    // The frame is opened first and the window's thread is started from the frame's thread, so the
    // window finds a frame to stand in. The caption is captured as a view, so its characters have
    // to live until the inner thread has built the window.
    void start(rt::WindowKind kind, std::string_view caption) {
        rt::start([this, kind, caption] {
            rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
            frame.setSize(900, 700);
            frame.open();
            rt::start([this, kind, caption] {
                rt::Window w(kind, caption);
                if (kind == rt::WindowKind::Dialog) w.setModal(false);
                build(w);
                w.open();
                open = true;
                while (auto ev = w.accept())
                    if (ev->event == Ev::Accepted) accepted(w, ev->control);
            });
            while (auto ev = frame.accept()) {
            }
        });
    }
};

// Collects the label texts of the first status bar found below the widget. The list is empty when
// there is no bar, and also when the bar has no zones.
QStringList statusTexts(QWidget* top) {
    QStringList out;
    if (auto* bar = top->findChild<QStatusBar*>())
        for (QLabel* l : bar->findChildren<QLabel*>()) out << l->text();
    return out;
}

// Runs the same script for a child and for a dialog. Each round closes its frame and waits for the
// threads to end before the next one opens a frame of its own.
TEST_F(QtFaceTest, ChildrenAndDialogsShowTheirOwnStatusZones) {
    for (rt::WindowKind kind : {rt::WindowKind::Child, rt::WindowKind::Dialog}) {
        SCOPED_TRACE(kind == rt::WindowKind::Child ? "child" : "dialog");
        const std::string caption(kind == rt::WindowKind::Child ? "Накладная"_cp : "Поиск"_cp);
        FramedWindow fw;
        fw.build = [](rt::Window& w) {
            w.button(1, "Дальше"_cp);
            // Two zones, so texts 1 and 2 both have a place to go.
            w.setStatusZones({0, 120});
            w.setStatusText(1, "Готово"_cp);
            w.setStatusText(2, "Стр. 1 из 3"_cp);
        };
        // Any button changes the second zone alone, so the test can see one text replaced while
        // the window is open.
        fw.accepted = [](rt::Window& w, int) { w.setStatusText(2, "Стр. 2 из 3"_cp); };
        fw.start(kind, caption);
        ASSERT_TRUE(turnUntil([&] { return fw.open; }));
        rt::Window& w = *window(caption);
        QWidget* top = face().widgetOf(w);
        EXPECT_EQ(statusTexts(top), (QStringList{QString::fromUtf8("Готово"), QString::fromUtf8("Стр. 1 из 3")}));
        EXPECT_TRUE(top->findChild<QStatusBar*>()->isVisible());
        // The frame's bar stays the frame's.
        EXPECT_TRUE(statusTexts(face().widgetOf(*rt::frameWindow())).isEmpty());

        rt::face::report(w.id(), Ev::Accepted, 1);
        // value(1) is the second zone; it gives an empty string when the list is shorter, so the
        // wait can be repeated without checking the size.
        EXPECT_TRUE(turnUntil([&] { return statusTexts(top).value(1) == QString::fromUtf8("Стр. 2 из 3"); }));
        rt::face::report(rt::frameWindow()->id(), Ev::CloseRequest);
        // The threads use fw, which goes away at the end of this round, so they have to be
        // finished before it.
        ASSERT_TRUE(turnUntil([&] { return rt::threadCount() == 1; }));
    }
}

// Placed controls stand at the geometry the program gave them, at opening, when added to the
// open window and when moved; the logical rows stay beside them.
TEST_F(QtFaceTest, PlacedControlsStandAtTheirOwnGeometry) {
    rt::Long page = 1;
    FramedWindow fw;
    fw.build = [&page](rt::Window& w) {
        w.setSize(600, 500);
        w.prompt(1, "&Страница:"_cp);
        w.spin(2, rt::bind(page), 1, 9);
        w.button(3, "Еще"_cp);
        // Controls added from here on go to the canvas at the geometry given for them; after
        // setPlacing(false) new controls take logical rows again.
        w.setPlacing(true);
        w.image(10, "");
        w.setGeometry(10, 1, 1, 120, 170);
        w.image(11, "");
        w.setGeometry(11, 124, 1, 120, 170);
        w.setPlacing(false);
    };
    // Runs while the window is open, to cover the two late cases: a placed control that is added
    // and one that is moved.
    fw.accepted = [](rt::Window& w, int) {
        w.setPlacing(true);
        w.image(12, "");
        w.setPlacing(false);
        // The geometry may be set after placing is switched off; what put image 12 on the canvas
        // is that it was added while placing was on.
        w.setGeometry(12, 247, 1, 60, 85);
        w.setGeometry(11, 1, 174, 121, 171);
    };
    fw.start(rt::WindowKind::Child, "Просмотр"_cp);
    ASSERT_TRUE(turnUntil([&] { return fw.open; }));
    rt::Window& w = *window("Просмотр"_cp);
    turns(10);
    // The geometry is relative to the parent widget, which for a placed control is the canvas.
    auto geometry = [&](int n) { return face().controlWidget(w, n)->geometry(); };
    // The program's x, y, width and height arrive unscaled: 1, 1, 120, 170 is the same rectangle
    // in Qt.
    EXPECT_EQ(geometry(10), QRect(1, 1, 120, 170));
    EXPECT_EQ(geometry(11), QRect(124, 1, 120, 170));
    QWidget* canvas = face().controlWidget(w, 10)->parentWidget();
    // Controls in logical rows have a parent other than the canvas, so the two ways of placing do
    // not disturb each other.
    EXPECT_NE(face().controlWidget(w, 2)->parentWidget(), canvas);
    // A layout on the canvas would move the images away from the places the program gave them.
    EXPECT_EQ(canvas->layout(), nullptr);

    rt::face::report(w.id(), Ev::Accepted, 3);
    ASSERT_TRUE(turnUntil([&] { return face().controlWidget(w, 12) != nullptr; }));
    turns(10);
    const struct {
        int control;
        // Image 10 was left alone, 11 was moved and 12 is new; the first shows that handling the
        // others does not shift it.
        QRect expected;
    } cases[] = {{10, {1, 1, 120, 170}}, {11, {1, 174, 121, 171}}, {12, {247, 1, 60, 85}}};
    for (const auto& c : cases) {
        EXPECT_EQ(geometry(c.control), c.expected) << c.control;
        EXPECT_EQ(face().controlWidget(w, c.control)->parentWidget(), canvas) << c.control;
        EXPECT_TRUE(face().controlWidget(w, c.control)->isVisible()) << c.control;
    }
    // The spin keeps its row above the canvas.
    EXPECT_LT(face().controlWidget(w, 2)->geometry().bottom(), canvas->geometry().top());
}

// A child's client area is the canvas of its placed controls: smaller than the sub-window
// with its title bar, frame and rows; it follows every resize and raises Sized.
TEST_F(QtFaceTest, ClientAreaIsTheCanvasOfPlacedControlsAndFollowsResizes) {
    rt::Long page = 1;
    int sized = 0;
    bool open = false;
    rt::start([&] {
        rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
        frame.setSize(900, 700);
        frame.open();
        rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Просмотр"_cp);
            w.setSize(600, 500);
            w.prompt(1, "&Страница:"_cp);
            w.spin(2, rt::bind(page), 1, 9);
            w.setPlacing(true);
            w.image(10, "");
            w.setPlacing(false);
            w.open();
            open = true;
            // The program counts the events itself, so the test can tell that Sized reached the
            // loop and not just the widget.
            while (auto ev = w.accept())
                if (ev->event == Ev::Sized) ++sized;
        });
        while (auto ev = frame.accept()) {
        }
    });
    ASSERT_TRUE(turnUntil([&] { return open; }));
    rt::Window& w = *window("Просмотр"_cp);
    QWidget* sub = face().widgetOf(w);
    QWidget* canvas = face().controlWidget(w, 10)->parentWidget();
    // Compares the size the program would read with the real canvas widget.
    auto follows = [&] { return w.clientWidth() == canvas->width() && w.clientHeight() == canvas->height(); };
    ASSERT_TRUE(turnUntil(follows));
    EXPECT_LT(w.clientWidth(), w.width());
    // The height lost is more than the spin's own, since the title bar and frame take room too.
    EXPECT_LT(w.clientHeight(), w.height() - face().controlWidget(w, 2)->height());

    // The frame and the rows keep their room; the canvas takes what the resize gives.
    const int aside = w.width() - w.clientWidth(), above = w.height() - w.clientHeight();
    // The first size is larger than the 600 by 500 the window opened with and the second is
    // smaller, in both directions.
    for (const QSize size : {QSize(700, 560), QSize(500, 420)}) {
        const int sizedBefore = sized;
        sub->resize(size);
        // Waits for three separate things: the window knows its new width, the client area matches
        // the canvas again, and the program has received a new Sized event.
        ASSERT_TRUE(turnUntil([&] { return w.width() == size.width() && follows() && sized > sizedBefore; }))
            << size.width();
        EXPECT_EQ(w.clientWidth(), size.width() - aside);
        EXPECT_EQ(w.clientHeight(), size.height() - above);
    }
}

// Every prompt of a row takes the field after it as its buddy, so its marker is a mnemonic; a
// prompt with no field after it shows its text without the marker.
TEST_F(QtFaceTest, PromptsOfARowTakeTheirFieldsAsBuddies) {
    rt::Long page = 1, across = 1;
    FramedWindow fw;
    fw.build = [&](rt::Window& w) {
        // Stands before the prompts, out of their row, and exists to start the renaming below.
        w.button(7, "&Сменить"_cp);
        w.prompt(1, "&Страница:"_cp);
        w.spin(2, rt::bind(page), 1, 9);
        // Keeps the next controls in the row begun by prompt 1, so the row holds two prompt and
        // field pairs and a prompt that has no field.
        w.sameRow();
        w.prompt(3, "По &горизонтали:"_cp);
        w.spin(4, rt::bind(across), 1, 9);
        w.sameRow();
        // Followed by another prompt and not by a field, so the text loses its marker: the single
        // & is dropped and && becomes one, which shows "Итого & всего".
        w.prompt(5, "&Итого && всего"_cp);
        w.prompt(6, "&Нет поля"_cp);
    };
    fw.accepted = [](rt::Window& w, int) {
        // Changes a prompt that has a buddy, and then one that has none, so both ways of showing
        // the text are used again on the open window.
        w.setText(3, "По &вертикали:"_cp);
        w.setText(6, "&Другое"_cp);
    };
    fw.start(rt::WindowKind::Child, "Подсказки"_cp);
    ASSERT_TRUE(turnUntil([&] { return fw.open; }));
    rt::Window& w = *window("Подсказки"_cp);
    struct Case {
        int prompt;
        const char* shown;
        int buddy;  // 0: none
    };
    // The asserts inside end this lambda and not the test, and a failure names the prompt's
    // number.
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            auto* label = qobject_cast<QLabel*>(face().controlWidget(w, c.prompt));
            ASSERT_NE(label, nullptr) << c.prompt;
            // With a buddy the label keeps the & in its text, because QLabel itself turns it into
            // the underlined shortcut.
            EXPECT_EQ(label->text(), QString::fromUtf8(c.shown)) << c.prompt;
            EXPECT_EQ(label->buddy(), c.buddy ? face().controlWidget(w, c.buddy) : nullptr) << c.prompt;
        }
    };
    check({{1, "&Страница:", 2}, {3, "По &горизонтали:", 4}, {5, "Итого & всего", 0}, {6, "Нет поля", 0}});
    rt::face::report(w.id(), Ev::Accepted, 7);
    // Prompt 6 is set after prompt 3, so when its text has changed the other has changed too.
    ASSERT_TRUE(turnUntil([&] {
        return qobject_cast<QLabel*>(face().controlWidget(w, 6))->text() == QString::fromUtf8("Другое");
    }));
    // The new text must not cost prompt 3 its buddy, nor bring prompt 6 a marker.
    check({{3, "По &вертикали:", 4}, {6, "Другое", 0}});
}

// A box, popup or dialog shown for a thread that is cancelled goes away with it.
TEST_F(QtFaceTest, ACancelledThreadTakesItsBoxAway) {
    // show() runs on a program thread and blocks there until it is answered; shown() runs in the
    // test body and finds the Qt widget that belongs to it.
    struct Case {
        const char* what;
        std::function<void()> show;
        std::function<QWidget*()> shown;
    };
    // The argument is a null pointer passed for its type alone: T is taken from it, and the
    // pointer is not read.
    auto visible = [](auto* typeTag) -> QWidget* {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        // Qt lists hidden top-level widgets too, so a box counts as shown when it is visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    };
    const Case cases[] = {
        {"message box", [] { rt::message("Удалить запись?"_cp, "Удаление"_cp, rt::Icon::Question, rt::Button::Yes | rt::Button::No); },
         [&] { return visible(static_cast<QMessageBox*>(nullptr)); }},
        {"popup", [] { rt::popup("Добавить|Изменить"_cp); }, [&] { return visible(static_cast<QMenu*>(nullptr)); }},
        {"file dialog", [] { rt::fileDialog("Открыть"_cp); }, [&] { return visible(static_cast<QFileDialog*>(nullptr)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays false if the wait inside show() is broken off by the cancel and not answered.
        bool returned = false;
        const int t = rt::start([&] {
            c.show();
            returned = true;
        });
        ASSERT_TRUE(turnUntil([&] { return c.shown() != nullptr; }));
        // A QPointer turns null when Qt destroys the widget, so the wait below asks for the box to
        // be deleted and not merely hidden.
        QPointer<QWidget> box = c.shown();
        // The blocked thread is waiting for exactly one answer.
        EXPECT_EQ(rt::detail::pendingReplies(), 1);
        rt::cancel(t);
        ASSERT_TRUE(turnUntil([&] { return rt::threadCount() == 1 && box.isNull(); }));
        EXPECT_FALSE(returned);
        EXPECT_EQ(c.shown(), nullptr);
        // The cancelled wait has to be taken off the list as well, or an answer would stay
        // expected for a thread that is gone.
        EXPECT_EQ(rt::detail::pendingReplies(), 0);
    }
}

// The printer setup is a wait like the others; cancelling it answers false.
TEST_F(QtFaceTest, PrinterSetupAnswersWhetherTheUserConfirmed) {
    // The optional tells "no answer yet" from the answer false.
    std::optional<bool> confirmed;
    rt::start([&] { confirmed = rt::printerSetup(); });
    QPrintDialog* dialog = nullptr;
    // The assignment inside the condition keeps the dialog found by the last turn for use after
    // the wait.
    ASSERT_TRUE(turnUntil([&] { return (dialog = shownTopLevel<QPrintDialog>()) != nullptr; }));
    // Does what the dialog's Cancel button does.
    dialog->reject();
    ASSERT_TRUE(turnUntil([&] { return confirmed.has_value(); }));
    EXPECT_FALSE(*confirmed);
}

// Choosing "print to file" in the printer setup makes every job write that PDF file.
TEST_F(QtFaceTest, PrinterSetupCanChooseToPrintIntoAPdfFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qtface_print_to_file";
    // A file left by an earlier run could satisfy the size check at the end, so the folder is
    // emptied first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string pdf = (folder / "отчет.pdf").string();
    std::optional<bool> confirmed;
    rt::start([&] { confirmed = rt::printerSetup(); });
    QPrintDialog* dialog = nullptr;
    ASSERT_TRUE(turnUntil([&] { return (dialog = shownTopLevel<QPrintDialog>()) != nullptr; }));
    // These are object names inside Qt's own print dialog; the assert after them stops the test
    // where the dialog has no such widgets.
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* file = dialog->findChild<QLineEdit*>("filename");
    ASSERT_TRUE(printers && file);
    printers->setCurrentIndex(printers->count() - 1);  // the file is the last choice
    // The file name can be typed once the file is the chosen printer; this makes sure the choice
    // above took effect.
    ASSERT_TRUE(file->isEnabled());
    file->setText(QString::fromStdString(pdf));
    dialog->accept();
    ASSERT_TRUE(turnUntil([&] { return confirmed.has_value(); }));
    EXPECT_TRUE(*confirmed);
    // The path has a Cyrillic file name, so equality also shows that it comes back from the dialog
    // unchanged.
    EXPECT_EQ(rt::chosenPrintFile(), pdf);

    rt::QtPrintSink sink;
    // With a print file chosen the sink reports itself ready for a job.
    EXPECT_TRUE(sink.ready(rt::PrinterOptions{}));
    rt::PageData page;
    page.width = 9921, page.height = 14031;
    const std::string pageFile = (folder / "p1.qpg").string();
    // A job is handed over as a list of page files, so a page has to be on disk before print() is
    // called.
    ASSERT_TRUE(rt::writePageFile(pageFile, page));
    EXPECT_TRUE(sink.print({pageFile}, rt::PrinterOptions{}, std::string("Отчет"_cp)));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    // The choice is kept outside the sink and would outlast this test; left as it is, later jobs
    // would go to a file in the folder removed on the next line.
    rt::setChosenPrintFile({});
    std::filesystem::remove_all(folder);
}

// Checks how entries are dressed (hidden text, alignment, cursor place) and that a click alerted
// on the window is told once, by the control it hit or by the window itself.
TEST_F(QtFaceTest, PasswordEntriesHideWhatIsTypedAndAlertedClicksReportOnce) {
    std::string secret;
    rt::Decimal amount;
    // Pairs of control number and key, in the order the loop received them.
    std::vector<std::pair<int, int>> clicks;
    bool open = false;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Dialog, "Вход"_cp);
        w.prompt(1, "Пароль"_cp);
        // entry() gives access to the new control, so its attributes can be set before the window
        // opens.
        w.entry(2, rt::bind(secret), "@s20").password = true;
        w.prompt(3, "Поддержка"_cp);
        w.entry(4, rt::bind(amount), "@n-14.2");
        // Control 0 stands for the window: the left button is alerted for the whole of it, and the
        // event says which control was hit.
        w.alert(0, rt::Key::MouseLeft);
        w.setSize(300, 200);
        w.open();
        open = true;
        while (auto ev = w.accept())
            if (ev->event == Ev::AlertKey) clicks.emplace_back(ev->control, ev->key);
        open = false;
    });
    ASSERT_TRUE(turnUntil([&] { return open; }));
    turns(20);
    rt::Window* w = window("Вход"_cp);
    ASSERT_NE(w, nullptr);
    auto* entry = qobject_cast<QLineEdit*>(face().controlWidget(*w, 2));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(entry->alignment() & Qt::AlignLeft);
    auto* number = qobject_cast<QLineEdit*>(face().controlWidget(*w, 4));
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->alignment() & Qt::AlignRight);  // numbers stand on the right
    rt::Control at = w->at(4);  // a select with the cursor before the third character
    at.cursor = 3;
    // Qt limits a cursor position to the text's length, so a shorter text would make the check
    // below prove nothing.
    ASSERT_GE(number->text().size(), 3);
    face().focus(*w, at);
    // The program counts cursor places from 1 and Qt from 0, so cursor 3 becomes position 2.
    EXPECT_EQ(number->cursorPosition(), 2);

    // Sends the press straight to the given widget. Qt passes a mouse press that is not accepted
    // on to the parent, which is how one click could come to be reported by the label and then by
    // the window.
    const auto click = [](QWidget* target, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    QWidget* label = face().controlWidget(*w, 3);
    ASSERT_NE(label, nullptr);
    click(label, QPoint(2, 2));  // the prompt reports it; the window does not again
    QWidget* top = face().widgetOf(*w);
    click(top, QPoint(top->width() - 2, top->height() - 2));  // outside every control
    turnUntil([&] { return clicks.size() >= 2; });
    // Two reports have arrived by now; these turns give a doubled third one time to show up in the
    // comparison of the whole list.
    turns(20);
    // First the click on prompt 3 under its own number, then the one beside the controls under 0.
    const std::vector<std::pair<int, int>> expected{{3, rt::Key::MouseLeft}, {0, rt::Key::MouseLeft}};
    EXPECT_EQ(clicks, expected);
}

}  // namespace

namespace {

// Child windows of their own threads inside one frame; each notes the buttons pressed in it.
struct Children {
    // Raised by each child after it has opened, so a test waits for it to equal the number it
    // asked for.
    int count = 0;
    std::vector<std::pair<std::string, int>> pressed;  // caption, button
    std::vector<std::string> gained;                   // captions
    // Called for each child after its two buttons are made and before it opens, with the child's
    // number counted from 1. The default adds nothing.
    std::function<void(rt::Window&, int)> build = [](rt::Window&, int) {};

    // Opens one frame and starts the children from its thread. Inside the loop i is captured by
    // value, because a child's thread may run after the loop has moved on.
    void start(int children) {
        rt::start([this, children] {
            rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
            frame.setSize(1000, 700);
            frame.open();
            for (int i = 1; i <= children; ++i)
                rt::start([this, i] {
                    // The number in the caption is how tests find a given child: "Окно 1", "Окно
                    // 2" and so on.
                    rt::Window w(rt::WindowKind::Child, std::string("Окно "_cp) + std::to_string(i));
                    w.button(1, "Нажми"_cp);
                    w.button(2, "Ок"_cp).isDefault = true;
                    build(w, i);
                    w.open();
                    ++count;
                    while (auto ev = w.accept())
                        if (ev->event == Ev::Accepted)
                            pressed.emplace_back(w.caption(), ev->control);
                        else if (ev->event == Ev::GainFocus)
                            gained.push_back(w.caption());
                });
            while (auto ev = frame.accept()) {
            }
        });
    }
};

// A dialog without a caption (a title window) shows no title bar; one with a caption has one.
TEST_F(QtFaceTest, OnlyADialogWithoutACaptionGoesWithoutATitleBar) {
    for (const std::string& caption : std::vector<std::string>{std::string(), std::string("Выбор склада"_cp)}) {
        // Both flags belong to one round, so the round waits for done before it ends and the next
        // dialog gets new ones.
        bool open = false, done = false;
        rt::start([&] {
            rt::Window w(rt::WindowKind::Dialog, caption);
            w.prompt(1, "Программа учета продаж"_cp);
            w.open();
            open = true;
            while (auto ev = w.accept()) {
            }
            done = true;
        });
        ASSERT_TRUE(turnUntil([&] { return open; }));
        rt::Window* w = window(caption);
        ASSERT_NE(w, nullptr);
        // The expected flag is simply whether the caption is empty: frameless without one, framed
        // with one.
        EXPECT_EQ(face().widgetOf(*w)->windowFlags().testFlag(Qt::FramelessWindowHint), caption.empty()) << caption;
        rt::face::report(w->id(), Ev::CloseRequest);
        ASSERT_TRUE(turnUntil([&] { return done; }));
    }
}

// A key alerted on the window, pressed with the focus in a field, reaches the loop as the
// window's (control 0).
TEST_F(QtFaceTest, AWindowsAlertedKeyComesFromTheFocusedField) {
    std::string name;
    std::vector<std::pair<int, int>> keys;
    bool open = false;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Dialog, "Склады"_cp);
        w.prompt(1, "Получил:"_cp);
        w.entry(2, rt::bind(name), "@s20");
        // Alerts Alt+1 to Alt+8 on the window itself and none on the entry, so an event can come
        // about only through the window's alert.
        for (char c = '1'; c <= '8'; ++c) w.alert(0, rt::Key::alt(c));
        w.setSize(300, 200);
        w.open();
        open = true;
        while (auto ev = w.accept())
            if (ev->event == Ev::AlertKey) keys.emplace_back(ev->control, ev->key);
        open = false;
    });
    ASSERT_TRUE(turnUntil([&] { return open; }));
    turns(20);
    rt::Window* w = window("Склады"_cp);
    ASSERT_NE(w, nullptr);
    QWidget* entry = face().controlWidget(*w, 2);
    ASSERT_NE(entry, nullptr);
    // The key has to come from a field that could take it as typing, so the entry gets the focus
    // first.
    entry->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::AltModifier, "3");
    QApplication::sendEvent(entry, &press);
    turnUntil([&] { return !keys.empty(); });
    // Exactly one event, under control 0 although the entry received the key.
    const std::vector<std::pair<int, int>> expected{{0, rt::Key::alt('3')}};
    EXPECT_EQ(keys, expected);
}

}  // namespace

// The first click into a child that is not active presses what it hits; Enter presses the
// default button of the window that has the focus, Esc asks it to close.
TEST_F(QtFaceTest, AClickIntoAnInactiveChildActsAndEnterPressesItsDefaultButton) {
    Children ch;
    std::string note;
    // Both children get an entry bound to the same note; the test types in just one of them.
    ch.build = [&note](rt::Window& w, int) { w.entry(3, rt::bind(note), "@s20"); };
    ch.start(2);
    ASSERT_TRUE(turnUntil([&] { return ch.count == 2; }));
    turns(20);
    rt::Window& first = *window("Окно 1"_cp);
    rt::Window& second = *window("Окно 2"_cp);
    auto* sub1 = qobject_cast<QMdiSubWindow*>(face().widgetOf(first));
    ASSERT_NE(sub1, nullptr);
    sub1->mdiArea()->setActiveSubWindow(sub1);
    turns(20);
    // The clicks below mean something only if the second child is not the active one, so this is
    // made sure of first.
    ASSERT_EQ(sub1->mdiArea()->activeSubWindow(), sub1);

    QWidget* button = face().controlWidget(second, 1);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    ASSERT_TRUE(turnUntil([&] { return !ch.pressed.empty(); }));
    EXPECT_EQ(ch.pressed.back(), std::make_pair(second.caption(), 1));
    // The same click that pressed the button has also made its window active.
    EXPECT_EQ(sub1->mdiArea()->activeSubWindow(), face().widgetOf(second));

    // A click into the entry of the child that is not active: what is typed next lands there;
    // Enter accepts the entry, then presses the default button.
    QWidget* entry = face().controlWidget(second, 3);
    // Puts the second child's own focus on its button, so that coming back to the window does not
    // by itself put the cursor in the entry; the click has to do that.
    face().controlWidget(second, 1)->setFocus();
    sub1->mdiArea()->setActiveSubWindow(sub1);
    turns(20);
    QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    turns(20);
    ASSERT_EQ(QApplication::focusWidget(), entry);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // One press from the button above, then two from a single Enter: the entry and the default
    // button.
    ASSERT_TRUE(turnUntil([&] { return ch.pressed.size() >= 3; }));
    // The order matters: the entry is accepted first, so note already holds the typed text when
    // the default button is handled.
    EXPECT_EQ(ch.pressed[1], std::make_pair(second.caption(), 3));
    EXPECT_EQ(ch.pressed[2], std::make_pair(second.caption(), 2));
    EXPECT_EQ(note, "abc");

    // Each child the user comes back to gains the focus (its lists refresh).
    std::size_t before = ch.gained.size();
    // Activating the window again from outside counts as coming back to it, as the click on the
    // entry further down does.
    sub1->mdiArea()->setActiveSubWindow(sub1);
    ASSERT_TRUE(turnUntil([&] { return ch.gained.size() > before; }));
    EXPECT_EQ(ch.gained.back(), first.caption());
    before = ch.gained.size();
    QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    ASSERT_TRUE(turnUntil([&] { return ch.gained.size() > before; }));
    EXPECT_EQ(ch.gained.back(), second.caption());

    // Esc closes the window that has the focus; its thread leaves the loop and the window can no
    // longer be found by caption.
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_TRUE(turnUntil([&] { return window("Окно 2"_cp) == nullptr; }));
}

// New children cascade inside the frame's work area and start again at its top left; a
// position the program gives (a remembered one) and a size larger than the area are fitted.
TEST_F(QtFaceTest, ChildrenOpenedInARowLieInsideTheWorkArea) {
    Children ch;
    ch.build = [](rt::Window& w, int i) {
        w.setSize(560, 420);
        // Larger than the frame of 1000 by 700, so the face has to cut this one down to the work
        // area.
        if (i == 10) w.setSize(1600, 1200);
    };
    ch.start(10);
    ASSERT_TRUE(turnUntil([&] { return ch.count == 10; }));
    turns(20);
    rt::Window* ninth = window("Окно 9"_cp);
    ASSERT_NE(ninth, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(face().widgetOf(*ninth));
    ASSERT_NE(sub, nullptr);
    // The children's geometries are measured in the area's viewport, so the two rectangles can be
    // compared directly.
    const QRect area = sub->mdiArea()->viewport()->rect();
    std::set<std::pair<int, int>> places;
    for (int i = 1; i <= 10; ++i) {
        QWidget* top = face().widgetOf(*window(std::string("Окно "_cp) + std::to_string(i)));
        EXPECT_TRUE(area.contains(top->geometry())) << i << ": " << top->geometry().x() << "," << top->geometry().y();
        places.insert({top->x(), top->y()});
    }
    // Ten windows do not need ten places, since the cascade starts again at the top left.
    EXPECT_GE(places.size(), 3u);  // they cascade

    rt::Window* first = window("Окно 1"_cp);
    // Far outside the work area both ways; the window has to be moved back in.
    first->setPosition(5000, 4000);
    turns(10);
    EXPECT_TRUE(area.contains(face().widgetOf(*first)->geometry()));
}

// A window put back where the user had dragged it stays there, partly outside the work area;
// the frame's title names the maximized child as the work area shows it.
TEST_F(QtFaceTest, AChildPutBackStandsWhereItWasAndTheFramesTitleNamesAMaximizedChild) {
    Children ch;
    ch.build = [](rt::Window& w, int) { w.setSize(400, 300); };
    ch.start(2);
    ASSERT_TRUE(turnUntil([&] { return ch.count == 2; }));
    turns(20);
    rt::Window* first = window("Окно 1"_cp);
    ASSERT_NE(first, nullptr);
    // putBack() keeps the position as given, while setPosition() below, with the same numbers,
    // brings it inside the area: -30 and -20 both become 0.
    first->putBack(-30, -20);
    turns(10);
    EXPECT_EQ(face().widgetOf(*first)->pos(), QPoint(-30, -20));
    EXPECT_EQ(std::pair(first->x(), first->y()), std::pair(-30, -20)) << "the face reports where it stands";
    first->setPosition(-30, -20);
    turns(10);
    EXPECT_EQ(face().widgetOf(*first)->pos(), QPoint(0, 0)) << "a position the program gives is fitted in";

    rt::Window* frame = rt::frameWindow();
    EXPECT_EQ(rt::shownCaption(*frame), "Квелт"_cp);
    // While a child is maximized, its caption is added in brackets to the frame's own.
    window("Окно 2"_cp)->setMaximized(true);
    turns(10);
    EXPECT_EQ(rt::shownCaption(*frame), "Квелт - [Окно 2]"_cp);
    // Gives the frame the caption of its maximized child, the case in which the two would read the
    // same twice.
    frame->setCaption("Окно 2"_cp);
    turns(10);
    EXPECT_EQ(rt::shownCaption(*frame), "Окно 2"_cp) << "a child of the frame's own caption is named once";
    frame->setCaption("Квелт"_cp);
    turns(10);
    EXPECT_EQ(rt::shownCaption(*frame), "Квелт - [Окно 2]"_cp);
    rt::Window* second = window("Окно 2"_cp);
    // No turns follow: the frame's title and the window's own position have to be right as soon as
    // the call returns.
    second->setMaximized(false);
    EXPECT_EQ(rt::shownCaption(*frame), "Квелт"_cp);
    const QPoint normal = face().widgetOf(*second)->pos();
    EXPECT_EQ(std::pair(second->x(), second->y()), std::pair(normal.x(), normal.y()))
        << "shown normal, the window is at once where it stands normal";
}

// A drop list whose rows are read after the window opened shows them once it is displayed.
TEST_F(QtFaceTest, ADropListShowsTheRowsReadAfterOpening) {
    // Empty while the window opens, so the list starts with no rows.
    rt::Queue<std::string> types;
    std::string chosen;
    FramedWindow fw;
    fw.build = [&](rt::Window& w) {
        w.prompt(1, "Тип товара"_cp);
        w.dropList(2, rt::bind(chosen), rt::queueRows(types, [](const std::string& s) { return s; }));
        w.button(3, "Читать"_cp);
    };
    fw.accepted = [&](rt::Window& w, int control) {
        if (control != 3) return;
        // The rows go into the queue the list already reads from; display() is what makes the box
        // take them over, together with the value of chosen.
        for (auto t : {"Сигареты"_cp, "Спички"_cp}) types.add(std::string(t));
        chosen = "Спички"_cp;
        w.display(2);
    };
    fw.start(rt::WindowKind::Child, "Товары"_cp);
    ASSERT_TRUE(turnUntil([&] { return fw.open; }));
    rt::Window& w = *window("Товары"_cp);
    auto* box = qobject_cast<QComboBox*>(face().controlWidget(w, 2));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 0);
    rt::face::report(w.id(), Ev::Accepted, 3);
    ASSERT_TRUE(turnUntil([&] { return box->count() == 2; }));
    // The second row is shown because chosen names it; merely taking the first would show the
    // other text.
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Спички"));
}

// A combo whose rows are read after the window opened keeps showing its text, one of the
// rows or not.
TEST_F(QtFaceTest, ACombosTextStaysWhenItsRowsAreReadAfterOpening) {
    // The first name is among the rows read later and the second is not.
    for (const char* stored : {"Петров", "Сидоров"}) {
        SCOPED_TRACE(stored);
        std::string manager = rt::fromUtf8(stored);
        FramedWindow fw;
        fw.build = [&](rt::Window& w) {
            w.prompt(1, "Разрешил:"_cp);
            // Opened with no rows at all, so the text can come from the variable alone.
            w.combo(2, rt::bind(manager), rt::textRows({}), "@s40");
            w.button(3, "Читать"_cp);
        };
        fw.accepted = [&](rt::Window& w, int control) {
            if (control != 3) return;
            // Gives the combo a new source of rows, unlike a queue that is filled in place.
            w.setRows(2, rt::textRows({std::string("Иванов"_cp), std::string("Петров"_cp)}));
            w.display(2);
        };
        fw.start(rt::WindowKind::Child, "Накладная"_cp);
        ASSERT_TRUE(turnUntil([&] { return fw.open; }));
        rt::Window& w = *window("Накладная"_cp);
        auto* box = qobject_cast<QComboBox*>(face().controlWidget(w, 2));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(stored));
        rt::face::report(w.id(), Ev::Accepted, 3);
        ASSERT_TRUE(turnUntil([&] { return box->count() == 2; }));
        turns(10);
        // When an empty QComboBox receives items, Qt makes the first one current, which would show
        // "Иванов"; the stored text has to win over that.
        EXPECT_EQ(box->currentText().toStdString(), stored);
        rt::face::report(rt::frameWindow()->id(), Ev::CloseRequest);
        // manager and fw belong to this round, so their threads end before the next name is tried.
        ASSERT_TRUE(turnUntil([&] { return rt::threadCount() == 1; }));
    }
}

// Captions, headings, dates and tabs are shown whole: a message box is as wide as its caption,
// a date column as its picture, a group's columns as its heading, a sheet as its tabs.
TEST_F(QtFaceTest, TextsAreShownWhole) {
    const std::string caption("Изменение приходной накладной"_cp);
    rt::start([&] { rt::message("Да?"_cp, caption, rt::Icon::Question, rt::Button::Yes | rt::Button::No); });
    QMessageBox* box = nullptr;
    ASSERT_TRUE(turnUntil([&] { return (box = shownTopLevel<QMessageBox>()) != nullptr; }));
    turns(10);
    // Beside the title bar's buttons.
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QString::fromUtf8("Изменение приходной накладной")) + 100);
    // Answers the box, which lets the program's thread return from message() and end before the
    // second part starts.
    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_TRUE(turnUntil([] { return rt::threadCount() == 1; }));

    rt::Queue<Client> waybills;
    waybills.add(Client{"1", "27/12/2026", 0, 0});
    FramedWindow fw;
    fw.build = [&](rt::Window& w) {
        w.setSize(200, 200);
        // The widths of the format are too small for the content on purpose of the check: the date
        // column for ten characters, and the two grouped columns for their common heading.
        w.list(1, "20R~№~@s6@[30L~Дата~@d6@10L~Время~@s5@]~Создание накладной~C"_cp,
               rt::queueRows(waybills, &Client::name, &Client::phone, &Client::name), 2);
        // A sheet is filled by moving in and out of containers: into(2) makes the sheet current
        // for a new tab, into(3 + t) makes that tab current for its prompt, and into(0) returns to
        // the window. The tabs are 3 to 5 and their prompts 10 to 12.
        w.sheet(2);
        w.into(2);
        for (int t = 0; t < 3; ++t) {
            w.into(2);
            w.tab(3 + t, t == 2 ? "Рабочие каталоги"_cp : t == 1 ? "Дополнительные параметры"_cp : "Общие"_cp);
            w.into(3 + t);
            w.prompt(10 + t, "Поле"_cp);
        }
        w.into(0);
    };
    fw.accepted = [](rt::Window&, int) {};
    fw.start(rt::WindowKind::Child, "Накладные"_cp);
    ASSERT_TRUE(turnUntil([&] { return fw.open; }));
    turns(20);
    rt::Window& w = *window("Накладные"_cp);
    auto* view = dynamic_cast<rt::ListView*>(face().controlWidget(w, 1)->findChild<QTableView*>());
    ASSERT_NE(view, nullptr);
    const QFontMetrics metrics = view->fontMetrics();
    // Section 1 is the date; the face has widened it to take the whole text.
    EXPECT_GE(view->columnWidth(1), metrics.horizontalAdvance("27/12/2026"));
    // A text its column cuts comes whole as the cell's tip; one shown whole has none.
    EXPECT_TRUE(view->cutTextTip(view->model()->index(0, 0)).isEmpty());
    // Room for half of the date, so the cell's text is now cut.
    view->setColumnWidth(1, metrics.horizontalAdvance("27/12"));
    EXPECT_EQ(view->cutTextTip(view->model()->index(0, 1)), QString("27/12/2026"));
    auto* header = dynamic_cast<rt::GroupHeader*>(view->horizontalHeader());
    ASSERT_NE(header, nullptr);
    // The two grouped columns together are wider than the heading above them, with some space to
    // spare.
    EXPECT_GT(header->groupRect(0).width(), header->fontMetrics().horizontalAdvance(QString::fromUtf8("Создание накладной")));
    auto* tabs = qobject_cast<QTabWidget*>(face().controlWidget(w, 2));
    ASSERT_NE(tabs, nullptr);
    const QTabBar* bar = tabs->tabBar();
    // The last tab has the room for its full label.
    EXPECT_GE(bar->tabRect(2).width(), bar->fontMetrics().horizontalAdvance(QString::fromUtf8("Рабочие каталоги")));
    // The last tab ends inside the sheet, so all the tabs are in view without scrolling.
    EXPECT_LE(bar->tabRect(2).right(), tabs->width());
}

// Qt's own dialogs and buttons speak Russian under the face.
TEST_F(QtFaceTest, QtsOwnTextsAreRussian) {
    // Pairs of a translation context and an English source text. translate() gives the source back
    // when it finds no translation, so a different text proves that one is loaded.
    for (const auto& [context, text] : {std::pair{"QFileDialog", "Look in:"}, std::pair{"QPrintDialog", "Print"},
                                        std::pair{"QPlatformTheme", "Cancel"}}) {
        const QString shown = QCoreApplication::translate(context, text);
        EXPECT_NE(shown, QString(text)) << context;
        // The result must hold at least one Cyrillic letter, which a translation into another
        // language with Latin letters would not.
        EXPECT_TRUE(shown.contains(QRegularExpression("[А-Яа-я]"))) << shown.toStdString();
    }
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
}

// A checkable toolbar button shows the program's state: checked, it stands pressed; a click the
// program answers with no change leaves it as it was.
TEST_F(QtFaceTest, ACheckableToolButtonShowsTheProgramsState) {
    int clicks = 0;
    rt::start([&] {
        rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
        // Set before the frame opens, so that the toolbar's action is made checkable from the
        // start.
        frame.toolButton(2000, "~A1LEFT.ICO", "Влево"_cp).checkable = true;
        frame.open();
        while (auto ev = frame.accept())
            if (ev->event == Ev::Accepted && ev->control == 2000) ++clicks;
    });
    ASSERT_TRUE(turnUntil([] { return rt::frameWindow() != nullptr; }));
    turns(20);
    rt::Window* frame = rt::frameWindow();
    auto* bar = face().widgetOf(*frame)->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // value(0) gives null for an empty toolbar, which the assert after it catches.
    QAction* left = bar->actions().value(0);
    ASSERT_TRUE(left && left->isCheckable());
    EXPECT_FALSE(left->isChecked());
    // A checkable QAction toggles itself when triggered, so the face has to set it back to the
    // state the program holds.
    left->trigger();
    ASSERT_TRUE(turnUntil([&] { return clicks == 1; }));
    EXPECT_FALSE(left->isChecked()) << "the click alone does not press it";
    // The program's own change is what makes the button stand pressed.
    frame->setChecked(2000, true);
    turns(5);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(left));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    // The same from the other side: Qt's toggle would release the button, but the program has not
    // changed its state.
    left->trigger();
    ASSERT_TRUE(turnUntil([&] { return clicks == 2; }));
    EXPECT_TRUE(left->isChecked());
}

// Every icon name the program uses stands for an icon of the theme, drawn at list and toolbar
// sizes; row marks are told apart by their shapes, not by a shade.
TEST_F(QtFaceTest, EveryIconNameShowsAThemedIcon) {
    for (std::string_view file : rt::themedIconFiles()) {
        EXPECT_FALSE(rt::themedIcon(file).isNull()) << file;
        const QIcon icon = rt::loadIcon(file);
        const QImage shot = icon.pixmap(16, 16).toImage();
        EXPECT_FALSE(shot.isNull()) << file;
        // More than one colour in the picture means that something is drawn on it.
        EXPECT_GT(rt::test::colours(shot), 1u) << file << " is blank";
        // A leading "~" in a file name makes no difference to the icon it stands for.
        EXPECT_EQ(rt::themedIconName(std::string("~") + std::string(file)), rt::themedIconName(file)) << file;
    }
    EXPECT_NE(rt::loadIcon("~Yes.Ico").pixmap(16, 16).toImage(), rt::loadIcon("~No.Ico").pixmap(16, 16).toImage());
    // the designer's group buttons: one picture in each state, greyed when disabled
    for (const char* file : {"~A3LEFT.ICO", "~A3MIDDLE.ICO", "~L3TOP.ICO"}) {
        const QIcon icon = rt::loadIcon(file);
        // Character 2 of the name is the digit after the letter, so "~A3LEFT.ICO" becomes
        // "~A1LEFT.ICO"; both must lead to the same picture.
        EXPECT_EQ(rt::themedIconName(file), rt::themedIconName(std::string(file).replace(2, 1, "1"))) << file;
        // The greyed state comes from the icon's disabled mode and has to look different from the
        // normal one.
        EXPECT_NE(icon.pixmap(16, 16, QIcon::Disabled).toImage(), icon.pixmap(16, 16).toImage()) << file;
    }
    EXPECT_NE(rt::loadIcon("L1LEFT.ICO").pixmap(16, 16).toImage(), rt::loadIcon("L1RIGHT.ICO").pixmap(16, 16).toImage());
    // A digit outside the known states gives an empty name and not some nearby icon.
    EXPECT_TRUE(rt::themedIconName("A4LEFT.ICO").empty());
    EXPECT_FALSE(rt::messageIcon(rt::Icon::Stop).isNull());
    EXPECT_FALSE(rt::messageIcon(rt::Icon::Question).isNull());
}

// Sizing a child: entries grow in width only, buttons and check boxes keep their size (the
// buttons at their distance from the right edge), the list takes the room both ways.
TEST_F(QtFaceTest, ControlsFollowTheResizersStrategiesWhenTheUserSizesAWindow) {
    std::string name;
    FramedWindow fw;
    fw.build = [&](rt::Window& w) {
        w.setSize(420, 300);
        w.prompt(1, "Название:"_cp);
        w.entry(2, rt::bind(name), "@s20");
        w.check(3, "Архив"_cp, rt::Binding{});
        w.list(4, "80L~Имя~@s20@"_cp, rt::textRows({"первая", "вторая"}), 4);
        w.button(5, "Ок"_cp);
        w.button(6, "Выход"_cp);
    };
    fw.accepted = [](rt::Window&, int) {};
    fw.start(rt::WindowKind::Child, "Размеры"_cp);
    ASSERT_TRUE(turnUntil([&] { return fw.open; }));
    turns(20);
    rt::Window& w = *window("Размеры"_cp);
    QWidget* sub = face().widgetOf(w);
    auto geometry = [&](int n) { return face().controlWidget(w, n)->geometry(); };
    // QRect::right() is left + width - 1, so the value is one more than the real gap; it is
    // compared with itself before and after, so this does not matter.
    auto rightGap = [&](int n) {
        QWidget* c = face().controlWidget(w, n);
        return c->parentWidget()->width() - c->geometry().right();
    };
    // Taken before the resize; each check below compares with one of these.
    const QRect entry = geometry(2), check = geometry(3), list = geometry(4), ok = geometry(5);
    const int okGap = rightGap(5);
    // Grows in both directions at once, so a control that must keep one dimension can be told from
    // one that did not react at all.
    sub->resize(sub->width() * 2, sub->height() + 150);
    // The list is the control that takes the extra height, so its growth shows that the new layout
    // is in place.
    ASSERT_TRUE(turnUntil([&] { return geometry(4).height() > list.height(); }));
    turns(10);
    EXPECT_GT(geometry(2).width(), entry.width());
    EXPECT_EQ(geometry(2).height(), entry.height());
    EXPECT_EQ(geometry(3).size(), check.size());
    EXPECT_EQ(geometry(5).size(), ok.size());
    // The button has kept its size and moved with the right edge.
    EXPECT_EQ(rightGap(5), okGap);
    EXPECT_GT(geometry(4).width(), list.width());
}

// The arrow keys move among the options of a radio group without choosing one; a click chooses.
TEST_F(QtFaceTest, ArrowKeysMoveAmongRadioOptionsWithoutChoosing) {
    // Matches the value of the first option, so that one is chosen when the window opens.
    std::string warehouse = "1";
    std::vector<int> chosen;
    bool open = false;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Dialog, "Выбор склада"_cp);
        w.setModal(false);
        w.radioGroup(1, "Укажите склад"_cp, rt::bind(warehouse));
        w.into(1);
        // The options are controls 2, 3 and 4 with the values "1", "2" and "3"; they belong to
        // group 1 because into(1) is in force.
        for (int n = 1; n <= 3; ++n) w.radio(1 + n, std::string("Склад "_cp) + std::to_string(n), std::to_string(n));
        w.into(0);
        w.open();
        open = true;
        // For a radio group ev->value is the control number of the chosen option, not the value
        // bound to it.
        while (auto ev = w.accept())
            if (ev->event == Ev::Accepted) chosen.push_back(ev->value);
    });
    ASSERT_TRUE(turnUntil([&] { return open; }));
    turns(20);
    rt::Window& w = *window("Выбор склада"_cp);
    QWidget* first = face().controlWidget(w, 2);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    // The group's selection is also a control number: one step down from option 2 is 3.
    ASSERT_TRUE(turnUntil([&] { return w.selected(1) == 3; }));
    turns(10);
    // The option is marked and has the focus, yet the program has had no Accepted event for it.
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(QApplication::focusWidget(), face().controlWidget(w, 3));
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(face().controlWidget(w, 3))->isChecked());

    QTest::mouseClick(face().controlWidget(w, 4), Qt::LeftButton);
    ASSERT_TRUE(turnUntil([&] { return !chosen.empty(); }));
    // One choice, made by the click; the arrow key left no entry before it.
    EXPECT_EQ(chosen, std::vector<int>{4});
}

// A spin box steps within the bounds the program sets and reports each step as a new
// selection (typing is not one); a list without headings shows no heading row; a
// control asking for the fixed-pitch font has it.
TEST_F(QtFaceTest, SpinStepsBoundsFixedPitchAndHeadingLessLists) {
    rt::Long count = 5;
    std::vector<int> steps;
    bool open = false;
    rt::Window* win = nullptr;
    rt::start([&] {
        rt::Window w(rt::WindowKind::Dialog, "Шаги"_cp);
        w.spin(1, rt::bind(count), 1, 9, 1, "@n3");
        w.list(2, "", rt::textRows({std::string("мм/дд/гг"_cp), std::string("дд/мм/гг"_cp)}), 3).immediate = false;
        w.prompt(3, "const").fixedPitch = true;
        w.open();
        w.display();
        // Points at a window on the program thread's stack, so the test uses it while open is
        // true.
        win = &w;
        open = true;
        while (auto ev = w.accept())
            if (ev->event == Ev::NewSelection && ev->control == 1) {
                // Brings the spin's value into count, which is read on the next line; from 5 one
                // step up gives 6.
                w.update(1);
                steps.push_back(static_cast<int>(count));
                // Narrows the bounds to 2 to 4 while the spin stands at 6. Qt then pulls the value
                // down to 4, and the count of steps below shows that this is not reported as a
                // step.
                w.setRange(1, 2, 4);
            }
        open = false;
    });
    ASSERT_TRUE(turnUntil([&] { return open; }));
    turns(10);
    auto* spin = qobject_cast<QSpinBox*>(face().controlWidget(*win, 1));
    ASSERT_NE(spin, nullptr);
    spin->stepUp();
    ASSERT_TRUE(turnUntil([&] { return steps.size() == 1; }));
    EXPECT_EQ(steps, std::vector<int>{6});
    EXPECT_EQ(spin->maximum(), 4);
    EXPECT_EQ(spin->minimum(), 2);
    spin->selectAll();
    // Inside the new bounds, so the spin accepts the character; that nothing is reported is due to
    // its being typed.
    QTest::keyClicks(spin, "3");  // typed, not yet taken
    turns(10);
    EXPECT_EQ(spin->cleanText(), "3");
    EXPECT_EQ(steps.size(), 1u);

    auto* view = face().controlWidget(*win, 2)->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // The format of list 2 is given without headings, so the table hides its header.
    EXPECT_TRUE(view->horizontalHeader()->isHidden());
    const QFontMetrics fixed(face().controlWidget(*win, 3)->font());
    // In a proportional font "i" is narrower than "W"; equal widths show that the font is
    // fixed-pitch.
    EXPECT_EQ(fixed.horizontalAdvance('i'), fixed.horizontalAdvance('W'));

    rt::face::report(win->id(), Ev::CloseRequest);
    // The thread writes to locals of this test, so it has to leave its loop before they go away.
    ASSERT_TRUE(turnUntil([&] { return !open; }));
}
