#pragma once
// L_UPG: the version table of the data-file upgrade, table Version inside "File.upg".

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct FileVersion {
    rt::CString<255> FILELABEL;  // the file's label in the model
    rt::CString<255> FILENAME;   // its path as opened
    rt::Long FILEVERSION;
};

extern const rt::RecordDecl<FileVersion> fileVersionRecord;
extern const rt::FileDecl<FileVersion> fileVersionFile;
extern rt::FileRef<FileVersion> L_UPG;

}  // namespace core
