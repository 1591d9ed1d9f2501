#pragma once
// The four tables of one report file, open for the length of one read or one write on the
// calling program thread: the constructor opens them, the destructor closes them.
//
// Each table opens with recovery, telling the user through the standard messages:
//   32 (locked)        open once more (the store rolls back what a stopped writer left);
//   2 (missing)        with create: created and opened (4 or 5 when that fails); else 4;
//   46 (stale keys)    2 asks; Yes rebuilds the keys (3 when that fails) and opens again;
//   47 (other layout)  1;
//   anything else      30.
// One table failing closes those already open: the report file is then not open at all.

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/file_ref.h"
#include "reportengine/file/file_messages.h"

namespace reportengine {

enum class TableAccess {
    Read = 0x40,   // read only, others may read and write
    Write = 0x22,  // read and write, others may only read
};

class ReportTables {
public:
    // fileName in the program's form (".\Reports\sales.rpt").
    ReportTables(std::string_view fileName, TableAccess access, bool create, const FileMessages& messages);
    ~ReportTables();
    ReportTables(const ReportTables&) = delete;
    ReportTables& operator=(const ReportTables&) = delete;

    explicit operator bool() const { return opened_ == 4; }
    // PRO, BAN, OBJ and VAR, for a transaction.
    static std::vector<rt::FileBase*> files();

private:
    void closeAll();
    std::size_t opened_ = 0;
};

}  // namespace reportengine
