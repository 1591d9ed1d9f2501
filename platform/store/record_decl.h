#pragma once
// Record declarations: the fields and keys of a record struct, in stored order.
//
//   struct Goods { rt::Long ID; rt::String<20> ID_TTV; rt::String<40> Name;
//                  rt::Array1<rt::DecimalField<9, 3>, 9> Ost; rt::Memo<1024> Note; };
//   const rt::RecordDecl<Goods> goodsDecl{"STV",
//       {rt::field("ID", &Goods::ID), rt::field("ID_TTV", &Goods::ID_TTV),
//        rt::field("Name", &Goods::Name), rt::field("Ost", &Goods::Ost),
//        rt::field("Note", &Goods::Note)},
//       {rt::key("BY_ID", {rt::asc(&Goods::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
//        rt::key("BY_NAME", {rt::asc(&Goods::Name)}, {.optional = true})}};
//
// Field types: rt::Long, ULong, Short, Byte, Real, String<N>, CString<N>, DecimalField<P,S>,
// Array1<T,N> of those (one stored column per element: Ost_1..Ost_9), Memo<N> and Blob.
// Key components are scalar fields or single array elements (asc(&Goods::Ost, 9)); MEMO and
// BLOB cannot be key components. Field and key names are matched without regard to case.
// The record name is the table's name inside its file unless the file's path names another.
// A faulty declaration (unknown component, repeated name) throws std::logic_error.
//
// The record's fixed byte image (image / fromImage; archived records are kept in this form):
// the fields in declared order, array elements in order, no gaps and no padding. LONG and
// ULONG 4 bytes, SHORT 2, little-endian (two's complement); BYTE 1; REAL the 8 bytes of an
// IEEE double, little-endian; STRING(n) its n cp1251 bytes (blank-padded); CSTRING(n) n
// bytes, the text then zero bytes; DECIMAL(p,s) its p/2+1 bytes of signed packed BCD (the
// form of DecimalField::toPacked: sign nibble 0 or 8 first, digits most significant first).
// MEMO and BLOB fields are not part of the image (they are kept beside the record).
// imageSize() is the sum of those widths.
//
// copyByName (record_copy.cpp): every field of the target whose name (case ignored) the
// source also declares gets the source's value, converted as field_value.h tells; arrays
// element by element up to the shorter one. Target fields without a counterpart, and
// elements past the source's, are left as they are (clear the target first for blanks).

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/field_value.h"
#include "platform/store/key_codec.h"
#include "platform/store/memo_blob.h"
#include "platform/store/row_io.h"
#include "platform/store/text_codec.h"
#include "platform/text/array1.h"
#include "platform/text/collation.h"
#include "platform/text/fixed_string.h"

