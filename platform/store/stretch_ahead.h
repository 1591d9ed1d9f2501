#pragma once
// The key stretch of the data files' password, begun before their first open.

#include <span>
#include <string>
#include <string_view>

namespace rt::store {

// Starts on a worker thread the stretch that opening the files at `paths` (resolved paths)
// with `password` (trailing blanks do not count, as at open) will need: with the stretch
// salt of the first of them that is enciphered, or with the salt that new files of the
// password get when none is. Their first open then waits for it in place of stretching.
// Nothing for the empty password.
void stretchAhead(std::span<const std::string> paths, std::string_view password);

}  // namespace rt::store
