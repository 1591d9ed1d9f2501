#include "platform/qtface/qt_surface.h"

#include "platform/report/page_file.h"
#include "platform/report/page_render.h"
#include "platform/report/page_render_glyphs.h"
#include "platform/report/units.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>
#include <memory>
#include <optional>

namespace rt {

namespace {

// Window units to the inch, for the points of a surface's fonts.
constexpr double kUnitsPerInch = 96;

Qt::CursorShape qtShape(PointerShape s) {
    switch (s) {
    case PointerShape::Cross: return Qt::CrossCursor;
    case PointerShape::Move: return Qt::SizeAllCursor;
    case PointerShape::SizeHorizontal: return Qt::SizeHorCursor;
    case PointerShape::SizeVertical: return Qt::SizeVerCursor;
    case PointerShape::SizeDiagonal: return Qt::SizeFDiagCursor;
    case PointerShape::SizeAntiDiagonal: return Qt::SizeBDiagCursor;
    case PointerShape::Arrow: break;
    }
    return Qt::ArrowCursor;
}

int modifiersOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? Key::Shift : 0) | (m & Qt::ControlModifier ? Key::Ctrl : 0) |
           (m & Qt::AltModifier ? Key::Alt : 0);
}

int buttonOf(Qt::MouseButtons b) {
    if (b & Qt::LeftButton) return Key::MouseLeft;
    if (b & Qt::RightButton) return Key::MouseRight;
    return 0;
}

class SurfaceView : public QAbstractScrollArea {
public:
    SurfaceView(QtFace::Native& n, const Control& c) : n_(&n), number_(c.number), designed_(c.width, c.height) {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(c.hover);
        viewport()->setCursor(qtShape(c.pointer));
        setDrawing(c.drawing);
    }

    // The page renderer lays a page out in dots of 1/1200 inch: the fonts are scaled so that
    // their points come out at 96 units to the inch with one unit a dot.
    void setDrawing(const std::shared_ptr<const PageData>& drawing) {
        shown_ = drawing ? *drawing : PageData{};
        for (ReportFont& f : shown_.fonts) f.size *= kUnitsPerInch / kDotsPerInch;
        setBars();
        viewport()->update();
    }

    // Scrolls to the content's point, or as near as the content allows (the view not shown yet:
    // once it is); the model hears where it stands.
    void scrollTo(int x, int y) {
        wanted_ = QPoint(x, y);
        reach();
    }

    QSize sizeHint() const override {
        return designed_.width() > 0 && designed_.height() > 0 ? designed_ : QAbstractScrollArea::sizeHint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
        const QRectF content(-horizontalScrollBar()->value(), -verticalScrollBar()->value(), shown_.width, shown_.height);
        renderPage(p, shown_, content, &glyphs_);
    }
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        setBars();
    }
    void scrollContentsBy(int, int) override {
        viewport()->update();
        if (!reaching_) tell();
    }
    void mousePressEvent(QMouseEvent* e) override { report(Ev::MouseDown, e, buttonOf(e->button())); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { report(Ev::DoubleClick, e, buttonOf(e->button())); }
    void mouseReleaseEvent(QMouseEvent* e) override { report(Ev::MouseUp, e, buttonOf(e->button())); }
    void mouseMoveEvent(QMouseEvent* e) override {
        const int held = buttonOf(e->buttons());
        if (held || viewport()->hasMouseTracking()) report(Ev::MouseMove, e, held, true);
    }

private:
    void report(int event, const QMouseEvent* e, int button, bool move = false) {
        if (!button && !move) return;  // the middle button and others are not reported
        const QPointF at = e->position();
        face::mouse(n_->id, number_, event, static_cast<int>(std::floor(at.x())) + horizontalScrollBar()->value(),
                    static_cast<int>(std::floor(at.y())) + verticalScrollBar()->value(), button | modifiersOf(e->modifiers()));
    }
    void tell() { face::scrolled(n_->id, number_, horizontalScrollBar()->value(), verticalScrollBar()->value()); }
    void setBars() {
        const QSize room = viewport()->size();
        horizontalScrollBar()->setRange(0, std::max(shown_.width - room.width(), 0));
        horizontalScrollBar()->setPageStep(room.width());
        horizontalScrollBar()->setSingleStep(20);
        verticalScrollBar()->setRange(0, std::max(shown_.height - room.height(), 0));
        verticalScrollBar()->setPageStep(room.height());
        verticalScrollBar()->setSingleStep(20);
        reach();
    }
    // Both bars, then one report of where they stand.
    void reach() {
        if (!wanted_) return;
        reaching_ = true;
        horizontalScrollBar()->setValue(wanted_->x());
        verticalScrollBar()->setValue(wanted_->y());
        reaching_ = false;
        if (isVisible()) wanted_.reset();
        tell();
    }

    QtFace::Native* n_;
    int number_;
    QSize designed_;
    std::optional<QPoint> wanted_;  // the program's offset, until the view is shown
    bool reaching_ = false;
    PageData shown_;
    RenderGlyphs glyphs_;  // the fonts' glyphs over the paints
};

}  // namespace

void makeSurface(QtFace::Native& n, const Window&, const Control& c, QtItem& item) {
    auto* view = new SurfaceView(n, c);
    watch(n, view, c.number);
    watch(n, view->viewport(), c.number);  // a click into an inactive child activates it
    item.widget = view;
    if (c.scrollX || c.scrollY) view->scrollTo(c.scrollX, c.scrollY);
}

void applySurface(QtFace::Native&, const Control& c, QtItem& item, unsigned what) {
    auto* view = dynamic_cast<SurfaceView*>(item.widget.data());
    if (!view) return;
    if (what & Changed::Drawing) view->setDrawing(c.drawing);
    if (what & Changed::Scroll) view->scrollTo(c.scrollX, c.scrollY);
    if (what & Changed::Cursor) view->viewport()->setCursor(qtShape(c.pointer));
}

}  // namespace rt
