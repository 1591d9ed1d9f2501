#pragma once
// Writing a zip file whole (libzip): the entries in order, each compressed or stored. The
// file is written beside its place under a temporary name and renamed over it, so a failed
// write leaves nothing half-written.

#include <string>
#include <vector>

namespace reportengine {

struct ZipEntry {
    std::string name;  // the entry's path inside the file ("word/document.xml")
    std::string data;
    bool compress = true;  // false for data compressed already (PNG)
};

// path is UTF-8 in the Linux form; false, and nothing left at path, when it cannot be written.
bool writeZipFile(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace reportengine
