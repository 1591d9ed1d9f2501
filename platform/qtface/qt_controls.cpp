// The adaptors of the Qt face: for each kind of control, how its widget or action is made and
// how a change of the model shows on it; and the layout of a container by its row plan.
//
// When the user sizes a window, its controls follow the window resizer's strategies: entries,
// combos and spin boxes grow in width only, buttons, check boxes and radio options keep their
// size (a button row stays at the right edge), lists, text boxes, images and the sheets that
// hold them take the room in both directions. Where the program sizes a control of a row (the
// resizer does, from the geometry the face laid the window out with), the control takes that
// size as far as its cell allows.

#include "platform/qtface/images.h"
#include "platform/qtface/qt_list_model.h"
#include "platform/qtface/qt_list_view.h"
#include "platform/qtface/qt_native.h"
#include "platform/qtface/qt_surface.h"
#include "platform/qtface/qt_text.h"
#include "platform/picture/picture.h"
#include "platform/window/queue_rows.h"
#include "platform/window/row_plan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QFontDatabase>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace rt {

// A control may be watched through several widgets under one number, as a spin box with its inner
// editor or a list's view with its viewport. The number is set before the filter, so the filter
// doesn't meet a watched widget without it.
void watch(QtFace::Native& n, QWidget* w, int control) {
    w->setProperty(kControlProperty, control);
    w->installEventFilter(&n);
}

namespace {

using Native = QtFace::Native;

// An image the program gave a size: drawn at that size, it does not size the window (the
// program may size it from the window).
void sizedImage(QLabel* l) {
    // With Ignored the layout takes no notice of the label's size hint, which would otherwise
    // follow the pixmap. When the label ends up larger than the picture, the picture stays in the
    // top left corner.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// A prompt's marker ("&Название:") works through its buddy; a prompt with none shows its text
// without the marker.
void setPromptText(QLabel* label, const Control& c) {
    const QString t = toQString(c.text);
    label->setText(label->buddy() ? t : withoutMnemonic(t));
}

template <class W>
W* widgetAs(const QtItem& item) {
    // Gives null for a widget of another class, so the apply functions test the result and do
    // nothing when it doesn't fit.
    return qobject_cast<W*>(item.widget.data());
}

// --- prompts, entries, text boxes ------------------------------------------------------------

void makePrompt(Native& n, const Window&, const Control& c, QtItem& item) {
    // The marker is still in the text here, because the buddy isn't known yet. layOut sets the
    // buddy later and then has setPromptText write the text again.
    auto* l = new QLabel(toQString(c.text));
    watch(n, l, c.number);  // alerted mouse clicks
    item.widget = l;
}

void applyPrompt(Native&, const Control& c, QtItem& item, unsigned what) {
    if (auto* l = widgetAs<QLabel>(item); l && (what & Changed::Text)) setPromptText(l, c);
}

// Lets an entry and a spin box share the code for text: the editor inside a spin box is one of its
// child widgets.
QLineEdit* lineOf(const QtItem& item) {
    if (auto* e = widgetAs<QLineEdit>(item)) return e;
    if (auto* s = widgetAs<QSpinBox>(item)) return s->findChild<QLineEdit*>();
    return nullptr;
}

// A spin box that tells each step the user makes (arrows, keys, wheel) as a new selection;
// typing is taken as in an entry.
class SteppedSpin : public QSpinBox {
public:
    explicit SteppedSpin(std::function<void(int)> stepped) : stepped_(std::move(stepped)) {}
    void stepBy(int steps) override {
        // The comparison keeps a step that goes nowhere silent: at 10 in a range of 0 to 10, the
        // up arrow leaves 10 and nothing is reported. setValue and setRange don't pass through
        // here, so changes by the program aren't reported as steps.
        const int before = value();
        QSpinBox::stepBy(steps);
        if (value() != before) stepped_(value());
    }

private:
    std::function<void(int)> stepped_;
};

void makeEntry(Native& n, const Window&, const Control& c, QtItem& item) {
    // e is the line the user types in and widget is what the layout gets. For an entry they are
    // the same object; for a spin box e lies inside widget. The text signals below are connected
    // to e in both cases.
    QLineEdit* e = nullptr;
    QWidget* widget = nullptr;
    if (c.type == ControlType::Spin) {
        Native* np = &n;
        const int number = c.number;
        auto* s = new SteppedSpin([np, number](int value) { np->report(Ev::NewSelection, number, value); });
        s->setRange(static_cast<int>(c.low.toInt64()), static_cast<int>(c.high.toInt64()));
        // A step of zero or less becomes 1, since the arrows would otherwise do nothing or run
        // backwards.
        s->setSingleStep(static_cast<int>(std::max<std::int64_t>(c.step.toInt64(), 1)));
        e = s->findChild<QLineEdit*>();
        widget = s;
    } else {
        e = new QLineEdit;
        widget = e;
        // The picture's width in characters sets the least width, capped at 40: a picture of 60
        // characters in a font averaging 7 pixels gives 40 * 7 + 12 = 292. Without a picture Qt's
        // own minimum holds.
        if (c.picture && c.picture->width() > 0)
            e->setMinimumWidth(std::min(c.picture->width(), 40) * e->fontMetrics().averageCharWidth() + 12);
    }
    e->setText(toQString(c.text));
    e->setReadOnly(c.readOnly);
    if (c.picture && (c.picture->kind() == rt::Picture::Kind::Numeric || c.picture->kind() == rt::Picture::Kind::Scientific))
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);  // numbers line up on their last digit
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);  // wider with the window, never taller
    if (c.readOnly) {
        // A read-only entry looks so and takes no Tab stop (a click still lets its text be copied).
        widget->setFocusPolicy(Qt::ClickFocus);
        e->setFocusPolicy(Qt::ClickFocus);
        // The field takes the window's background colour, so it doesn't look as if it could be
        // typed in.
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        e->setPalette(p);
    }
    if (c.password) e->setEchoMode(QLineEdit::Password);
    Native* np = &n;
    const int number = c.number;
    const bool edits = c.reportsEdits;
    // textEdited comes from typing and not from setText, so text the program shows never marks the
    // control dirty. Edited is reported only if the control asked for it; the dirty mark is set
    // either way.
    QObject::connect(e, &QLineEdit::textEdited, e, [np, number, edits] {
        np->dirty.insert(number);
        if (edits) np->report(Ev::Edited, number);
    });
    // The selection as the user left it: a click elsewhere (a search button) clears it.
    const auto keep = [e] {
        if (!e->hasFocus()) return;
        // Without a selection both properties hold the cursor position. With "cd" selected in
        // "abcdef" they become 2 and 4, the end lying just past the last selected character.
        const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        e->setProperty("rtSelectionStart", start);
        e->setProperty("rtSelectionEnd", e->hasSelectedText() ? e->selectionEnd() : start);
    };
    QObject::connect(e, &QLineEdit::selectionChanged, e, keep);
    QObject::connect(e, &QLineEdit::cursorPositionChanged, e, keep);
    // The dirty mark goes before the report, so the entry no longer counts as having unaccepted
    // typing once Accepted is out.
    QObject::connect(e, &QLineEdit::returnPressed, e, [np, number] {
        np->dirty.erase(number);
        np->report(Ev::Accepted, number);
    });
    watch(n, widget, number);
    // Mouse events over the text of a spin box go to its inner editor and not to the box, so the
    // editor is watched under the same number.
    if (widget != e) watch(n, e, number);
    item.widget = widget;
}

