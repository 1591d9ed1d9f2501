#include "core/data/open_data_file.h"

#include "core/data/create_guard.h"
#include "core/data/data_files.h"
#include "core/data/data_hooks.h"
#include "core/data/encipher_notices.h"
#include "core/names/messages.h"
#include "platform/errors/error_codes.h"
#include "platform/window/message_box.h"

namespace core {

namespace {

constexpr int kMode = rt::FileBase::kReadWriteDenyNone;

bool opened(int rc) { return rc == rt::err::None || rc == rt::err::FileAlreadyOpen; }

// Upgrade as after a failed open, then open again.
bool upgradeAndOpen(rt::FileBase& file, int& rc) {
    upgradeDataFile(file, true, {});
    rc = file.open(kMode);
    return opened(rc);
}

// Messages that end the program themselves; should one return, the program ends here.
[[noreturn]] void fatalMessage(long number, const std::string& name) {
    showStandardMessage(number, name);
    endProgram(0);
}

void openOrEnd(rt::FileBase& file) {
    const std::string name = fileNameOf(file);
    int rc = file.open(kMode);
    if (rc == rt::err::FileLocked) {
        recoverLockedFile(file);
        rc = file.open(kMode);
    }
    if (rc == rt::err::NoFile || rc == rt::err::BadDataFile || rc == rt::err::DriverError) {
        // Perhaps another station is creating it just now (its file can then look missing,
        // empty or unopenable for a moment): look again once it is done.
        rc = openAfterCreators(file, kMode);
    }
    if (opened(rc)) return;

    switch (rc) {
    case rt::err::NoFile:
        if (upgradeAndOpen(file, rc)) return;
        if (createIfStillMissing(file) != 0) fatalMessage(4, name);
        if (opened(file.open(kMode))) return;
        fatalMessage(5, name);
    case rt::err::BadStructure:
        if (upgradeAndOpen(file, rc)) return;
        fatalMessage(1, name);
    case rt::err::RebuildKey:
        if (showStandardMessage(Msg::BadKeyFile, name) != rt::Button::Yes) endProgram(0);
        if (file.buildKeys() != 0) fatalMessage(3, name);
        rc = file.open(kMode);
        if (opened(rc)) return;
        break;
    default:
        break;
    }

    if ((rc == rt::err::BadDataFile || rc == rt::err::DriverError) && upgradeAndOpen(file, rc)) return;
    showStandardMessage(Msg::OpenFailed, name);
    endProgram(0, "Disk Error");
}

}  // namespace

void OpenDataFile(rt::FileBase& file) {
    openOrEnd(file);
    tellEncipherFailures();
}

}  // namespace core
