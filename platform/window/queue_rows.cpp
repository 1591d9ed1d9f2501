/*
 * Supplies list rows from plain texts and works out what a cell shows. A joined text is split at
 * its bars and becomes a row source that owns the strings; shownCell reads whatever row source the
 * control has and applies the column's picture.
 */
#include "platform/window/queue_rows.h"

#include "platform/picture/picture.h"
#include "platform/text/clip.h"

namespace rt {

namespace {

class TextRows : public RowSource {
public:
    explicit TextRows(std::vector<std::string> t) : texts_(std::move(t)) {}
    std::size_t count() const override { return texts_.size(); }
    ListCell cell(std::size_t row, std::size_t column) const override {
        // Rows count from 1 and columns from 0; a position outside gives an empty cell.
        if (row < 1 || row > texts_.size() || column != 0) return {};
        return ListCell{texts_[row - 1]};
    }

private:
    std::vector<std::string> texts_;
};

}  // namespace

std::shared_ptr<RowSource> textRows(std::vector<std::string> texts) {
    return std::make_shared<TextRows>(std::move(texts));
}

std::shared_ptr<RowSource> joinedRows(std::string_view texts) { return textRows(choiceTexts(texts)); }

std::string shownCell(const Control& list, std::size_t row, std::size_t column) {
    if (!list.rows) return {};
    const ListCell cell = list.rows->cell(row, column);
    // A column beyond the format's list has no picture, so its text is returned unchanged.
    if (column < list.format.columns.size() && !list.format.columns[column].picture.empty())
        return std::string(clip(formatValue(cell.text, list.format.columns[column].picture)));
    return cell.text;
}

std::vector<std::string> choiceTexts(std::string_view choices) {
    std::vector<std::string> rows;
    for (std::size_t start = 0;;) {
        const std::size_t bar = choices.find('|', start);
        // With no further bar the length is huge and substr cuts it at the end of the text. "a|"
        // therefore gives "a" and an empty choice.
        rows.emplace_back(choices.substr(start, bar - start));
        if (bar == std::string_view::npos) return rows;
        start = bar + 1;
    }
}

}  // namespace rt
