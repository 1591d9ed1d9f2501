#include "platform/report/print_sink.h"
#include "platform/qtface/qt_face.h"

#include "platform/qtface/images.h"
#include "platform/qtface/qt_keys.h"
#include "platform/qtface/qt_list_model.h"
#include "platform/qtface/qt_list_view.h"
#include "platform/qtface/qt_text.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace rt {

namespace {

const char* const kControlProperty = "rtControl";

// A dialog whose Esc and close button ask the program instead of closing.
class DialogWindow : public QDialog {
public:
    DialogWindow(QWidget* parent, int id) : QDialog(parent), id_(id) {}
    void reject() override { face::report(id_, Ev::CloseRequest); }

private:
    int id_;
};

// Keyboard aliases for every widget of the program.
class AliasFilter : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const int code = keyCodeOf(*k);
        if (code == 0) return false;
        const int alias = aliasedKey(code);
        if (alias == code) return false;
        auto replacement = qtKeyEvent(alias, e->type());
        if (!replacement) return false;
        QCoreApplication::sendEvent(target, replacement.get());
        return true;
    }
};

QColor colourOf(long bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

QString filterOf(std::string_view f) {
    // "Отчеты|*.rpt|Все файлы|*.*" -> "Отчеты (*.rpt);;Все файлы (*.*)"
    const QStringList parts = toQString(f).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + parts[i + 1] + ")";
    return out.join(";;");
}

QMessageBox::Icon iconOf(Icon i) {
    switch (i) {
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

struct QtFace::Native : public QObject {
    int id = 0;
    WindowKind kind = WindowKind::Child;
    QPointer<QWidget> top;
    QMainWindow* main = nullptr;
    QMdiArea* mdi = nullptr;
    QMenuBar* menuBar = nullptr;
    QToolBar* toolBar = nullptr;
    QStatusBar* status = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* outer = nullptr;  // children and dialogs: their rows above, their status bar below
    QPointer<QWidget> rows;        // children and dialogs: the widget of the window's rows
    QTimer* timer = nullptr;
    std::map<int, QPointer<QWidget>> widgets;
    std::map<int, QPointer<QAction>> actions;
    std::map<int, QPointer<QMenu>> menus;
    std::map<int, ListView*> views;
    std::map<int, ListModel*> models;
    std::map<int, QScrollBar*> thumbs;
    std::map<int, QButtonGroup*> radioGroups;
    std::map<int, QGridLayout*> layouts;  // by container number, 0: the window
    std::map<int, QPointer<QWidget>> canvases;  // by container: where its placed controls stand
    std::vector<QLabel*> zones;
    std::set<int> dirty;
    bool syncing = false;
    bool closing = false;

    void report(int event, int control = 0, int value = 0) { face::report(id, event, control, value); }
    // The client area: the canvas of the window's placed controls, or its rows while it has none.
    void reportClient();

    bool eventFilter(QObject* o, QEvent* e) override;
    bool keyPressed(int control, QKeyEvent* k);
    void windowClick(const QMouseEvent* m);
};

// An alerted click on the window outside its controls (a control reports its own).
void QtFace::Native::windowClick(const QMouseEvent* m) {
    const int key = m->button() == Qt::LeftButton ? Key::MouseLeft : m->button() == Qt::RightButton ? Key::MouseRight : 0;
    if (key == 0 || !face::alerted(id, 0, key)) return;
    for (QWidget* c = top->childAt(m->position().toPoint()); c && c != top.data(); c = c->parentWidget())
        if (c->property(kControlProperty).isValid()) return;
    report(Ev::AlertKey, 0, key);
}

bool QtFace::Native::keyPressed(int control, QKeyEvent* k) {
    const int code = aliasedKey(keyCodeOf(*k));
    if (code == 0) return false;
    if (face::alerted(id, control, code)) {
        report(Ev::AlertKey, control, code);
        return true;
    }
    if (views.count(control)) {
        const int base = code & ~Key::Ctrl;
        if (base == Key::Up || base == Key::Down || base == Key::PgUp || base == Key::PgDn || base == Key::Home ||
            base == Key::End) {
            face::listKey(id, control, code);
            return true;
        }
    }
    return false;
}

void QtFace::Native::reportClient() {
    if (closing) return;
    QWidget* area = rows.data();
    if (auto it = canvases.find(0); it != canvases.end() && it->second && !it->second->isHidden())
        area = it->second.data();
    if (area) face::clientSize(id, area->width(), area->height());
}

bool QtFace::Native::eventFilter(QObject* o, QEvent* e) {
    if (o == rows.data() || (canvases.count(0) && o == canvases[0].data())) {
        const QEvent::Type t = e->type();
        if (t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide) reportClient();
        return false;
    }
    if (o == top.data()) {
        switch (e->type()) {
        case QEvent::Close:
            if (closing) return false;
            e->ignore();
            report(Ev::CloseRequest);
            return true;
        case QEvent::Resize:
        case QEvent::Move: {
            const QRect g = top->geometry();
            face::geometry(id, g.x(), g.y(), g.width(), g.height());
            return false;
        }
        case QEvent::WindowStateChange:
            face::windowState(id, top->isMaximized(), top->isMinimized());
            return false;
        case QEvent::WindowActivate:
            if (kind != WindowKind::Frame) report(Ev::GainFocus);
            return false;
        case QEvent::MouseButtonPress:
            windowClick(static_cast<QMouseEvent*>(e));
            return false;
        default:
            return false;
        }
    }
    const QVariant number = o->property(kControlProperty);
    if (!number.isValid()) return false;
    const int control = number.toInt();
    switch (e->type()) {
    case QEvent::Resize:
        // A list's page holds the rows that fit it now.
        if (auto v = views.find(control); v != views.end() && o == v->second->viewport())
            face::visibleRows(id, control, v->second->fittingRows());
        return false;
    case QEvent::FocusIn:
        // The program's own select() has made the control focused() already.
        if (Window* w = face::find(id); w && w->focused() != control && w->find(control))
            report(Ev::Selected, control);
        return false;
    case QEvent::KeyPress:
        return keyPressed(control, static_cast<QKeyEvent*>(e));
    case QEvent::FocusOut:
        if (dirty.erase(control)) report(Ev::Accepted, control);
        return false;
    case QEvent::MouseButtonDblClick: {
        const auto* m = static_cast<QMouseEvent*>(e);
        const int key = m->button() == Qt::RightButton ? Key::MouseRight2 : Key::MouseLeft2;
        if (face::alerted(id, control, key)) report(Ev::AlertKey, control, key);
        return false;
    }
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton && face::alerted(id, control, Key::MouseRight))
            report(Ev::AlertKey, control, Key::MouseRight);
        if (m->button() == Qt::LeftButton && face::alerted(id, control, Key::MouseLeft))
            report(Ev::AlertKey, control, Key::MouseLeft);
        return false;
    }
    default:
        return false;
    }
}

QtFace::QtFace() : aliases_(std::make_unique<AliasFilter>()) {
    qApp->installEventFilter(aliases_.get());
}

QtFace::~QtFace() {
    if (qApp) qApp->removeEventFilter(aliases_.get());
}

QtFace::Native* QtFace::native(const Window& w) const {
    auto it = windows_.find(w.id());
    return it == windows_.end() ? nullptr : it->second.get();
}

QWidget* QtFace::widgetOf(const Window& w) const {
    Native* n = native(w);
    return n ? n->top.data() : nullptr;
}

QWidget* QtFace::controlWidget(const Window& w, int control) const {
    Native* n = native(w);
    if (!n) return nullptr;
    auto it = n->widgets.find(control);
    return it == n->widgets.end() ? nullptr : it->second.data();
}

namespace {

// An image the program gave a size: drawn at that size, it does not size the window (the
// program may size it from the window).
void sizedImage(QLabel* l) {
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void watch(QtFace::Native& n, QWidget* w, int control) {
    w->setProperty(kControlProperty, control);
    w->installEventFilter(&n);
}

QWidget* makeList(QtFace::Native& n, const Control& c) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* model = new ListModel(c);
    auto* view = new ListView(model, c.visibleRows);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    // A view column is as wide as the widest of the format columns it shows.
    std::vector<int> widths(static_cast<std::size_t>(model->columnCount()), 0);
    for (std::size_t i = 0; i < c.format.columns.size(); ++i) {
        const int v = model->viewColumn(static_cast<int>(i));
        if (v >= 0) widths[static_cast<std::size_t>(v)] = std::max(widths[static_cast<std::size_t>(v)], c.format.columns[i].width);
    }
    // ... and never narrower than its heading.
    int total = 0;
    for (std::size_t v = 0; v < widths.size(); ++v)
        if (widths[v] > 0) {
            int heading = 0;
            const QString text = model->headerData(static_cast<int>(v), Qt::Horizontal, Qt::DisplayRole).toString();
            for (const QString& line : text.split('\n'))
                heading = std::max(heading, view->horizontalHeader()->fontMetrics().horizontalAdvance(line) + 12);
            const int width = std::max(widths[v] * 3 / 2, heading);
            view->setColumnWidth(static_cast<int>(v), width);
            total += width;
        }
    view->setPreferredWidth(total);
    view->horizontalHeader()->setStretchLastSection(true);
    row->addWidget(view);
    box->setFocusProxy(view);  // a prompt's marker takes the focus to the rows
    QScrollBar* thumb = nullptr;
    if (c.immediate) {
        // A page-loaded list scrolls through the program: its own bar runs 0..100.
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        thumb = new QScrollBar(Qt::Vertical);
        thumb->setRange(0, 100);
        thumb->setPageStep(10);
        thumb->setVisible(c.scrollBarShown());
        row->addWidget(thumb);
        const int id = n.id, number = c.number;
        QObject::connect(thumb, &QScrollBar::actionTriggered, thumb, [id, number, thumb](int action) {
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: face::report(id, Ev::ScrollDown, number); break;
            case QAbstractSlider::SliderSingleStepSub: face::report(id, Ev::ScrollUp, number); break;
            case QAbstractSlider::SliderPageStepAdd: face::report(id, Ev::PageDown, number); break;
            case QAbstractSlider::SliderPageStepSub: face::report(id, Ev::PageUp, number); break;
            case QAbstractSlider::SliderToMinimum: face::report(id, Ev::ScrollTop, number); break;
            case QAbstractSlider::SliderToMaximum: face::report(id, Ev::ScrollBottom, number); break;
            default: break;
            }
        });
        QObject::connect(thumb, &QScrollBar::sliderReleased, thumb, [id, number, thumb] {
            face::report(id, Ev::ScrollDrag, number, thumb->sliderPosition());
        });
    }
    QtFace::Native* np = &n;
    const int number = c.number;
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [np, number](const QModelIndex& now) {
                         if (!np->syncing && now.isValid()) np->report(Ev::NewSelection, number, now.row() + 1);
                     });
    watch(n, view, c.number);
    watch(n, view->viewport(), c.number);
    n.views[c.number] = view;
    n.models[c.number] = model;
    if (thumb) n.thumbs[c.number] = thumb;
    return box;
}