namespace rt {

enum class FieldKind : std::uint8_t { Long, ULong, Short, Byte, Real, String, CString, Decimal, Memo, Blob };

namespace store {

// What the store needs to know about one field type, without knowing the type.
struct FieldOps {
    FieldKind kind;
    std::uint32_t size;   // N of STRING/CSTRING/MEMO, P of DECIMAL, bytes of a number, 0 for BLOB
    std::uint8_t scale;   // S of DECIMAL
    bool keyable;
    void (*write)(const void* field, RowOut& out, int col, std::string& scratch);
    // false when the stored value does not fit the field (the field is then cleared)
    bool (*read)(void* field, RowIn& in, int col);
    void (*key)(const void* field, std::string& out, CaseRule rule, bool descending);
    bool (*blank)(const void* field);
    std::uint32_t imageSize;  // bytes in the record's fixed image (0 for MEMO and BLOB)
    void (*toImage)(const void* field, unsigned char* out);
    bool (*fromImage)(void* field, const unsigned char* in);  // false: not a valid image
    void (*get)(const void* field, FieldValue& v);
    bool (*assign)(void* field, const FieldValue& v);  // false: did not fit (field blank)
};

// Little-endian bytes of the fixed image.
inline void putLittle(unsigned char* out, std::uint64_t v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline std::uint64_t getLittle(const unsigned char* in, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = n; i-- > 0;) v = (v << 8) | in[i];
    return v;
}

template <class F>
struct FieldTraits;

template <class F>
inline constexpr FieldOps fieldOps = FieldTraits<F>::ops();

template <class I>
struct IntegerTraits {
    static constexpr FieldKind kind = std::is_same_v<I, Long>    ? FieldKind::Long
                                      : std::is_same_v<I, ULong> ? FieldKind::ULong
                                      : std::is_same_v<I, Short> ? FieldKind::Short
                                                                 : FieldKind::Byte;
    static constexpr FieldOps ops() {
        return {kind, sizeof(I), 0, true,
                [](const void* f, RowOut& out, int col, std::string&) { out.integer(col, *static_cast<const I*>(f)); },
                [](void* f, RowIn& in, int col) {
                    const std::int64_t v = in.integer(col);
                    *static_cast<I*>(f) = static_cast<I>(v);
                    return static_cast<std::int64_t>(static_cast<I>(v)) == v;
                },
                [](const void* f, std::string& out, CaseRule, bool desc) {
                    if constexpr (std::is_signed_v<I>) appendSigned(out, *static_cast<const I*>(f), sizeof(I), desc);
                    else appendUnsigned(out, *static_cast<const I*>(f), sizeof(I), desc);
                },
                [](const void* f) { return *static_cast<const I*>(f) == 0; },
                sizeof(I),
                [](const void* f, unsigned char* out) {
                    putLittle(out, static_cast<std::make_unsigned_t<I>>(*static_cast<const I*>(f)), sizeof(I));
                },
                [](void* f, const unsigned char* in) {
                    *static_cast<I*>(f) = static_cast<I>(static_cast<std::make_unsigned_t<I>>(getLittle(in, sizeof(I))));
                    return true;
                },
                [](const void* f, FieldValue& v) {
                    v.kind = FieldValue::Kind::Integer;
                    v.integer = *static_cast<const I*>(f);
                },
                [](void* f, const FieldValue& v) {
                    const auto i = v.asInteger();
                    const bool fits = i && static_cast<std::int64_t>(static_cast<I>(*i)) == *i;
                    *static_cast<I*>(f) = fits ? static_cast<I>(*i) : I{0};
                    return fits;
                }};
    }
};
template <> struct FieldTraits<Long> : IntegerTraits<Long> {};
template <> struct FieldTraits<ULong> : IntegerTraits<ULong> {};
template <> struct FieldTraits<Short> : IntegerTraits<Short> {};
template <> struct FieldTraits<Byte> : IntegerTraits<Byte> {};

template <>
struct FieldTraits<Real> {
    static constexpr FieldOps ops() {
        return {FieldKind::Real, sizeof(Real), 0, true,
                [](const void* f, RowOut& out, int col, std::string&) { out.real(col, *static_cast<const Real*>(f)); },
                [](void* f, RowIn& in, int col) {
                    *static_cast<Real*>(f) = in.real(col);
                    return true;
                },
                [](const void* f, std::string& out, CaseRule, bool desc) { appendReal(out, *static_cast<const Real*>(f), desc); },
                [](const void* f) { return *static_cast<const Real*>(f) == 0; },
                8,
                [](const void* f, unsigned char* out) { putLittle(out, std::bit_cast<std::uint64_t>(*static_cast<const Real*>(f)), 8); },
                [](void* f, const unsigned char* in) {
                    *static_cast<Real*>(f) = std::bit_cast<Real>(getLittle(in, 8));
                    return true;
                },
                [](const void* f, FieldValue& v) {
                    v.kind = FieldValue::Kind::Real;
                    v.real = *static_cast<const Real*>(f);
                },
                [](void* f, const FieldValue& v) {
                    const auto r = v.asReal();
                    *static_cast<Real*>(f) = r ? *r : 0;
                    return r.has_value();
                }};
    }
};

// Text stored clipped, in UTF-8; read back padded (STRING) or zero-ended (CSTRING).
template <std::size_t N>
struct FieldTraits<String<N>> {
    static constexpr FieldOps ops() {
        return {FieldKind::String, N, 0, true,
                [](const void* f, RowOut& out, int col, std::string& scratch) {
                    scratch.clear();
                    appendUtf8(scratch, static_cast<const String<N>*>(f)->clipped());
                    out.text(col, scratch);
                },
                [](void* f, RowIn& in, int col) {
                    auto* s = static_cast<String<N>*>(f);
                    const std::size_t n = toCp1251(in.text(col), s->data(), N);
                    std::memset(s->data() + n, ' ', N - n);
                    return true;
                },
                [](const void* f, std::string& out, CaseRule rule, bool desc) {
                    appendText(out, static_cast<const String<N>*>(f)->view(), rule, desc);
                },
                [](const void* f) { return static_cast<const String<N>*>(f)->blank(); },
                static_cast<std::uint32_t>(N),
                [](const void* f, unsigned char* out) { std::memcpy(out, static_cast<const String<N>*>(f)->data(), N); },
                [](void* f, const unsigned char* in) {
                    std::memcpy(static_cast<String<N>*>(f)->data(), in, N);
                    return true;
                },
                [](const void* f, FieldValue& v) {
                    v.kind = FieldValue::Kind::Text;
                    v.text.assign(static_cast<const String<N>*>(f)->clipped());
                },
                [](void* f, const FieldValue& v) {
                    static_cast<String<N>*>(f)->assign(v.asText());
                    return true;
                }};
    }
};

template <std::size_t N>
struct FieldTraits<CString<N>> {
    static constexpr FieldOps ops() {
        return {FieldKind::CString, N, 0, true,
                [](const void* f, RowOut& out, int col, std::string& scratch) {
                    scratch.clear();
                    appendUtf8(scratch, static_cast<const CString<N>*>(f)->view());
                    out.text(col, scratch);
                },
                [](void* f, RowIn& in, int col) {
                    auto* s = static_cast<CString<N>*>(f);
                    const std::size_t n = toCp1251(in.text(col), s->data(), N - 1);
                    std::memset(s->data() + n, 0, N - n);
                    return true;
                },
                [](const void* f, std::string& out, CaseRule rule, bool desc) {
                    appendText(out, static_cast<const CString<N>*>(f)->view(), rule, desc);
                },
                [](const void* f) { return static_cast<const CString<N>*>(f)->blank(); },
                static_cast<std::uint32_t>(N),
                [](const void* f, unsigned char* out) {
                    const std::string_view t = static_cast<const CString<N>*>(f)->view();
                    std::memcpy(out, t.data(), t.size());
                    std::memset(out + t.size(), 0, N - t.size());
                },
                [](void* f, const unsigned char* in) {
                    static_cast<CString<N>*>(f)->assign(std::string_view(reinterpret_cast<const char*>(in), N));
                    return true;
                },
                [](const void* f, FieldValue& v) {
                    v.kind = FieldValue::Kind::Text;
                    v.text.assign(static_cast<const CString<N>*>(f)->view());
                },
                [](void* f, const FieldValue& v) {
                    static_cast<CString<N>*>(f)->assign(v.asText());
                    return true;
                }};
    }
};

// Up to 18 digits: the scaled integer; more: the value as decimal text.
template <int P, int S>
struct FieldTraits<DecimalField<P, S>> {
    using D = DecimalField<P, S>;
    static constexpr FieldOps ops() {
        return {FieldKind::Decimal, static_cast<std::uint32_t>(P), static_cast<std::uint8_t>(S), true,
                [](const void* f, RowOut& out, int col, std::string& scratch) {
                    const D& d = *static_cast<const D*>(f);
                    if constexpr (P <= 18) {
                        out.integer(col, d.raw());
                    } else {
                        scratch = d.value().toString();
                        out.text(col, scratch);
                    }
                },
                [](void* f, RowIn& in, int col) {
                    D& d = *static_cast<D*>(f);
                    if constexpr (P <= 18) {
                        const std::int64_t raw = in.integer(col);
                        if (raw >= limit() || raw <= -limit()) return d = 0, false;
                        d = D::fromRaw(raw);
                        return true;
                    } else {
                        const auto v = Decimal::parse(in.text(col));
                        if (!v || !d.tryAssign(*v)) return d = 0, false;
                        return true;
                    }
                },
                [](const void* f, std::string& out, CaseRule, bool desc) {
                    const D& d = *static_cast<const D*>(f);
                    if constexpr (P <= 18) appendSigned(out, d.raw(), 8, desc);
                    else appendWide(out, d.raw(), desc);
                },
                [](const void* f) { return static_cast<const D*>(f)->raw() == 0; },
                static_cast<std::uint32_t>(D::packedSize),
                [](const void* f, unsigned char* out) { static_cast<const D*>(f)->toPacked(out); },
                [](void* f, const unsigned char* in) {
                    D& d = *static_cast<D*>(f);
                    try {
                        d = D::fromPacked(in);
                        return true;
                    } catch (const DecimalError&) {
                        return d = 0, false;
                    }
                },
                [](const void* f, FieldValue& v) {
                    v.kind = FieldValue::Kind::Decimal;
                    v.decimal = static_cast<const D*>(f)->value();
                },
                [](void* f, const FieldValue& v) {
                    D& d = *static_cast<D*>(f);
                    const auto x = v.asDecimal();
                    if (x && d.tryAssign(*x)) return true;
                    return d = 0, false;
                }};
    }
    static constexpr std::int64_t limit() {
        std::int64_t l = 1;
        for (int i = 0; i < P; ++i) l *= 10;
        return l;
    }
};

template <std::size_t N>
struct FieldTraits<Memo<N>> {
    static constexpr FieldOps ops() {
        return {FieldKind::Memo, N, 0, false,
                [](const void* f, RowOut& out, int col, std::string& scratch) {
                    scratch.clear();
                    appendUtf8(scratch, static_cast<const Memo<N>*>(f)->view());
                    out.text(col, scratch);
                },
                [](void* f, RowIn& in, int col) {
                    char buf[N > 0 ? N : 1];
                    const std::size_t n = toCp1251(in.text(col), buf, N);
                    static_cast<Memo<N>*>(f)->assign(std::string_view(buf, n));
                    return true;
                },
                nullptr, [](const void* f) { return static_cast<const Memo<N>*>(f)->blank(); },
                0, [](const void*, unsigned char*) {}, [](void*, const unsigned char*) { return true; },
                [](const void* f, FieldValue& v) {
                    v.kind = FieldValue::Kind::Text;
                    v.text.assign(static_cast<const Memo<N>*>(f)->view());
                },
                [](void* f, const FieldValue& v) {
                    static_cast<Memo<N>*>(f)->assign(v.asText());
                    return true;
                }};
    }
};

template <>
struct FieldTraits<Blob> {
    static constexpr FieldOps ops() {
        return {FieldKind::Blob, 0, 0, false,
                [](const void* f, RowOut& out, int col, std::string&) { out.blob(col, static_cast<const Blob*>(f)->view()); },
                [](void* f, RowIn& in, int col) {
                    *static_cast<Blob*>(f) = in.blob(col);
                    return true;
                },
                nullptr, [](const void* f) { return static_cast<const Blob*>(f)->blank(); },
                0, [](const void*, unsigned char*) {}, [](void*, const unsigned char*) { return true; },
                [](const void* f, FieldValue& v) {
                    v.kind = FieldValue::Kind::Bytes;
                    v.text.assign(static_cast<const Blob*>(f)->view());
                },
                [](void* f, const FieldValue& v) {
                    *static_cast<Blob*>(f) = v.asText();
                    return true;
                }};
    }
};

template <class F>
struct ArrayOf {
    using Element = F;
    static constexpr std::size_t count = 1;
};
template <class E, std::size_t N>
struct ArrayOf<Array1<E, N>> {
    using Element = E;
    static constexpr std::size_t count = N;
};

template <class T>
const T& probeRecord() {
    static const T probe{};
    return probe;
}

// The offset of a member in its record.
template <class T, class F>
std::size_t memberOffset(F T::*member) {
    const T& probe = probeRecord<T>();
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                    reinterpret_cast<const char*>(&probe));
}

}  // namespace store

