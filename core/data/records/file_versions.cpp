/*
 * Declares the table that keeps one version number for each pair of file label and path.
 */
#include "core/data/records/file_versions.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = FileVersion;

// The path is part of the primary key, so one label opened under two paths has two rows, each with
// its own version.
const rt::RecordDecl<FileVersion> fileVersionRecord{
    "L_UPG",
    {field("FILELABEL", &R::FILELABEL), field("FILENAME", &R::FILENAME),
     field("FILEVERSION", &R::FILEVERSION)},
    {key("KEYFILELABELNAME", {asc(&R::FILELABEL), asc(&R::FILENAME)}, keys::Primary)}};

// no password
const rt::FileDecl<FileVersion> fileVersionFile{.record = fileVersionRecord, .path = &Version_File};
rt::FileRef<FileVersion> L_UPG{fileVersionFile, "L_UPG"};

}  // namespace core