void fillCombo(QComboBox* box, const Control& c) {
    const QSignalBlocker block(box);
    box->clear();
    for (std::size_t r = 1; r <= c.rowCount(); ++r) box->addItem(toQString(shownCell(c, r, 0)));
    box->setCurrentIndex(c.selected - 1);
    if (c.type == ControlType::Combo) box->setEditText(toQString(c.text));
}

// The widget of a control that sits in a layout; null for menus, actions and tabs.
QWidget* makeWidget(QtFace::Native& n, Window& w, const Control& c) {
    const int number = c.number;
    QtFace::Native* np = &n;
    switch (c.type) {
    case ControlType::Prompt: {
        auto* l = new QLabel(toQString(c.text));
        watch(n, l, number);  // alerted mouse clicks
        return l;
    }
    case ControlType::Entry:
    case ControlType::Spin: {
        QLineEdit* e = nullptr;
        QWidget* widget = nullptr;
        if (c.type == ControlType::Spin) {
            auto* s = new QSpinBox;
            s->setRange(static_cast<int>(c.low.toInt64()), static_cast<int>(c.high.toInt64()));
            s->setSingleStep(static_cast<int>(std::max<std::int64_t>(c.step.toInt64(), 1)));
            e = s->findChild<QLineEdit*>();
            widget = s;
        } else {
            e = new QLineEdit;
            widget = e;
            if (c.picture && c.picture->width() > 0)
                e->setMinimumWidth(std::min(c.picture->width(), 40) * e->fontMetrics().averageCharWidth() + 12);
        }
        e->setText(toQString(c.text));
        e->setReadOnly(c.readOnly);
        if (c.password) e->setEchoMode(QLineEdit::Password);
        QObject::connect(e, &QLineEdit::textEdited, e, [np, number] { np->dirty.insert(number); });
        QObject::connect(e, &QLineEdit::returnPressed, e, [np, number] {
            np->dirty.erase(number);
            np->report(Ev::Accepted, number);
        });
        watch(n, widget, number);
        if (widget != e) watch(n, e, number);
        return widget;
    }
    case ControlType::Text: {
        auto* t = new QPlainTextEdit(toQString(c.text));
        t->setReadOnly(c.readOnly);
        t->setMinimumHeight(t->fontMetrics().lineSpacing() * std::max(c.lines, 2) + 10);
        QObject::connect(t, &QPlainTextEdit::textChanged, t, [np, number] {
            if (!np->syncing) np->dirty.insert(number);
        });
        watch(n, t, number);
        return t;
    }
    case ControlType::Button: {
        auto* b = new QPushButton(toQString(c.text));
        if (!c.icon.empty()) b->setIcon(loadIcon(c.icon));
        b->setDefault(c.isDefault);
        QObject::connect(b, &QPushButton::clicked, b, [np, number] { np->report(Ev::Accepted, number); });
        watch(n, b, number);
        return b;
    }
    case ControlType::Check: {
        auto* b = new QCheckBox(toQString(c.text));
        b->setChecked(c.checked);
        QObject::connect(b, &QCheckBox::clicked, b, [np, number](bool on) { np->report(Ev::Accepted, number, on ? 1 : 0); });
        watch(n, b, number);
        return b;
    }
    case ControlType::RadioGroup:
    case ControlType::Group: {
        auto* g = new QGroupBox(toQString(c.text));
        n.layouts[number] = new QGridLayout(g);
        if (c.type == ControlType::RadioGroup) {
            auto* buttons = new QButtonGroup(g);
            QObject::connect(buttons, &QButtonGroup::idClicked, g, [np, number](int radio) {
                np->report(Ev::Accepted, number, radio);
            });
            n.radioGroups[number] = buttons;
        }
        return g;
    }
    case ControlType::Radio: {
        auto* r = new QRadioButton(toQString(c.text));
        if (auto it = n.radioGroups.find(c.parent); it != n.radioGroups.end()) it->second->addButton(r, number);
        if (const Control* g = w.find(c.parent)) r->setChecked(g->selected == number);
        watch(n, r, number);
        return r;
    }
    case ControlType::DropList:
    case ControlType::Combo: {
        auto* box = new QComboBox;
        box->setEditable(c.type == ControlType::Combo);
        fillCombo(box, c);
        QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box,
                         [np, number](int index) { np->report(Ev::Accepted, number, index + 1); });
        watch(n, box, number);
        return box;
    }
    case ControlType::List:
        return makeList(n, c);
    case ControlType::Sheet: {
        auto* tabs = new QTabWidget;
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [np, number](int index) {
            if (!np->syncing && index >= 0) np->report(Ev::TabChanging, number, index + 1);
        });
        watch(n, tabs, number);
        return tabs;
    }
    case ControlType::Image: {
        auto* l = new QLabel;
        l->setPixmap(QPixmap::fromImage(controlImage(c.icon, c.width, c.height)));
        if (c.width > 0 && c.height > 0) sizedImage(l);
        watch(n, l, number);
        return l;
    }
    case ControlType::Progress: {
        auto* p = new QProgressBar;
        p->setRange(static_cast<int>(c.low.toInt64()), static_cast<int>(c.high.toInt64()));
        p->setValue(c.progress);
        return p;
    }
    default:
        return nullptr;
    }
}

