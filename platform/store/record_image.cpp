/*
 * Turns a record into one flat byte string and back, field by field in the order of fields_, with
 * no gaps between them. image() and fromImage() make the same walk, so a change to one must be
 * made in the other.
 */
#include "platform/store/record_decl.h"

namespace rt {

std::size_t RecordLayout::imageSize() const {
    std::size_t n = 0;
    for (const FieldDecl& f : fields_) n += std::size_t{f.ops->imageSize} * f.count;
    return n;
}

std::string RecordLayout::image(const void* rec) const {
    std::string out(imageSize(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldDecl& f = fields_[i];
        if (!f.ops->imageSize) continue;
        for (std::uint32_t e = 1; e <= f.count; ++e, p += f.ops->imageSize)
            f.ops->toImage(address(rec, static_cast<int>(i), e), p);
    }
    return out;
}

bool RecordLayout::fromImage(void* rec, std::string_view bytes) const {
    if (bytes.size() != imageSize()) return false;
    bool ok = true;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldDecl& f = fields_[i];
        if (!f.ops->imageSize) continue;
        // Elements count from 1. A refused element clears ok but the walk goes on, so after false
        // the record may hold newly loaded fields, whereas a wrong size returns before anything is
        // written.
        for (std::uint32_t e = 1; e <= f.count; ++e, p += f.ops->imageSize)
            if (!f.ops->fromImage(const_cast<void*>(address(rec, static_cast<int>(i), e)), p)) ok = false;
    }
    return ok;
}

}  // namespace rt