struct FieldDecl {
    std::string name;
    const store::FieldOps* ops;
    std::size_t offset;     // of element 1
    std::uint32_t count;    // 1, or the elements of an array
    std::uint32_t stride;   // bytes from one element to the next
    const std::type_info* owner;
};

template <class T, class F>
FieldDecl field(std::string_view name, F T::*member) {
    using Arr = store::ArrayOf<F>;
    using E = typename Arr::Element;
    if constexpr (Arr::count > 1) static_assert(sizeof(F) == Arr::count * sizeof(E));
    return {std::string(name), &store::fieldOps<E>, store::memberOffset(member), static_cast<std::uint32_t>(Arr::count),
            static_cast<std::uint32_t>(sizeof(E)), &typeid(T)};
}

struct KeyPart {
    std::size_t offset;      // the field's offset
    std::uint32_t element;   // 1-based element of an array field, 1 otherwise
    bool descending;
    const std::type_info* owner;
};

template <class T, class F>
KeyPart asc(F T::*member, std::uint32_t element = 1) {
    static_assert(store::FieldTraits<typename store::ArrayOf<F>::Element>::ops().keyable,
                  "MEMO and BLOB cannot be key components");
    return {store::memberOffset(member), element, false, &typeid(T)};
}
template <class T, class F>
KeyPart desc(F T::*member, std::uint32_t element = 1) {
    KeyPart p = asc(member, element);
    p.descending = true;
    return p;
}