QMenuBar* menuBarOf(QtFace::Native& n) {
    if (n.menuBar) return n.menuBar;
    n.menuBar = new QMenuBar;
    if (auto* l = n.layouts[0]) l->setMenuBar(n.menuBar);
    return n.menuBar;
}

QToolBar* toolBarOf(QtFace::Native& n) {
    if (n.toolBar) return n.toolBar;
    n.toolBar = new QToolBar;
    if (auto* l = n.layouts[0]) l->addWidget(n.toolBar, 0, 0, 1, 2);
    return n.toolBar;
}

// Menus, menu entries, toolbar buttons and tabs: no place in a layout.
bool makeAction(QtFace::Native& n, const Control& c) {
    const int number = c.number;
    QtFace::Native* np = &n;
    switch (c.type) {
    case ControlType::Menu: {
        QMenu* parent = c.parent ? n.menus[c.parent].data() : nullptr;
        QMenu* m = parent ? parent->addMenu(toQString(c.text)) : menuBarOf(n)->addMenu(toQString(c.text));
        m->menuAction()->setStatusTip(toQString(c.helpLine));
        n.menus[number] = m;
        n.actions[number] = m->menuAction();
        return true;
    }
    case ControlType::MenuItem: {
        QMenu* m = n.menus[c.parent].data();
        if (!m) return true;
        QString text = toQString(c.text);
        if (!c.shortcut.empty()) text += "\t" + toQString(c.shortcut);
        QAction* a = m->addAction(text);
        a->setStatusTip(toQString(c.helpLine));
        a->setCheckable(c.checkable);
        a->setChecked(c.checked);
        a->setEnabled(c.enabled);
        QObject::connect(a, &QAction::triggered, a, [np, number] { np->report(Ev::Accepted, number); });
        n.actions[number] = a;
        return true;
    }
    case ControlType::ToolButton: {
        QAction* a = toolBarOf(n)->addAction(loadIcon(c.icon), toQString(c.tooltip));
        a->setToolTip(toQString(c.tooltip));
        a->setEnabled(c.enabled);
        QObject::connect(a, &QAction::triggered, a, [np, number] { np->report(Ev::Accepted, number); });
        n.actions[number] = a;
        return true;
    }
    case ControlType::Separator:
        if (c.parent < 0)
            toolBarOf(n)->addSeparator();
        else if (QMenu* m = n.menus[c.parent].data())
            m->addSeparator();
        return true;
    case ControlType::Tab: {
        auto* tabs = qobject_cast<QTabWidget*>(n.widgets[c.parent].data());
        auto* page = new QWidget;
        n.layouts[number] = new QGridLayout(page);
        if (tabs) {
            const QSignalBlocker block(tabs);
            tabs->addTab(page, toQString(c.text));
            tabs->setTabVisible(tabs->indexOf(page), !c.hidden);
        }
        n.widgets[number] = page;
        return true;
    }
    default:
        return false;
    }
}

