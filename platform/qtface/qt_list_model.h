#pragma once
// A list box's rows for Qt views: only the rows the program loaded into its queue.
//
// A format whose columns stand in several lines ('/') shows each row in as many lines: view
// column k holds the k-th column of every line, one above the other (DisplayRole gives the
// lines joined by '\n'; lineText() and the other line functions give each line alone).

#include "platform/window/control.h"

#include <QAbstractTableModel>
#include <QColor>

#include <vector>

namespace rt {

class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(const Control& list, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload() {
        beginResetModel();
        endResetModel();
    }

    const Control& list() const { return list_; }
    int lines() const { return static_cast<int>(grid_.size()); }
    // The format column shown in the view column on a line (0-based), or -1.
    int formatColumn(int viewColumn, int line) const;
    // The view column that shows a format column.
    int viewColumn(int formatColumn) const;

    QString lineText(const QModelIndex& index, int line) const;
    Qt::Alignment lineAlignment(int viewColumn, int line) const;
    // The line's own text colour, or an invalid colour.
    QColor lineColour(const QModelIndex& index, int line, bool selected) const;

    // View columns under the heading of group g (0-based, into format.groups), inclusive;
    // false when the group has no heading.
    bool groupColumns(std::size_t g, int& first, int& last) const;
    QString groupHeading(std::size_t g) const;
    Qt::Alignment groupAlignment(std::size_t g) const;
    bool hasGroupHeadings() const;
    bool inHeadedGroup(int viewColumn) const;

private:
    const Control& list_;
    std::vector<std::vector<int>> grid_;  // [line][view column] -> format column
};

}  // namespace rt
