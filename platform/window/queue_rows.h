#pragma once
// The rows of a list box or drop list taken from a queue: one projection per column, each a
// member pointer or a callable of the row. A projection gives a variable of the language's
// types (shown as its plain text and then through the column's picture) or a ListCell (for
// colours, icons and levels).
//
//     w.list(5, "160L(2)~Поставщик~@s40@50R~Код~@n6@", rt::queueRows(q, &Row::name, &Row::id));
//
// The queue must outlive the control; the list shows its rows as they are at each display().

#include "platform/queue/queue.h"
#include "platform/window/control.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt {

namespace detail {

template <class V>
ListCell toCell(const V& v) {
    if constexpr (std::is_same_v<V, ListCell>) {
        return v;
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return ListCell{std::string(std::string_view(v))};
    } else if constexpr (requires { v.view(); }) {
        return ListCell{std::string(v.view())};
    } else if constexpr (requires { v.value().toString(); }) {
        return ListCell{v.value().toString()};
    } else if constexpr (std::is_same_v<V, Decimal>) {
        return ListCell{v.toString()};
    } else if constexpr (std::is_floating_point_v<V>) {
        return ListCell{Decimal::fromDouble(v).trimmed().toString()};
    } else {
        static_assert(std::is_integral_v<V>, "a list column needs text, a number or a ListCell");
        return ListCell{std::to_string(v)};
    }
}

}  // namespace detail

template <class Row>
class QueueRows : public RowSource {
public:
    using Column = std::function<ListCell(const Row&)>;
    QueueRows(const Queue<Row>& q, std::vector<Column> columns) : q_(q), columns_(std::move(columns)) {}
    std::size_t count() const override { return q_.count(); }
    ListCell cell(std::size_t row, std::size_t column) const override {
        if (row < 1 || row > q_.count() || column >= columns_.size()) return {};
        return columns_[column](*(q_.begin() + static_cast<std::ptrdiff_t>(row - 1)));
    }

private:
    const Queue<Row>& q_;
    std::vector<Column> columns_;
};

template <class Row, class... Fields>
std::shared_ptr<RowSource> queueRows(const Queue<Row>& q, Fields... fields) {
    std::vector<typename QueueRows<Row>::Column> columns;
    (columns.push_back([f = fields](const Row& r) {
         return detail::toCell(std::remove_cvref_t<std::invoke_result_t<decltype(f), const Row&>>(std::invoke(f, r)));
     }),
     ...);
    return std::make_shared<QueueRows<Row>>(q, std::move(columns));
}

// Rows from a plain list of texts (one column).
std::shared_ptr<RowSource> textRows(std::vector<std::string> texts);
// The choices of a text "one|two|three", in order (an empty text: one empty choice).
std::vector<std::string> choiceTexts(std::string_view choices);
// Rows from one text, the rows joined with '|' ("Все|Нечетные|Четные").
std::shared_ptr<RowSource> joinedRows(std::string_view texts);

// What a list cell shows: its text through the column's picture (no picture: as it is).
std::string shownCell(const Control& list, std::size_t row, std::size_t column);

}  // namespace rt
