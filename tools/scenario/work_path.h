#pragma once
// Where a scenario may write a file: only inside its own working folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace scenario {

// The Linux path of a file named in the program's form ("Reports\a.rpt") when it lies inside
// the folder, links followed; nullopt for a path that leads out of it (an absolute path, "..",
// a link to elsewhere) or names the folder itself.
std::optional<std::filesystem::path> pathInside(const std::filesystem::path& folder, std::string_view programPath);

}  // namespace scenario
