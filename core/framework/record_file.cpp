/*
 * Works on records through their layout alone, with no knowledge of the record type. Comparison
 * has the layout write both records into byte strings and compares those, while copying and
 * binding walk the layout's field list by offset, count and stride. Binding stores descriptors in
 * the caller's container and hands their addresses to the evaluator, which calls readField on them
 * whenever a name is evaluated. Those descriptors point into the record buffer and the layout, so
 * both must stay in place while the names are bound.
 */
#include "core/framework/record_file.h"

#include "platform/eval/bind_scope.h"
#include "platform/numeric/decimal.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace core {

namespace {

// MEMO and BLOB fields hold their bytes in one std::string.
static_assert(std::is_standard_layout_v<rt::Memo<1>> && sizeof(rt::Memo<1>) == sizeof(std::string));
static_assert(std::is_standard_layout_v<rt::Blob> && sizeof(rt::Blob) == sizeof(std::string));

// Reads a memo or blob field as the string at its address. The asserts above back this cast: a
// standard-layout type of the same size as its string holds nothing before or after it.
const std::string& variableText(const void* field) { return *static_cast<const std::string*>(field); }
std::string& variableText(void* field) { return *static_cast<std::string*>(field); }

bool isVariable(rt::FieldKind k) { return k == rt::FieldKind::Memo || k == rt::FieldKind::Blob; }

// Collects the values a record would be stored with.
class RowImage final : public rt::store::RowOut {
public:
    std::string bytes;
    void null(int col) override { put('n', col, {}); }
    void integer(int col, std::int64_t v) override {
        put('i', col, std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
    }
    void real(int col, double v) override {
        put('r', col, std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
    }
    void text(int col, std::string_view s) override { put('t', col, s); }
    void blob(int col, std::string_view s) override { put('b', col, s); }

private:
    // Tag, column and length go before the value, so equal images mean the same calls with the
    // same values; without the length, a value's bytes could be mistaken for the next entry. Reals
    // are compared by their bytes, so 0.0 and -0.0 differ.
    void put(char tag, int col, std::string_view v) {
        const std::size_t n = v.size();
        bytes += tag;
        bytes.append(reinterpret_cast<const char*>(&col), sizeof col);
        bytes.append(reinterpret_cast<const char*>(&n), sizeof n);
        bytes.append(v);
    }
};

std::string image(const rt::RecordLayout& layout, const void* rec) {
    RowImage out;
    std::string scratch;
    layout.writeRow(rec, out, scratch);
    // The explicit move is needed because a member of a local object is not moved from implicitly
    // on return.
    return std::move(out.bytes);
}

template <class I>
rt::Value load(const void* p) {
    I v;
    // Copying the bytes out avoids reading through a typed pointer, which would need p to be
    // aligned for I.
    std::memcpy(&v, p, sizeof v);
    return rt::Value(v);
}

// The context is the BoundField that bindRecordFields registered. The value is taken from the
// record at the time of the call, so later changes to the buffer are seen.
rt::Value readField(const void* context) {
    const auto& f = *static_cast<const BoundField*>(context);
    const rt::store::FieldOps& ops = *f.decl->ops;
    const char* p = static_cast<const char*>(f.address);
    switch (ops.kind) {
    case rt::FieldKind::Long: return load<rt::Long>(p);
    case rt::FieldKind::ULong: return load<rt::ULong>(p);
    case rt::FieldKind::Short: return load<rt::Short>(p);
    case rt::FieldKind::Byte: return load<rt::Byte>(p);
    case rt::FieldKind::Real: return load<double>(p);
    // The full width is returned, trailing blanks included; an expression that wants them gone
    // applies CLIP.
    case rt::FieldKind::String: return rt::Value(std::string(p, ops.size));
    case rt::FieldKind::CString: {
        const void* z = std::memchr(p, 0, ops.size);
        // Without a terminator the last byte is left out: a 10-byte field yields at most 9
        // characters.
        return rt::Value(std::string(p, z ? static_cast<const char*>(z) - p : ops.size - 1));
    }
    case rt::FieldKind::Decimal:
        // The stride tells how wide the stored mantissa is: 8 bytes are read as a 64-bit integer,
        // any other stride as a 128-bit one.
        if (f.decl->stride == 8) {
            std::int64_t raw;
            std::memcpy(&raw, p, sizeof raw);
            return rt::Decimal::fromMantissa(raw, ops.scale);
        } else {
            __int128 raw;
            std::memcpy(&raw, p, sizeof raw);
            return rt::Decimal::fromMantissa(raw, ops.scale);
        }
    case rt::FieldKind::Memo:
    case rt::FieldKind::Blob: return rt::Value(variableText(p));
    }
    return rt::Value();
}

}  // namespace

bool sameRecord(const rt::RecordLayout& layout, const void* a, const void* b) {
    return image(layout, a) == image(layout, b);
}

// The layout both makes the record and supplies the deleter, since a void pointer cannot be
// deleted by type. Only the layout's address is kept, so the layout must outlive the image.
RecordImage::RecordImage(const rt::RecordLayout& layout)
    : layout_(&layout), rec_(layout.make(), layout.destroyer()) {}

bool copyField(const rt::RecordLayout& layout, std::size_t offset, void* dst, const void* src) {
    for (const rt::FieldDecl& f : layout.fields()) {
        if (offset < f.offset || offset >= f.offset + std::size_t{f.count} * f.stride) continue;
        // Rounds down to the start of the element, so an offset inside an element copies it whole.
        // With a field at 8, stride 2 and offset 13, this gives 8 + 5 / 2 * 2 = 12.
        const std::size_t at = f.offset + (offset - f.offset) / f.stride * f.stride;
        char* d = static_cast<char*>(dst) + at;
        const char* s = static_cast<const char*>(src) + at;
        // Strings must be assigned: copying their raw bytes would leave two objects owning one
        // buffer. The other kinds are plain bytes, and memmove also allows dst and src to be the
        // same record.
        if (isVariable(f.ops->kind))
            variableText(static_cast<void*>(d)) = variableText(static_cast<const void*>(s));
        else
            std::memmove(d, s, f.stride);
        return true;
    }
    return false;
}

// The buffer address is taken once, here, so the names stay tied to the buffer of the thread that
// binds them.
void bindRecordFields(const RecordFile& file, BoundFields& keep) {
    const char* rec = static_cast<const char*>(file.buffer());
    const std::string prefix = file.file().label() + ":";
    for (const rt::FieldDecl& f : file.layout().fields()) {
        // A deque does not move its existing elements when it grows at the end, so the descriptors
        // bound for earlier fields keep their addresses.
        std::vector<BoundField>& elements = keep.emplace_back();
        for (std::uint32_t e = 0; e < f.count; ++e) elements.push_back({rec + f.offset + e * f.stride, &f});
        // Binding waits until the element list is complete, because push_back may move the
        // descriptors. An array is registered with the descriptor size as its step, so an index
        // selects a descriptor and not a record address.
        rt::bindVariable(prefix + f.name, f.count == 1 ? rt::VarRef::getter(&readField, &elements[0])
                                                       : rt::VarRef::getterArray(&readField, elements.data(),
                                                                                 f.count, sizeof(BoundField)));
    }
}

}  // namespace core
