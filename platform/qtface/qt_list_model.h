#pragma once
// A list box's rows for Qt views: only the rows the program loaded into its queue.

#include "platform/window/control.h"

#include <QAbstractTableModel>

namespace rt {

class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(const Control& list, QObject* parent = nullptr) : QAbstractTableModel(parent), list_(list) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload() {
        beginResetModel();
        endResetModel();
    }

private:
    const Control& list_;
};

}  // namespace rt
