/*
 * Moves values between two record layouts by looking up each target field in the source and
 * passing its elements through one reused FieldValue, so no pair of field types needs code of its
 * own.
 */
#include "platform/store/record_decl.h"

namespace rt {

CopyResult copyByName(const RecordLayout& from, const void* src, const RecordLayout& to, void* dst) {
    CopyResult result;
    store::FieldValue v;
    for (const FieldDecl& t : to.fields()) {
        const int si = from.fieldIndex(t.name);
        if (si < 0) continue;
        const FieldDecl& s = from.fields()[si];
        const std::uint32_t n = std::min(s.count, t.count);
        bool fits = true;
        for (std::uint32_t e = 0; e < n; ++e) {
            s.ops->get(static_cast<const char*>(src) + s.offset + std::size_t{e} * s.stride, v);
            if (!t.ops->assign(static_cast<char*>(dst) + t.offset + std::size_t{e} * t.stride, v)) fits = false;
        }
        // Counted even when an element did not fit.
        ++result.copied;
        if (!fits) result.failed.push_back(t.name);
    }
    return result;
}

}  // namespace rt
