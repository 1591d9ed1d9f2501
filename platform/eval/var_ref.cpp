/*
 * Turns the bytes behind a VarRef into a Value by switching on the stored type, afresh at every
 * call. The scalar and element reads both come here and differ only in the address they pass.
 */
#include "platform/eval/var_ref.h"

#include <cstring>

namespace rt {

namespace {

// Copying the bytes avoids alignment and aliasing trouble when p points into a record; T must be
// trivially copyable.
template <class T>
T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

Value VarRef::readAt(const void* p) const {
    switch (type_) {
        case Type::None:
            return Value();
        case Type::I8:
            return load<std::int8_t>(p);
        case Type::U8:
            return load<std::uint8_t>(p);
        case Type::I16:
            return load<std::int16_t>(p);
        case Type::U16:
            return load<std::uint16_t>(p);
        case Type::I32:
            return load<std::int32_t>(p);
        case Type::U32:
            return load<std::uint32_t>(p);
        case Type::I64:
            return load<std::int64_t>(p);
        case Type::U64:
            return load<std::uint64_t>(p);
        case Type::Real:
            return load<double>(p);
        case Type::Real32:
            return static_cast<double>(load<float>(p));
        case Type::Decimal:
            return *static_cast<const rt::Decimal*>(p);
        case Type::DecRaw64:
            // The field stores only its scaled integer; scale_ comes from its type. 1234 with
            // scale 2 reads as 12.34.
            return rt::Decimal::fromMantissa(load<std::int64_t>(p), scale_);
        case Type::DecRaw128:
            return rt::Decimal::fromMantissa(load<__int128>(p), scale_);
        case Type::FixedString:
        case Type::CString:
        case Type::StdString:
            // textAt gives a view for exactly these three types, so the dereference holds. The
            // string is a copy, independent of later changes to the variable.
            return std::string(*textAt(p));
        case Type::Getter:
            // Here p is the getter's context, not the address of a value.
            return getter_(p);
    }
    return Value();
}

}  // namespace rt
