#pragma once
// Key bytes: each key of a record is stored as one byte string whose memcmp order (shorter
// first on a tie) is the key's order.
//
// Components are appended in key order:
// - whole numbers: fixed width big-endian (the field's own width), the sign bit flipped for
//   signed types; DECIMAL as its scaled integer (8 bytes up to 18 digits, else 16); REAL as
//   its IEEE bits with the sign bit flipped for positive values and every bit flipped for
//   negative ones (-0 reads as 0);
// - STRING/CSTRING: rt::sortKey under the key's case rule (trailing blanks ignored, never a
//   zero byte) followed by a 0x00 terminator, so a shorter text sorts first;
// - a descending component has all its bytes inverted; a descending text ends with 0xFF
//   instead, so a text still sorts after every longer text it is a prefix of.
// Fixed widths and terminators make the encoding prefix-free: the bytes of the leading
// components of a key are a byte prefix of the whole key.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/collation.h"

namespace rt::store {

void appendSigned(std::string& out, std::int64_t v, int bytes, bool descending);
void appendUnsigned(std::string& out, std::uint64_t v, int bytes, bool descending);
void appendWide(std::string& out, __int128 v, bool descending);  // 16 bytes
void appendReal(std::string& out, double v, bool descending);
void appendText(std::string& out, std::string_view text, CaseRule rule, bool descending);

// The smallest byte string above every string that starts with prefix; nullopt when there
// is none (empty prefix or all 0xFF).
std::optional<std::string> prefixUpperBound(std::string_view prefix);

}  // namespace rt::store
