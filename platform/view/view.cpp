/*
 * Reads a primary file in key order and gives the records that pass a range and a filter, with
 * joined records filled in. open() compiles the filter, turns range and filter into key bounds,
 * and positions the file; read() then steps, checks each record against the bounds, fills the
 * joins and tests the filter. Records, joins and filter meet in the files' buffers: a step
 * overwrites the primary buffer, and the filter reads what lies there. Bounds only spare reads,
 * while the filter still decides.
 */
#include "platform/view/view.h"

#include "platform/errors/error_state.h"
#include "platform/eval/expression_shape.h"
#include "platform/store/field_value.h"
#include "platform/store/narrowing.h"
#include "platform/text/clip.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace rt {

namespace {

// Elements count from 1: offset 16, stride 4 and element 3 give 16 + 2 * 4 = 24.
char* fieldAt(void* rec, const FieldDecl& f, std::uint32_t element) {
    return static_cast<char*>(rec) + f.offset + (element - 1) * f.stride;
}

// "Name" or "Ost[9]".
std::pair<const FieldDecl*, std::uint32_t> namedField(const RecordLayout& layout, std::string_view name) {
    std::uint32_t element = 1;
    // For "Ost[9]" `open` is 3, the digits are "9" and the name becomes "Ost". An empty name has
    // no bracket, so back() is not called on it.
    if (const auto open = name.find('['); open != std::string_view::npos && name.back() == ']') {
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), element);
        // Text such as "[]" or "[9x]" sets element 0, which the check below refuses along with
        // numbers past the array's end.
        if (ec != std::errc() || p != digits.data() + digits.size()) element = 0;
        name = name.substr(0, open);
    }
    const int i = layout.fieldIndex(name);
    if (i < 0 || element < 1 || element > layout.fields()[static_cast<std::size_t>(i)].count)
        throw std::logic_error("view: no field " + std::string(name) + " in " + layout.name());
    return {&layout.fields()[static_cast<std::size_t>(i)], element};
}

// Returns false when the field cannot take the value; boundsOf then leaves that bound out.
bool putWhole(const FieldDecl& f, char* at, std::int64_t v) {
    store::FieldValue fv;
    fv.kind = store::FieldValue::Kind::Integer;
    fv.integer = v;
    return f.ops->assign(at, fv);
}

}  // namespace

View::View(ViewFile primary) : primary_(primary) {}

View::~View() {
    // These are untyped pointers, so only the layout knows how to destroy what its make() built.
    for (void* r : {rangeRecord_, lowRecord_, highRecord_})
        if (r) primary_.layout().destroy(r);
}

void View::join(ViewFile file, std::string_view key, std::vector<std::string> fromFields) {
    const RecordLayout& to = file.layout();
    const int k = to.keyIndex(key);
    if (k < 0) throw std::logic_error("view: no key " + std::string(key) + " in " + to.name());
    const KeyInfo& info = to.keys()[static_cast<std::size_t>(k)];
    if (fromFields.empty() || fromFields.size() > info.components.size())
        throw std::logic_error("view: the join by " + std::string(key) + " names a wrong number of fields");
    Join j{file, {}, KeptRecords(file, {k})};
    // A budget set by keepJoined() before this join applies here, and a later call reaches the
    // existing joins, so the order of the two calls does not matter.
    if (joinBytes_) j.kept.setLimitBytes(joinBytes_);
    for (std::size_t i = 0; i < fromFields.size(); ++i) {
        const auto [from, element] = namedField(primary_.layout(), fromFields[i]);
        const KeyInfo::Component& c = info.components[i];
        j.links.push_back({from, element, &to.fields()[static_cast<std::size_t>(c.field)], c.element});
    }
    joins_.push_back(std::move(j));
}

void View::keepJoined(std::size_t bytes) {
    joinBytes_ = bytes;
    for (Join& j : joins_) j.kept.setLimitBytes(bytes);
}

void View::setOrder(std::string_view key) { order_ = std::string(key); }

void View::setRange(std::size_t components) {
    const RecordLayout& layout = primary_.layout();
    rangeComponents_ = components;
    if (!rangeRecord_) rangeRecord_ = layout.make();
    // A copy is needed because every read overwrites the primary buffer, while the bounds are
    // built later, at open() and sometimes at reset().
    layout.copy(rangeRecord_, primary_.buffer());
}

void View::setFilter(std::string_view text) { filterText_ = std::string(text); }

void View::close() {
    open_ = false;
    forgetJoins();
}

void View::forgetJoins() {
    for (Join& j : joins_) j.kept.forget();
}