bool expands(ControlType t) {
    return t == ControlType::List || t == ControlType::Text || t == ControlType::Sheet || t == ControlType::Image;
}

// A control that grows with its window: a list, text, image, or a sheet holding one of those.
bool grows(const Control& c, const std::vector<const Control*>& controls) {
    if (c.type != ControlType::Sheet) return expands(c.type);
    auto parentOf = [&controls](int n) {
        for (const Control* k : controls)
            if (k->number == n) return k->parent;
        return 0;
    };
    for (const Control* d : controls) {
        if (d == &c || !expands(d->type)) continue;
        for (int p = d->parent; p != 0; p = parentOf(p))
            if (p == c.number) return true;
    }
    return false;
}

// A sheet none of whose tabs holds a control: only its tabs are shown, as a strip.
bool tabStrip(const Control& sheet, const std::vector<const Control*>& controls) {
    if (sheet.type != ControlType::Sheet) return false;
    std::set<int> tabs;
    for (const Control* c : controls)
        if (c->type == ControlType::Tab && c->parent == sheet.number) tabs.insert(c->number);
    for (const Control* c : controls)
        if (tabs.count(c->parent)) return false;
    return true;
}

// The container's logical rows in the order they are shown: a tab strip that follows a list
// stands right above that list, so its tabs head the rows they choose.
std::vector<int> shownRowOrder(const std::map<int, std::vector<const Control*>>& rows,
                               const std::vector<const Control*>& controls) {
    std::vector<int> order;
    for (const auto& [r, items] : rows) order.push_back(r);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& items = rows.at(order[i]);
        if (items.size() != 1 || !tabStrip(*items[0], controls)) continue;
        for (std::size_t j = i; j-- > 0;) {
            const auto& before = rows.at(order[j]);
            const bool hasList = std::any_of(before.begin(), before.end(),
                                             [](const Control* c) { return c->type == ControlType::List; });
            if (!hasList) continue;
            const int strip = order[i];
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(j), strip);
            break;
        }
    }
    return order;
}

// A tab strip takes the height of its tabs only; a sheet with controls on its tabs, its pages.
void shapeSheet(QWidget* widget, bool strip) {
    auto* tabs = qobject_cast<QTabWidget*>(widget);
    if (!tabs) return;
    tabs->setDocumentMode(strip);
    tabs->setMaximumHeight(strip ? tabs->tabBar()->sizeHint().height() : QWIDGETSIZE_MAX);
}

// A prompt's marker ("&Название:") works through its buddy; a prompt with none shows its text
// without the marker.
void setPromptText(QLabel* label, const Control& c) {
    const QString t = toQString(c.text);
    label->setText(label->buddy() ? t : withoutMnemonic(t));
}

// Each prompt of a row takes the control right after it as its buddy.
void setBuddies(QtFace::Native& n, const std::vector<const Control*>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->type != ControlType::Prompt) continue;
        auto* label = qobject_cast<QLabel*>(n.widgets[items[i]->number].data());
        if (!label) continue;
        const bool hasField = i + 1 < items.size() && items[i + 1]->type != ControlType::Prompt;
        label->setBuddy(hasField ? n.widgets[items[i + 1]->number].data() : nullptr);
        setPromptText(label, *items[i]);
    }
}

// A placed control stands at its own geometry in its container's canvas; a size it was not
// given is its natural one.
void place(QWidget* canvas, QWidget* widget, const Control& c) {
    if (widget->parentWidget() != canvas) widget->setParent(canvas);
    const QSize natural = widget->sizeHint();
    widget->setGeometry(c.x, c.y, c.width > 0 ? c.width : natural.width(), c.height > 0 ? c.height : natural.height());
    widget->setVisible(!c.hidden);
}