struct KeyFlags {
    bool unique = false;
    bool primary = false;
    bool optional = false;  // records whose every component is blank are left out of the key
    bool noCase = false;    // STRING components compared in upper case
    // The key's index holds every column of the record, so reads in its order touch no table
    // row (a list page costs the same in a large file as in a small one); each write of the
    // record writes the index entry too. Not for unique keys or records with a BLOB.
    bool covering = false;
};

struct KeyDecl {
    std::string name;
    std::vector<KeyPart> parts;
    KeyFlags flags;
};

inline KeyDecl key(std::string_view name, std::initializer_list<KeyPart> parts, KeyFlags flags = {}) {
    return {std::string(name), std::vector<KeyPart>(parts), flags};
}

// An order of the store's own beside the keys: a key's order over only the records whose
// number field is not zero, one for each element of an array field (a warehouse's stock in the
// goods type order). The file keeps it as a partial index (platform/store/nonzero_order.h); it
// is no part of the stored layout, its signature or its record image.
struct NonzeroOrderDecl {
    std::string key;
    std::size_t offset;  // the field's offset
    const std::type_info* owner;
};

template <class T, class F>
NonzeroOrderDecl nonzeroOrder(std::string_view key, F T::*member) {
    return {std::string(key), store::memberOffset(member), &typeid(T)};
}

