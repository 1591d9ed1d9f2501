/*
 * Turns a data file that the current layout cannot open into one that it can. UpgradeDataFile
 * finds the file's path and label, works out its version, and lets the conversion for that version
 * fill a temporary file, which then replaces the old one and is noted in the version table.
 * ProcessTurn and FolderTurn guard this in that order, first against other threads, then against
 * other stations, since the lock file, the conversion paths and the version table are single
 * shared objects.
 */
#include "core/upgrade/upgrade_data_file.h"

#include <string>

#include "core/data/data_files.h"
#include "core/data/data_hooks.h"
#include "core/data/open_data_file.h"
#include "core/data/records/file_versions.h"
#include "core/upgrade/conversions.h"
#include "core/upgrade/upgrade_progress.h"
#include "core/upgrade/versioned_files.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/lock_set.h"
#include "platform/text/charcase.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/message_box.h"

namespace core {

using namespace rt::literals;

namespace {

constexpr int kMode = rt::FileBase::kReadWriteDenyNone;
constexpr std::string_view kNoName = "?????";

// The folder part of a path in the program's form, with its separator ("" for none).
std::string folderOf(std::string_view path) {
    const auto cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

// One conversion at a time in the process (the conversion paths are shared); the same
// thread may come back in through the opening routines.
class ProcessTurn {
public:
    // Owner 0 means that the turn is free. A thread that already holds it skips the wait, which
    // would never end, and only raises the depth.
    ProcessTurn() {
        const int me = rt::currentThread();
        if (owner() != me) {
            rt::waitUntil([] { return owner() == 0; });
            owner() = me;
        }
        ++depth();
    }
    ~ProcessTurn() {
        // A nested turn takes the depth from 2 to 1 and keeps the owner; the outermost one brings
        // it to 0 and frees the turn.
        if (--depth() == 0) owner() = 0;
    }
    ProcessTurn(const ProcessTurn&) = delete;
    ProcessTurn& operator=(const ProcessTurn&) = delete;

private:
    static int& owner() {
        static int thread = 0;
        return thread;
    }
    static int& depth() {
        static int n = 0;
        return n;
    }
};

// The lock of "FileUpg.lck" in the data file's folder, shared by every station.
struct LockRecord {
    rt::Byte B;
};
const rt::RecordDecl<LockRecord> lockRecord{"UPGRADE", {rt::field("B", &LockRecord::B)}};
std::string lockPath;
const rt::FileDecl<LockRecord> lockFile{.record = lockRecord, .path = &lockPath};
rt::FileRef<LockRecord> UPGLOCK{lockFile, "UPGLOCK"};

class FolderTurn {
public:
    // If the open or the lock fails, the lock file is left closed and held() is false; the caller
    // has to ask before it converts.
    explicit FolderTurn(const std::string& dataPath) {
        lockPath = folderOf(dataPath) + "FileUpg.lck";
        if (UPGLOCK.open(kMode, true) != 0) return;
        if (lock_.take() != 0) UPGLOCK.close();
    }
    ~FolderTurn() {
        if (!held()) return;
        lock_.release();
        UPGLOCK.close();
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;
    bool held() const { return lock_.held(); }

private:
    // Waits as long as another station converts in the folder.
    rt::store::LockSet lock_{{&UPGLOCK}, {.rounds = 0, .waitSeconds = 5}};
};

// Leaves the found record in the buffer, for storedVersion to read and recordVersion to rewrite.
// When none is found, recordVersion adds one with the label and name set here.
bool findVersionRecord(std::string_view label, std::string_view name) {
    L_UPG.clear();
    L_UPG->FILELABEL = label;
    L_UPG->FILENAME = name;
    return L_UPG.get("KEYFILELABELNAME") == 0;
}

int storedVersion(std::string_view label, std::string_view name) {
    OpenDataFile(L_UPG);
    const int version = findVersionRecord(label, name) ? L_UPG->FILEVERSION : 0;
    L_UPG.close();
    return version;
}

void recordVersion(std::string_view label, std::string_view name, int version) {
    OpenDataFile(L_UPG);
    int rc;
    if (findVersionRecord(label, name)) {
        L_UPG->FILEVERSION = version;
        rc = L_UPG.put();
    } else {
        L_UPG->FILEVERSION = version;
        rc = L_UPG.add();
    }
    L_UPG.close();
    // By now the data file is converted, so a failure here is only shown: the file opens normally
    // next time and its version is not asked for.
    if (rc != 0) rt::message("Ошибка сохранения информации о версии файла."_cp, "Ошибка"_cp, rt::Icon::Exclamation);
}

void reportKept(const std::string& path, const std::string& why) {
    rt::message(std::string("Файл "_cp) + path + std::string(" не преобразован в новую версию: "_cp) + why +
                    std::string(". Файл оставлен без изменений."_cp),
                "ОШИБКА"_cp, rt::Icon::Exclamation);
}

}  // namespace

void UpgradeDataFile(rt::FileBase& file, rt::Byte upgradeOnError, std::string_view path) {
    WaitCursor cursor;
    // With the flag on the argument is dropped, so a file without a table entry ends at the
    // empty-path check below.
    if (upgradeOnError) path = {};
    const int opened = file.open(kMode);
    if (opened == 0) {
        file.close();
        return;
    }
    if (opened != rt::err::BadStructure) return;
    ProcessTurn turn;

    const DataFile* entry = findDataFile(file);
    std::string filePath = entry ? std::string(rt::clip(*entry->name)) : std::string();
    bool fromArgument = false;
    if (filePath.empty()) {
        filePath = rt::clip(path);
        fromArgument = true;
    }
    if (filePath.empty()) return;
    const std::string upperPath = rt::upper(filePath);
    const auto known = identifyFile(upperPath);
    const std::string label(known ? known->label : std::string_view());
    const int current = known ? known->currentVersion : 0;
    const std::string recordName(fromArgument ? std::string_view(upperPath) : kNoName);

    const int stored = label.empty() ? 0 : storedVersion(label, recordName);
    // An unrecognised file has 0 for both and ends here as well. So does one recorded as current,
    // although its open has just failed.
    if (stored == current) return;
    // Set before the version is looked for, because a probe opens the source at this path.
    setConversionPaths(filePath, folderOf(filePath) + "FileUpg.$$$");
    int from = 0;
    // With a current version of 2 only 1 can be earlier, so nothing is probed. A stored number is
    // taken as it is. Otherwise the versions are tried from the oldest, for a current 4 as 1, 2,
    // 3, up to the first that opens.
    if (stored == 0 && current == 2) {
        from = 1;
    } else if (stored != 0) {
        from = stored;
    } else {
        for (int v = 1; v < current && from == 0; ++v)
            if (const Conversion* c = findConversion(label, v); c && c->probe() == 0) from = v;
        if (from == 0) {
            rt::message(std::string("Невозможно определить предыдущюю версию файла. "_cp) + label, "ОШИБКА"_cp,
                        rt::Icon::Exclamation);
            return;
        }
    }
    const Conversion* conversion = findConversion(label, from);
    if (!conversion) return;

    FolderTurn folder(filePath);
    if (!folder.held()) return;
    if (file.open(kMode) == 0) {  // another station converted it meanwhile
        file.close();
        return;
    }
    UpgradeProgress progress;
    const CopyOutcome copied = conversion->copy(progress, from, current, filePath);
    if (!copied.ok) {
        conversion->removeTarget();
        std::string why = copied.failedRecord > 0 ? std::string("запись "_cp) + std::to_string(copied.failedRecord) + ", " : std::string();
        reportKept(filePath, why + copied.reason);
        return;
    }
    if (conversion->replaceSource() != 0) {
        // Read before removeTarget, so that text and code still describe the failed rename.
        const std::string why = std::string(rt::clip(rt::errorText())) + " (" + std::to_string(rt::errorCode()) + ")";
        conversion->removeTarget();
        reportKept(filePath, why);
        return;
    }
    recordVersion(label, recordName, current);
}

void installDataFileUpgrade() {
    setUpgradeHandler([](rt::FileBase& file, bool upgradeOnError, std::string_view path) {
        UpgradeDataFile(file, upgradeOnError ? 1 : 0, path);
    });
}

}  // namespace core
