#pragma once

// Internal helpers of the decimal code: powers of ten and a 256-bit unsigned integer wide
// enough for a product or an aligned sum of two 31-digit mantissas (< 10^62).

#include <cstdint>

namespace rt::detail {

using u128 = unsigned __int128;
using i128 = __int128;

constexpr int kMaxPow10 = 38;  // 10^38 is the largest power of ten in 128 bits

constexpr u128 pow10u(int n) {
    u128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

struct Pow10Table {
    u128 v[kMaxPow10 + 1];
    constexpr Pow10Table() : v() {
        for (int i = 0; i <= kMaxPow10; ++i) v[i] = pow10u(i);
    }
};
inline constexpr Pow10Table kPow10{};

constexpr u128 kLimit = pow10u(31);  // every mantissa is below this

// Decimal digits of v; 0 has none.
constexpr int digitCount(u128 v) {
    int n = 0;
    while (n <= kMaxPow10 && v >= kPow10.v[n]) ++n;
    return n;
}

constexpr u128 magnitude(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

class U256 {
public:
    constexpr U256() = default;
    constexpr explicit U256(u128 v) : w_{std::uint64_t(v), std::uint64_t(v >> 64), 0, 0} {}

    static constexpr U256 product(u128 a, u128 b) {
        const std::uint64_t x[2] = {std::uint64_t(a), std::uint64_t(a >> 64)};
        const std::uint64_t y[2] = {std::uint64_t(b), std::uint64_t(b >> 64)};
        U256 r;
        for (int i = 0; i < 2; ++i) {
            u128 carry = 0;
            for (int j = 0; j < 2; ++j) {
                const u128 t = u128(x[i]) * y[j] + r.w_[i + j] + carry;
                r.w_[i + j] = std::uint64_t(t);
                carry = t >> 64;
            }
            r.w_[i + 2] = std::uint64_t(carry);
        }
        return r;
    }

    constexpr bool fits128() const { return w_[2] == 0 && w_[3] == 0; }
    constexpr u128 low128() const { return (u128(w_[1]) << 64) | w_[0]; }
    constexpr bool isZero() const { return fits128() && low128() == 0; }

    // *this *= m; the caller keeps the result below 2^256.
    constexpr void mulSmall(std::uint64_t m) {
        u128 carry = 0;
        for (auto& limb : w_) {
            const u128 t = u128(limb) * m + carry;
            limb = std::uint64_t(t);
            carry = t >> 64;
        }
    }
    // *this *= 10^n.
    constexpr void mulPow10(int n) {
        for (; n >= 19; n -= 19) mulSmall(std::uint64_t(kPow10.v[19]));
        if (n > 0) mulSmall(std::uint64_t(kPow10.v[n]));
    }
    // *this /= d, returning the remainder.
    constexpr std::uint64_t divSmall(std::uint64_t d) {
        u128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            const u128 cur = (rem << 64) | w_[i];
            w_[i] = std::uint64_t(cur / d);
            rem = cur % d;
        }
        return std::uint64_t(rem);
    }
    // *this /= 10^n (cut).
    constexpr void divPow10(int n) {
        for (; n >= 19; n -= 19) divSmall(std::uint64_t(kPow10.v[19]));
        if (n > 0) divSmall(std::uint64_t(kPow10.v[n]));
    }

    constexpr void add(const U256& b) {
        u128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 t = u128(w_[i]) + b.w_[i] + carry;
            w_[i] = std::uint64_t(t);
            carry = t >> 64;
        }
    }
    // *this -= b; requires *this >= b.
    constexpr void sub(const U256& b) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t bi = b.w_[i] + borrow;
            const bool under = bi < borrow || w_[i] < bi;
            w_[i] -= bi;
            borrow = under ? 1 : 0;
        }
    }
    constexpr int compare(const U256& b) const {
        for (int i = 3; i >= 0; --i)
            if (w_[i] != b.w_[i]) return w_[i] < b.w_[i] ? -1 : 1;
        return 0;
    }

    constexpr int digits() const {
        U256 t = *this;
        int n = 0;
        while (!t.fits128()) {
            t.divSmall(std::uint64_t(kPow10.v[19]));
            n += 19;
        }
        return n + digitCount(t.low128());
    }

private:
    std::uint64_t w_[4] = {0, 0, 0, 0};
};

}  // namespace rt::detail