void applyEntry(Native&, const Control& c, QtItem& item, unsigned what) {
    // For a spin box a change of Rows means a new range. It is applied before the text, because
    // setRange may clamp the value and rewrite what is shown; the program's text then has the last
    // word.
    if (auto* s = widgetAs<QSpinBox>(item); s && (what & Changed::Rows))
        s->setRange(static_cast<int>(c.low.toInt64()), static_cast<int>(c.high.toInt64()));
    if (QLineEdit* e = lineOf(item); e && (what & Changed::Text)) {
        e->setText(toQString(c.text));
        if (e->hasFocus()) e->selectAll();  // what is typed next replaces what the program showed
    }
}

QString typedEntry(const QtItem& item) {
    // cleanText gives the text of a spin box without prefix, suffix or surrounding blanks.
    if (auto* s = widgetAs<QSpinBox>(item)) return s->cleanText();
    if (QLineEdit* e = lineOf(item)) return e->text();
    return {};
}

void makeText(Native& n, const Window&, const Control& c, QtItem& item) {
    auto* t = new QPlainTextEdit(toQString(c.text));
    t->setReadOnly(c.readOnly);
    // Room for at least two lines even if fewer are asked for: with a line spacing of 16, one line
    // asked for gives 2 * 16 + 10 = 42 pixels.
    t->setMinimumHeight(t->fontMetrics().lineSpacing() * std::max(c.lines, 2) + 10);
    Native* np = &n;
    const int number = c.number;
    const bool edits = c.reportsEdits;
    // Unlike a line edit's textEdited, textChanged also fires when the program sets the text. The
    // syncing flag tells the two apart: without it a text shown by the program would be marked
    // dirty and reported as an edit.
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [np, number, edits] {
        if (np->syncing) return;
        np->dirty.insert(number);
        if (edits) np->report(Ev::Edited, number);
    });
    watch(n, t, number);
    item.widget = t;
}

void applyText(Native&, const Control& c, QtItem& item, unsigned what) {
    // setPlainText fires textChanged, so the caller has to hold syncing while this runs.
    if (auto* t = widgetAs<QPlainTextEdit>(item); t && (what & Changed::Text)) t->setPlainText(toQString(c.text));
}

QString typedText(const QtItem& item) {
    auto* t = widgetAs<QPlainTextEdit>(item);
    return t ? t->toPlainText() : QString();
}

// --- buttons, check boxes, groups, radio options -----------------------------------------------

void makeButton(Native& n, const Window&, const Control& c, QtItem& item) {
    auto* b = new QPushButton(toQString(c.text));
    if (!c.icon.empty()) b->setIcon(loadIcon(c.icon));
    b->setDefault(c.isDefault);
    // In a dialog, an auto-default button becomes the default as soon as it has the focus, and
    // Enter would then press it instead of the one the program chose.
    b->setAutoDefault(false);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // a button keeps its size
    Native* np = &n;
    const int number = c.number;
    QObject::connect(b, &QPushButton::clicked, b, [np, number] { np->report(Ev::Accepted, number); });
    watch(n, b, number);
    item.widget = b;
}

void applyButton(Native&, const Control& c, QtItem& item, unsigned what) {
    // Cast to the common base class, because radio options are updated through this function as
    // well.
    auto* b = widgetAs<QAbstractButton>(item);
    if (!b) return;
    if (what & Changed::Text) b->setText(toQString(c.text));
    if (what & Changed::Icon) b->setIcon(loadIcon(c.icon));
}

void makeCheck(Native& n, const Window&, const Control& c, QtItem& item) {
    auto* b = new QCheckBox(toQString(c.text));
    b->setChecked(c.checked);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Native* np = &n;
    const int number = c.number;
    // clicked comes from the user and not from setChecked, so applyCheck can set the state without
    // being reported back. The report carries the new state as 1 or 0.
    QObject::connect(b, &QCheckBox::clicked, b, [np, number](bool on) { np->report(Ev::Accepted, number, on ? 1 : 0); });
    watch(n, b, number);
    item.widget = b;
}

void applyCheck(Native&, const Control& c, QtItem& item, unsigned what) {
    auto* b = widgetAs<QCheckBox>(item);
    if (!b) return;
    if (what & Changed::Text) b->setText(toQString(c.text));
    if (what & (Changed::Value | Changed::Rows)) b->setChecked(c.checked);
}

