#pragma once
// The table of the program's files: each file and alias with its file-name variable and its
// use counter, and the per-thread use counters themselves.
//
// A use counter is the number of procedures (and integrity routines) of the calling program
// thread that have the file open now; every thread starts with all of them at 0.

#include <span>
#include <string>
#include <string_view>

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"

namespace core {

struct UseCounts {
    rt::Long UseCountAHN, UseCountACLI, UseCountASTV, UseCountARES, UseCountAKAS, UseCountAOOP;
    rt::Long UseCount_S, UseCount_T, UseCountSTP, UseCountHS, UseCountMEM, UseCountRES;
    rt::Long UseCountIDAUTO, UseCountKAS, UseCountUSR_, UseCountTTV, UseCountACC, UseCount_NData;
    rt::Long UseCountSTV, UseCountOOP, UseCountHN, UseCountNData, UseCountTempT, UseCountSEL;
    rt::Long UseCountMN, UseCountBN, UseCountCLI;
};

// The calling program thread's counters.
UseCounts& useCounts();

struct DataFile {
    rt::FileBase* file;
    std::string* name;               // the file-name variable (an alias shares its file's)
    rt::Long UseCounts::*counter;    // null for the version table, which has none
};

// Every file, alias, temporary file and the version table.
std::span<const DataFile> dataFiles();
// nullptr for a file not in the table.
const DataFile* findDataFile(const rt::FileBase& file);

// The calling thread's counter of file; std::logic_error for a file without one.
rt::Long& useCount(const rt::FileBase& file);

// The file's name as the messages show it: its name variable without trailing blanks (the
// label when the file is not in the table).
std::string fileNameOf(const rt::FileBase& file);

}  // namespace core
