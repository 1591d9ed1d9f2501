/*
 * Cuts the trailing blanks first, then takes what follows the last backslash; when that backslash
 * ends the path, substr yields an empty name.
 */
#include "reportengine/expressions/file_name_from_path.h"

#include "platform/text/charcase.h"
#include "platform/text/clip.h"

namespace reportengine {

std::string FileNameFromPath(std::string_view path) {
    const std::string_view clipped = rt::clip(path);
    const std::size_t slash = clipped.rfind('\\');
    return rt::upper(slash == std::string_view::npos ? clipped : clipped.substr(slash + 1));
}

}  // namespace reportengine
