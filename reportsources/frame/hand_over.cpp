/*
 * Takes the starter's request out of the shared globals and builds the report's full file name
 * from a folder and a name, refusing one that is too long.
 */
#include "reportsources/frame/hand_over.h"

#include "core/service_globals.h"
#include "reportsources/frame/folders.h"
#include "platform/text/clip.h"

namespace reportsources {

namespace {
constexpr std::size_t kFileNameWidth = 144;
}

HandOver takeHandOver() {
    // The flag is read into the copy before the next statement clears it.
    HandOver h{std::string(rt::clip(core::ReportFileName.view())), std::string(rt::clip(core::ReportFolder.view())),
               core::ReportDesignMode != 0};
    core::ReportDesignMode = 0;
    return h;
}

std::optional<std::string> composeFileName(std::string_view folder, std::string_view fileName) {
    const std::string dir = programFolder(folder);
    fileName = rt::clip(fileName);
    std::string name;
    // Without a file name the folder is left out as well, so a blank result tells the caller that
    // no file was named.
    if (!fileName.empty()) {
        if (!dir.empty()) {
            name = dir;
            if (name.back() != '\\') name += '\\';
        }
        name += fileName;
    }
    // Measured after the folder was mapped, since the user's folder may be longer than the root it
    // replaces.
    if (name.size() > kFileNameWidth) return std::nullopt;
    return name;
}

}  // namespace reportsources