void makeGroup(Native& n, const Window&, const Control& c, QtItem& item) {
    auto* g = new QGroupBox(toQString(c.text));
    // The group's own grid is kept in the item, where layOut finds it when it lays out this group
    // as a container.
    item.layout = new QGridLayout(g);
    if (c.type == ControlType::RadioGroup) {
        auto* buttons = new QButtonGroup(g);
        Native* np = &n;
        const int number = c.number;
        // The id of a radio option is its control number, given in makeRadio. A click is therefore
        // reported once, under the group's number, with the chosen option's number as the value.
        QObject::connect(buttons, &QButtonGroup::idClicked, g, [np, number](int radio) {
            np->report(Ev::Accepted, number, radio);
        });
        item.radios = buttons;
    }
    item.widget = g;
}

void applyGroup(Native&, const Control& c, QtItem& item, unsigned what) {
    if (auto* g = widgetAs<QGroupBox>(item); g && (what & Changed::Text)) g->setTitle(toQString(c.text));
    if (item.radios && (what & (Changed::Value | Changed::Rows)))
        if (QAbstractButton* b = item.radios->button(c.selected)) b->setChecked(true);
}

void makeRadio(Native& n, const Window& w, const Control& c, QtItem& item) {
    auto* r = new QRadioButton(toQString(c.text));
    r->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The group must be made before its options. An option whose group isn't found joins no button
    // group, and since it has no click connection of its own, its clicks would go unreported.
    if (auto it = n.items.find(c.parent); it != n.items.end() && it->second.radios)
        it->second.radios->addButton(r, c.number);
    // The group's selected holds a control number, not a position among the options.
    if (const Control* g = w.find(c.parent)) r->setChecked(g->selected == c.number);
    watch(n, r, c.number);
    item.widget = r;
}

// --- drop lists, combos ------------------------------------------------------------------------

void fillCombo(QComboBox* box, const Control& c) {
    // Rebuilding the rows moves the current index several times; blocked, none of these steps
    // reaches a listener.
    const QSignalBlocker block(box);
    QStringList rows;
    for (std::size_t r = 1; r <= c.rowCount(); ++r) rows << toQString(shownCell(c, r, 0));
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    // The rows are replaced only when their texts differ, so an unchanged list isn't torn down and
    // built again on each update.
    if (rows != shown) {
        box->clear();
        box->addItems(rows);
    }
    // Rows count from 1 in the model and from 0 in Qt: selected 3 is index 2, and selected 0
    // becomes -1, which is no row at all.
    box->setCurrentIndex(c.selected - 1);
    // The text goes in last because setCurrentIndex puts the row's text into the edit line. A
    // combo may show a text that is in none of its rows.
    if (c.type == ControlType::Combo) box->setEditText(toQString(c.text));
}

void makeCombo(Native& n, const Window&, const Control& c, QtItem& item) {
    auto* box = new QComboBox;
    box->setEditable(c.type == ControlType::Combo);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fillCombo(box, c);
    Native* np = &n;
    const int number = c.number;
    // activated is sent for a choice of the user, also when the same row is chosen again, and not
    // for setCurrentIndex. The index goes out as a row counted from 1.
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box,
                     [np, number](int index) { np->report(Ev::Accepted, number, index + 1); });
    watch(n, box, number);
    item.widget = box;
}

void applyCombo(Native&, const Control& c, QtItem& item, unsigned what) {
    auto* box = widgetAs<QComboBox>(item);
    if (!box) return;
    if (what & (Changed::Value | Changed::Rows)) {
        // A change of Value alone leaves the rows as they are and just moves the index.
        if (what & Changed::Rows) fillCombo(box, c);
        const QSignalBlocker block(box);
        box->setCurrentIndex(c.selected - 1);
    }
    // After the row: choosing none (or another) would clear the text a combo shows.
    if (c.type == ControlType::Combo && (what & (Changed::Text | Changed::Value | Changed::Rows)))
        box->setEditText(toQString(c.text));
}

QString typedCombo(const QtItem& item) {
    auto* box = widgetAs<QComboBox>(item);
    return box ? box->currentText() : QString();
}

// --- lists ---------------------------------------------------------------------------------------

