/*
 * Resolves a program-style path against a folder and accepts it only if the result lies below that
 * folder.
 */
#include "tools/scenario/work_path.h"

#include <algorithm>

#include "platform/fs/dos_path.h"

namespace scenario {

std::optional<std::filesystem::path> pathInside(const std::filesystem::path& folder, std::string_view programPath) {
    namespace fs = std::filesystem;
    const fs::path given = rt::resolvePath(programPath);
    if (given.empty() || given.is_absolute()) return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    // Links and ".." are resolved before the comparison; the last parts of the path need not exist
    // yet.
    const fs::path full = fs::weakly_canonical(root / given, ec);
    if (ec) return std::nullopt;
    // Inside: the folder's names begin the path's, and at least one follows.
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (r != root.end() || f == full.end() || f->empty()) return std::nullopt;
    return full;
}

}  // namespace scenario