int View::open(From from, std::string_view position) {
    // Stays false until the file is positioned, so an open that fails on the way leaves the view
    // closed.
    open_ = false;
    FileBase& f = primary_.file();
    key_ = f.key(order_);
    if (key_.index < 0) {
        setError(err::BadSortOrder);
        return err::BadSortOrder;
    }
    const std::size_t keyParts = primary_.layout().keys()[static_cast<std::size_t>(key_.index)].components.size();
    if (rangeComponents_ > keyParts) rangeComponents_ = keyParts;
    rangeAsked_ = rangeComponents_ > 0 && rangeRecord_;

    forgetJoins();
    int filterError = 0;
    useFilter_ = false;
    filterFirst_ = false;
    filterBounds_.reset();
    if (!isBlank(filterText_)) {
        CompileError ce;
        filter_ = Expression::compile(filterText_, &ce);
        if (filter_.valid()) {
            useFilter_ = true;
            const ExpressionShape shape(filter_);
            // With no joins this is true as well, and the filter is simply tested before an empty
            // fillJoins().
            filterFirst_ = std::none_of(joins_.begin(), joins_.end(), [&shape](const Join& j) {
                return shape.reads(j.file.buffer(), recordSpan(j.file.layout()));
            });
            filterBounds_.emplace(filter_, changingStorage());
        } else {
            filterError = ce.code ? ce.code : err::BadExpression;
            // Has to come before deriveBounds(), which would otherwise still apply the range.
            rangeAsked_ = false;
        }
    }
    deriveBounds();
    pendingEdge_ = false;

    int rc = 0;
    switch (from) {
    case From::Start:
    case From::End:
        if (!useRange_) {
            rc = f.setOrder(key_);
        } else if (bounds_.lowParts == bounds_.equal && bounds_.highParts == bounds_.equal) {
            // Only single values are fixed, so the same position serves both directions: the
            // buffer gets those values and the file is placed at that prefix.
            forceRange();
            rc = f.setOrderAt(key_, bounds_.equal);
        } else {
            // An interval: where reading starts depends on its direction.
            rc = f.setOrder(key_);
            // With one component fixed and a lower limit on the next, lowParts is 2 and highParts
            // is 1, so the two ends need different seeks; the first read() picks one.
            pendingEdge_ = true;
        }
        break;
    case From::AtKey:
        rc = seekAtKey();
        break;
    case From::AtPosition:
        rc = f.setOrder(key_);
        if (rc == 0 && f.resetTo(position) != 0) rc = seekAtKey();
        break;
    }
    if (rc) return rc;
    applyNarrowing();
    open_ = true;
    // The view is already open at this point, so a caller may go on reading, unfiltered, after
    // getting this code.
    if (filterError) {
        setError(filterError);
        return filterError;
    }
    clearError();
    return 0;
}

std::vector<ExpressionBounds::Storage> View::changingStorage() const {
    // The memory a scan overwrites, handed to ExpressionBounds so that values lying there are not
    // taken as fixed.
    std::vector<ExpressionBounds::Storage> records{{primary_.buffer(), recordSpan(primary_.layout())}};
    for (const Join& j : joins_) records.emplace_back(j.file.buffer(), recordSpan(j.file.layout()));
    return records;
}

void View::deriveBounds() {
    bounds_ = boundsOf(key_.index, filterBounds_ ? &*filterBounds_ : nullptr);
    useRange_ = bounds_.lowParts > 0 || bounds_.highParts > 0;
    narrowKey_ = -1;
    // Narrowing is tried only when the order key has no bounds. seekEdge() and forceRange() thus
    // never run with a narrowing in place, nor after boundsOf() has refilled lowRecord_ and
    // highRecord_ for another key.
    if (!useRange_ && filterBounds_) narrowByAnotherKey(*filterBounds_);
}