// Lays one container's controls out by their logical rows; its placed controls stand in a
// plain canvas that takes the room under the rows.
void layOut(QtFace::Native& n, const std::vector<const Control*>& controls, int container) {
    QGridLayout* grid = n.layouts[container];
    if (!grid) return;
    std::map<int, std::vector<const Control*>> rows;
    std::vector<const Control*> placed;
    for (const Control* c : controls)
        if (c->parent == container && n.widgets.count(c->number) && c->type != ControlType::Tab) {
            if (c->placed)
                placed.push_back(c);
            else
                rows[c->row].push_back(c);
        }
    const int offset = (container == 0 && n.toolBar) ? 1 : 0;
    bool anyExpanding = false;
    int last = offset;
    auto widget = [&n](const Control* c) { return n.widgets[c->number].data(); };
    auto setCommon = [&widget](const Control* c) {
        widget(c)->setEnabled(c->enabled);
        if (!c->tooltip.empty()) widget(c)->setToolTip(toQString(c->tooltip));
    };
    const std::vector<int> order = shownRowOrder(rows, controls);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto& items = rows[order[k]];
        const int row = static_cast<int>(k) + offset;
        last = std::max(last, row);
        bool allButtons = true;
        for (const Control* c : items) {
            allButtons = allButtons && c->type == ControlType::Button;
            const bool strip = tabStrip(*c, controls);
            if (c->type == ControlType::Sheet) shapeSheet(widget(c), strip);
            if (grows(*c, controls) && !strip) {
                anyExpanding = true;
                grid->setRowStretch(row, 1);
            }
        }
        if (items[0]->type == ControlType::Prompt && items.size() >= 2) {
            grid->addWidget(widget(items[0]), row, 0);
            if (items.size() == 2) {
                grid->addWidget(widget(items[1]), row, 1);
            } else {
                auto* box = new QHBoxLayout;
                for (std::size_t i = 1; i < items.size(); ++i) box->addWidget(widget(items[i]));
                grid->addLayout(box, row, 1);
            }
        } else if (items.size() == 1 && !allButtons) {
            grid->addWidget(widget(items[0]), row, 0, 1, 2);
        } else {
            auto* box = new QHBoxLayout;
            if (allButtons) box->addStretch(1);
            for (const Control* c : items) box->addWidget(widget(c));
            grid->addLayout(box, row, 0, 1, 2);
        }
        setBuddies(n, items);
        for (const Control* c : items) {
            if (c->hidden) widget(c)->hide();
            setCommon(c);
        }
    }
    QPointer<QWidget>& canvas = n.canvases[container];
    if (!placed.empty()) {
        if (!canvas) {
            canvas = new QWidget;
            canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            if (container == 0 && n.rows) canvas->installEventFilter(&n);  // the client area
        }
        const int row = rows.empty() ? offset : last + 1;
        grid->addWidget(canvas, row, 0, 1, 2);
        grid->setRowStretch(row, 1);
        canvas->show();
        anyExpanding = true;
        for (const Control* c : placed) {
            place(canvas, widget(c), *c);
            setCommon(c);
        }
    } else if (canvas) {
        canvas->hide();
    }
    grid->setColumnStretch(1, 1);
    if (!anyExpanding) grid->setRowStretch(last + 1, 1);
}

// Empties a container's grid (its widgets stay) and lays it out again from the model.
void relayOut(QtFace::Native& n, const std::vector<const Control*>& controls, int container) {
    auto it = n.layouts.find(container);
    if (it == n.layouts.end() || !it->second) return;
    QGridLayout* grid = it->second;
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* inner = row->takeAt(0)) delete inner;
            delete row;
        } else {
            delete item;
        }
    }
    for (int r = 0; r < grid->rowCount(); ++r) grid->setRowStretch(r, 0);
    if (container == 0 && n.toolBar && n.kind != WindowKind::Frame) grid->addWidget(n.toolBar, 0, 0, 1, 2);
    layOut(n, controls, container);
}

}  // namespace

void QtFace::openWindow(Window& w) {
    auto owned = std::make_unique<Native>();
    Native& n = *owned;
    n.id = w.id();
    n.kind = w.kind();
    Window* frame = frameWindow();
    Native* frameNative = frame && frame != &w ? native(*frame) : nullptr;

    switch (w.kind()) {
    case WindowKind::Frame: {
        n.main = new QMainWindow;
        n.mdi = new QMdiArea;
        n.main->setCentralWidget(n.mdi);
        const QImage background = loadImage(w.background());
        if (!background.isNull()) n.mdi->setBackground(QBrush(QPixmap::fromImage(background)));
        n.menuBar = n.main->menuBar();
        n.toolBar = n.main->addToolBar(QString());
        n.toolBar->setMovable(false);
        n.status = n.main->statusBar();
        n.body = new QWidget;  // the frame's own controls, if any, are not shown (closeWindow deletes it)
        n.top = n.main;
        break;
    }
    case WindowKind::Child:
        n.body = new QWidget;
        if (frameNative && frameNative->mdi) {
            QMdiSubWindow* sub = frameNative->mdi->addSubWindow(n.body);
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            n.top = sub;
        } else {
            n.top = n.body;
        }
        break;
    case WindowKind::Dialog: {
        QWidget* parent = frameNative ? frameNative->top.data() : nullptr;
        auto* d = new DialogWindow(parent, w.id());
        d->setModal(w.modal());
        n.body = d;
        n.top = d;
        break;
    }
    }
    QWidget* rows = n.body;
    if (w.kind() != WindowKind::Frame) {
        n.outer = new QVBoxLayout(n.body);
        n.outer->setContentsMargins(0, 0, 0, 0);
        n.outer->setSpacing(0);
        rows = new QWidget;
        n.outer->addWidget(rows, 1);
        n.rows = rows;
    }
    n.layouts[0] = new QGridLayout(rows);

    const auto controls = w.controls();
    for (const Control* c : controls) {
        if (makeAction(n, *c)) continue;
        if (QWidget* widget = makeWidget(n, w, *c)) n.widgets[c->number] = widget;
    }
    // Containers first get their children, then the window its rows.
    for (const Control* c : controls)
        if (c->isContainer() && c->type != ControlType::Menu) layOut(n, controls, c->number);
    layOut(n, controls, 0);
    for (const Control* c : controls)
        if (c->type == ControlType::Sheet)
            if (auto* tabs = qobject_cast<QTabWidget*>(n.widgets[c->number].data())) {
                const QSignalBlocker block(tabs);
                tabs->setCurrentIndex(c->selected - 1);
            }

    n.top->setWindowTitle(toQString(w.caption()));
    if (!w.icon().empty()) n.top->setWindowIcon(loadIcon(w.icon()));
    if (w.kind() == WindowKind::Frame) {
        n.top->resize(w.width() > 0 && w.height() > 0 ? QSize(w.width(), w.height()) : QSize(1000, 700));
    } else {
        // The designed size, but never less than the rows ask for (a sub-window was sized when
        // it got its still empty body).
        if (qobject_cast<QMdiSubWindow*>(n.top.data())) n.top->adjustSize();
        n.top->resize(n.top->sizeHint().expandedTo(QSize(w.width(), w.height())));
    }
    if (w.x() != 0 || w.y() != 0) n.top->move(w.x(), w.y());
    if (w.minimumWidth() > 0) n.top->setMinimumSize(w.minimumWidth(), w.minimumHeight());
    n.top->installEventFilter(&n);
    if (n.rows) n.rows->installEventFilter(&n);
    windows_[w.id()] = std::move(owned);
    windowChanged(w, Changed::Status | Changed::Timer | Changed::Cursor | Changed::Enabled);
    if (w.maximized())
        n.top->showMaximized();
    else if (w.minimized())
        n.top->showMinimized();
    else
        n.top->show();
    if (!w.resizable() && w.kind() != WindowKind::Frame) n.top->setFixedSize(n.top->size());
    if (w.kind() != WindowKind::Frame) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(n.top.data())) sub->activateWindow();
    }
}

