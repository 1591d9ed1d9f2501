#pragma once
// VarRef: a reference to a live variable or record field, read afresh at every evaluation.
//
// Made from a pointer to: any whole-number type (rt::Long, ULong, Short, Byte, std::int64_t
// ...), double or float, rt::Decimal, rt::DecimalField<P,S>, rt::String<N> (all N bytes, the
// blanks included), rt::CString<N> (the bytes before the zero), std::string; or a 1-based
// array of any of these: rt::Array1<T,N> or a plain T[N] (element i is read as name[i]).
// A getter (function pointer + context) covers everything else, also as an array.
//
// A VarRef holds a pointer, the element type and a few sizes; reading a plain field is a
// switch on the type, with no call through std::function. The variable must outlive every
// expression compiled against it.

#include "platform/eval/value.h"
#include "platform/numeric/decimal_field.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

class VarRef {
public:
    enum class Type : std::uint8_t {
        None,
        I8,
        U8,
        I16,
        U16,
        I32,
        U32,
        I64,
        U64,
        Real,
        Real32,
        Decimal,      // rt::Decimal object
        DecRaw64,     // DecimalField with a 64-bit scaled integer; scale_ decimals
        DecRaw128,    // DecimalField with a 128-bit scaled integer
        FixedString,  // length_ bytes padded with blanks
        CString,      // at most length_ - 1 bytes, then a zero byte
        StdString,
        Getter,
    };
    using GetterFn = Value (*)(const void* context);

    VarRef() = default;

    template <class T>
    VarRef(const T* p) {
        if constexpr (std::is_array_v<T>) {
            using E = std::remove_cv_t<std::remove_extent_t<T>>;
            setElement<E>();
            ptr_ = &(*p)[0];
            count_ = static_cast<std::uint32_t>(std::extent_v<T>);
            stride_ = sizeof(E);
        } else if constexpr (IsArray1<T>::value) {
            using E = typename T::value_type;
            setElement<E>();
            ptr_ = p->data();
            count_ = static_cast<std::uint32_t>(T::size());
            stride_ = sizeof(E);
        } else {
            setElement<T>();
            ptr_ = p;
        }
    }

    static VarRef getter(GetterFn fn, const void* context) {
        VarRef r;
        r.type_ = Type::Getter;
        r.getter_ = fn;
        r.ptr_ = context;
        return r;
    }

    // An array read through a getter: element i is fn(first + (i - 1) * stride), the contexts
    // laid out one after the other.
    static VarRef getterArray(GetterFn fn, const void* first, std::size_t count, std::size_t stride) {
        VarRef r = getter(fn, first);
        r.count_ = static_cast<std::uint32_t>(count);
        r.stride_ = static_cast<std::uint32_t>(stride);
        return r;
    }

    Type type() const { return type_; }
    // Where the value is read: the variable's storage, or a getter's context.
    const void* address() const { return ptr_; }
    bool valid() const { return type_ != Type::None; }
    bool isArray() const { return count_ != 0; }
    std::size_t count() const { return count_; }  // elements of an array, 0 for a scalar

    // A scalar's value (for an array: its first element).
    Value read() const { return readAt(ptr_); }
    // A scalar text variable's value without a copy (the bytes read() gives): nullopt for
    // other kinds. The view lasts until the variable changes.
    std::optional<std::string_view> text() const {
        if (isArray()) return std::nullopt;
        return textAt(ptr_);
    }
    // Element i of an array, 1 <= i <= count() (the caller checks).
    Value readElement(std::size_t i) const {
        return readAt(static_cast<const char*>(ptr_) + (i - 1) * stride_);
    }

private:
    template <class T>
    struct IsArray1 : std::false_type {};
    template <class E, std::size_t N>
    struct IsArray1<Array1<E, N>> : std::true_type {};
    template <class T>
    struct IsDecimalField : std::false_type {};
    template <int P, int S>
    struct IsDecimalField<DecimalField<P, S>> : std::true_type {};
    template <class T>
    struct IsString : std::false_type {};
    template <std::size_t N>
    struct IsString<String<N>> : std::true_type {};
    template <class T>
    struct IsCString : std::false_type {};
    template <std::size_t N>
    struct IsCString<CString<N>> : std::true_type {};

    template <class E>
    void setElement() {
        if constexpr (std::is_integral_v<E> && !std::is_same_v<E, bool>) {
            constexpr bool s = std::is_signed_v<E>;
            if constexpr (sizeof(E) == 1)
                type_ = s ? Type::I8 : Type::U8;
            else if constexpr (sizeof(E) == 2)
                type_ = s ? Type::I16 : Type::U16;
            else if constexpr (sizeof(E) == 4)
                type_ = s ? Type::I32 : Type::U32;
            else if constexpr (sizeof(E) == 8)
                type_ = s ? Type::I64 : Type::U64;
            else
                static_assert(sizeof(E) == 0, "unsupported whole-number width");
        } else if constexpr (std::is_same_v<E, double>) {
            type_ = Type::Real;
        } else if constexpr (std::is_same_v<E, float>) {
            type_ = Type::Real32;
        } else if constexpr (std::is_same_v<E, rt::Decimal>) {
            type_ = Type::Decimal;
        } else if constexpr (IsDecimalField<E>::value) {
            // The field is standard layout with its scaled integer as the only member.
            static_assert(std::is_standard_layout_v<E> && sizeof(E) == sizeof(typename E::Raw));
            type_ = sizeof(typename E::Raw) == 8 ? Type::DecRaw64 : Type::DecRaw128;
            scale_ = static_cast<std::uint8_t>(E::scale);
        } else if constexpr (IsString<E>::value) {
            static_assert(std::is_standard_layout_v<E> && sizeof(E) == E::size());
            type_ = Type::FixedString;
            length_ = static_cast<std::uint32_t>(E::size());
        } else if constexpr (IsCString<E>::value) {
            static_assert(std::is_standard_layout_v<E> && sizeof(E) == E::size());
            type_ = Type::CString;
            length_ = static_cast<std::uint32_t>(E::size());
        } else if constexpr (std::is_same_v<E, std::string>) {
            type_ = Type::StdString;
        } else {
            static_assert(sizeof(E) == 0, "no VarRef for this type");
        }
    }

    Value readAt(const void* p) const;
    // The text stored at p for the text types; nullopt for the others.
    std::optional<std::string_view> textAt(const void* p) const {
        const char* s = static_cast<const char*>(p);
        switch (type_) {
            case Type::FixedString:
                return std::string_view(s, length_);
            case Type::CString: {
                const void* z = std::memchr(s, 0, length_);
                return std::string_view(s, z ? static_cast<const char*>(z) - s : length_ - 1);
            }
            case Type::StdString:
                return std::string_view(*static_cast<const std::string*>(p));
            default:
                return std::nullopt;
        }
    }

    const void* ptr_ = nullptr;
    GetterFn getter_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t stride_ = 0;
    std::uint32_t length_ = 0;
    Type type_ = Type::None;
    std::uint8_t scale_ = 0;
};

}  // namespace rt
