// The drawing surface on the Qt face: its display list painted where the items stand, the
// content scrolled, the mouse reported at points of the content.

#include "platform/qtface/test_application.h"
#include "platform/report/page_file.h"
#include "platform/text/cp1251.h"
#include "platform/window/window.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace rt::literals;
namespace Ev = rt::Ev;
namespace Key = rt::Key;
using rt::test::turnUntil;

constexpr int kSurface = 1;
// Colours are packed as red, green and blue from the high byte down, as qColor() takes them apart.
constexpr rt::Rgb kRed = 0xE00000, kBlue = 0x0000E0, kGreen = 0x00A000;

// One record for both kinds of event: a scroll keeps the two offsets in x and y and leaves key at
// 0, so one list holds events in the order the program read them.
struct Mouse {
    int event = 0, x = 0, y = 0, key = 0;
    bool operator==(const Mouse&) const = default;
};

// Lets a failed comparison print the events in readable form.
std::ostream& operator<<(std::ostream& out, const Mouse& m) {
    return out << '{' << m.event << ' ' << m.x << ',' << m.y << " key " << m.key << '}';
}

// 600 x 400 units of content: more than the control shows.
rt::PageData content() {
    rt::PageData page;
    page.width = 600;
    page.height = 400;
    // The text item below refers to its font by this index into the page's fonts.
    const int font = page.fontIndex(rt::ReportFont{.name = "Arial", .size = 14, .bold = true});
    page.items.emplace_back(rt::PageBox{10, 10, 80, 40, 0, rt::kBlack, true, kRed});
    // A frame without filling: its border must show green while its inside keeps the background,
    // which the first test checks at two points.
    page.items.emplace_back(rt::PageBox{150, 20, 100, 60, 3, kGreen, false, rt::kWhite});
    page.items.emplace_back(rt::PageLine{0, 100, 280, 100, 3, kBlue});
    page.items.emplace_back(rt::PageText{font, 20, 150, 20, 0, rt::Align::Left, false, std::string("Шапка отчета"_cp)});
    page.items.emplace_back(rt::PageBox{400, 300, 50, 50, 0, rt::kBlack, true, kBlue});  // out of sight at first
    return page;
}

QColor qColor(rt::Rgb c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Each channel may be off by up to 39, which leaves room for smoothed edges. For kRed, whose red
// is 224, anything from 185 up passes, while green and blue must stay below 40.
bool near(QRgb pixel, rt::Rgb want) {
    const QColor p(pixel), w = qColor(want);
    return std::abs(p.red() - w.red()) < 40 && std::abs(p.green() - w.green()) < 40 && std::abs(p.blue() - w.blue()) < 40;
}

// The application lives for the whole suite, the session for one test. The program started by
// open() fills seen and model, and the tests read them after turning the event loop.
class QtSurfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rt::test::TestApplication::start(); }
    static void TearDownTestSuite() { rt::test::TestApplication::stop(); }
    void SetUp() override { qt.emplace(); }
    void TearDown() override { qt.reset(); }

    // A dialog with a 300 x 200 surface; a drag's release draws a green frame where it went, a
    // double click sets the move pointer.
    void open(bool hover = false) {
        rt::start([this, hover] {
            rt::Window w(rt::WindowKind::Dialog, "Поверхность"_cp);
            w.setModal(false);
            w.surface(kSurface, 300, 200).hover = hover;
            // The drawing is set before the window opens, so the first painting already has
            // content larger than the control.
            w.setDrawing(kSurface, std::make_shared<const rt::PageData>(content()));
            w.open();
            // Set only after open(), since the test waits for it as the sign that the window is
            // there. It points to a local of the program, so it is cleared when the loop ends.
            model = &w;
            int fromX = 0, fromY = 0;
            while (auto ev = w.accept()) {
                // Takes the offsets the window holds when the event is read, not values carried by
                // the event.
                if (ev->event == Ev::Scrolled) seen.push_back({ev->event, w.scrollX(kSurface), w.scrollY(kSurface)});
                // Relies on the mouse events having consecutive numbers from MouseDown to
                // DoubleClick, with release and move between them.
                if (ev->event < Ev::MouseDown || ev->event > Ev::DoubleClick) continue;
                seen.push_back({ev->event, ev->x, ev->y, ev->key});
                if (ev->event == Ev::MouseDown) fromX = ev->x, fromY = ev->y;
                // A release at the x of the press counts as a click and draws nothing. The box
                // takes its size from release minus press, so the tests drag to the right and
                // down.
                if (ev->event == Ev::MouseUp && ev->x != fromX) {
                    auto page = std::make_shared<rt::PageData>(content());
                    page->items.emplace_back(rt::PageBox{fromX, fromY, ev->x - fromX, ev->y - fromY, 0, rt::kBlack, true, kGreen});
                    w.setDrawing(kSurface, page);
                }
                if (ev->event == Ev::DoubleClick) w.setPointer(kSurface, rt::PointerShape::Move);
            }
            model = nullptr;
        });
        ASSERT_TRUE(turnUntil([this] { return model != nullptr; }));
        // The view class is private to the face's source, so the test holds it by its Qt base
        // class.
        view = qobject_cast<QAbstractScrollArea*>(qt->face.controlWidget(*model, kSurface));
        ASSERT_NE(view, nullptr);
        // Until it is visible the view keeps a requested offset pending, so the tests must not
        // scroll or measure earlier.
        ASSERT_TRUE(turnUntil([this] { return view->isVisible() && view->viewport()->width() > 100; }));
    }

    QImage shown() {
        // Lets waiting events, repaints among them, run before the picture is taken.
        rt::test::turns(10);
        return view->viewport()->grab().toImage();
    }

    // Sends a mouse event to the surface's viewport at a point of the viewport.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* port = view->viewport();
        QMouseEvent e(type, QPointF(at), QPointF(port->mapToGlobal(at)), button, held, modifiers);
        // sendEvent() delivers before it returns, but the program reads the event later, so
        // callers turn the loop before they look at seen.
        QCoreApplication::sendEvent(port, &e);
    }

    std::optional<rt::test::QtSession> qt;
    rt::Window* model = nullptr;
    QAbstractScrollArea* view = nullptr;
    std::vector<Mouse> seen;
};

