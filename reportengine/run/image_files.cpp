/*
 * Turns the image name stored in a report into a path that can be opened on this machine. The name
 * is tried as given first; after that only its last component is looked for, folder by folder, and
 * the first regular file found wins. No failure is reported: a caller that gets the name back
 * cannot tell from it whether the file exists.
 */
#include "reportengine/run/image_files.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace reportengine {

namespace {

bool isFile(const std::string& path) {
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string FindImageFile(std::string_view folder, std::string_view name) {
    std::string clipped(name);
    while (!clipped.empty() && clipped.back() == ' ') clipped.pop_back();
    if (isFile(clipped)) return clipped;
    std::vector<std::string> folders;
    std::string first(folder);
    while (!first.empty() && first.back() == ' ') first.pop_back();
    folders.push_back(first);
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest(path);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            folders.emplace_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // "D:stamp.png" is cut after the colon and gives "stamp.png"; a name that ends in a separator
    // leaves nothing to search for.
    const std::size_t cut = clipped.find_last_of("\\/:");
    const std::string bare = cut == std::string::npos ? clipped : clipped.substr(cut + 1);
    if (bare.empty()) return clipped;
    for (const std::string& f : folders) {
        if (f.empty()) continue;
        const std::string candidate = f.back() == '/' ? f + bare : f + "/" + bare;
        if (isFile(candidate)) return candidate;
    }
    return clipped;
}

}  // namespace reportengine