void makeList(Native& n, const Window&, const Control& c, QtItem& item) {
    // The control's widget is a plain box around the view, so that a scroll bar of the program's
    // own can stand beside the rows. Layout and geometry act on the box, while focus, events and
    // columns belong to the view.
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
    // A list without headings shows no heading row.
    const auto headed = [](const auto& part) { return !part.heading.empty(); };
    // Both column headings and group headings have to be empty: one of either kind is enough to
    // keep the heading row.
    if (std::none_of(c.format.columns.begin(), c.format.columns.end(), headed) &&
        std::none_of(c.format.groups.begin(), c.format.groups.end(), headed))
        view->horizontalHeader()->hide();
    // A view column is as wide as the widest of the format columns it shows.
    std::vector<int> widths(static_cast<std::size_t>(model->columnCount()), 0);
    // A format column needn't have a view column of its own: viewColumn may put several into one,
    // or give a negative number, and such a column is passed over here.
    for (std::size_t i = 0; i < c.format.columns.size(); ++i) {
        const int v = model->viewColumn(static_cast<int>(i));
        if (v >= 0) widths[static_cast<std::size_t>(v)] = std::max(widths[static_cast<std::size_t>(v)], c.format.columns[i].width);
    }
    // ... in pixels of the font (a designed unit is a quarter of a character) and never
    // narrower than its heading.
    // A date or a time is never cut: its column takes the width of its picture in digits.
    std::vector<int> least(widths.size(), 0);
    // Digits are measured by the width of "0", not by the average character, which can be narrower
    // and would cut a date.
    const int digit = view->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (std::size_t i = 0; i < c.format.columns.size(); ++i) {
        const int v = model->viewColumn(static_cast<int>(i));
        const auto picture = rt::Picture::compile(c.format.columns[i].picture);
        if (v < 0 || !picture || (picture->kind() != rt::Picture::Kind::Date && picture->kind() != rt::Picture::Kind::Time))
            continue;
        // A date picture 8 characters wide with digits of 7 pixels needs 8 * 7 + 12 = 68 pixels.
        // When several format columns share a view column, the largest need counts.
        least[static_cast<std::size_t>(v)] = std::max(least[static_cast<std::size_t>(v)], picture->width() * digit + 12);
    }
    const int character = view->fontMetrics().averageCharWidth();
    for (std::size_t v = 0; v < widths.size(); ++v)
        if (widths[v] > 0) {
            int heading = 0;
            const QString text = model->headerData(static_cast<int>(v), Qt::Horizontal, Qt::DisplayRole).toString();
            // A heading may have several lines, and the longest of them decides.
            for (const QString& line : text.split('\n'))
                heading = std::max(heading, view->horizontalHeader()->fontMetrics().horizontalAdvance(line) + 12);
            // The largest of four widths wins. A format width of 40 gives 40 * 3 / 2 = 60 and, at
            // 7 pixels a character, 40 * 7 / 4 + 6 = 76, so 76 before heading and date are
            // considered. At 5 pixels the second is 56 and the 60 wins. Columns of width 0 don't
            // come here and stay at 0.
            widths[v] = std::max({widths[v] * 3 / 2, widths[v] * character / 4 + 6, heading, least[v]});
        }
    // A group's columns together are as wide as its heading: the last of them takes the rest.
    for (std::size_t g = 0; g < c.format.groups.size(); ++g) {
        int first = 0, last = 0;
        // A group that has no view columns to cover is left out. Otherwise first and last are the
        // view columns under its heading, both included.
        if (!model->groupColumns(g, first, last)) continue;
        const int heading = view->horizontalHeader()->fontMetrics().horizontalAdvance(model->groupHeading(g)) + 12;
        int across = 0;
        for (int v = first; v <= last; ++v) across += widths[static_cast<std::size_t>(v)];
        // Columns of 50 and 60 under a heading that needs 130 are 20 short, so the last becomes
        // 80. This runs after the single widths are final, as it builds on their sum.
        if (across < heading) widths[static_cast<std::size_t>(last)] += heading - across;
    }
    int total = 0;
    for (int width : widths) total += std::max(width, 0);
    view->setDesignedWidths(widths);
    // The total is taken after the groups have widened their columns, so the view asks for enough
    // room to show them all.
    view->setPreferredWidth(total);
    view->horizontalHeader()->setStretchLastSection(true);
    row->addWidget(view);
    box->setFocusProxy(view);  // a prompt's marker takes the focus to the rows
    QScrollBar* thumb = nullptr;
    const int id = n.id, number = c.number;
    if (c.immediate) {
        // A page-loaded list scrolls through the program: its own bar runs 0..100.
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        thumb = new QScrollBar(Qt::Vertical);
        thumb->setRange(0, 100);
        thumb->setPageStep(10);
        thumb->setVisible(c.scrollBarShown());
        row->addWidget(thumb);
        // actionTriggered stands for what the user does with the bar and isn't sent by setValue,
        // so applyList can move the thumb without causing a scroll. Moves of the thumb itself fall
        // to the default branch and are reported on release.
        QObject::connect(thumb, &QScrollBar::actionTriggered, thumb, [id, number](int action) {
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
        // A drag is reported once, when the thumb is let go, with its position from 0 to 100. The
        // program isn't asked to load rows for the positions in between.
        QObject::connect(thumb, &QScrollBar::sliderReleased, thumb, [id, number, thumb] {
            face::report(id, Ev::ScrollDrag, number, thumb->sliderPosition());
        });
    }
    Native* np = &n;
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [np, number](const QModelIndex& now) {
                         // The current row also changes when the program selects or reloads, hence
                         // the syncing test. An invalid index means that no row is current, and
                         // that isn't reported as a selection.
                         if (!np->syncing && now.isValid()) np->report(Ev::NewSelection, number, now.row() + 1);
                     });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view, [np, number, model](int section) {
        // A section of the heading is a view column, while the program counts format columns from
        // 1. The first format column shown in the section stands for it, and a negative result
        // means there is none to report.
        const int column = model->formatColumn(section, 0);
        if (column >= 0) np->report(Ev::HeadingPressed, number, column + 1);
    });
    // A column the user dragged keeps its width in the model, in the format's units (the
    // inverse of the pixels its designed width gives; the stretched last column aside).
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, view,
                     [id, number, model, view](int section, int, int size) {
                         // Sizes set by the view itself must not come back as the user's wish. The
                         // last section is left out because it stretches with the window, so its
                         // size says nothing about a chosen width.
                         if (view->settingWidths() || section + 1 >= model->columnCount()) return;
                         const int column = model->formatColumn(section, 0);
                         const int character = std::max(view->fontMetrics().averageCharWidth(), 1);
                         // Undoes width * character / 4 + 6: at 7 pixels a character, 76 pixels
                         // give (76 - 6) * 4 / 7 = 40 units. The lower limit of 1 keeps a column
                         // dragged nearly shut from being stored as zero.
                         if (column >= 0) face::columnWidth(id, number, column, std::max(1, (size - 6) * 4 / character));
                     });
    watch(n, view, number);
    // Mouse events over the rows arrive at the viewport of a scroll area and not at the view, so
    // both are watched.
    watch(n, view->viewport(), number);
    item.widget = box;
    item.view = view;
    item.model = model;
    item.thumb = thumb;
}