// One key of a layout with its components resolved to fields.
struct KeyInfo {
    struct Component {
        int field;
        std::uint32_t element;  // 1-based
        bool descending;
    };
    std::string name;
    std::vector<Component> components;
    KeyFlags flags;
};

// A stored column: one field or one element of an array field.
struct ColumnInfo {
    std::string name;  // "Name", or "Ost_3" for element 3 of array Ost
    int field;
    std::uint32_t element;  // 1-based
};

// A nonzero order resolved: the key whose order it keeps and the column that must not be zero.
struct NonzeroOrder {
    int key;
    int column;  // in columns()
};

// The type-independent part of a record declaration.
class RecordLayout {
public:
    RecordLayout(std::string_view name, std::vector<FieldDecl> fields, std::vector<KeyDecl> keys,
                 const std::type_info& type, std::vector<NonzeroOrderDecl> nonzero = {});
    RecordLayout(const RecordLayout&) = delete;
    RecordLayout& operator=(const RecordLayout&) = delete;
    virtual ~RecordLayout() = default;

    const std::string& name() const { return name_; }
    const std::vector<FieldDecl>& fields() const { return fields_; }
    const std::vector<KeyInfo>& keys() const { return keys_; }
    const std::vector<ColumnInfo>& columns() const { return columns_; }
    const std::vector<NonzeroOrder>& nonzeroOrders() const { return nonzero_; }