// Walks the key's components while each has one fixed value and stops at the first that has an
// interval or no bound. For From = 2 and Date_N >= 80000 on an ascending key of those two, the
// result is equal 1, lowParts 2 and highParts 1: low holds (2, 80000), high only (2). The values
// stay in lowRecord_ and highRecord_ for later seeks.
View::Bounds View::boundsOf(int key, const ExpressionBounds* filter) {
    const RecordLayout& layout = primary_.layout();
    const KeyInfo& info = layout.keys()[static_cast<std::size_t>(key)];
    if (!lowRecord_) lowRecord_ = layout.make(), highRecord_ = layout.make();
    std::size_t i = 0;
    // The range belongs to the order key alone; its components are already fixed, so the filter's
    // bounds are consulted from the next one on.
    if (key == key_.index && rangeAsked_) {
        layout.copy(lowRecord_, rangeRecord_);
        layout.copy(highRecord_, rangeRecord_);
        i = rangeComponents_;
    }
    Bounds b;
    auto prefixes = [&] {
        layout.keyPrefix(key, lowRecord_, b.lowParts, b.low);
        layout.keyPrefix(key, highRecord_, b.highParts, b.high);
        return b;
    };
    for (; filter && i < info.components.size(); ++i) {
        const KeyInfo::Component& c = info.components[i];
        const FieldDecl& fd = layout.fields()[static_cast<std::size_t>(c.field)];
        const std::optional<ExpressionBounds::Range> r = filter->of(fieldAt(primary_.buffer(), fd, c.element));
        // A contradictory filter gives low above high. The walk stops with the components found so
        // far, and the filter itself rejects the records.
        if (!r || r->low > r->high) break;
        char* low = fieldAt(lowRecord_, fd, c.element);
        char* high = fieldAt(highRecord_, fd, c.element);
        if (r->low == r->high) {
            if (!putWhole(fd, low, r->low) || !putWhole(fd, high, r->low)) break;
            continue;
        }
        // One interval, its ends swapped in a descending component; an end the field cannot
        // hold is left open.
        b.equal = b.lowParts = b.highParts = i;
        constexpr ExpressionBounds::Range open;
        // In a descending component larger values come first. For Date_N >= 80000 `first` is then
        // the open upper end and `last` is 80000, so the limit lands in highParts instead of
        // lowParts.
        const std::int64_t first = c.descending ? r->high : r->low, last = c.descending ? r->low : r->high;
        const bool firstOpen = c.descending ? r->high == open.high : r->low == open.low;
        const bool lastOpen = c.descending ? r->low == open.low : r->high == open.high;
        if (!firstOpen && putWhole(fd, low, first)) b.lowParts = i + 1;
        if (!lastOpen && putWhole(fd, high, last)) b.highParts = i + 1;
        return prefixes();
    }
    b.equal = b.lowParts = b.highParts = i;
    return prefixes();
}

// The key with the most leading components the filter bounds, where each record that passes
// is in the key (an optional key leaves out records blank in all its components).
void View::narrowByAnotherKey(const ExpressionBounds& filter) {
    const RecordLayout& layout = primary_.layout();
    int bestScore = 0;
    for (int k = 0; k < static_cast<int>(layout.keys().size()); ++k) {
        if (k == key_.index) continue;
        const KeyInfo& info = layout.keys()[static_cast<std::size_t>(k)];
        const Bounds b = boundsOf(k, &filter);
        // Each fixed component counts 2 and an interval 1: two fixed give 4, one fixed plus an
        // interval 3, an interval alone 1. On a tie the earlier key stays.
        const int score = static_cast<int>(2 * b.equal) + (std::max(b.lowParts, b.highParts) > b.equal ? 1 : 0);
        if (score <= bestScore) continue;
        // An optional key qualifies only if some component's bounds exclude 0: a value of at least
        // 5 does, at least -1 does not. Otherwise a blank record could pass the filter and be
        // missing from the key.
        const bool listed = !info.flags.optional || std::any_of(info.components.begin(), info.components.end(), [&](const KeyInfo::Component& c) {
            const auto r = filter.of(fieldAt(primary_.buffer(), layout.fields()[static_cast<std::size_t>(c.field)], c.element));
            return r && (r->low > 0 || r->high < 0);
        });
        if (!listed) continue;
        bestScore = score;
        narrowKey_ = k;
        narrowLow_ = b.lowParts ? b.low : std::string();
        narrowHigh_ = b.highParts ? b.high : std::string();
    }
}

void View::applyNarrowing() {
    // A refusal clears narrowKey_, so no further attempt is made until deriveBounds() chooses
    // again.
    if (narrowKey_ >= 0 && !store::narrow(primary_.file(), KeyId{narrowKey_}, narrowLow_, narrowHigh_, kNarrowedRows))
        narrowKey_ = -1;
}

int View::seekAtKey() {
    FileBase& f = primary_.file();
    const RecordLayout& layout = primary_.layout();
    if (useRange_) forceRange();
    std::size_t given = layout.givenComponents(key_.index, primary_.buffer());
    // A fixed component may hold a blank value that givenComponents() does not count; with equal 1
    // and given 0 the seek still uses one component.
    if (useRange_ && given < bounds_.equal) given = bounds_.equal;
    return given ? f.setOrderAt(key_, given) : f.setOrder(key_);
}

int View::seekEdge(bool backward) {
    FileBase& f = primary_.file();
    const RecordLayout& layout = primary_.layout();
    // The two ends may use different numbers of components. With only an upper limit on the first
    // one, a forward seek has 0 parts and starts at the beginning of the order.
    const std::size_t parts = backward ? bounds_.highParts : bounds_.lowParts;
    const void* edge = backward ? highRecord_ : lowRecord_;
    const KeyInfo& info = layout.keys()[static_cast<std::size_t>(key_.index)];
    for (std::size_t i = 0; i < parts; ++i) {
        const FieldDecl& fd = layout.fields()[static_cast<std::size_t>(info.components[i].field)];
        const std::uint32_t e = info.components[i].element;
        std::memcpy(fieldAt(primary_.buffer(), fd, e), fieldAt(const_cast<void*>(edge), fd, e), fd.stride);
    }
    return parts ? f.setOrderAt(key_, parts) : f.setOrder(key_);
}

