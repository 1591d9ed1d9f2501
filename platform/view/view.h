#pragma once
// A view: the records of a primary file in the order of one of its keys, restricted by a
// filter, with outer joins to other files by their keys.
//
//   rt::View v(STV);
//   v.join(TTV, "BY_ID", {"ID_TTV"});        // TTV:ID := STV:ID_TTV, then a get by BY_ID
//   v.setOrder("BY_TTV");
//   STV->ID_TTV = "12";
//   v.setRange(1);                           // only records whose ID_TTV is "12"
//   v.setFilter("STV:Archive = 0");
//   if (int rc = v.open()) ...               // 800/801: the filter was refused
//   while (v.next() == 0) show(STV->Name, TTV->Name, v.position());
//
// Everything goes through the files' own operations (FileRef): no value is ever written into
// a query. The files must be open; the view reads with the calling thread's instances and
// buffers, and leaves each record it gives in the primary buffer (the joined records in the
// joined files' buffers).
//
// Rules:
// - Order: by key name; open() fails with 76 for a key the file does not have.
// - Range: the first n components of the order key are fixed to the values the primary buffer
//   holds when setRange is called. Only records with those leading components are read: the
//   reads start at the range and end (33) at its edge, without reading the rest of the file.
// - Filter: an expression text (platform/eval) compiled at open against the names bound on
//   the calling thread at that moment. A record is given when the expression is true; an
//   error while evaluating it hides the record. A filter that does not compile makes open()
//   return its code (800 or 801, also left in the thread's error state) and the view is open
//   all the same, without filter and range.
// - Key ranges from the filter: where the filter bounds whole-number fields of the order
//   key's leading components after the range's (equality, then at most one interval:
//   "HN:From = 2", "HN:Date_N >= 80000") by values fixed for the scan (rt::ExpressionBounds),
//   the reads are kept within those bounds as within a range. A filter that bounds none of the
//   order's fields but the leading fields of another key narrows the reads to that key's
//   range when it holds at most kNarrowedRows records (the store sorts them into the order).
//   The filter still decides every record: the rows given are the same, read from less.
// - Joins, for every record read, before the filter: each component of the joined file's key
//   gets the value of the primary field named for it (converted as record copies convert),
//   then the joined record is read by that key; without a match the joined buffer is
//   cleared. A filter that reads nothing of the joined files is tested first, and the joins
//   are filled only for the records it gives. Joined records are kept by their key from
//   open() or reset() on (rt::KeptRecords: at most kJoinKept a join, unless keepJoined() gives
//   a budget), so a scan reads each one once.
// - open(Start) and open(End): next reads the first record of the view, previous the last.
//   open(AtKey): at the key value in the primary buffer (within a range, its leading
//   components are the range's): next reads the first record whose leading components (up to
//   the last one given, not blank) are at or after the value, previous the last record at or
//   before it. open(AtPosition, p): next reads the record at p (or the first after it
//   that the view gives), previous the one before; when the record at p is gone, the view
//   opens at the key value in the buffer.
// - next/previous: 0, or 33 at either end (after 33 the other direction reads from that end),
//   or the error of the file. 37 while the view is closed.
// - position(): the primary file's position of the record last read (opaque, comparable for
//   equality); reset(p) re-positions an open view as open(AtPosition, p) does. A filter's
//   bounds that came from values fixed for a scan (Today(), a variable) are made again by
//   reset when one of those values has changed since (a list left open past midnight).

#include "platform/store/file_ref.h"
#include "platform/eval/expression.h"
#include "platform/eval/expression_bounds.h"
#include "platform/view/kept_records.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class View {
public:
    enum class From { Start, End, AtKey, AtPosition };
    static constexpr std::size_t kJoinKept = KeptRecords::kDefaultLimit;
    static constexpr int kNarrowedRows = 2000;

    explicit View(ViewFile primary);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const ViewFile& primary() const { return primary_; }

    // fromFields: primary field names ("ID", or "Ost[9]" for an array element), one per
    // leading component of the joined key. A bad name or key throws std::logic_error.
    void join(ViewFile file, std::string_view key, std::vector<std::string> fromFields);
    // Each join keeps as many of its records as `bytes` hold (at least kJoinKept), for a
    // scan that meets many more of them than a page does (a report's).
    void keepJoined(std::size_t bytes);

    void setOrder(std::string_view key);
    const std::string& order() const { return order_; }
    void setRange(std::size_t components);
    std::size_t range() const { return rangeComponents_; }
    void setFilter(std::string_view text);
    const std::string& filter() const { return filterText_; }

    int open(From from = From::Start, std::string_view position = {});
    void close();
    bool isOpen() const { return open_; }

    int next() { return read(false); }
    int previous() { return read(true); }
    std::string position() const;
    int reset(std::string_view position);

private:
    struct Link {
        const FieldDecl* from;
        std::uint32_t fromElement;
        const FieldDecl* to;
        std::uint32_t toElement;
    };
    struct Join {
        ViewFile file;
        std::vector<Link> links;
        KeptRecords kept;
    };

    // The leading components of a key that a range and the filter's bounds fix: `equal` of
    // them to one value each, then one more within an interval when `low` or `high` has it.
    struct Bounds {
        std::size_t equal = 0, lowParts = 0, highParts = 0;
        std::string low, high;  // key prefixes
    };

    int read(bool backward);
    int fillJoins();
    void forgetJoins();
    std::vector<ExpressionBounds::Storage> changingStorage() const;
    // The bounds of the order key and the narrowing by another key, from the filter's bounds.
    void deriveBounds();
    Bounds boundsOf(int key, const ExpressionBounds* filter);
    void narrowByAnotherKey(const ExpressionBounds& filter);
    void applyNarrowing();
    // <0 before the range, 0 within, >0 after it (always 0 without a range).
    int rangeSide();
    void forceRange();
    int seekAtKey();
    // At the range's first record (forward) or after its last (backward).
    int seekEdge(bool backward);

    ViewFile primary_;
    std::vector<Join> joins_;
    std::string order_;
    KeyId key_;
    std::size_t rangeComponents_ = 0;
    void* rangeRecord_ = nullptr;  // the buffer when the range was fixed
    void* lowRecord_ = nullptr;    // the values of the bounds' low and high prefixes
    void* highRecord_ = nullptr;
    Bounds bounds_;
    bool pendingEdge_ = false;     // opened at an end of an interval: the first read seeks it
    int narrowKey_ = -1;
    std::string narrowLow_, narrowHigh_;
    std::string filterText_;
    Expression filter_;
    std::optional<ExpressionBounds> filterBounds_;
    bool useFilter_ = false;
    bool filterFirst_ = false;  // the filter reads no joined file
    bool useRange_ = false;
    bool rangeAsked_ = false;  // a range is set and the filter compiled
    bool open_ = false;
    std::size_t joinBytes_ = 0;  // keepJoined's budget (0: kJoinKept records)
    std::string scratch_;
};

}  // namespace rt