    // The nonzero order over the key's order and that field's element; -1 when none.
    int nonzeroOrder(int key, std::string_view field, std::uint32_t element) const;
    int fieldIndex(std::string_view name) const;  // -1 when absent
    int keyIndex(std::string_view name) const;    // -1 when absent
    // A field's value by name (case ignored) and 1-based element; false for an unknown field
    // or element.
    bool fieldValue(const void* rec, std::string_view name, std::uint32_t element, store::FieldValue& out) const;

    // Field names, kinds, sizes and order, and the keys: equal exactly when two
    // declarations lay out the same stored table.
    std::string signature() const;

    // The key's bytes for the record at rec; false (out empty) when the key is optional
    // and every component is blank.
    bool keyBytes(int key, const void* rec, std::string& out) const;
    // The bytes of the first `components` components.
    void keyPrefix(int key, const void* rec, std::size_t components, std::string& out) const;
    // The number of leading components up to the last non-blank one.
    std::size_t givenComponents(int key, const void* rec) const;

    void writeRow(const void* rec, store::RowOut& out, std::string& scratch) const;  // columns + keys
    bool readRow(void* rec, store::RowIn& in) const;                               // false: a value did not fit

    // The fixed byte image (see above); fromImage is false when the size differs or a
    // DECIMAL is not valid packed BCD (that field is then 0).
    std::size_t imageSize() const;
    std::string image(const void* rec) const;
    bool fromImage(void* rec, std::string_view bytes) const;

    // The record's type-specific life cycle.
    virtual void* make() const = 0;
    virtual void destroy(void* rec) const = 0;
    virtual void copy(void* dst, const void* src) const = 0;
    virtual void clear(void* rec) const = 0;
    // A plain function that frees what make() gave, usable after the declaration is gone.
    using Destroyer = void (*)(void*);
    virtual Destroyer destroyer() const = 0;

private:
    const void* address(const void* rec, int field, std::uint32_t element) const;
    void appendComponent(const KeyInfo::Component& c, CaseRule rule, const void* rec, std::string& out) const;

    std::string name_;
    std::vector<FieldDecl> fields_;
    std::vector<KeyInfo> keys_;
    std::vector<ColumnInfo> columns_;
    std::vector<NonzeroOrder> nonzero_;
};

struct CopyResult {
    int copied = 0;                   // target fields (elements counted once per field) given a value
    std::vector<std::string> failed;  // target fields with a value that did not fit
    bool ok() const { return failed.empty(); }
};
CopyResult copyByName(const RecordLayout& from, const void* src, const RecordLayout& to, void* dst);

template <class T>
class RecordDecl final : public RecordLayout {
public:
    RecordDecl(std::string_view name, std::vector<FieldDecl> fields, std::vector<KeyDecl> keys = {},
               std::vector<NonzeroOrderDecl> nonzero = {})
        : RecordLayout(name, std::move(fields), std::move(keys), typeid(T), std::move(nonzero)) {}

    void* make() const override { return new T{}; }
    void destroy(void* rec) const override { delete static_cast<T*>(rec); }
    void copy(void* dst, const void* src) const override { *static_cast<T*>(dst) = *static_cast<const T*>(src); }
    void clear(void* rec) const override { *static_cast<T*>(rec) = T{}; }
    Destroyer destroyer() const override {
        return [](void* rec) { delete static_cast<T*>(rec); };
    }
};

}  // namespace rt
