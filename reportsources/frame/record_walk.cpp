/*
 * Steps through a top view and the views nested under it, giving one combined record at a time.
 * Without an order, next reads straight from the views: step advances the deepest level that still
 * has records, and enter opens the levels below it. With an order, open first runs that same walk
 * to the end, storing sort keys and positions, and next then rereads the rows by position. Levels
 * must be nested before open, and the views must outlive the walk, which holds only pointers to
 * them.
 */
#include "reportsources/frame/record_walk.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/store/read_scope.h"
#include "platform/thread/time_slice.h"

namespace reportsources {

namespace {
// What a view's next returns when it has no more records; the walk returns it at its own end too.
// Other nonzero codes are passed up as errors.
constexpr int kEnd = 33;
constexpr std::chrono::milliseconds kSortSlice{40};
}

RecordWalk::RecordWalk(rt::View& top) {
    top.keepJoined(kJoinedBytes);
    levels_.push_back({&top, 0, {}, {}, {}, false});
}

void RecordWalk::nest(rt::View& view, std::size_t rangeComponents, std::function<void()> fill,
                      std::vector<rt::FileBase*> cleared, std::vector<std::string> namePrefixes) {
    view.keepJoined(kJoinedBytes);
    levels_.push_back({&view, rangeComponents, std::move(fill), std::move(cleared), std::move(namePrefixes), false});
}

// Scans the text name by name without compiling it. A name is a run of letters, digits, "_" and
// ":" that does not begin with a digit, so "ND:Kol" is compared as one piece. The bytes from 0xC0
// up, 0xA8 and 0xB8 are the Cyrillic letters of code page 1251.
bool RecordWalk::namesAny(std::string_view text, const std::vector<std::string>& prefixes) {
    const auto nameChar = [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == ':' || c >= 0xC0 || c == 0xA8 || c == 0xB8;
    };
    const auto upper = [](unsigned char c) { return static_cast<char>(std::toupper(c)); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\'') {
            // An unclosed quote hides the rest of the text. A doubled quote inside a text reads as
            // two texts side by side, which skips the same characters.
            const std::size_t end = text.find('\'', i + 1);
            i = end == std::string_view::npos ? text.size() : end + 1;
            continue;
        }
        if (!nameChar(c) || std::isdigit(c)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && nameChar(static_cast<unsigned char>(text[j]))) ++j;
        const std::string_view name = text.substr(i, j - i);
        for (const std::string& p : prefixes)
            if (name.size() >= p.size() &&
                std::equal(p.begin(), p.end(), name.begin(), [&](char a, char b) { return upper(a) == upper(b); }))
                return true;
        i = j;
    }
    return false;
}

std::vector<std::string> RecordWalk::splitOrder(std::string_view order) {
    std::vector<std::string> parts;
    std::string part;
    int depth = 0;
    bool quoted = false;
    for (const char c : order) {
        if (c == '\'') quoted = !quoted;
        else if (!quoted && (c == '(' || c == '[')) ++depth;
        else if (!quoted && (c == ')' || c == ']')) --depth;
        // In "SUB(STV:Name, 1, 3), HN:No" the inner commas are met at depth 1 and only the last
        // one at depth 0. A stray closing bracket makes the depth negative, and commas still split
        // then.
        if (c == ',' && !quoted && depth <= 0) {
            parts.push_back(part);
            part.clear();
            continue;
        }
        part += c;
    }
    parts.push_back(part);
    // The last part is pushed even when empty, so this is also what makes an empty order give no
    // parts.
    std::erase_if(parts, [](const std::string& p) { return p.find_first_not_of(' ') == std::string::npos; });
    return parts;
}

