#pragma once
// Typed in-memory lists (list rows, drop lists, report data).
//
// Rows are kept in order and addressed by 1-based position. The queue keeps a pointer: the
// position of the row last reached by get, add or put (0 when there is none: new queue, after
// remove, sort or free). Fields are given as member pointers or other projections, each
// wrapped in rt::ascending / rt::descending when direction or case matters:
//
//     q.sort(rt::ascending(&Row::name), rt::descending(&Row::id));
//     q.addSorted(row, &Row::name);                  // a bare field is ascending
//     Row* r = q.getByKey(probe, rt::ascending(&Row::name, rt::CaseRule::Insensitive));
//
// Field values compare as follows: text (anything convertible to std::string_view, or with a
// view() member such as rt::String<N>) by rt::compareText with the field's case rule (trailing
// blanks do not count; case-sensitive unless asked); everything else by its own "<".
//
// A position out of range, or an operation at the pointer when there is none, fails: nullptr
// or false, and error 30 (err::EntryNotFound) in the thread's error state. A call that succeeds
// clears the error state. A Row* from get stays valid until the next add, remove, sort or free.

#include "platform/text/collation.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

namespace detail {
void queueFailed();     // sets error 30
void queueSucceeded();  // clears the error state
}  // namespace detail

template <class Proj>
struct QueueField {
    Proj proj;
    bool descending = false;
    CaseRule rule = CaseRule::Sensitive;
};

template <class Proj>
QueueField<Proj> ascending(Proj proj, CaseRule rule = CaseRule::Sensitive) {
    return {std::move(proj), false, rule};
}
template <class Proj>
QueueField<Proj> descending(Proj proj, CaseRule rule = CaseRule::Sensitive) {
    return {std::move(proj), true, rule};
}

namespace detail {

template <class F>
struct IsQueueField : std::false_type {};
template <class P>
struct IsQueueField<QueueField<P>> : std::true_type {};

template <class F>
auto asQueueField(F f) {
    if constexpr (IsQueueField<F>::value)
        return f;
    else
        return ascending(std::move(f));
}

template <class T>
int compareFieldValues(const T& a, const T& b, CaseRule rule) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return compareText(std::string_view(a), std::string_view(b), rule);
    } else if constexpr (requires { { a.view() } -> std::convertible_to<std::string_view>; }) {
        return compareText(a.view(), b.view(), rule);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

template <class Row, class Field>
int compareByField(const Row& a, const Row& b, const Field& f) {
    using V = std::remove_cvref_t<std::invoke_result_t<const decltype(f.proj)&, const Row&>>;
    const V& va = std::invoke(f.proj, a);
    const V& vb = std::invoke(f.proj, b);
    const int c = compareFieldValues<V>(va, vb, f.rule);
    return f.descending ? -c : c;
}

template <class Row, class... Fields>
int compareRows(const Row& a, const Row& b, const Fields&... fields) {
    int c = 0;
    ((c = c != 0 ? c : compareByField(a, b, fields)), ...);
    return c;
}

}  // namespace detail

template <class Row>
class Queue {
public:
    std::size_t count() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // Position of the row last reached; 0 when none.
    std::size_t pointer() const { return pointer_; }

    // Adds at the end.
    void add(Row row) {
        rows_.push_back(std::move(row));
        pointer_ = rows_.size();
        detail::queueSucceeded();
    }
    // Adds so that the row gets position pos (1..count()+1).
    bool add(std::size_t pos, Row row) {
        if (pos < 1 || pos > rows_.size() + 1) return fail();
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(pos - 1), std::move(row));
        return reached(pos);
    }
    // Adds after the last row that does not sort after it by the fields (so equal rows keep
    // the order they were added in).
    template <class... Fields>
        requires(sizeof...(Fields) > 0)
    void addSorted(Row row, Fields... fields) {
        auto it = std::upper_bound(rows_.begin(), rows_.end(), row,
                                   [&](const Row& a, const Row& b) {
                                       return detail::compareRows(
                                                  a, b, detail::asQueueField(fields)...) < 0;
                                   });
        const std::size_t pos = static_cast<std::size_t>(it - rows_.begin()) + 1;
        rows_.insert(it, std::move(row));
        reached(pos);
    }

    Row* get(std::size_t pos) {
        if (pos < 1 || pos > rows_.size()) return failRow();
        reached(pos);
        return &rows_[pos - 1];
    }
    // The first row whose fields equal those of probe (text by compareText with the field's
    // case rule).
    template <class... Fields>
        requires(sizeof...(Fields) > 0)
    Row* getByKey(const Row& probe, Fields... fields) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const bool same =
                ((detail::compareByField(rows_[i], probe, detail::asQueueField(fields)) == 0) &&
                 ...);
            if (same) {
                reached(i + 1);
                return &rows_[i];
            }
        }
        return failRow();
    }

    // Replaces the row at the pointer, or at pos.
    bool put(Row row) { return put(pointer_, std::move(row)); }
    bool put(std::size_t pos, Row row) {
        if (pos < 1 || pos > rows_.size()) return fail();
        rows_[pos - 1] = std::move(row);
        return reached(pos);
    }

    // Removes the row at the pointer, or at pos; the pointer is then 0.
    bool remove() { return remove(pointer_); }
    bool remove(std::size_t pos) {
        if (pos < 1 || pos > rows_.size()) return fail();
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos - 1));
        pointer_ = 0;
        detail::queueSucceeded();
        return true;
    }

    // Stable sort by the fields, the first field first.
    template <class... Fields>
        requires(sizeof...(Fields) > 0)
    void sort(Fields... fields) {
        std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
            return detail::compareRows(a, b, detail::asQueueField(fields)...) < 0;
        });
        pointer_ = 0;
    }

    // Empties the queue.
    void free() {
        rows_.clear();
        pointer_ = 0;
    }

    // Read-only walk in position order.
    auto begin() const { return rows_.cbegin(); }
    auto end() const { return rows_.cend(); }

private:
    bool fail() {
        detail::queueFailed();
        return false;
    }
    Row* failRow() {
        detail::queueFailed();
        return nullptr;
    }
    bool reached(std::size_t pos) {
        pointer_ = pos;
        detail::queueSucceeded();
        return true;
    }

    std::vector<Row> rows_;
    std::size_t pointer_ = 0;
};

}  // namespace rt