// The components fixed to one value, into the buffer.
void View::forceRange() {
    const RecordLayout& layout = primary_.layout();
    const KeyInfo& info = layout.keys()[static_cast<std::size_t>(key_.index)];
    // lowRecord_ serves for both ends, since the first `equal` components are the same in
    // highRecord_.
    for (std::size_t i = 0; i < bounds_.equal; ++i) {
        const FieldDecl& fd = layout.fields()[static_cast<std::size_t>(info.components[i].field)];
        const std::uint32_t e = info.components[i].element;
        std::memcpy(fieldAt(primary_.buffer(), fd, e), fieldAt(lowRecord_, fd, e), fd.stride);
    }
}

int View::reset(std::string_view position) {
    if (!open_) {
        setError(err::FileNotOpen);
        return err::FileNotOpen;
    }
    forgetJoins();
    // A seek still pending from open() would move the next read away from the position set here.
    pendingEdge_ = false;
    FileBase& f = primary_.file();
    if (filterBounds_ && filterBounds_->changed()) {
        // A value the bounds came from is another now (the date after midnight): they are
        // made again, and the reads narrowed again.
        filterBounds_.emplace(filter_, changingStorage());
        deriveBounds();
        if (int rc = f.setOrder(key_)) return rc;
        applyNarrowing();
    }
    if (f.resetTo(position) == 0) return 0;
    const int rc = seekAtKey();
    if (rc == 0) applyNarrowing();
    return rc;
}

std::string View::position() const { return primary_.file().position(); }

// Compares key bytes, so keyPrefix() must yield bytes that sort as the key does. A prefix equal to
// a bound is within: against low (2, 80000), the record (2, 79999) gives -1 and (2, 80000) gives
// 0.
int View::rangeSide() {
    if (!useRange_) return 0;
    const RecordLayout& layout = primary_.layout();
    if (bounds_.lowParts) {
        layout.keyPrefix(key_.index, primary_.buffer(), bounds_.lowParts, scratch_);
        if (scratch_.compare(bounds_.low) < 0) return -1;
    }
    if (bounds_.highParts) {
        layout.keyPrefix(key_.index, primary_.buffer(), bounds_.highParts, scratch_);
        if (scratch_.compare(bounds_.high) > 0) return 1;
    }
    return 0;
}

int View::read(bool backward) {
    if (!open_) {
        setError(err::FileNotOpen);
        return err::FileNotOpen;
    }
    FileBase& f = primary_.file();
    if (pendingEdge_) {
        pendingEdge_ = false;
        if (int rc = seekEdge(backward)) return rc;
    }
    bool sought = false;
    for (;;) {
        if (int rc = backward ? f.previous() : f.next()) return rc;
        // Reading forward, side 1 ends the range and side -1 means it has not begun; backward the
        // two swap roles.
        if (const int side = rangeSide()) {
            // Beyond the edge in the reading direction: the range has ended.
            if ((side > 0) != backward) {
                setError(err::RecordNotAvailable);
                return err::RecordNotAvailable;
            }
            // Short of the range: on from its edge.
            if (!sought) {
                // One seek per call: if the file still stands short of the range afterwards, the
                // loop steps on record by record instead of seeking to the same place again.
                sought = true;
                if (int rc = seekEdge(backward)) return rc;
            }
            continue;
        }
        if (filterFirst_) {
            // Rejected records are skipped before any joined file is read.
            if (!filter_.test()) continue;
            if (int rc = fillJoins()) return rc;
            break;
        }
        if (int rc = fillJoins()) return rc;
        if (!useFilter_ || filter_.test()) break;
    }
    clearError();
    return 0;
}

// Copies the linked primary fields into each joined buffer, converting between field types, and
// then reads through the join's KeptRecords. The links take values only from the primary record,
// so the joins do not depend on their order.
int View::fillJoins() {
    store::FieldValue v;
    for (Join& j : joins_) {
        void* to = j.file.buffer();
        for (const Link& l : j.links) {
            l.from->ops->get(fieldAt(primary_.buffer(), *l.from, l.fromElement), v);
            l.to->ops->assign(fieldAt(to, *l.to, l.toElement), v);
        }
        const int rc = j.kept.get();
        // A missing match is no error: get() has cleared the joined buffer, and the primary record
        // is still given.
        if (rc && rc != err::NotFound && rc != err::RecordNotAvailable) return rc;
    }
    return 0;
}

}  // namespace rt
