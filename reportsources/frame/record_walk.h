#pragma once
// The records a data source feeds to a run: the records of its top view, each with the
// records of the views nested under it (a waybill with its lines), restricted by the report's
// filter and brought into the report's order.
//
//     RecordWalk walk(headers);                               // HN with its joins
//     walk.nest(lines, 1, [] { NData->ID_HN = HN->ID; }, {&NData, &STV});
//     walk.open("HN:No", "HN:ID = CurrentRec");
//     while (walk.next() == 0) ...the buffers hold one record...
//
// Rules:
// - A nested view is read over a range of its order key, its leading components put into its
//   primary buffer by `fill` from the record above. A record above without one below is given
//   once, with the files below cleared (an outer join).
// - The filter is compiled at open against the names bound then. A filter that names nothing
//   of the nested levels (none of their name prefixes, "ND:" for the lines) is tested once on
//   each top record, before its nested records are read, and holds for all of them; a filter
//   that does not
//   compile makes every next return its code (800 or 801), so a report with a broken filter
//   prints nothing rather than everything.
// - The order: expressions separated by commas outside parentheses and quotes, outermost
//   first; empty keeps the views' own order. With an order the records are read once to take
//   their values and positions, sorted (equal values keep their order), then read again by
//   position one at a time. The values are taken after `complete` has made the record whole
//   (the source's look-ups), as the run will see it.
// - The views' joins keep up to kJoinedBytes of their records each from the open on, so a run
//   reads each joined record once (a header for all its lines, a goods item for all its sales).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/eval/expression.h"
#include "platform/view/view.h"

namespace reportsources {

// What each join of a walk's views keeps of its records, and each kept look-up of a source.
inline constexpr std::size_t kJoinedBytes = std::size_t(16) << 20;

class RecordWalk {
public:
    explicit RecordWalk(rt::View& top);
    // namePrefixes: how the names of the level's files begin ("ND:", "STV:").
    void nest(rt::View& view, std::size_t rangeComponents, std::function<void()> fill,
              std::vector<rt::FileBase*> cleared, std::vector<std::string> namePrefixes);

    int open(std::string_view order, std::string_view filter, const std::function<void()>& complete = {});
    int next();
    void close();

    // The order's expressions.
    static std::vector<std::string> splitOrder(std::string_view order);
    // Whether the expression text names a name beginning with one of the prefixes (Latin
    // letters compared without regard to case; quoted texts are no names).
    static bool namesAny(std::string_view text, const std::vector<std::string>& prefixes);

private:
    struct Level {
        rt::View* view;
        std::size_t range = 0;
        std::function<void()> fill;
        std::vector<rt::FileBase*> cleared;
        std::vector<std::string> prefixes;
        bool real = false;  // its buffers hold a record (not the cleared outer-join one)
    };
    struct Sorted {
        std::vector<rt::Value> keys;
        std::vector<std::string> positions;  // per level; empty where cleared
    };

    int step();           // the next record in the views' order, unfiltered
    int enter(std::size_t level);  // opens the level (and those below) for the record above
    void clearFrom(std::size_t level);
    int filtered();
    int readSorted();
    int reread(const Sorted& s);

    std::vector<Level> levels_;
    rt::Expression filter_;
    bool useFilter_ = false;
    bool topFilter_ = false;  // tested on the top records only
    int filterError_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool sorted_ = false;
    std::vector<Sorted> rows_;
    std::size_t nextRow_ = 0;
};

}  // namespace reportsources
