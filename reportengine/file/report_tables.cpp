/*
 * Opens the four tables of a report file one after another and closes them together. The
 * constructor walks a fixed list and opens each entry through a routine that retries, creates or
 * rebuilds where it can and reports what it cannot mend. A count of the tables opened so far
 * drives both the success test and the closing, so the list order matters.
 */
#include "reportengine/file/report_tables.h"

#include "core/names/messages.h"
#include "platform/errors/error_codes.h"
#include "platform/window/message_box.h"
#include "reportengine/file/report_records.h"

namespace reportengine {

namespace {

struct Table {
    rt::FileBase& file;
    std::string& path;
    std::string_view suffix;
};

// The class's bool operator compares the count with 4 and files() names the same tables by hand,
// so a change to this list must be made there too.
Table tables[] = {
    {PRO, PropertiesTable, "\\!Properties"},
    {BAN, BandsTable, "\\!Bands"},
    {OBJ, ObjectsTable, "\\!Objects"},
    {VAR, VariablesTable, "\\!Variables"},
};

bool opened(int rc) { return rc == rt::err::None; }

// Opens one table; a failure is told with its message. The path variable is set again right
// before each step, since a message lets other program threads run meanwhile.
bool openTable(const Table& t, const std::string& fileName, int mode, bool create, const FileMessages& messages) {
    const std::string path = fileName + std::string(t.suffix);
    auto step = [&](auto&& op) {
        t.path = path;
        return op();
    };
    auto open = [&] { return step([&] { return t.file.open(mode); }); };
    // Gives back the user's answer, or 0 when no message handler is set.
    auto tell = [&](long number) {
        if (messages.standard) return messages.standard(number, fileName);
        return 0L;
    };

    int rc = open();
    // The second result goes on to the switch, so a table still locked ends in the general
    // message.
    if (rc == rt::err::FileLocked) rc = open();
    if (opened(rc)) return true;
    switch (rc) {
    case rt::err::NoFile:
        if (!create) return tell(core::Msg::CreateFailed), false;
        if (step([&] { return t.file.create(); }) != 0) return tell(core::Msg::CreateFailed), false;
        if (!opened(open())) return tell(core::Msg::CreatedOpenFailed), false;
        return true;
    case rt::err::RebuildKey:
        if (tell(core::Msg::BadKeyFile) != rt::Button::Yes) return false;
        if (step([&] { return t.file.buildKeys(); }) != 0) return tell(core::Msg::KeyRebuildFailed), false;
        // A failure after a successful rebuild leaves the switch for the general message.
        if (opened(open())) return true;
        break;
    case rt::err::BadStructure:
        return tell(core::Msg::WrongLayout), false;
    default:
        break;
    }
    tell(core::Msg::OpenFailed);
    return false;
}

}  // namespace

ReportTables::ReportTables(std::string_view fileName, TableAccess access, bool create, const FileMessages& messages) {
    const std::string name(fileName);
    const int mode = static_cast<int>(access);
    for (const Table& t : tables) {
        // Open already: this thread has the tables of another report open.
        const bool busy = t.file.isOpen();
        if (busy && messages.standard) messages.standard(core::Msg::OpenFailed, name);
        // A busy table is neither opened nor counted, so closeAll leaves it to its holder. If the
        // third table fails, the count is 2 and just the first two are closed.
        if (busy || !openTable(t, name, mode, create, messages)) {
            closeAll();
            return;
        }
        ++opened_;
    }
}

ReportTables::~ReportTables() { closeAll(); }

void ReportTables::closeAll() {
    for (std::size_t i = 0; i < opened_; ++i) tables[i].file.close();
    // The destructor also runs after a failed opening; with the count at zero it closes nothing
    // twice.
    opened_ = 0;
}

std::vector<rt::FileBase*> ReportTables::files() { return {&PRO, &BAN, &OBJ, &VAR}; }

}  // namespace reportengine
