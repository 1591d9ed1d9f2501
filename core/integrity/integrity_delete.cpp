/*
 * Deletes a file's current record together with, or only in the absence of, the records that
 * depend on it. Each routine passes its file, the dependants and, where it has relations, its
 * checks to one shared sequence: note the position, begin the transaction, read the record again,
 * run the checks, erase, commit. A failed step has already rolled back and told the user by the
 * time the routine returns 1.
 */
#include "core/integrity/integrity_delete.h"

#include <functional>

#include "core/integrity/integrity_run.h"
#include "core/integrity/relations.h"

namespace core {

using integrity::Run;

namespace {

rt::Byte deleteCurrent(rt::FileBase& file, std::vector<rt::FileBase*> dependants,
                       const std::function<bool(Run&)>& checks = {}) {
    const std::string position = file.position();
    Run run(file, std::move(dependants), "Delete");
    if (!run.begun()) return 1;
    // This read refills the buffer, so the checks must take the identifier inside their lambda,
    // after it; one taken earlier could be an unsaved edit.
    if (file.getAt(position) != 0) return run.fail(35, file.label()), 1;
    // No message here: the check that returned false has shown its own.
    if (checks && !checks(run)) return 1;
    if (file.erase() != 0) return run.fail(17, file.label()), 1;
    return run.commit() ? 0 : 1;
}

}  // namespace

rt::Byte IntegrityDelete_TTV() {
    return deleteCurrent(TTV, {&STV}, [](Run& run) { return run.refuse(integrity::goodsOfType, TTV->ID); });
}

rt::Byte IntegrityDelete_STV() {
    return deleteCurrent(STV, {&ACC, &NData, &RES, &TempT}, [](Run& run) {
        const rt::Long id = STV->ID;
        // The priorities go before the refusals are known; a waybill line found next rolls their
        // deletion back with the rest.
        return run.cascadeDelete(integrity::prioritiesOfGoods, id) && run.refuse(integrity::linesOfGoods, id) &&
               run.refuse(integrity::reservationsOfGoods, id) && run.cascadeDelete(integrity::rowsOfGoods, id);
    });
}

rt::Byte IntegrityDelete_HS() {
    return deleteCurrent(HS, {&SEL}, [](Run& run) { return run.cascadeDelete(integrity::linesOfSelection, HS->ID); });
}

rt::Byte IntegrityDelete_HN() {
    return deleteCurrent(HN, {&NData}, [](Run& run) { return run.refuse(integrity::linesOfWaybill, HN->ID); });
}

// Cash history is never deleted: cash operations and waybills of the client, on either side,
// keep it.
rt::Byte IntegrityDelete_CLI() {
    return deleteCurrent(CLI, {&KAS, &HN, &RES}, [](Run& run) {
        const rt::Long id = CLI->ID;
        return run.refuse(integrity::cashToClient, id) && run.refuse(integrity::cashFromClient, id) &&
               run.refuse(integrity::waybillsFromClient, id) && run.refuse(integrity::waybillsToClient, id) &&
               run.refuse(integrity::reservationsOfClient, id);
    });
}

rt::Byte IntegrityDelete_MEM() { return deleteCurrent(MEM, {}); }
rt::Byte IntegrityDelete_KAS() { return deleteCurrent(KAS, {}); }
rt::Byte IntegrityDelete_ACC() { return deleteCurrent(ACC, {}); }

}  // namespace core
