#pragma once
// The Qt view of a list box: rows of one or more lines (each line's columns drawn with their
// own alignment and colour), a header whose column groups stand as a heading band over their
// columns, and a preferred height of the list's designed rows.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <vector>

namespace rt {

class ListModel;

class ListView : public QTableView {
public:
    // Sets the model, its header and its row height (as many text lines as the format has).
    ListView(ListModel* model, int preferredRows, QWidget* parent = nullptr);

    void setPreferredRows(int rows);
    // The width the view asks for: its columns' designed widths (pixels), up to most of the
    // screen's width; wider columns scroll across, and the view's height then holds the bar as well.
    void setPreferredWidth(int columns);
    int rowHeight() const;
    // The columns' designed widths (pixels); a column whose texts it cuts grows to them while
    // the view has room beside the others' designed widths (after every reload and resize).
    void setDesignedWidths(std::vector<int> widths);
    void fitColumns();
    // Whether the view sets its columns' widths itself just now (a resize is not the user's).
    bool settingWidths() const { return settingWidths_; }
    // Whole rows that fit the viewport now (at least 1).
    int fittingRows() const;
    // What a cell shows as its tip where the list gives none: its whole text when its column
    // cuts a line of it, else nothing.
    QString cutTextTip(const QModelIndex& index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    std::vector<int> designed_;
    int preferredRows_;
    static constexpr int kWidestPreferred = 760;
    int preferredWidth_ = 0;
    bool scrollsAcross_ = false;
    bool settingWidths_ = false;
};

class LinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class GroupHeader : public QHeaderView {
public:
    explicit GroupHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

    // Height of the band of group headings (0: the format has no headed groups).
    int bandHeight() const;
    // Where the heading of group g stands, in viewport coordinates (empty: none).
    QRect groupRect(std::size_t g) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    const ListModel* listModel() const;
};

}  // namespace rt
