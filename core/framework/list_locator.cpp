/*
 * Ties a list's sort order to one component of its key. It reads and writes that field in raw
 * records through the field's own ops, and searches a view for whole numbers by their first
 * decimal digit. The field is looked up again by key name on each use, so nothing is cached.
 * findNumber splits a search into intervals and hands their starts to locateNumber, which fills
 * the file's buffer, opens the view there and reads on. File and order are held by reference and
 * must outlive the locator.
 */
#include "core/framework/list_locator.h"

#include "platform/errors/error_codes.h"

#include <algorithm>
#include <limits>

namespace core {

namespace {

std::optional<std::int64_t> numberOf(const rt::FieldDecl& f, const void* rec) {
    rt::store::FieldValue v;
    f.ops->get(static_cast<const char*>(rec) + f.offset, v);
    return v.asInteger();
}

}  // namespace

// Only the first character of the decimal text counts: 305 begins with 3 but not with 5, and digit
// 0 matches the number 0 alone. The digit must be 0 to 9.
bool numberBeginsWith(std::int64_t n, int digit) {
    return n >= 0 && std::to_string(n).front() == '0' + digit;
}

// A key name unknown to the layout also gives nullptr, so callers test the result before using the
// field's offset.
const rt::FieldDecl* ListLocator::field() const {
    const rt::RecordLayout& l = file_.layout();
    const int k = l.keyIndex(order_.key);
    if (k < 0) return nullptr;
    const rt::KeyInfo& info = l.keys()[static_cast<std::size_t>(k)];
    const std::size_t c = order_.locatorComponent;
    if (c >= info.components.size()) return nullptr;
    return &l.fields()[static_cast<std::size_t>(info.components[c].field)];
}

std::string ListLocator::value(const void* rec) const {
    const rt::FieldDecl* f = field();
    if (!f || !rec) return {};
    rt::store::FieldValue v;
    f->ops->get(static_cast<const char*>(rec) + f->offset, v);
    return v.asText();
}

void ListLocator::set(std::string_view text) const {
    const rt::FieldDecl* f = field();
    if (!f) return;
    rt::store::FieldValue v;
    v.kind = rt::store::FieldValue::Kind::Text;
    v.text = std::string(text);
    f->ops->assign(static_cast<char*>(file_.buffer()) + f->offset, v);
}

std::optional<std::int64_t> ListLocator::number(const void* rec) const {
    const rt::FieldDecl* f = field();
    if (!f || !rec) return std::nullopt;
    return numberOf(*f, rec);
}

bool ListLocator::stepsByNumber() const {
    const rt::FieldDecl* f = field();
    if (!f || order_.range > 0) return false;
    const rt::RecordLayout& l = file_.layout();
    // field() has already shown that the key exists and has this component, so neither index is
    // checked again.
    const rt::KeyInfo& info = l.keys()[static_cast<std::size_t>(l.keyIndex(order_.key))];
    // findNumber takes the first number met at or above a start as the nearest one, which holds
    // only while the numbers ascend.
    if (info.components[order_.locatorComponent].descending) return false;
    switch (f->ops->kind) {
    case rt::FieldKind::Long:
    case rt::FieldKind::ULong:
    case rt::FieldKind::Short:
    case rt::FieldKind::Byte:
        return true;
    default:
        return false;
    }
}

// The numbers beginning with d are d*10^k .. (d+1)*10^k - 1 for each k; each interval is
// located once unless the record found before already lies beyond its start.
bool ListLocator::findNumber(rt::View& view, int digit, std::int64_t from,
                             const std::function<void()>& failed) const {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    std::optional<std::int64_t> found;  // the first number at or after the last start located
    std::int64_t power = 1;
    for (int k = 0;; ++k) {
        const std::int64_t low = digit * power;
        // The division tests for overflow before multiplying. At power 10^18 the quotient is 9, so
        // digit 9 (10 > 9) gets an interval that ends at top.
        const std::int64_t high = digit + 1 > top / power ? top : (digit + 1) * power - 1;
        const std::int64_t start = std::max(from, low);
        // An interval wholly below from is skipped: digit 3 from 35 passes over 3..3, then
        // searches 35..39.
        if (start <= high) {
            // With digit 3 from 30, a first locate that finds 4500 also rules out 300..399 and
            // 3000..3999 without another read; the next locate starts at 30000. A reused number is
            // still the record the view stands on, because no locate has come between.
            if (!found || *found < start) found = locateNumber(view, start, failed);
            if (!found) return false;
            if (*found <= high) return true;
        }
        // Only 0 itself begins with 0, so one interval is enough. 10^18 is the last power of ten
        // that fits, and one more multiplication would overflow.
        if (digit == 0 || k == 18) return false;
        power *= 10;
    }
}

// Needs an order whose field() exists. The file's buffer is overwritten, first by the start value
// and then by each record read.
std::optional<std::int64_t> ListLocator::locateNumber(rt::View& view, std::int64_t from,
                                                      const std::function<void()>& failed) const {
    const rt::FieldDecl& f = *field();
    void* rec = file_.buffer();
    // Clearing first keeps values of an earlier record out of the key's other components.
    file_.file().clear();
    rt::store::FieldValue v;
    v.kind = rt::store::FieldValue::Kind::Integer;
    v.integer = from;
    if (!f.ops->assign(static_cast<char*>(rec) + f.offset, v)) return std::nullopt;  // beyond the field
    view.open(rt::View::From::AtKey);
    if (!view.isOpen()) return std::nullopt;
    for (;;) {
        const int rc = view.next();
        if (rc == rt::err::RecordNotAvailable) return std::nullopt;
        if (rc != 0) {
            if (failed) failed();
            return std::nullopt;
        }
        // 0 is a blank key value: that locate starts the view from its first record.
        if (const auto n = numberOf(f, rec); n && *n >= from) return n;
    }
}

// Both sides pass through keyPrefix with one component, so the record and the stop are compared in
// the same key form. Only the field inside probe is changed; without a field or key the result is
// 0, as for equal values.
int ListLocator::compareToStop(const void* rec, const rt::store::FieldValue& stop, void* probe) const {
    const rt::FieldDecl* f = field();
    const rt::RecordLayout& l = file_.layout();
    const int k = l.keyIndex(order_.key);
    if (!f || k < 0) return 0;
    f->ops->assign(static_cast<char*>(probe) + f->offset, stop);
    std::string a, b;
    l.keyPrefix(k, rec, 1, a);
    l.keyPrefix(k, probe, 1, b);
    return a.compare(b);
}

}  // namespace core