TEST_F(QtSurfaceTest, PaintsItsItemsWhereTheyStandAndScrollsTheRest) {
    open();
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    QImage img = shown();
    EXPECT_TRUE(near(img.pixel(50, 30), kRed)) << "inside the filled box";
    EXPECT_TRUE(near(img.pixel(150, 50), kGreen)) << "on the frame's left border";
    EXPECT_TRUE(near(img.pixel(200, 50), rt::kWhite)) << "inside the frame";
    EXPECT_TRUE(near(img.pixel(100, 100), kBlue)) << "on the line";
    EXPECT_TRUE(near(img.pixel(120, 60), rt::kWhite)) << "nothing drawn here";
    // The rows from 130 to 154 lie around the text's y of 150 and clear of the line at 100, so
    // dark pixels counted there come from the text alone.
    const auto ink = [&img](int left, int right) {  // dark pixels over the text's line
        int n = 0;
        for (int y = 130; y < 155; ++y)
            for (int x = left; x < right; ++x) n += qGray(img.pixel(x, y)) < 100;
        return n;
    };
    // A loose lower bound, as the exact count depends on the font the system supplies.
    EXPECT_GT(ink(20, 160), 100) << "the text";
    EXPECT_EQ(ink(200, 280), 0) << "past the text";
    rt::test::shoot(view, "qtface_surface.png");

    // The program scrolls the blue box into sight: content 400, 300 stands at 400 - 300, 300 - 200.
    ASSERT_TRUE(seen.empty());
    // The height does not allow 250: a viewport 180 high has a maximum of 400 - 180 = 220. Hence
    // the expected values below are taken from the bars.
    model->setScroll(kSurface, 300, 250);
    const int maxX = view->horizontalScrollBar()->maximum(), maxY = view->verticalScrollBar()->maximum();
    EXPECT_EQ(model->scrollX(kSurface), std::min(300, maxX));
    EXPECT_EQ(model->scrollY(kSurface), std::min(250, maxY));
    img = shown();
    // Looks at the middle of the box: with offsets 300 and 220 its content point 425, 325 stands
    // at 125, 105 in the viewport.
    EXPECT_TRUE(near(img.pixel(400 - model->scrollX(kSurface) + 25, 300 - model->scrollY(kSurface) + 25), kBlue));

    // The content did not allow all of it: the program hears where it stands.
    ASSERT_TRUE(turnUntil([this] { return !seen.empty(); }));
    EXPECT_EQ(seen, (std::vector<Mouse>{{Ev::Scrolled, model->scrollX(kSurface), model->scrollY(kSurface)}}));

    // The user scrolls back; the model hears of it.
    seen.clear();
    // Each bar reports by itself here, unlike a scroll by the program, which sets both bars and
    // reports once.
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    // The model is up to date before the loop turns; only the program's event has to wait.
    EXPECT_EQ(model->scrollX(kSurface), 0);
    EXPECT_EQ(model->scrollY(kSurface), 0);
    ASSERT_TRUE(turnUntil([this] { return !seen.empty(); }));
    // Further turns give a surplus second event time to arrive, so that the comparison would catch
    // it.
    rt::test::turns(10);
    EXPECT_EQ(seen, (std::vector<Mouse>{{Ev::Scrolled, 0, 0}}));  // one for both bars, as it waited
}