void applyList(Native&, const Control& c, QtItem& item, unsigned what) {
    if ((what & Changed::Geometry) && item.view) item.view->setPreferredRows(c.visibleRows);
    if ((what & (Changed::Value | Changed::Rows)) && item.view) {
        if ((what & Changed::Rows) && item.model) {
            // The reload comes before the selection, because the index is built from the row count
            // the model has by then. A selected of 0 leaves the current row to the view. Selecting
            // here fires currentRowChanged, so syncing has to be held by the caller.
            item.model->reload();
            item.view->fitColumns();
        }
        if (c.selected >= 1) item.view->setCurrentIndex(item.view->model()->index(c.selected - 1, 0));
    }
    // New rows can change whether the bar is needed at all, so its visibility is worked out again
    // even when the thumb didn't move.
    if ((what & (Changed::Thumb | Changed::Rows)) && item.thumb) {
        item.thumb->setVisible(c.scrollBarShown());
        item.thumb->setValue(c.thumb);
    }
}

// --- sheets and tabs -------------------------------------------------------------------------

void makeSheet(Native& n, const Window&, const Control& c, QtItem& item) {
    auto* tabs = new QTabWidget;
    tabs->setUsesScrollButtons(false);  // every tab shown whole: the window takes their width
    Native* np = &n;
    const int number = c.number;
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [np, number](int index) {
        // currentChanged is also sent when the program switches tabs, and with -1 when the last
        // tab goes. Neither is a choice of the user.
        if (!np->syncing && index >= 0) np->report(Ev::TabChanging, number, index + 1);
    });
    watch(n, tabs, number);
    item.widget = tabs;
}

void applySheet(Native&, const Control& c, QtItem& item, unsigned what) {
    if (auto* tabs = widgetAs<QTabWidget>(item); tabs && (what & (Changed::Value | Changed::Rows)))
        tabs->setCurrentIndex(c.selected - 1);
}

QTabWidget* sheetOf(Native& n, const Control& tab) {
    return qobject_cast<QTabWidget*>(n.widget(tab.parent));
}

void makeTab(Native& n, const Window&, const Control& c, QtItem& item) {
    auto* page = new QWidget;
    item.layout = new QGridLayout(page);
    if (QTabWidget* tabs = sheetOf(n, c)) {
        // The first page added to an empty tab widget becomes current and fires currentChanged.
        // Unblocked, that would report TabChanging for tab 1 while the window is still being
        // built.
        const QSignalBlocker block(tabs);
        tabs->addTab(page, toQString(c.text));
        // A tab is hidden through the tab widget and not through its page, since the page's
        // visibility is managed by the tab widget. The index is known only after addTab.
        tabs->setTabVisible(tabs->indexOf(page), !c.hidden);
    }
    item.widget = page;
}

void applyTab(Native& n, const Control& c, QtItem& item, unsigned what) {
    QTabWidget* tabs = sheetOf(n, c);
    if (!tabs || !item.widget) return;
    // The place is looked up from the page each time, so no stored index can go stale.
    const int index = tabs->indexOf(item.widget.data());
    if (what & Changed::Text) tabs->setTabText(index, toQString(c.text));
    if (what & Changed::Enabled) tabs->setTabEnabled(index, c.enabled);
    if (what & Changed::Hidden) tabs->setTabVisible(index, !c.hidden);
}

// --- images, progress bars ---------------------------------------------------------------------

void makeImage(Native& n, const Window&, const Control& c, QtItem& item) {
    auto* l = new QLabel;
    l->setPixmap(QPixmap::fromImage(controlImage(c.icon, c.width, c.height)));
    // Both sides must be given before the label stops asking for room. With one of them missing
    // the label keeps the size of its picture.
    if (c.width > 0 && c.height > 0) sizedImage(l);
    watch(n, l, c.number);
    item.widget = l;
}

void applyImage(Native&, const Control& c, QtItem& item, unsigned what) {
    auto* l = widgetAs<QLabel>(item);
    if (!l) return;
    if (what & Changed::Text) l->setText(toQString(c.text));
    if (what & (Changed::Icon | Changed::Geometry)) {
        // A change of size draws the image anew: a page file is rendered at the new size instead
        // of having its pixels stretched.
        l->setPixmap(QPixmap::fromImage(controlImage(c.icon, c.width, c.height)));
        if (c.width > 0 && c.height > 0) sizedImage(l);
    }
}

void makeProgress(Native&, const Window&, const Control& c, QtItem& item) {
    auto* p = new QProgressBar;
    // The range comes first: a progress bar ignores a value outside its range, so a value of 300
    // would be lost against the default 0 to 100.
    p->setRange(static_cast<int>(c.low.toInt64()), static_cast<int>(c.high.toInt64()));
    p->setValue(c.progress);
    item.widget = p;
}

void applyProgress(Native&, const Control& c, QtItem& item, unsigned what) {
    if (auto* p = widgetAs<QProgressBar>(item); p && (what & (Changed::Value | Changed::Rows))) p->setValue(c.progress);
}

// --- menus and the toolbar ---------------------------------------------------------------------

QMenuBar* menuBarOf(Native& n) {
    // The bar is made on first use, so a window without menus has none. Item 0 is the window
    // itself, and setting the bar on its layout puts it above the grid without taking a grid row.
    if (n.menuBar) return n.menuBar;
    n.menuBar = new QMenuBar;
    if (QGridLayout* l = n.items[0].layout) l->setMenuBar(n.menuBar);
    return n.menuBar;
}

QToolBar* toolBarOf(Native& n) {
    if (n.toolBar) return n.toolBar;
    n.toolBar = new QToolBar;
    // The toolbar takes row 0 of the window's grid. layOut counts on this and starts the controls
    // at row 1 when there is a toolbar.
    if (QGridLayout* l = n.items[0].layout) l->addWidget(n.toolBar, 0, 0, 1, 2);
    return n.toolBar;
}

QMenu* menuOf(Native& n, int number) {
    // Finds only what has been made already, so a menu has to be created before its submenus and
    // items.
    auto it = n.items.find(number);
    return it == n.items.end() ? nullptr : it->second.menu.data();
}

