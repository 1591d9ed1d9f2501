/*
 * Builds the archive under a ".part" name with libzip and renames it into place only after a
 * successful close, so an existing file at the path survives a failure before that.
 */
#include "reportengine/export/zip_file.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace reportengine {

namespace {

bool addEntry(zip_t* zip, const ZipEntry& e) {
    // The final 0 leaves the buffer with the caller: libzip only points into e.data, which must
    // stay unchanged until the close.
    zip_source_t* source = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add takes over the source only on success.
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                    0) == 0;
}

}  // namespace

bool writeZipFile(const std::string& path, const std::vector<ZipEntry>& entries) {
    const std::string part = path + ".part";
    std::error_code ec;
    // A leftover from an interrupted run would make ZIP_EXCL refuse to open.
    std::filesystem::remove(part, ec);
    int error = 0;
    zip_t* zip = zip_open(part.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip) return false;
    for (const ZipEntry& e : entries) {
        if (!addEntry(zip, e)) {
            zip_discard(zip);
            return false;
        }
    }
    // The entries' data is read here: it lives until the close.
    if (zip_close(zip) != 0) {
        // A failed close leaves the archive handle open, so it still has to be released.
        zip_discard(zip);
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, path, ec);
    if (!ec) return true;
    std::filesystem::remove(part, ec);
    return false;
}

}  // namespace reportengine
