/*
 * Sets up a table view over a list model, sizes its columns and rows, and draws rows of several
 * text lines and headings over groups of columns. The constructor joins header, model and
 * delegate; the designed widths given later are the base from which every resize fits the columns
 * anew. The delegate and the header look for a ListModel behind the view and fall back to Qt's own
 * painting without one. The header adds the heading band to its size hint, keeps the grouped
 * sections out of it, and paints the headings there last.
 */
#include "platform/qtface/qt_list_view.h"

#include "platform/qtface/qt_list_model.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <algorithm>

namespace rt {

ListView::ListView(ListModel* model, int preferredRows, QWidget* parent)
    : QTableView(parent), preferredRows_(std::max(preferredRows, 1)) {
    // The view becomes the parent of the header, the model and the delegate, so they are destroyed
    // with it. The model must not be null: its line count is read below.
    setHorizontalHeader(new GroupHeader(this));
    model->setParent(this);
    setModel(model);
    setItemDelegate(new LinesDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is settled here once: three lines at a spacing of 15 pixels give 3 * 15 + 6 =
    // 51. A format with no lines still gets the height of one.
    verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * std::max(model->lines(), 1) + 6);
}

void ListView::setPreferredRows(int rows) {
    preferredRows_ = std::max(rows, 1);
    // The size hint depends on the row count, so the layout has to be told to ask for it again.
    updateGeometry();
}

void ListView::setPreferredWidth(int columns) {
    // Up to most of the screen's width (never less than a small screen's), so that a wide
    // list shows its columns whole where the screen has room.
    int widest = kWidestPreferred;
    // A screen 1920 pixels wide allows 1800; one of 800 would allow 680, so the constant 760
    // stands. Without any screen the constant stands too.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        widest = std::max(widest, s->availableGeometry().width() - 120);
    preferredWidth_ = std::min(columns, widest);
    // Compares the width asked for, not the clamped one: sizeHint() then adds the height of the
    // horizontal bar.
    scrollsAcross_ = columns > widest;
    updateGeometry();
}

void ListView::setDesignedWidths(std::vector<int> widths) {
    // setColumnWidth() signals the resize before it returns, so the flag must be up around the
    // calls; the rollback restores its former value on every way out.
    const QScopedValueRollback<bool> own(settingWidths_, true);
    designed_ = std::move(widths);
    // A width of zero or less leaves the column as it is.
    for (std::size_t c = 0; c < designed_.size(); ++c)
        if (designed_[c] > 0) setColumnWidth(static_cast<int>(c), designed_[c]);
}

void ListView::fitColumns() {
    const QScopedValueRollback<bool> own(settingWidths_, true);
    const int n = static_cast<int>(designed_.size());
    // With one column there is no neighbour to share room with, and widths designed for another
    // number of columns would land on the wrong ones.
    if (n < 2 || !model() || model()->columnCount() != n) return;
    // Starting from the designed widths, not the current ones, lets a column that grew earlier
    // shrink back when the view gets narrower.
    std::vector<int> widths = designed_;
    // The last column stretches over what is left: it keeps only the room its texts need.
    const int last = n - 1;
    int& lastWidth = widths[static_cast<std::size_t>(last)];
    // Designed at 200 with texts needing 80 and a heading needing 60, the last column counts as 80
    // and frees 120 for the others. It is not raised above its designed width.
    if (lastWidth > 0) lastWidth = std::min(lastWidth, std::max(sizeHintForColumn(last), horizontalHeader()->sectionSizeHint(last)));
    int used = 0;
    for (int w : widths) used += w;
    int spare = viewport()->width() - used;
    // Room goes from left to right, first come first served: with 50 spare and needs of 30 and 40,
    // the first column gets 30 and the second 20. A negative spare grows nothing.
    for (int c = 0; c + 1 < n && spare > 0; ++c) {
        if (widths[static_cast<std::size_t>(c)] <= 0) continue;
        const int need = sizeHintForColumn(c) - widths[static_cast<std::size_t>(c)];
        const int take = std::min(need, spare);
        if (take <= 0) continue;
        widths[static_cast<std::size_t>(c)] += take;
        spare -= take;
    }
    for (int c = 0; c < n; ++c)
        if (widths[static_cast<std::size_t>(c)] > 0 && columnWidth(c) != widths[static_cast<std::size_t>(c)])
            setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void ListView::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    fitColumns();
}

QString ListView::cutTextTip(const QModelIndex& index) const {
    const auto* m = dynamic_cast<const ListModel*>(index.model());
    if (!m || !index.isValid()) return {};
    // A column of 100 pixels with a 16 pixel icon leaves 100 - 8 - 20 = 72 for text. A view with
    // no icon size set counts 20 for the icon as well.
    int room = columnWidth(index.column()) - 8;  // the item's margins
    if (!index.data(Qt::DecorationRole).isNull()) room -= iconSize().width() > 0 ? iconSize().width() + 4 : 20;
    QStringList texts;
    bool cut = false;
    for (int l = 0; l < std::max(m->lines(), 1); ++l) {
        const QString text = m->lineText(index, l);
        if (text.isEmpty()) continue;
        texts << text;
        cut = cut || fontMetrics().horizontalAdvance(text) > room;
    }
    // One cut line is enough to return all the lines that have text, so the tip reads as the whole
    // cell.
    return cut ? texts.join('\n') : QString();
}

bool ListView::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        const QModelIndex index = indexAt(help->pos());
        // A tip given by the model goes to the base class; only cells without one get their cut
        // text.
        if (index.isValid() && index.data(Qt::ToolTipRole).isNull()) {
            const QString tip = cutTextTip(index);
            // Takes away a tip still standing from a neighbouring cell when this cell's text fits.
            if (tip.isEmpty()) QToolTip::hideText();
            else QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
            return true;
        }
    }
    return QTableView::viewportEvent(e);
}

