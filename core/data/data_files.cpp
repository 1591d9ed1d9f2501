/*
 * Ties each file object to its name variable and its use counter, and answers lookups by the
 * object's address. The table is shared by all threads and holds only pointers, while the counters
 * it selects belong to the calling thread.
 */
#include "core/data/data_files.h"

#include <stdexcept>

#include "core/data/file_names.h"
#include "core/data/records.h"
#include "platform/text/clip.h"
#include "platform/thread/per_thread.h"

namespace core {

UseCounts& useCounts() { return rt::perThread<UseCounts>(); }

std::span<const DataFile> dataFiles() {
    using U = UseCounts;
    // Rows point at the name variables, so a name changed later is seen without rebuilding the
    // table. An alias shares its file's name but has its own counter. Mind the similar members:
    // UseCountNData counts NData, UseCount_NData counts TmpNData.
    static const DataFile table[] = {
        {&STV, &Stv_file, &U::UseCountSTV},
        {&ASTV, &Stv_file, &U::UseCountASTV},
        {&TTV, &Ttv_file, &U::UseCountTTV},
        {&CLI, &Cli_file, &U::UseCountCLI},
        {&ACLI, &Cli_file, &U::UseCountACLI},
        {&ACC, &ACC_file, &U::UseCountACC},
        {&IDAUTO, &IDAUTO_file, &U::UseCountIDAUTO},
        {&HN, &HN_file, &U::UseCountHN},
        {&AHN, &HN_file, &U::UseCountAHN},
        {&NData, &NData_file, &U::UseCountNData},
        {&OOP, &OOP_file, &U::UseCountOOP},
        {&AOOP, &OOP_file, &U::UseCountAOOP},
        {&USR_, &USR_file, &U::UseCountUSR_},
        {&RES, &Res_File, &U::UseCountRES},
        {&ARES, &Res_File, &U::UseCountARES},
        {&KAS, &Kas_File, &U::UseCountKAS},
        {&AKAS, &Kas_File, &U::UseCountAKAS},
        {&MEM, &Mem_File, &U::UseCountMEM},
        {&SEL, &Sel_File, &U::UseCountSEL},
        {&HS, &HS_File, &U::UseCountHS},
        {&MN, &MN_File, &U::UseCountMN},
        {&BN, &BN_File, &U::UseCountBN},
        {&STP, &STP_File, &U::UseCountSTP},
        {&TempT, &TempT_File, &U::UseCountTempT},
        {&TmpNData, &Tmp_NData_File, &U::UseCount_NData},
        {&TmpT, &Tmp_T_File, &U::UseCount_T},
        {&TmpS, &Tmp_S_File, &U::UseCount_S},
        {&L_UPG, &Version_File, nullptr},
    };
    return table;
}

const DataFile* findDataFile(const rt::FileBase& file) {
    // Compares addresses, so STV and ASTV are found as separate rows although both use Stv_file.
    for (const DataFile& d : dataFiles())
        if (d.file == &file) return &d;
    return nullptr;
}

rt::Long& useCount(const rt::FileBase& file) {
    const DataFile* d = findDataFile(file);
    if (!d || !d->counter) throw std::logic_error("no use counter for file " + file.label());
    // The member pointer is applied to this thread's UseCounts, so the returned reference must not
    // be handed to another thread.
    return useCounts().*(d->counter);
}

std::string fileNameOf(const rt::FileBase& file) {
    const DataFile* d = findDataFile(file);
    return d ? std::string(rt::clip(*d->name)) : file.label();
}

}  // namespace core
