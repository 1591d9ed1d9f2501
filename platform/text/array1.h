#pragma once
// A fixed array indexed from 1, as the arrays of record fields (STV:Ost[1..9]) are.
// a[1]..a[N]; an index outside that range stops a debug build.

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace rt {

template <class T, std::size_t N>
class Array1 {
    static_assert(N > 0);

public:
    using value_type = T;

    static constexpr std::size_t size() { return N; }

    constexpr T& operator[](std::size_t i) {
        assert(i >= 1 && i <= N);
        return items_[i - 1];
    }
    constexpr const T& operator[](std::size_t i) const {
        assert(i >= 1 && i <= N);
        return items_[i - 1];
    }

    constexpr void fill(const T& value) { std::fill(items_, items_ + N, value); }

    // Iteration runs a[1]..a[N].
    constexpr T* begin() { return items_; }
    constexpr T* end() { return items_ + N; }
    constexpr const T* begin() const { return items_; }
    constexpr const T* end() const { return items_ + N; }
    constexpr T* data() { return items_; }
    constexpr const T* data() const { return items_; }

    friend bool operator==(const Array1&, const Array1&) = default;

    T items_[N]{};  // public so the array stays an aggregate: Array1<int, 3> a{{1, 2, 3}};
};

}  // namespace rt
