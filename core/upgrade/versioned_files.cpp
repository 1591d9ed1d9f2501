/*
 * Finds the label and layout version of a data file by comparing its path with the current values
 * of the file-name variables. The table is built once but holds pointers to those variables, so a
 * name changed later is still compared with its new value.
 */
#include "core/upgrade/versioned_files.h"

#include "core/data/file_names.h"
#include "platform/text/charcase.h"
#include "platform/text/clip.h"

namespace core {

std::optional<VersionedFile> identifyFile(std::string_view upperPath) {
    // The files with an alias carry the alias's label.
    static const VersionedFile table[] = {
        {"ACC", &ACC_file, 1},       {"ACLI", &Cli_file, 1},    {"AHN", &HN_file, 2},
        {"AKAS", &Kas_File, 1},      {"AOOP", &OOP_file, 1},    {"ARES", &Res_File, 1},
        {"ASTV", &Stv_file, 4},      {"BN", &BN_File, 2},       {"HS", &HS_File, 1},
        {"IDAUTO", &IDAUTO_file, 2}, {"MEM", &Mem_File, 1},     {"MN", &MN_File, 1},
        {"NDATA", &NData_file, 2},   {"SEL", &Sel_File, 1},     {"STP", &STP_File, 1},
        {"TTV", &Ttv_file, 1},       {"USR_", &USR_file, 1},    {"_NDATA", &Tmp_NData_File, 1},
        {"_S", &Tmp_S_File, 1},      {"_T", &Tmp_T_File, 1},
    };
    const std::string_view wanted = rt::clip(upperPath);
    // Without this an empty path would match the first file whose name variable is blank.
    if (wanted.empty()) return std::nullopt;
    for (const VersionedFile& f : table)
        if (rt::equalNoCase(rt::clip(*f.path), wanted)) return f;
    return std::nullopt;
}

}  // namespace core
