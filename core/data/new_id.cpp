#include "core/data/new_id.h"

#include <chrono>
#include <stdexcept>

#include "core/data/create_guard.h"
#include "core/data/data_files.h"
#include "core/data/data_hooks.h"
#include "core/data/records/id_counters.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/store/wait_hook.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;

namespace {

constexpr long kLastAttempt = 10000;
constexpr auto kRetryWait = std::chrono::milliseconds(10);
constexpr auto kTransactionTimeout = std::chrono::milliseconds(1000);

// The counter record read, incremented (or added at 10) and written on the open IDAUTO.
int bump(std::string_view name) {
    IDAUTO.clear();
    IDAUTO->NAME_FILE = name;
    int rc = IDAUTO.get("BY_NAME");
    if (rc == 0) {
        IDAUTO->ID += 1;
        return IDAUTO.put();
    }
    if (rc != rt::err::NotFound) return rc;
    IDAUTO.clear();
    IDAUTO->NAME_FILE = name;
    IDAUTO->ID = 10;
    return IDAUTO.add();
}

}  // namespace

int nextCounterValue(std::string_view name, rt::Long& id) {
    int rc = 0;
    if (rt::store::inTransaction()) {
        rc = bump(name);  // the caller's transaction, over other files
    } else {
        rt::store::Transaction tx({&IDAUTO}, {.timeout = kTransactionTimeout});
        if (!tx) return tx.error();
        rc = bump(name);
        if (rc == 0) rc = tx.commit();
    }
    if (rc == 0) id = IDAUTO->ID;
    return rc;
}

std::string counterName(std::string_view path) {
    std::string_view s = rt::clip(path);
    if (auto p = s.find_last_of("\\/"); p != std::string_view::npos) s.remove_prefix(p + 1);
    if (auto p = s.rfind(':'); p != std::string_view::npos) s.remove_prefix(p + 1);
    s = s.substr(0, s.find('.'));
    return std::string(s.substr(0, 8));
}

namespace {

[[noreturn]] void giveUp() {
    closeNewIdWindow();
    endProgram(1,
               "Ошибка генерация первичного ключа. Нет возможности захватить файл описания "
               "идентификаторов первичного ключа. Возможно файл захвачен другой станцией. "
               "Обратитесь к администратору."_cp);
}

// One attempt to open IDAUTO: true when it is open, false to try again; any other error
// ends the program.
bool openCounterFile() {
    const int rc = IDAUTO.open(rt::FileBase::kReadWriteDenyNone);
    if (rc == 0) return true;
    if (rc == rt::err::NoFile) {
        createIfStillMissing(IDAUTO);
        return false;
    }
    if (rc == rt::err::AccessDenied || rc == rt::err::FileLocked) return false;
    closeNewIdWindow();
    endProgram(1, rt::errorText());
}

}  // namespace

CounterFile::CounterFile() {
    if (IDAUTO.isOpen()) return;
    for (long attempt = 1;; ++attempt) {
        if (attempt >= kLastAttempt) giveUp();
        if (attempt > 1) rt::store::waitFor(kRetryWait);
        if (openCounterFile()) break;
    }
    opened_ = true;
}

CounterFile::~CounterFile() {
    if (opened_) IDAUTO.close();
}

rt::Long GetNewID(rt::FileBase& file) {
    const DataFile* d = findDataFile(file);
    if (!d) throw std::logic_error("Get:NewID for a file without a name variable: " + file.label());
    const std::string name = counterName(*d->name);
    const bool held = IDAUTO.isOpen();  // by a CounterFile, within the caller's transaction
    for (long attempt = 1;; ++attempt) {
        showNewIdAttempt(attempt);
        if (attempt >= kLastAttempt) giveUp();
        if (attempt > 1) rt::store::waitFor(kRetryWait);
        if (!held && !openCounterFile()) continue;
        rt::Long id = 0;
        const int rc = nextCounterValue(name, id);
        const std::string failure = rc ? rt::errorText() : std::string();
        if (!held) IDAUTO.close();
        if (rc == 0) {
            closeNewIdWindow();
            return id;
        }
        // Tried again only in a transaction that is still whole: once the caller's has failed,
        // its next write and its commit answer the failure.
        if (rt::store::transactionFailure()) {
            closeNewIdWindow();
            return 0;
        }
        // Only a file held elsewhere is waited for; a full or failing disk is said as it is.
        if (rc != rt::err::FileLocked && rc != rt::err::AccessDenied && rc != rt::err::DuplicateKey &&
            rc != rt::err::RecordChanged) {
            closeNewIdWindow();
            endProgram(1, failure);
        }
    }
}

}  // namespace core