void makeMenu(Native& n, const Window&, const Control& c, QtItem& item) {
    QMenu* parent = c.parent ? menuOf(n, c.parent) : nullptr;
    // A menu without a parent, or whose parent has no menu, goes to the menu bar.
    QMenu* m = parent ? parent->addMenu(toQString(c.text)) : menuBarOf(n)->addMenu(toQString(c.text));
    m->menuAction()->setStatusTip(toQString(c.helpLine));
    item.menu = m;
    // The menu's own action is stored as well, so applyAction can change text, state and
    // visibility of a menu just as it does for an item.
    item.action = m->menuAction();
}

void makeMenuItem(Native& n, const Window&, const Control& c, QtItem& item) {
    QMenu* m = menuOf(n, c.parent);
    if (!m) return;
    QString text = toQString(c.text);
    // Qt shows what follows the tab character in the column for shortcuts. It is display text
    // here: no key is bound to the action by it.
    if (!c.shortcut.empty()) text += "\t" + toQString(c.shortcut);
    QAction* a = m->addAction(text);
    a->setStatusTip(toQString(c.helpLine));
    a->setCheckable(c.checkable);
    a->setChecked(c.checked);
    a->setEnabled(c.enabled);
    Native* np = &n;
    const int number = c.number;
    // triggered isn't sent by setChecked, so updates from the program don't come back as clicks.
    QObject::connect(a, &QAction::triggered, a, [np, number] { np->report(Ev::Accepted, number); });
    item.action = a;
}

void makeToolButton(Native& n, const Window&, const Control& c, QtItem& item) {
    QAction* a = toolBarOf(n)->addAction(loadIcon(c.icon), toQString(c.tooltip));
    a->setToolTip(toQString(c.tooltip));
    a->setEnabled(c.enabled);
    a->setCheckable(c.checkable);
    a->setChecked(c.checked);
    Native* np = &n;
    const int number = c.number;
    // A checkable button shows the program's state: the click's own toggle is taken back.
    QObject::connect(a, &QAction::triggered, a, [np, number, a] {
        // Qt has already toggled the action when this runs. With the program's state off, a click
        // turns it on, this line turns it off again, and the report goes out; the button changes
        // for good when the program answers with a new value through applyAction.
        if (a->isCheckable()) a->setChecked(a->property(kCheckedProperty).toBool());
        np->report(Ev::Accepted, number);
    });
    // The click handler reads this property, so it has to hold the program's state from the start.
    a->setProperty(kCheckedProperty, c.checked);
    item.action = a;
}

void makeSeparator(Native& n, const Window&, const Control& c, QtItem&) {
    // A negative parent stands for the toolbar, other numbers for a menu. Nothing is stored in the
    // item, so a separator can't be changed later, and its table entry has no apply function.
    if (c.parent < 0)
        toolBarOf(n)->addSeparator();
    else if (QMenu* m = menuOf(n, c.parent))
        m->addSeparator();
}

void applyAction(Native&, const Control& c, QtItem& item, unsigned what) {
    QAction* act = item.action.data();
    if (!act) return;
    if (what & Changed::Text) act->setText(toQString(c.text));
    if (what & Changed::Enabled) act->setEnabled(c.enabled);
    if (what & Changed::Hidden) act->setVisible(!c.hidden);
    if (what & Changed::Value) {
        // The property and the visible check are set together. If the property were left behind,
        // the next click on a tool button would put back the old state.
        act->setProperty(kCheckedProperty, c.checked);
        act->setChecked(c.checked);
    }
    if (what & Changed::Tooltip) act->setToolTip(toQString(c.tooltip));
    if (what & Changed::Icon) act->setIcon(loadIcon(c.icon));
}

using S = QtAdaptor::Shows;

const std::map<ControlType, QtAdaptor>& adaptors() {
    // Built once, on the first call. Related types share functions: a spin box is an entry, a
    // radio group is a group, and a drop list is a combo that can't be edited. Some entries have a
    // null apply or typed function, so callers test for it before the call.
    static const std::map<ControlType, QtAdaptor> table = {
        {ControlType::Prompt, {S::Widget, makePrompt, applyPrompt, nullptr}},
        {ControlType::Entry, {S::Widget, makeEntry, applyEntry, typedEntry}},
        {ControlType::Spin, {S::Widget, makeEntry, applyEntry, typedEntry}},
        {ControlType::Text, {S::Widget, makeText, applyText, typedText}},
        {ControlType::Button, {S::Widget, makeButton, applyButton, nullptr}},
        {ControlType::Check, {S::Widget, makeCheck, applyCheck, nullptr}},
        {ControlType::Group, {S::Widget, makeGroup, applyGroup, nullptr}},
        {ControlType::RadioGroup, {S::Widget, makeGroup, applyGroup, nullptr}},
        {ControlType::Radio, {S::Widget, makeRadio, applyButton, nullptr}},
        {ControlType::DropList, {S::Widget, makeCombo, applyCombo, typedCombo}},
        {ControlType::Combo, {S::Widget, makeCombo, applyCombo, typedCombo}},
        {ControlType::List, {S::Widget, makeList, applyList, nullptr}},
        {ControlType::Sheet, {S::Widget, makeSheet, applySheet, nullptr}},
        {ControlType::Tab, {S::Page, makeTab, applyTab, nullptr}},
        {ControlType::Image, {S::Widget, makeImage, applyImage, nullptr}},
        {ControlType::Progress, {S::Widget, makeProgress, applyProgress, nullptr}},
        {ControlType::Surface, {S::Widget, makeSurface, applySurface, nullptr}},
        {ControlType::Menu, {S::Action, makeMenu, applyAction, nullptr}},
        {ControlType::MenuItem, {S::Action, makeMenuItem, applyAction, nullptr}},
        {ControlType::ToolButton, {S::Action, makeToolButton, applyAction, nullptr}},
        {ControlType::Separator, {S::Action, makeSeparator, nullptr, nullptr}},
    };
    return table;
}

// --- layout ------------------------------------------------------------------------------------