int ListView::rowHeight() const {
    return std::max(verticalHeader()->defaultSectionSize(), 1);
}

int ListView::fittingRows() const {
    // The division drops a partly visible row: 100 pixels at 30 a row are 3 rows.
    return std::max(1, viewport()->height() / rowHeight());
}

QSize ListView::sizeHint() const {
    // The header's hint already includes the heading band, so the designed rows are not shortened
    // by it.
    int chrome = 2 * frameWidth() + horizontalHeader()->sizeHint().height();
    if (scrollsAcross_) chrome += style()->pixelMetric(QStyle::PM_ScrollBarExtent);  // the designed rows stay whole
    const int width = preferredWidth_ > 0
                          ? preferredWidth_ + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                          : QTableView::sizeHint().width();
    return QSize(width, chrome + rowHeight() * preferredRows_);
}

QSize ListView::minimumSizeHint() const {
    const int chrome = 2 * frameWidth() + horizontalHeader()->sizeHint().height();
    // The view may be squeezed to three rows, or to fewer when fewer are preferred.
    return QSize(QTableView::minimumSizeHint().width(), chrome + rowHeight() * std::min(preferredRows_, 3));
}

void LinesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = dynamic_cast<const ListModel*>(index.model());
    if (!model || model->lines() < 2) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background, selection and icon as usual; then each line's text in its own band.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The style would otherwise draw the joined text under the separate lines painted below.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QRect area = opt.rect.adjusted(3, 2, -3, -2);
    if (opt.features & QStyleOptionViewItem::HasDecoration) area.setLeft(area.left() + opt.decorationSize.width() + 4);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const int lines = model->lines();
    // Bands are whole pixels: an area of 50 with 3 lines gives 16 each and leaves 2 unused at the
    // bottom.
    const int lineHeight = area.height() / lines;
    painter->save();
    painter->setFont(opt.font);
    for (int l = 0; l < lines; ++l) {
        const QString text = model->lineText(index, l);
        if (text.isEmpty()) continue;
        const QRect band(area.left(), area.top() + l * lineHeight, area.width(), lineHeight);
        QColor colour = model->lineColour(index, l, selected);
        // The model's own colour goes first; the palette's colour for the cell's state stands in
        // when that one is invalid.
        if (!colour.isValid()) colour = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        painter->setPen(colour);
        painter->drawText(band, static_cast<int>(model->lineAlignment(index.column(), l)),
                          opt.fontMetrics.elidedText(text, Qt::ElideRight, band.width()));
    }
    painter->restore();
}

const ListModel* GroupHeader::listModel() const {
    return dynamic_cast<const ListModel*>(model());
}

int GroupHeader::bandHeight() const {
    const ListModel* m = listModel();
    return m && m->hasGroupHeadings() ? fontMetrics().height() + 8 : 0;
}

QRect GroupHeader::groupRect(std::size_t g) const {
    const ListModel* m = listModel();
    int first = 0, last = 0;
    if (!m || !m->groupColumns(g, first, last)) return {};
    // Viewport positions already take in the horizontal scrolling, so the heading moves with its
    // columns. A first column at 40 and a last one at 160, 50 wide, give a heading 170 wide.
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    return QRect(left, 0, right - left, bandHeight());
}

QSize GroupHeader::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    s.rheight() += bandHeight();
    return s;
}

void GroupHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const ListModel* m = listModel();
    const int band = bandHeight();
    // A column of a headed group leaves the band above it to the group's heading.
    if (band > 0 && m && m->inHeadedGroup(logicalIndex))
        QHeaderView::paintSection(painter, rect.adjusted(0, band, 0, 0), logicalIndex);
    else
        QHeaderView::paintSection(painter, rect, logicalIndex);
}

void GroupHeader::paintEvent(QPaintEvent* e) {
    // The sections must be painted first, as the headings go over the band they leave free.
    QHeaderView::paintEvent(e);
    const ListModel* m = listModel();
    if (!m || bandHeight() == 0) return;
    QPainter painter(viewport());
    for (std::size_t g = 0; g < m->list().format.groups.size(); ++g) {
        const QRect r = groupRect(g);
        // Groups without a heading give an empty rectangle and are passed over.
        if (r.isEmpty()) continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.section = 0;
        opt.position = QStyleOptionHeader::Middle;
        opt.text = m->groupHeading(g);
        opt.textAlignment = m->groupAlignment(g);
        style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
    }
}

}  // namespace rt
