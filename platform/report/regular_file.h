#pragma once
// Reading the image files that report items name.

#include <string>

namespace rt {

// The bytes of a regular file of at most maxBytes, or an empty string: a pipe, a device or a
// folder is never read, and opening never waits.
std::string regularFileBytes(const std::string& path, long long maxBytes = 64ll << 20);

}  // namespace rt