// A tab strip takes the height of its tabs only; a sheet with controls on its tabs, its pages.
// Tab captions are never cut: the sheet is as wide as its tabs.
void shapeSheet(QWidget* widget, bool strip) {
    auto* tabs = qobject_cast<QTabWidget*>(widget);
    if (!tabs) return;
    tabs->setDocumentMode(strip);
    // The large value lifts the limit again when a sheet that was a strip gets controls on its
    // tabs. The tab bar's hint is the height of the captions alone, without the pages.
    tabs->setMaximumHeight(strip ? tabs->tabBar()->sizeHint().height() : QWIDGETSIZE_MAX);
    tabs->tabBar()->setElideMode(Qt::ElideNone);
    tabs->setMinimumWidth(tabs->tabBar()->sizeHint().width() + 4);
}

// A placed control stands at its own geometry in its container's canvas; a size it was not
// given is its natural one.
void place(QWidget* canvas, QWidget* widget, const Control& c) {
    // setParent hides a widget, and the setVisible at the end brings it back. The test saves that
    // step for a control already in this canvas.
    if (widget->parentWidget() != canvas) widget->setParent(canvas);
    const QSize natural = widget->sizeHint();
    // Each side is decided alone: with no width given, a height of 30 and a natural size of 80 by
    // 24, the control becomes 80 by 30.
    widget->setGeometry(c.x, c.y, c.width > 0 ? c.width : natural.width(), c.height > 0 ? c.height : natural.height());
    widget->setVisible(!c.hidden);
}

}  // namespace

const QtAdaptor& qtAdaptor(ControlType type) {
    // at throws for a type without an entry, so a new control type needs its row in the table
    // before one can be made.
    return adaptors().at(type);
}