void QtFace::closeWindow(Window& w) {
    auto it = windows_.find(w.id());
    if (it == windows_.end()) return;
    Native& n = *it->second;
    n.closing = true;
    if (n.timer) n.timer->stop();
    if (QWidget* top = n.top.data()) {
        top->removeEventFilter(&n);
        top->hide();
        if (n.kind == WindowKind::Frame) {
            // Windows of threads that did not end leave with the frame.
            for (auto& [id, other] : windows_) {
                if (other.get() == &n) continue;
                other->top.clear();
                other->views.clear();
                other->models.clear();
                other->thumbs.clear();
                other->radioGroups.clear();
                other->layouts.clear();
                other->canvases.clear();
                other->rows.clear();
                other->timer = nullptr;
            }
            delete n.body;
        }
        delete top;
    }
    windows_.erase(it);
}

void QtFace::windowChanged(Window& w, unsigned what) {
    Native* n = native(w);
    if (!n || !n->top) return;
    QWidget* top = n->top.data();
    if (what & Changed::Caption) top->setWindowTitle(toQString(w.caption()));
    if (what & Changed::Geometry) {
        if (w.width() > 0 && w.height() > 0 && (top->width() != w.width() || top->height() != w.height()))
            top->resize(w.width(), w.height());
        if (top->x() != w.x() || top->y() != w.y()) top->move(w.x(), w.y());
        if (w.minimumWidth() > 0) top->setMinimumSize(w.minimumWidth(), w.minimumHeight());
    }
    if (what & Changed::State) {
        if (w.maximized())
            top->showMaximized();
        else if (w.minimized())
            top->showMinimized();
        else
            top->showNormal();
    }
    if (what & Changed::Enabled) {
        if (n->kind == WindowKind::Frame) {
            // Other threads' windows live inside the frame: only its own parts stop.
            if (n->menuBar) n->menuBar->setEnabled(w.takesInput());
            if (n->toolBar) n->toolBar->setEnabled(w.takesInput());
        } else {
            top->setEnabled(w.takesInput());
        }
    }
    if (what & Changed::Cursor) {
        if (w.hourglass())
            top->setCursor(Qt::WaitCursor);
        else
            top->unsetCursor();
    }
    if (what & Changed::Timer) {
        if (w.timer() > 0) {
            if (!n->timer) {
                n->timer = new QTimer(top);
                Native* np = n;
                QObject::connect(n->timer, &QTimer::timeout, n->timer, [np] { np->report(Ev::Timer); });
            }
            n->timer->start(w.timer() * 10);
        } else if (n->timer) {
            n->timer->stop();
        }
    }
    if ((what & Changed::Status) && !n->status && n->outer && !w.statusZones().empty()) {
        n->status = new QStatusBar;
        n->status->setSizeGripEnabled(false);
        n->outer->addWidget(n->status);
    }
    if ((what & Changed::Status) && n->status) {
        const auto& widths = w.statusZones();
        while (n->zones.size() < widths.size()) {
            auto* l = new QLabel;
            if (n->zones.empty())
                n->status->addWidget(l, 1);
            else
                n->status->addPermanentWidget(l);
            n->zones.push_back(l);
        }
        for (std::size_t i = 0; i < n->zones.size(); ++i) {
            if (i < widths.size() && widths[i] > 0) n->zones[i]->setMinimumWidth(widths[i]);
            n->zones[i]->setText(toQString(w.statusText(static_cast<int>(i) + 1)));
        }
    }
}

void QtFace::controlAdded(Window& w, const Control& c) {
    Native* n = native(w);
    if (!n || !n->top) return;
    const bool hadToolBar = n->toolBar != nullptr;
    if (makeAction(*n, c)) {
        // A window's first toolbar button puts the toolbar above its rows.
        if (!hadToolBar && n->toolBar && n->kind != WindowKind::Frame) relayOut(*n, w.controls(), 0);
        return;
    }
    QWidget* widget = makeWidget(*n, w, c);
    if (!widget) return;
    n->widgets[c.number] = widget;
    // The container is laid out again, so the new control takes its row as at opening.
    auto grid = n->layouts.find(c.parent);
    relayOut(*n, w.controls(), grid != n->layouts.end() && grid->second ? c.parent : 0);
}

