/*
 * Clears the name variables, then each listed file's record buffer.
 */
#include "core/data/module_data.h"

#include "core/data/data_files.h"
#include "core/data/file_names.h"

namespace core {

void initMainModuleData() {
    blankFileNames();
    for (const DataFile& d : dataFiles()) d.file->clear();
}

}  // namespace core