// Returns 0 for a filter that does not compile; the error is kept and comes out of next. Nonzero
// means that reading the records for sorting failed.
int RecordWalk::open(std::string_view order, std::string_view filter, const std::function<void()>& complete) {
    close();
    filterError_ = 0;
    useFilter_ = filter.find_first_not_of(' ') != std::string_view::npos;
    std::vector<std::string> nested;
    for (std::size_t i = 1; i < levels_.size(); ++i)
        nested.insert(nested.end(), levels_[i].prefixes.begin(), levels_[i].prefixes.end());
    // With a single level this stays false, as filtered() then tests each top record anyway.
    topFilter_ = useFilter_ && levels_.size() > 1 && !namesAny(filter, nested);
    if (useFilter_) {
        rt::CompileError err;
        filter_ = rt::Expression::compile(filter, &err);
        // The fallback keeps the error nonzero, since zero would mean that the filter is good.
        if (!filter_.valid()) filterError_ = err.code ? err.code : 800;
    }
    const std::vector<std::string> parts = splitOrder(order);
    if (parts.empty() || filterError_) return 0;
    std::vector<rt::Expression> keys;
    for (const std::string& p : parts) keys.push_back(rt::Expression::compile(p));
    // The records to sort are read under one shared lock a file, let go every kSortSlice so
    // that other stations' writers wait no longer than that.
    rt::store::ReadScope reads;
    rt::TimeSlice slice(kSortSlice);
    int rc;
    while ((rc = filtered()) == 0) {
        if (complete) complete();
        Sorted& s = rows_.emplace_back();
        // An expression without a value gives a default one, so each row has as many keys as there
        // are expressions; the comparison below relies on that.
        for (const rt::Expression& k : keys) s.keys.push_back(k.evaluate().value_or(rt::Value()));
        // An empty position marks a level that was cleared for want of a record; reread clears it
        // again.
        for (const Level& l : levels_) s.positions.push_back(l.real ? l.view->position() : std::string());
        if (slice.over()) rt::store::endReads();
    }
    if (rc != kEnd) return rc;
    // Rows are compared by the first key that differs.
    std::stable_sort(rows_.begin(), rows_.end(), [](const Sorted& a, const Sorted& b) {
        for (std::size_t i = 0; i < a.keys.size(); ++i)
            if (const int c = rt::compare(a.keys[i], b.keys[i]); c != 0) return c < 0;
        return false;
    });
    sorted_ = true;
    return 0;
}

int RecordWalk::next() {
    if (filterError_) return filterError_;
    return sorted_ ? readSorted() : filtered();
}

void RecordWalk::close() {
    for (Level& l : levels_) {
        l.view->close();
        l.real = false;
    }
    started_ = ended_ = sorted_ = false;
    rows_.clear();
    nextRow_ = 0;
}

int RecordWalk::filtered() {
    int rc;
    while ((rc = step()) == 0)
        if (!useFilter_ || topFilter_ || filter_.test()) return 0;
    return rc;
}

// Empties the files from this level down. Without it, a header without lines would show the lines
// of the header before.
void RecordWalk::clearFrom(std::size_t level) {
    for (std::size_t i = level; i < levels_.size(); ++i) {
        levels_[i].real = false;
        for (rt::FileBase* f : levels_[i].cleared) f->clear();
    }
}

// Works downwards, because each fill takes its values from the record just read above. A level
// without records is cleared with those below it and still returns 0: the record above is then
// given once on its own. Past the deepest level there is nothing to do.
int RecordWalk::enter(std::size_t level) {
    for (std::size_t i = level; i < levels_.size(); ++i) {
        Level& l = levels_[i];
        l.fill();
        l.view->setRange(l.range);
        if (int rc = l.view->open()) return rc;
        const int rc = l.view->next();
        if (rc == kEnd) {
            clearFrom(i);
            return 0;
        }
        if (rc != 0) return rc;
        l.real = true;
    }
    return 0;
}

int RecordWalk::step() {
    if (ended_) return kEnd;
    if (!started_) {
        started_ = true;
        if (int rc = levels_[0].view->open()) return rc;
    } else {
        // The deepest level with a record of its own reads on; a level at its end hands over
        // to the one above.
        for (std::size_t i = levels_.size() - 1; i > 0; --i) {
            // A cleared level has nothing to read on, so the level above advances instead.
            if (!levels_[i].real) continue;
            const int rc = levels_[i].view->next();
            if (rc == 0) return enter(i + 1);
            if (rc != kEnd) return rc;
            levels_[i].real = false;
        }
    }
    int rc;
    // Tested before enter, so a rejected top record costs no reading of its nested records.
    while ((rc = levels_[0].view->next()) == 0 && topFilter_ && !filter_.test()) {
    }
    // Remembered so that further calls return the end without touching the top view again.
    if (rc == kEnd) ended_ = true;
    if (rc != 0) return rc;
    levels_[0].real = true;
    return enter(1);
}

int RecordWalk::readSorted() {
    if (nextRow_ >= rows_.size()) return kEnd;
    return reread(rows_[nextRow_++]);
}

// Brings back one sorted row, top level first, since the range of each nested view is filled from
// the record reread above it. An error ends the row and goes to the caller; the row is not
// skipped.
int RecordWalk::reread(const Sorted& s) {
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        Level& l = levels_[i];
        if (s.positions[i].empty()) {
            clearFrom(i);
            return 0;
        }
        // The range has to be set again before the view is opened at the stored position, as it
        // still belongs to the row read before.
        if (i > 0) {
            l.fill();
            l.view->setRange(l.range);
        }
        if (int rc = l.view->open(rt::View::From::AtPosition, s.positions[i])) return rc;
        if (int rc = l.view->next()) return rc;
        l.real = true;
    }
    return 0;
}

}  // namespace reportsources