void QtFace::controlChanged(Window& w, const Control& c, unsigned what) {
    Native* n = native(w);
    if (!n || !n->top) return;
    n->syncing = true;
    if (auto a = n->actions.find(c.number); a != n->actions.end() && a->second) {
        QAction* act = a->second.data();
        if (what & Changed::Text) act->setText(toQString(c.text));
        if (what & Changed::Enabled) act->setEnabled(c.enabled);
        if (what & Changed::Hidden) act->setVisible(!c.hidden);
        if (what & Changed::Value) act->setChecked(c.checked);
        if (what & Changed::Tooltip) act->setToolTip(toQString(c.tooltip));
        if (what & Changed::Icon) act->setIcon(loadIcon(c.icon));
        n->syncing = false;
        return;
    }
    QWidget* widget = n->widgets.count(c.number) ? n->widgets[c.number].data() : nullptr;
    if (!widget) {
        n->syncing = false;
        return;
    }
    if (c.type == ControlType::Tab) {
        auto* tabs = qobject_cast<QTabWidget*>(n->widgets[c.parent].data());
        if (tabs) {
            const int index = tabs->indexOf(widget);
            if (what & Changed::Text) tabs->setTabText(index, toQString(c.text));
            if (what & Changed::Enabled) tabs->setTabEnabled(index, c.enabled);
            if (what & Changed::Hidden) tabs->setTabVisible(index, !c.hidden);
        }
        n->syncing = false;
        return;
    }
    if (what & Changed::Text) {
        const QString t = toQString(c.text);
        n->dirty.erase(c.number);
        if (auto* l = qobject_cast<QLabel*>(widget); l && c.type == ControlType::Prompt) setPromptText(l, c);
        else if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(t);
        else if (auto* e = qobject_cast<QLineEdit*>(widget)) e->setText(t);
        else if (auto* s = qobject_cast<QSpinBox*>(widget)) {
            if (auto* e = s->findChild<QLineEdit*>()) e->setText(t);
        }
        else if (auto* p = qobject_cast<QPlainTextEdit*>(widget)) p->setPlainText(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->setText(t);
        else if (auto* g = qobject_cast<QGroupBox*>(widget)) g->setTitle(t);
        else if (auto* box = qobject_cast<QComboBox*>(widget)) box->setEditText(t);
    }
    if (what & Changed::Enabled) widget->setEnabled(c.enabled);
    if (what & Changed::Hidden) widget->setVisible(!c.hidden);
    if ((what & Changed::Geometry) && c.placed)
        if (QWidget* canvas = n->canvases.count(c.parent) ? n->canvases[c.parent].data() : nullptr)
            place(canvas, widget, c);
    if ((what & Changed::Geometry) && c.type == ControlType::List)
        if (auto v = n->views.find(c.number); v != n->views.end()) v->second->setPreferredRows(c.visibleRows);
    if (what & Changed::Tooltip) widget->setToolTip(toQString(c.tooltip));
    if (what & Changed::Colour) {
        QPalette p = widget->palette();
        if (c.fg != kNoColour) p.setColor(QPalette::WindowText, colourOf(c.fg)), p.setColor(QPalette::Text, colourOf(c.fg));
        if (c.bg != kNoColour) p.setColor(QPalette::Base, colourOf(c.bg)), p.setColor(QPalette::Window, colourOf(c.bg));
        widget->setPalette(p);
        widget->setAutoFillBackground(c.bg != kNoColour);
    }
    if (what & Changed::Icon)
        if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->setIcon(loadIcon(c.icon));
    if (what & (Changed::Icon | Changed::Geometry))
        if (auto* l = qobject_cast<QLabel*>(widget); l && c.type == ControlType::Image) {
            l->setPixmap(QPixmap::fromImage(controlImage(c.icon, c.width, c.height)));
            if (c.width > 0 && c.height > 0) sizedImage(l);
        }
    if (what & (Changed::Value | Changed::Rows)) {
        switch (c.type) {
        case ControlType::Check:
            if (auto* b = qobject_cast<QCheckBox*>(widget)) b->setChecked(c.checked);
            break;
        case ControlType::RadioGroup:
            if (auto it = n->radioGroups.find(c.number); it != n->radioGroups.end())
                if (QAbstractButton* b = it->second->button(c.selected)) b->setChecked(true);
            break;
        case ControlType::DropList:
        case ControlType::Combo:
            if (auto* box = qobject_cast<QComboBox*>(widget)) {
                if (what & Changed::Rows) fillCombo(box, c);
                const QSignalBlocker block(box);
                box->setCurrentIndex(c.selected - 1);
            }
            break;
        case ControlType::Sheet:
            if (auto* tabs = qobject_cast<QTabWidget*>(widget)) tabs->setCurrentIndex(c.selected - 1);
            break;
        case ControlType::Progress:
            if (auto* p = qobject_cast<QProgressBar*>(widget)) p->setValue(c.progress);
            break;
        case ControlType::List:
            if (what & Changed::Rows) n->models[c.number]->reload();
            if (ListView* v = n->views[c.number]; v && c.selected >= 1)
                v->setCurrentIndex(v->model()->index(c.selected - 1, 0));
            break;
        default:
            break;
        }
    }
    if ((what & (Changed::Thumb | Changed::Rows)) && n->thumbs.count(c.number)) {
        QScrollBar* bar = n->thumbs[c.number];
        bar->setVisible(c.scrollBarShown());
        bar->setValue(c.thumb);
    }
    n->syncing = false;
}

void QtFace::controlRemoved(Window& w, int number) {
    Native* n = native(w);
    if (!n || !n->top) return;
    if (auto a = n->actions.find(number); a != n->actions.end()) {
        if (QMenu* m = n->menus[number].data())
            delete m;
        else if (a->second)
            delete a->second.data();
        n->actions.erase(a);
        n->menus.erase(number);
        return;
    }
    if (auto it = n->widgets.find(number); it != n->widgets.end()) {
        delete it->second.data();
        n->widgets.erase(it);
    }
    n->views.erase(number);
    n->models.erase(number);
    n->thumbs.erase(number);
    n->radioGroups.erase(number);
    n->layouts.erase(number);
    n->canvases.erase(number);
    n->dirty.erase(number);
}

std::string QtFace::typedText(const Window& w, const Control& c) {
    Native* n = native(w);
    if (!n || !n->top) return c.text;
    QWidget* widget = n->widgets.count(c.number) ? n->widgets[c.number].data() : nullptr;
    if (!widget) return c.text;
    if (auto* e = qobject_cast<QLineEdit*>(widget)) return fromQString(e->text());
    if (auto* s = qobject_cast<QSpinBox*>(widget)) return fromQString(s->cleanText());
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget)) return fromQString(p->toPlainText());
    if (auto* box = qobject_cast<QComboBox*>(widget)) return fromQString(box->currentText());
    return c.text;
}

