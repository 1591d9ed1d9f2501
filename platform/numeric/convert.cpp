#include "platform/numeric/convert.h"

#include "platform/numeric/wide_uint.h"

namespace rt {

__int128 integerPart(const Decimal& v) {
    return v.mantissa() / __int128(detail::kPow10.v[v.scale()]);
}

namespace {
// The low bits of the integer part, as an n-bit store keeps them (two's complement).
std::uint64_t low64(const Decimal& v) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(integerPart(v)));
}
}  // namespace

Long toLong(const Decimal& v) { return static_cast<Long>(static_cast<std::uint32_t>(low64(v))); }
ULong toULong(const Decimal& v) { return static_cast<ULong>(low64(v)); }
Short toShort(const Decimal& v) { return static_cast<Short>(static_cast<std::uint16_t>(low64(v))); }
Byte toByte(const Decimal& v) { return static_cast<Byte>(low64(v)); }
Real toReal(const Decimal& v) { return v.toDouble(); }

}  // namespace rt
