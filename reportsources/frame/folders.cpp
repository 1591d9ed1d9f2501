/*
 * Maps a folder parameter to the folder the program uses, sending a drive's root to HOME, or to
 * the current directory when HOME is unset or empty.
 */
#include "reportsources/frame/folders.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "core/params/parameter_globals.h"
#include "platform/fs/dos_path.h"
#include "platform/text/clip.h"

namespace reportsources {

namespace {

// Takes off a drive letter and looks at the rest: "D:" leaves nothing and "c:\" leaves "\", both
// roots, while "c:\R" leaves "\R" and is none. A blank folder would pass as a root too, so
// programFolder handles it first.
bool driveRoot(std::string_view f) {
    if (f.size() >= 2 && std::isalpha(static_cast<unsigned char>(f[0])) && f[1] == ':') f.remove_prefix(2);
    return f.empty() || f == "\\" || f == "/";
}

std::string userFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return rt::toDosPath(home);
    std::error_code ec;
    return rt::toDosPath(std::filesystem::current_path(ec).string());
}

}  // namespace

std::string programFolder(std::string_view folder) {
    folder = rt::clip(folder);
    if (folder.empty()) return {};
    return driveRoot(folder) ? userFolder() : std::string(folder);
}

std::string temporaryDir() { return programFolder(core::TempDir.view()); }

}  // namespace reportsources
