#include "platform/qtface/qt_list_model.h"

#include "platform/qtface/images.h"
#include "platform/qtface/qt_text.h"
#include "platform/window/queue_rows.h"

#include <QBrush>
#include <QColor>

namespace rt {

namespace {

Qt::Alignment alignmentOf(Align a) {
    switch (a) {
    case Align::Right:
    case Align::Decimal:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Centre:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QColor colourOf(long bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.rowCount());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(std::max<std::size_t>(list_.format.columns.size(), 1));
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row() + 1);
    const auto col = static_cast<std::size_t>(index.column());
    const ListColumn* c = col < list_.format.columns.size() ? &list_.format.columns[col] : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return toQString(shownCell(list_, row, col));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(c ? c->align : Align::Left));
    case Qt::ForegroundRole: {
        const ListCell cell = list_.rows->cell(row, col);
        if (cell.fg != kNoColour) return QBrush(colourOf(cell.fg));
        return {};
    }
    case Qt::BackgroundRole: {
        const ListCell cell = list_.rows->cell(row, col);
        if (cell.bg != kNoColour) return QBrush(colourOf(cell.bg));
        return {};
    }
    case Qt::DecorationRole: {
        if (!c || !(c->icon || c->transparentIcon)) return {};
        const ListCell cell = list_.rows->cell(row, col);
        if (cell.icon >= 1 && static_cast<std::size_t>(cell.icon) <= list_.icons.size())
            return loadIcon(list_.icons[static_cast<std::size_t>(cell.icon - 1)]);
        return {};
    }
    case Qt::ToolTipRole: {
        const ListCell cell = list_.rows->cell(row, col);
        if (!cell.tip.empty()) return toQString(cell.tip);
        return {};
    }
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        static_cast<std::size_t>(section) >= list_.format.columns.size())
        return {};
    const ListColumn& c = list_.format.columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) {
        std::string h = c.heading;
        if (c.group > 0) h = list_.format.groups[static_cast<std::size_t>(c.group - 1)].heading + ": " + h;
        return toQString(h);
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(c.headingAlign));
    return {};
}

}  // namespace rt
