/*
 * Decides from the end of the name whether an extension is kept, replaced or added.
 */
#include "reportengine/file/default_extension.h"

#include "platform/text/charcase.h"
#include "platform/text/clip.h"

namespace reportengine {

std::string AddDefaultExtension(std::string_view name, std::string_view extension) {
    const std::string_view clipped = rt::clip(name);
    const std::string_view ext = rt::clip(extension);
    if (ext.empty() || ext.size() > 3 || ext.find('.') != std::string_view::npos) return std::string(name);
    const std::string dotted = "." + std::string(ext);
    if (clipped.size() >= 4 && rt::upper(clipped.substr(clipped.size() - 4)) == rt::upper(dotted))
        return std::string(clipped);
    // Whichever of dot and separator comes last decides: in "C:\my.dir\sales" it is the backslash,
    // so the folder's dot is no extension and the new one is added.
    const std::size_t dot = clipped.find_last_of(".\\/");
    const bool hasExtension = dot != std::string_view::npos && clipped[dot] == '.';
    return std::string(hasExtension ? clipped.substr(0, dot) : clipped) + dotted;
}

}  // namespace reportengine
