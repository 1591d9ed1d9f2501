#pragma once
// Fast cp1251 <-> UTF-8 for stored text columns (no allocation on the read side).

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::store {

// Appends the UTF-8 form of cp1251 text to out.
void appendUtf8(std::string& out, std::string_view cp1251);

// Writes the cp1251 form of utf8 into dst (at most cap bytes); returns the bytes written.
// Characters that cp1251 lacks and bad sequences become '?'.
std::size_t toCp1251(std::string_view utf8, char* dst, std::size_t cap);

}  // namespace rt::store
