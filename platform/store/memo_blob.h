#pragma once
// MEMO(N) and BLOB record fields: variable data kept with the record outside its fixed part.
//
// Memo<N>: cp1251 text of at most N bytes; assigning longer text cuts it to N. Blank (for the
// key blank rule and clear) when empty or all spaces.
// Blob: binary bytes of any length. range(offset, n) gives the bytes of [offset, offset+n)
// that exist; write(offset, bytes) puts bytes there, growing the BLOB with zero bytes first
// when offset lies past its end.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/clip.h"

namespace rt {

template <std::size_t N>
class Memo {
public:
    Memo() = default;
    Memo(std::string_view s) { assign(s); }
    Memo& operator=(std::string_view s) { return assign(s); }
    Memo& assign(std::string_view s) {
        text_.assign(s.substr(0, std::min(s.size(), N)));
        return *this;
    }
    void clear() { text_.clear(); }

    static constexpr std::size_t capacity() { return N; }
    std::size_t size() const { return text_.size(); }
    std::string_view view() const { return text_; }
    bool blank() const { return rt::isBlank(text_); }

    friend bool operator==(const Memo& a, const Memo& b) { return a.text_ == b.text_; }
    friend bool operator==(const Memo& a, std::string_view b) { return a.text_ == b; }

private:
    std::string text_;
};

class Blob {
public:
    Blob() = default;
    Blob(std::string_view bytes) : bytes_(bytes) {}
    Blob& operator=(std::string_view bytes) {
        bytes_.assign(bytes);
        return *this;
    }
    void clear() { bytes_.clear(); }

    std::size_t size() const { return bytes_.size(); }
    std::string_view view() const { return bytes_; }
    std::string& bytes() { return bytes_; }
    std::string_view range(std::size_t offset, std::size_t n) const {
        return offset >= bytes_.size() ? std::string_view() : std::string_view(bytes_).substr(offset, n);
    }
    void write(std::size_t offset, std::string_view bytes) {
        if (bytes_.size() < offset + bytes.size()) bytes_.resize(offset + bytes.size(), '\0');
        bytes_.replace(offset, bytes.size(), bytes);
    }
    bool blank() const { return bytes_.empty(); }

    friend bool operator==(const Blob&, const Blob&) = default;

private:
    std::string bytes_;
};

}  // namespace rt