TEST_F(QtSurfaceTest, ReportsADragAtPointsOfTheContentAndPaintsWhatItDrew) {
    open();
    // An offset other than zero makes viewport and content points differ. The content allows it in
    // full, so no scroll event comes before the press that the checks expect first.
    model->setScroll(kSurface, 100, 50);
    const int dx = model->scrollX(kSurface), dy = model->scrollY(kSurface);
    ASSERT_GT(dx, 0);
    ASSERT_GT(dy, 0);
    const auto L = Qt::LeftButton;
    send(QEvent::MouseButtonPress, {20, 30}, L, L, Qt::ShiftModifier);
    send(QEvent::MouseMove, {40, 45}, Qt::NoButton, L, Qt::ShiftModifier);
    send(QEvent::MouseMove, {80, 70}, Qt::NoButton, L, Qt::ShiftModifier);
    send(QEvent::MouseButtonRelease, {80, 70}, L, Qt::NoButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::NoButton);  // no button, no hover: not reported
    // Three events are the least to expect: press, at least one move, and release. The turns after
    // it let a fourth come in.
    ASSERT_TRUE(turnUntil([this] { return seen.size() >= 3; }));
    rt::test::turns(10);
    const int shift = Key::MouseLeft | Key::Shift;
    // The two moves may come as one when the program was not yet waiting.
    ASSERT_GE(seen.size(), 3u);
    // With offsets 100 and 50 the press at 20, 30 is reported at 120, 80, and the release at 80,
    // 70 at 180, 120.
    EXPECT_EQ(seen.front(), (Mouse{Ev::MouseDown, 20 + dx, 30 + dy, shift}));
    // Counted from the end, so it finds the last move whether the two came separately or as one.
    EXPECT_EQ(seen[seen.size() - 2], (Mouse{Ev::MouseMove, 80 + dx, 70 + dy, shift}));
    EXPECT_EQ(seen.back(), (Mouse{Ev::MouseUp, 80 + dx, 70 + dy, shift}));
    // The frame the drag drew, painted at once.
    ASSERT_TRUE(turnUntil([this] { return near(shown().pixel(50, 50), kGreen); }));

    seen.clear();
    // Press and release share one point, so the program draws no new box.
    send(QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton, Qt::ControlModifier);
    send(QEvent::MouseButtonDblClick, {6, 7}, L, L);
    ASSERT_TRUE(turnUntil([this] { return seen.size() == 3; }));
    const int ctrlRight = Key::MouseRight | Key::Ctrl;
    EXPECT_EQ(seen, (std::vector<Mouse>{{Ev::MouseDown, 5 + dx, 5 + dy, ctrlRight},
                                        {Ev::MouseUp, 5 + dx, 5 + dy, ctrlRight},
                                        {Ev::DoubleClick, 6 + dx, 7 + dy, Key::MouseLeft}}));
    // The program changes the pointer only once it has read the double click, so the shape has to
    // be waited for.
    ASSERT_TRUE(turnUntil([this] { return view->viewport()->cursor().shape() == Qt::SizeAllCursor; }));
}

TEST_F(QtSurfaceTest, ReportsMovesWithNoButtonWhenItFollowsTheMouse) {
    open(true);
    send(QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::NoButton, Qt::AltModifier);
    ASSERT_TRUE(turnUntil([this] { return !seen.empty(); }));
    // Nothing is scrolled, so the viewport point is the content point, and key holds the modifier
    // alone because no button is down.
    EXPECT_EQ(seen, (std::vector<Mouse>{{Ev::MouseMove, 30, 40, Key::Alt}}));
}

}  // namespace
