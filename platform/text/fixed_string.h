#pragma once
// STRING(N) and CSTRING(N) of the record layouts and program variables.
//
// String<N>: exactly N cp1251 bytes, padded with blanks on the right; all blanks by default.
// Assigning longer text cuts it to N bytes. Equality and ordering ignore trailing blanks:
// == is byte equality of the clipped texts, ordering is compareText (case-sensitive).
//
// CString<N>: at most N-1 bytes followed by a zero byte; assigning longer text cuts it to N-1.
// view() is the text before the zero. Compared like String, ignoring trailing blanks.
//
// Neither converts silently to std::string_view: use view() (all bytes), clip() (no trailing
// blanks) or an explicit cast.

#include <algorithm>
#include <cassert>
#include <compare>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/clip.h"
#include "platform/text/collation.h"

namespace rt {

template <std::size_t N>
class String {
    static_assert(N > 0, "STRING needs at least one byte");

public:
    String() { std::memset(bytes_, ' ', N); }
    String(std::string_view s) { assign(s); }
    String(const char* s) { assign(std::string_view(s)); }
    String(const std::string& s) { assign(std::string_view(s)); }
    template <std::size_t M>
    String(const String<M>& other) { assign(other.view()); }

    String& operator=(std::string_view s) { return assign(s); }
    String& operator=(const char* s) { return assign(std::string_view(s)); }
    String& operator=(const std::string& s) { return assign(std::string_view(s)); }
    template <std::size_t M>
    String& operator=(const String<M>& other) { return assign(other.view()); }

    // Cut to N or padded with blanks. s may overlap this string's own bytes.
    String& assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        if constexpr (N <= 64) {
            // a field of a record buffer: padded whole in a copy, which the compiler writes inline
            char padded[N];
            std::memset(padded, ' ', N);
            if (n) std::memcpy(padded, s.data(), n);  // an empty view may have no data
            std::memcpy(bytes_, padded, N);
        } else {
            if (n) std::memmove(bytes_, s.data(), n);
            std::memset(bytes_ + n, ' ', N - n);
        }
        return *this;
    }
    void clear() { std::memset(bytes_, ' ', N); }

    static constexpr std::size_t size() { return N; }
    std::string_view view() const { return {bytes_, N}; }
    std::string clip() const { return std::string(rt::clip(view())); }
    std::string_view clipped() const { return rt::clip(view()); }
    explicit operator std::string_view() const { return view(); }
    explicit operator std::string() const { return std::string(view()); }
    bool blank() const { return rt::clip(view()).empty(); }

    char* data() { return bytes_; }
    const char* data() const { return bytes_; }

    // 0-based.
    char& operator[](std::size_t i) {
        assert(i < N);
        return bytes_[i];
    }
    char operator[](std::size_t i) const {
        assert(i < N);
        return bytes_[i];
    }
    // 1-based, as s[i] of the language.
    char& at1(std::size_t i) {
        assert(i >= 1 && i <= N);
        return bytes_[i - 1];
    }
    char at1(std::size_t i) const {
        assert(i >= 1 && i <= N);
        return bytes_[i - 1];
    }

private:
    char bytes_[N];
};

template <std::size_t N>
class CString {
    static_assert(N > 0, "CSTRING needs room for its zero byte");

public:
    CString() { std::memset(bytes_, 0, N); }
    CString(std::string_view s) { assign(s); }
    CString(const char* s) { assign(std::string_view(s)); }
    CString(const std::string& s) { assign(std::string_view(s)); }

    CString& operator=(std::string_view s) { return assign(s); }
    CString& operator=(const char* s) { return assign(std::string_view(s)); }
    CString& operator=(const std::string& s) { return assign(std::string_view(s)); }

    // Cut to N-1 bytes, then the zero byte; the rest of the buffer is zeroed. A zero byte
    // inside s ends the text there.
    CString& assign(std::string_view s) {
        std::size_t n = std::min(s.size(), N - 1);
        if (n == 0) return clear();  // an empty view may have no data
        if (const void* z = std::memchr(s.data(), 0, n)) n = static_cast<const char*>(z) - s.data();
        std::memmove(bytes_, s.data(), n);
        std::memset(bytes_ + n, 0, N - n);
        return *this;
    }
    CString& clear() {
        std::memset(bytes_, 0, N);
        return *this;
    }

    static constexpr std::size_t size() { return N; }       // bytes of storage, zero included
    std::size_t length() const { return view().size(); }
    std::string_view view() const {
        const void* z = std::memchr(bytes_, 0, N);
        return {bytes_, z ? static_cast<std::size_t>(static_cast<const char*>(z) - bytes_) : N - 1};
    }
    std::string clip() const { return std::string(rt::clip(view())); }
    std::string_view clipped() const { return rt::clip(view()); }
    explicit operator std::string_view() const { return view(); }
    explicit operator std::string() const { return std::string(view()); }
    // The key blank rule: a CSTRING is blank when it holds no bytes.
    bool blank() const { return bytes_[0] == 0; }

    // The whole buffer; writers must keep a zero byte in it.
    char* data() { return bytes_; }
    const char* data() const { return bytes_; }
    const char* c_str() const { return bytes_; }

private:
    char bytes_[N];
};

// Equality: bytes after clipping. Ordering: compareText, case-sensitive.
template <std::size_t N, std::size_t M>
bool operator==(const String<N>& a, const String<M>& b) {
    return a.clipped() == b.clipped();
}
template <std::size_t N>
bool operator==(const String<N>& a, std::string_view b) {
    return a.clipped() == rt::clip(b);
}
template <std::size_t N, std::size_t M>
std::strong_ordering operator<=>(const String<N>& a, const String<M>& b) {
    return compareText(a.view(), b.view()) <=> 0;
}
template <std::size_t N>
std::strong_ordering operator<=>(const String<N>& a, std::string_view b) {
    return compareText(a.view(), b) <=> 0;
}

template <std::size_t N, std::size_t M>
bool operator==(const CString<N>& a, const CString<M>& b) {
    return a.clipped() == b.clipped();
}
template <std::size_t N>
bool operator==(const CString<N>& a, std::string_view b) {
    return a.clipped() == rt::clip(b);
}
template <std::size_t N, std::size_t M>
std::strong_ordering operator<=>(const CString<N>& a, const CString<M>& b) {
    return compareText(a.view(), b.view()) <=> 0;
}
template <std::size_t N>
std::strong_ordering operator<=>(const CString<N>& a, std::string_view b) {
    return compareText(a.view(), b) <=> 0;
}

}  // namespace rt