void makeItem(Native& n, const Window& w, const Control& c, QtItem& item) {
    qtAdaptor(c.type).make(n, w, c, item);
    // Set after the widget exists. Controls shown as actions have no widget and keep the normal
    // font.
    if (c.fixedPitch && item.widget) item.widget->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void placeControl(Native& n, const Control& c) {
    QWidget* widget = n.widget(c.number);
    auto it = n.items.find(c.parent);
    // Moves one placed control without a new layout. It does nothing until layOut has made the
    // container's canvas, which happens when the plan has placed controls.
    if (widget && it != n.items.end() && it->second.canvas) place(it->second.canvas.data(), widget, c);
}

namespace {

// The size the program gave a control of a row (invalid: none, Qt's policies decide).
QSize scaledSize(const QWidget* w) {
    const QVariant v = w ? w->property(kScaledSizeProperty) : QVariant();
    return v.isValid() ? v.toSize() : QSize();
}

// A control in a row cell: sized by the program, it asks for that size and takes it as far as
// the cell allows, at the cell's left (a fixed height stays centred as Qt puts it).
class ScaledItem : public QWidgetItem {
public:
    using QWidgetItem::QWidgetItem;
    QSize sizeHint() const override {
        const QSize wanted = scaledSize(widget());
        if (!wanted.isValid()) return QWidgetItem::sizeHint();
        // The program's size yields to the widget's limits: a wish for 50 pixels against a minimum
        // of 80 asks for 80.
        return wanted.expandedTo(minimumSize()).boundedTo(maximumSize());
    }
    void setGeometry(const QRect& r) override {
        const QSize wanted = scaledSize(widget());
        if (!wanted.isValid()) return QWidgetItem::setGeometry(r);
        const QSize least = minimumSize();
        // In a cell 200 wide, a wish for 120 is given in full; in a cell of 90 it is cut to 90, so
        // a control doesn't run into its neighbour. The height starts as the whole cell, which
        // lets the base class centre a widget of fixed height.
        QSize s(std::min(r.width(), std::max(wanted.width(), least.width())), r.height());
        if (widget()->sizePolicy().verticalPolicy() != QSizePolicy::Fixed)
            s.setHeight(std::min(r.height(), std::max(wanted.height(), least.height())));
        QWidgetItem::setGeometry(QRect(r.topLeft(), s));
    }
};

void addToGrid(QGridLayout* grid, QWidget* widget, int row, int column, int rows, int columns,
               Qt::Alignment align = {}) {
    grid->addWidget(widget, row, column, rows, columns, align);  // takes the widget as a child
    // addWidget is used for making the widget a child of the right parent, but it wraps it in Qt's
    // plain item. That item is taken out and deleted, which leaves the widget alone, and a
    // ScaledItem takes its cell.
    delete grid->takeAt(grid->indexOf(widget));
    auto* item = new ScaledItem(widget);
    item->setAlignment(align);
    grid->addItem(item, row, column, rows, columns, align);
}

// A row's box: its widgets become children when the box joins the grid.
void addToBox(QHBoxLayout* box, QWidget* widget) { box->addItem(new ScaledItem(widget)); }

}  // namespace

void layOut(Native& n, const Window& w, int container) {
    QGridLayout* grid = n.items[container].layout;
    if (!grid) return;
    const RowPlan plan = planRows(w, container);
    // Row 0 belongs to the toolbar, so the window's own controls move down by one row. Other
    // containers have no toolbar.
    const int offset = (container == 0 && n.toolBar) ? 1 : 0;
    // Runs once a control has been put in its place. It hides a hidden control but shows none, and
    // an empty tooltip leaves the present one.
    auto setCommon = [&n, &w](int number) {
        QWidget* widget = n.widget(number);
        const Control* c = w.find(number);
        if (!widget || !c) return;
        widget->setEnabled(c->enabled);
        if (!c->tooltip.empty()) widget->setToolTip(toQString(c->tooltip));
        if (c->hidden) widget->hide();
    };
    int row = offset;
    for (const PlannedRow& r : plan.rows) {
        std::vector<QWidget*> widgets;
        for (int number : r.controls) {
            QWidget* widget = n.widget(number);
            // A control may have no widget, because it isn't made or is shown as an action. A row
            // left without widgets is skipped before the row count goes up, so it leaves no gap.
            if (!widget) continue;
            if (w.find(number)->type == ControlType::Sheet) shapeSheet(widget, plan.isTabStrip(number));
            widgets.push_back(widget);
        }
        if (widgets.empty()) continue;
        if (r.grows) grid->setRowStretch(row, 1);
        if (plan.columns > 0 && (r.shape == PlannedRow::Shape::Fields || r.shape == PlannedRow::Shape::Headings)) {
            // In columns: the prompt first (headings leave it empty), each field in a column of
            // its own, the last one to the end of the row.
            const int first = r.shape == PlannedRow::Shape::Headings ? 1 : 0;
            // With 5 columns, a prompt and two fields take columns 0 and 1, and the last spans 2
            // to 4. Two headings start at column 1 instead, and the second spans 2 to 4, so
            // headings stand above their fields. The lower limit of 1 keeps the span valid when a
            // row has more widgets than planned.
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                const int column = first + static_cast<int>(i);
                const int span = i + 1 == widgets.size() ? std::max(plan.columns - column, 1) : 1;
                addToGrid(grid, widgets[i], row, column, 1, span,
                                r.shape == PlannedRow::Shape::Headings ? Qt::AlignLeft | Qt::AlignBottom : Qt::Alignment());
            }
        } else if (plan.columns > 0 && r.shape == PlannedRow::Shape::Single) {
            addToGrid(grid, widgets[0], row, 0, 1, plan.columns);
        } else if (plan.columns > 0) {
            auto* box = new QHBoxLayout;
            // The stretch in front takes the spare width and pushes the buttons to the right edge.
            if (r.shape == PlannedRow::Shape::Buttons) box->addStretch(1);
            for (QWidget* widget : widgets) addToBox(box, widget);
            grid->addLayout(box, row, 0, 1, plan.columns);
        } else if (r.shape == PlannedRow::Shape::Fields && widgets.size() >= 2) {
            // Without shared columns the grid has two: prompts in column 0 and fields in column 1,
            // so the fields of all such rows line up. A row with several fields packs them into
            // one box in column 1, so that they don't widen the grid.
            addToGrid(grid, widgets[0], row, 0, 1, 1);
            if (widgets.size() == 2) {
                addToGrid(grid, widgets[1], row, 1, 1, 1);
            } else {
                auto* box = new QHBoxLayout;
                for (std::size_t i = 1; i < widgets.size(); ++i) addToBox(box, widgets[i]);
                grid->addLayout(box, row, 1);
            }
        } else if (r.shape == PlannedRow::Shape::Single) {
            addToGrid(grid, widgets[0], row, 0, 1, 2);
        } else {
            auto* box = new QHBoxLayout;
            if (r.shape == PlannedRow::Shape::Buttons) box->addStretch(1);
            for (QWidget* widget : widgets) addToBox(box, widget);
            grid->addLayout(box, row, 0, 1, 2);
        }
        // A second pass, because a buddy has to exist as a widget and be in the window first. The
        // buddy is set before the text, since setPromptText drops the marker when there is none.
        for (int number : r.controls) {
            const Control* c = w.find(number);
            if (c->type == ControlType::Prompt)
                if (auto* label = qobject_cast<QLabel*>(n.widget(number))) {
                    label->setBuddy(n.widget(plan.buddyOf(number)));
                    setPromptText(label, *c);
                }
            setCommon(number);
        }
        ++row;
    }
    QPointer<QWidget>& canvas = n.items[container].canvas;
    if (!plan.placed.empty()) {
        // The canvas is made once and kept in the item, so later layouts reuse it along with the
        // controls that stand in it.
        if (!canvas) {
            canvas = new QWidget;
            canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            if (container == 0 && n.rows) canvas->installEventFilter(&n);  // the client area
        }
        grid->addWidget(canvas, row, 0, 1, std::max(plan.columns, 2));
        // The canvas takes the spare height below the planned rows, as its controls keep their own
        // coordinates and need the area.
        grid->setRowStretch(row, 1);
        canvas->show();
        for (int number : plan.placed) {
            const Control* c = w.find(number);
            if (QWidget* widget = n.widget(number); widget && c) {
                place(canvas, widget, *c);
                setCommon(number);
            }
        }
        ++row;
    } else if (canvas) {
        // No control is placed any more, so the canvas is hidden but kept for a later layout.
        canvas->hide();
    }
    const int span = std::max(plan.columns, 2);
    // Column 0 holds the prompts and keeps its natural width, while the field columns share the
    // rest equally. Columns past the span may remain from an earlier, wider plan, and are set back
    // to 0 so they claim no room.
    for (int c = 0; c < grid->columnCount(); ++c) grid->setColumnStretch(c, c >= 1 && c < span ? 1 : 0);
    // row now points past the last used row. When none grows, this empty row takes spare height,
    // so the controls don't drift apart as the window gets taller.
    if (!plan.anyGrows) grid->setRowStretch(row, 1);
}

void relayOut(Native& n, const Window& w, int container) {
    auto it = n.items.find(container);
    if (it == n.items.end() || !it->second.layout) return;
    QGridLayout* grid = it->second.layout;
    // takeAt hands over ownership, so each item is deleted here. Deleting a layout item doesn't
    // delete its widget, which is why the controls survive and can be laid out again. A nested row
    // box is emptied first and then deleted itself.
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* inner = row->takeAt(0)) delete inner;
            delete row;
        } else {
            delete item;
        }
    }
    // Stretch factors stay with the grid after its items are gone, and a row that grew before
    // might now hold a plain entry. Column factors need no reset here, as layOut sets each of
    // them.
    for (int r = 0; r < grid->rowCount(); ++r) grid->setRowStretch(r, 0);
    // The loop above took the toolbar out of the grid too, so it goes back to row 0 before layOut
    // starts below it.
    if (container == 0 && n.toolBar && n.kind != WindowKind::Frame) grid->addWidget(n.toolBar, 0, 0, 1, 2);
    layOut(n, w, container);
}

}  // namespace rt
