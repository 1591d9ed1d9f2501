/*
 * Packs the save-key, update and delete functions of eleven files into sets of callbacks and
 * registers each set under its file, so that a form can reach them knowing just its file.
 */
#include "core/integrity/install_routines.h"

#include "core/data/records.h"
#include "core/framework/file_routines.h"
#include "core/integrity/integrity_delete.h"
#include "core/integrity/integrity_update.h"
#include "core/integrity/saved_keys.h"

namespace core {

namespace {

using Update = rt::Byte (*)(rt::Byte);
using Delete = rt::Byte (*)();

void install(const rt::FileBase& file, void (*saveKey)(), Update update, Delete erase) {
    FileRoutines r;
    r.saveKey = saveKey;
    // Turns the form's yes or no into the byte the routine takes: true becomes 1 and asks for
    // message 38 when the record was changed elsewhere.
    r.integrityUpdate = [update](bool message38) { return int(update(message38 ? 1 : 0)); };
    // Without a delete function the member stays unset instead of wrapping a null pointer that a
    // call would follow.
    if (erase) r.integrityDelete = [erase] { return int(erase()); };
    setFileRoutines(file, std::move(r));
}

}  // namespace

void installIntegrityRoutines() {
    install(TTV, SaveKey_TTV, IntegrityUpdate_TTV, IntegrityDelete_TTV);
    install(STV, SaveKey_STV, IntegrityUpdate_STV, IntegrityDelete_STV);
    install(CLI, SaveKey_CLI, IntegrityUpdate_CLI, IntegrityDelete_CLI);
    install(HN, SaveKey_HN, IntegrityUpdate_HN, IntegrityDelete_HN);
    install(HS, SaveKey_HS, IntegrityUpdate_HS, IntegrityDelete_HS);
    install(KAS, SaveKey_KAS, IntegrityUpdate_KAS, IntegrityDelete_KAS);
    install(MEM, SaveKey_MEM, IntegrityUpdate_MEM, IntegrityDelete_MEM);
    install(ACC, SaveKey_ACC, IntegrityUpdate_ACC, IntegrityDelete_ACC);
    install(USR_, SaveKey_USR_, IntegrityUpdate_USR_, nullptr);
    install(STP, SaveKey_STP, IntegrityUpdate_STP, nullptr);
    install(MN, SaveKey_MN, IntegrityUpdate_MN, nullptr);
}

}  // namespace core
