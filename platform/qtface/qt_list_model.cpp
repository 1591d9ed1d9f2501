/*
 * Presents a list control to Qt views as a table in which one row can hold several lines of text.
 * The constructor distributes the format's columns over those lines in grid_, and the other
 * methods use it to translate between a view column plus line and a format column. Texts, colours,
 * icons and tips are then fetched from the list's row source on request, with Qt's zero-based rows
 * turned into one-based ones. Group headings are mapped onto ranges of view columns in the same
 * way.
 */
#include "platform/qtface/qt_list_model.h"

#include "platform/qtface/images.h"
#include "platform/qtface/qt_text.h"
#include "platform/window/queue_rows.h"

#include <QBrush>
#include <QStringList>

#include <algorithm>

namespace rt {

namespace {

Qt::Alignment alignmentOf(ColumnAlign a) {
    switch (a) {
    case ColumnAlign::Right:
    case ColumnAlign::Decimal:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlign::Centre:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The lowest byte is red and the third is blue: 0xFF8000 gives red 0, green 128, blue 255.
QColor colourOf(long bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

// Builds grid_, where grid_[line][view column] is a format column index. Three columns with line
// numbers 1, 1, 2 give {{0, 1}, {2}}, so format column 2 stands under column 0.
ListModel::ListModel(const Control& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
    const auto& columns = list.format.columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Line numbers count from 1, and anything lower is treated as 1, which keeps the
        // subtraction from wrapping to a huge index.
        const auto line = static_cast<std::size_t>(std::max(columns[i].line, 1) - 1);
        if (grid_.size() <= line) grid_.resize(line + 1);
        grid_[line].push_back(static_cast<int>(i));
    }
    // A format without columns still gets one empty line, which formatColumn relies on for its
    // fallback.
    if (grid_.empty()) grid_.emplace_back();
}

// A valid parent means Qt is asking for the children of a cell, and a table has none.
int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.rowCount());
}

// The widest line decides, with at least one column even when the format has none. Shorter lines
// leave their last view columns empty.
int ListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    std::size_t n = 1;
    for (const auto& line : grid_) n = std::max(n, line.size());
    return static_cast<int>(n);
}

int ListModel::formatColumn(int viewColumn, int line) const {
    if (line < 0 || line >= lines() || viewColumn < 0) return -1;
    const auto& l = grid_[static_cast<std::size_t>(line)];
    if (static_cast<std::size_t>(viewColumn) >= l.size()) {
        // A list without a format shows its first queue field.
        return line == 0 && viewColumn == 0 && l.empty() ? 0 : -1;
    }
    return l[static_cast<std::size_t>(viewColumn)];
}

// The reverse of formatColumn, but the line is lost: with {{0, 1}, {2}}, format columns 0 and 2
// both give view column 0. A column not in the grid gives -1.
int ListModel::viewColumn(int formatColumn) const {
    for (const auto& l : grid_)
        for (std::size_t k = 0; k < l.size(); ++k)
            if (l[k] == formatColumn) return static_cast<int>(k);
    return -1;
}

QString ListModel::lineText(const QModelIndex& index, int line) const {
    const int f = formatColumn(index.column(), line);
    if (f < 0 || !list_.rows) return {};
    return toQString(shownCell(list_, static_cast<std::size_t>(index.row() + 1), static_cast<std::size_t>(f)));
}

Qt::Alignment ListModel::lineAlignment(int viewColumn, int line) const {
    const int f = formatColumn(viewColumn, line);
    // The fallback for a list without a format passes the first test with f = 0 although there is
    // no column 0 to read, hence the second bound check.
    if (f < 0 || static_cast<std::size_t>(f) >= list_.format.columns.size()) return alignmentOf(ColumnAlign::Left);
    return alignmentOf(list_.format.columns[static_cast<std::size_t>(f)].align);
}

// An invalid QColor means that the cell sets no colour of its own; data() turns that into an empty
// QVariant so the view uses its default.
QColor ListModel::lineColour(const QModelIndex& index, int line, bool selected) const {
    const int f = formatColumn(index.column(), line);
    if (f < 0 || !list_.rows) return {};
    const ListCell cell = list_.rows->cell(static_cast<std::size_t>(index.row() + 1), static_cast<std::size_t>(f));
    const long c = selected ? cell.selectedFg : cell.fg;
    return c == kNoColour ? QColor() : colourOf(c);
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !list_.rows) return {};
    const auto row = static_cast<std::size_t>(index.row() + 1);
    const int first = formatColumn(index.column(), 0);
    // Stays null when the first line has no format column here, including a list without a format,
    // which can show text but no icon.
    const ListColumn* c = first >= 0 && static_cast<std::size_t>(first) < list_.format.columns.size()
                              ? &list_.format.columns[static_cast<std::size_t>(first)]
                              : nullptr;
    switch (role) {
    case Qt::DisplayRole: {
        QStringList texts;
        // Lines without a column add an empty string, so the texts after them keep their place in
        // the cell.
        for (int l = 0; l < lines(); ++l) texts << lineText(index, l);
        return texts.join('\n');
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(lineAlignment(index.column(), 0));
    // One role can carry only one brush, so the first line's colour stands for the whole cell;
    // lineColour gives the others.
    case Qt::ForegroundRole: {
        const QColor fg = lineColour(index, 0, false);
        return fg.isValid() ? QVariant(QBrush(fg)) : QVariant();
    }
    case Qt::BackgroundRole: {
        if (first < 0) return {};
        const ListCell cell = list_.rows->cell(row, static_cast<std::size_t>(first));
        if (cell.bg != kNoColour) return QBrush(colourOf(cell.bg));
        return {};
    }
    case Qt::DecorationRole: {
        if (!c || !(c->icon || c->transparentIcon)) return {};
        const ListCell cell = list_.rows->cell(row, static_cast<std::size_t>(first));
        // Icon numbers are one-based into list_.icons: 1 loads icons[0], while 0 or a number past
        // the end shows nothing.
        if (cell.icon >= 1 && static_cast<std::size_t>(cell.icon) <= list_.icons.size())
            return loadIcon(list_.icons[static_cast<std::size_t>(cell.icon - 1)]);
        return {};
    }
    // Unlike the display text, tips skip empty lines, and a cell with none returns an empty
    // QVariant rather than an empty string.
    case Qt::ToolTipRole: {
        QStringList tips;
        for (int l = 0; l < lines(); ++l) {
            const int f = formatColumn(index.column(), l);
            if (f < 0) continue;
            const ListCell cell = list_.rows->cell(row, static_cast<std::size_t>(f));
            if (!cell.tip.empty()) tips << toQString(cell.tip);
        }
        return tips.isEmpty() ? QVariant() : QVariant(tips.join('\n'));
    }
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    const auto& columns = list_.format.columns;
    if (role == Qt::DisplayRole) {
        // Empty headings are dropped from the end only, so one between two filled lines keeps its
        // place. "Name", "", "" becomes "Name", but "", "Code" stays two lines.
        QStringList headings;
        for (int l = 0; l < lines(); ++l) {
            const int f = formatColumn(section, l);
            headings << (f >= 0 && static_cast<std::size_t>(f) < columns.size()
                             ? toQString(columns[static_cast<std::size_t>(f)].heading)
                             : QString());
        }
        while (headings.size() > 1 && headings.back().isEmpty()) headings.removeLast();
        return headings.join('\n');
    }
    if (role == Qt::TextAlignmentRole) {
        const int f = formatColumn(section, 0);
        if (f < 0 || static_cast<std::size_t>(f) >= columns.size()) return {};
        return QVariant::fromValue(alignmentOf(columns[static_cast<std::size_t>(f)].headingAlign));
    }
    return {};
}

// Finds the view columns a group spans, taking the lowest and highest position of its members on
// whichever lines they stand. With {{0, 1}, {2}}, a group of format columns 1 to 2 maps to view
// columns 1 and 0, giving first = 0 and last = 1. Use the outputs only when the result is true.
bool ListModel::groupColumns(std::size_t g, int& first, int& last) const {
    const auto& groups = list_.format.groups;
    if (g >= groups.size() || groups[g].heading.empty()) return false;
    // The range starts out reversed, so if no member is found in the grid, last stays below first
    // and the result is false.
    first = columnCount();
    last = -1;
    for (int f = groups[g].first; f <= groups[g].last; ++f) {
        const int v = viewColumn(f);
        if (v < 0) continue;
        first = std::min(first, v);
        last = std::max(last, v);
    }
    return last >= first;
}

QString ListModel::groupHeading(std::size_t g) const {
    return g < list_.format.groups.size() ? toQString(list_.format.groups[g].heading) : QString();
}

Qt::Alignment ListModel::groupAlignment(std::size_t g) const {
    return alignmentOf(g < list_.format.groups.size() ? list_.format.groups[g].headingAlign : ColumnAlign::Left);
}

// Groups with a blank heading, or with no column in the grid, don't count, because groupColumns
// rejects them.
bool ListModel::hasGroupHeadings() const {
    int first = 0, last = 0;
    for (std::size_t g = 0; g < list_.format.groups.size(); ++g)
        if (groupColumns(g, first, last)) return true;
    return false;
}

// The test covers the whole span between a group's outermost columns, so a view column lying
// between them counts even if it holds none of the group's own columns.
bool ListModel::inHeadedGroup(int viewColumn) const {
    int first = 0, last = 0;
    for (std::size_t g = 0; g < list_.format.groups.size(); ++g)
        if (groupColumns(g, first, last) && viewColumn >= first && viewColumn <= last) return true;
    return false;
}

}  // namespace rt