void QtFace::focus(Window& w, const Control& c) {
    Native* n = native(w);
    if (!n || !n->top) return;
    if (auto v = n->views.find(c.number); v != n->views.end()) {
        v->second->setFocus();
        return;
    }
    if (QWidget* widget = n->widgets.count(c.number) ? n->widgets[c.number].data() : nullptr) widget->setFocus();
}

void QtFace::beep() {
    QApplication::beep();
}

void QtFace::openUrl(const std::string& address) {
    QDesktopServices::openUrl(QUrl(toQString(address), QUrl::StrictMode));
}

namespace {

QWidget* parentForBox(int thread) {
    Window* w = topWindow(thread);
    if (!w) w = frameWindow();
    auto* face = dynamic_cast<QtFace*>(&windowFace());
    if (!face || !w) return nullptr;
    QWidget* top = face->widgetOf(*w);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top)) return sub->window();
    return top;
}

}  // namespace

void QtFace::showMessage(const MessageRequest& m, ReplyTo to) {
    auto* box = new QMessageBox(iconOf(m.icon), toQString(m.caption), toQString(m.text), QMessageBox::NoButton,
                                parentForBox(to.thread));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    auto answered = std::make_shared<bool>(false);
    std::map<QAbstractButton*, int> values;
    for (const auto& [value, caption] : m.captions) {
        const QMessageBox::ButtonRole role = value == Button::Cancel   ? QMessageBox::RejectRole
                                             : value == Button::Help   ? QMessageBox::HelpRole
                                             : value == Button::No     ? QMessageBox::NoRole
                                                                       : QMessageBox::AcceptRole;
        QPushButton* b = box->addButton(toQString(caption), role);
        values[b] = value;
        if (value == m.defaultButton) box->setDefaultButton(b);
        if (value == Button::Cancel) box->setEscapeButton(b);
    }
    QObject::connect(box, &QMessageBox::buttonClicked, box, [to, values, answered](QAbstractButton* b) {
        if (*answered) return;
        *answered = true;
        auto it = values.find(b);
        face::reply(to, it == values.end() ? 0 : it->second);
    });
    const int fallback = m.buttons & Button::Cancel ? Button::Cancel : m.defaultButton;
    QObject::connect(box, &QDialog::finished, box, [to, answered, fallback] {
        if (*answered) return;
        *answered = true;
        face::reply(to, fallback);
    });
    remember(to, box);
    box->show();
}

namespace {

void addItems(QMenu* menu, const std::vector<PopupItem>& items, const std::shared_ptr<int>& chosen) {
    for (const PopupItem& it : items) {
        switch (it.kind) {
        case PopupItem::Kind::Separator:
            menu->addSeparator();
            break;
        case PopupItem::Kind::Submenu: {
            QMenu* sub = menu->addMenu(toQString(it.text));
            sub->setEnabled(it.enabled);
            addItems(sub, it.children, chosen);
            break;
        }
        case PopupItem::Kind::Item: {
            QAction* a = menu->addAction(toQString(it.text));
            a->setEnabled(it.enabled);
            a->setCheckable(it.checkable);
            a->setChecked(it.checked);
            const int number = it.number;
            QObject::connect(a, &QAction::triggered, a, [chosen, number] { *chosen = number; });
            break;
        }
        }
    }
}

}  // namespace

void QtFace::showPopup(const PopupMenu& m, ReplyTo to) {
    auto* menu = new QMenu(parentForBox(to.thread));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto chosen = std::make_shared<int>(0);
    addItems(menu, m.items, chosen);
    // The chosen item's signal comes after the menu hides: answer once the events settled.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [to, chosen] {
        QTimer::singleShot(0, qApp, [to, chosen] { face::reply(to, *chosen); });
    });
    remember(to, menu);
    menu->popup(QCursor::pos());
}

void QtFace::showFileDialog(const FileRequest& r, ReplyTo to) {
    auto* d = new QFileDialog(parentForBox(to.thread), toQString(r.title), toQString(r.initial), filterOf(r.filter));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setOption(QFileDialog::DontUseNativeDialog);
    switch (r.kind) {
    case FileRequest::Kind::Open:
        d->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Kind::Save:
        d->setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileRequest::Kind::Directory:
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    auto answered = std::make_shared<bool>(false);
    QObject::connect(d, &QFileDialog::fileSelected, d, [to, answered](const QString& file) {
        if (*answered) return;
        *answered = true;
        face::reply(to, 1, fromQString(file));
    });
    QObject::connect(d, &QDialog::finished, d, [to, answered] {
        if (*answered) return;
        *answered = true;
        face::reply(to, 0);
    });
    remember(to, d);
    d->show();
}

void QtFace::showPrinterSetup(ReplyTo to) {
    // The choice becomes the current printer of the report engine.
    auto printer = std::make_shared<QPrinter>();
    const std::string current = currentPrinterName();
    if (!current.empty()) printer->setPrinterName(QString::fromStdString(current));
    auto* d = new QPrintDialog(printer.get(), parentForBox(to.thread));
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QDialog::finished, d, [to, printer](int result) {
        if (result == QDialog::Accepted) {
            setCurrentPrinter(printer->printerName().toStdString());
            printerOptions().copies = printer->copyCount();
        }
        face::reply(to, result == QDialog::Accepted ? 1 : 0);
    });
    remember(to, d);
    d->show();
}

void QtFace::remember(ReplyTo to, QWidget* shown) {
    std::erase_if(shown_, [](const auto& entry) { return entry.second.isNull(); });
    shown_[to.token] = shown;
}

void QtFace::withdraw(ReplyTo to) {
    auto it = shown_.find(to.token);
    if (it == shown_.end()) return;
    if (QWidget* shown = it->second.data()) {
        // Hiding answers nothing the model still waits for; the box goes once events settle.
        shown->hide();
        shown->deleteLater();
    }
    shown_.erase(it);
}

}  // namespace rt
