/*
 * Answers repeated reads by one key from copies held in memory. The key bytes taken from the
 * file's buffer look up a copy; only a miss goes to the file, and its outcome, found or not, is
 * then stored under those bytes.
 */
#include "platform/view/kept_records.h"

#include <algorithm>

#include "platform/errors/error_codes.h"

namespace rt {

std::size_t recordSpan(const RecordLayout& layout) {
    std::size_t end = 0;
    // A field at offset 8 with stride 4 and count 3 ends at 8 + 4 * 3 = 20; the furthest end wins,
    // whatever the field order.
    for (const FieldDecl& f : layout.fields()) end = std::max(end, f.offset + f.stride * f.count);
    return end;
}

void KeptRecords::setLimitBytes(std::size_t bytes) {
    // With a span of 100, 1000000 bytes allow 10000 records. The inner max avoids dividing by zero
    // for a layout without fields.
    limit_ = std::max(kDefaultLimit, bytes / std::max<std::size_t>(1, recordSpan(file_.layout())));
}

int KeptRecords::get() {
    const RecordLayout& layout = file_.layout();
    void* to = file_.buffer();
    const bool keyed = layout.keyBytes(key_.index, to, scratch_);
    if (keyed) {
        if (const auto hit = kept_.find(scratch_); hit != kept_.end()) {
            if (!hit->second) {
                file_.file().clear();
                return err::NotFound;
            }
            layout.copy(to, hit->second.get());
            return 0;
        }
    }
    const int rc = file_.file().get(key_);
    if (rc == err::NotFound || rc == err::RecordNotAvailable) file_.file().clear();
    else if (rc) return rc;
    // Without key bytes there is nothing to store the result under, so such a read goes to the
    // file each time.
    if (!keyed) return rc;
    // Emptied before the insert, so the copy just read survives.
    if (kept_.size() >= limit_) kept_.clear();
    Kept copy(rc == 0 ? layout.make() : nullptr, layout.destroyer());
    if (rc == 0) layout.copy(copy.get(), to);
    kept_.emplace(scratch_, std::move(copy));
    return rc;
}

}  // namespace rt
