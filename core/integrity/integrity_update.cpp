/*
 * Writes a file's current record and, where children are tied to an identifier that changed,
 * carries the new one into them within the same transaction. Each routine hands its file and
 * dependants to one shared sequence that puts the parent first, then rewrites the children, then
 * commits. The old identifier comes from the saved keys, so the key has to be saved before the
 * user edits the record; the new one is read from the buffer.
 */
#include "core/integrity/integrity_update.h"

#include <functional>

#include "core/integrity/integrity_run.h"
#include "core/integrity/relations.h"
#include "platform/errors/error_codes.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;
using integrity::Run;

namespace {

// Changed means that the put met a version stored by someone else; other failures give Failed.
enum Result : rt::Byte { Done = 0, Failed = 1, Changed = 2 };

rt::Byte writeCurrent(rt::FileBase& file, std::vector<rt::FileBase*> dependants, rt::Byte changedMessage,
                      const std::function<bool(Run&)>& children = {}) {
    Run run(file, std::move(dependants), "Update");
    if (!run.begun()) return Failed;
    std::string& saved = savedKeys().SavedPosition;
    saved = file.position();
    const std::string position = saved;  // kept here too: the box below lets other threads run
    if (const int rc = file.put(); rc != 0) {
        if (rc != rt::err::RecordChanged) return run.fail(15, file.label()), Failed;
        // A caller that passes 0 gets message 15 with the reason as its text; any other value
        // gives message 38 without text.
        run.fail(changedMessage ? 38 : 15, changedMessage ? std::string_view() : "Запись изменена другой станцией"_cp);
        file.watch();
        // The run is rolled back by now, so this reads the stored version over the user's edits.
        file.getAt(position);
        return Changed;
    }
    if (children && !children(run)) return Failed;
    return run.commit() ? Done : Failed;
}

}  // namespace

rt::Byte IntegrityUpdate_TTV(rt::Byte changedMessage) {
    return writeCurrent(TTV, {&ACC, &NData, &RES, &STV, &TempT}, changedMessage, [](Run& run) {
        const rt::Long old = savedKeys().SavedKeyTTV, now = TTV->ID;
        // Equal identifiers must skip the rewrite: it seeks the old value again after each put, so
        // with old and new both 12 it would find the same child forever.
        return old == now || run.rewrite(integrity::goodsOfType, old, now);
    });
}

rt::Byte IntegrityUpdate_STV(rt::Byte changedMessage) {
    return writeCurrent(STV, {&ACC, &NData, &RES, &TempT}, changedMessage, [](Run& run) {
        const rt::Long old = savedKeys().SavedKeySTV, now = STV->ID;
        if (old == now) return true;
        switch (integrity::firstChild(integrity::prioritiesOfGoods, old)) {
        case integrity::Walk::Done: break;
        // Goods with disposal priorities keep their identifier. If 7 was edited to 9 and a
        // priority names 7, the write is rolled back and the buffer gets 7 again.
        case integrity::Walk::Found:
            run.fail(12, integrity::prioritiesOfGoods.name);
            STV->ID = old;
            return false;
        default: return run.fail(35, integrity::prioritiesOfGoods.name);
        }
        return run.rewrite(integrity::linesOfGoods, old, now) && run.rewrite(integrity::reservationsOfGoods, old, now) &&
               run.rewrite(integrity::rowsOfGoods, old, now);
    });
}

rt::Byte IntegrityUpdate_HS(rt::Byte changedMessage) {
    return writeCurrent(HS, {&SEL}, changedMessage, [](Run& run) {
        const rt::Long old = savedKeys().SavedKeyHS, now = HS->ID;
        return old == now || run.rewrite(integrity::linesOfSelection, old, now);
    });
}

rt::Byte IntegrityUpdate_HN(rt::Byte changedMessage) {
    return writeCurrent(HN, {&NData}, changedMessage, [](Run& run) {
        const rt::Long old = savedKeys().SavedKeyHN, now = HN->ID;
        return old == now || run.rewrite(integrity::linesOfWaybill, old, now);
    });
}

rt::Byte IntegrityUpdate_CLI(rt::Byte changedMessage) {
    return writeCurrent(CLI, {&HN, &KAS, &NData, &RES}, changedMessage, [](Run& run) {
        const rt::Long old = savedKeys().SavedKeyCLI, now = CLI->ID;
        // Waybills and cash operations are walked twice, once per side, since each side is a field
        // of its own.
        return old == now ||
               (run.rewrite(integrity::waybillsFromClient, old, now) && run.rewrite(integrity::waybillsToClient, old, now) &&
                run.rewrite(integrity::cashToClient, old, now) && run.rewrite(integrity::cashFromClient, old, now) &&
                run.rewrite(integrity::reservationsOfClient, old, now));
    });
}

// No children to carry along: the transaction covers just the file itself.
rt::Byte IntegrityUpdate_USR_(rt::Byte changedMessage) { return writeCurrent(USR_, {}, changedMessage); }
rt::Byte IntegrityUpdate_STP(rt::Byte changedMessage) { return writeCurrent(STP, {}, changedMessage); }
rt::Byte IntegrityUpdate_MN(rt::Byte changedMessage) { return writeCurrent(MN, {}, changedMessage); }
rt::Byte IntegrityUpdate_MEM(rt::Byte changedMessage) { return writeCurrent(MEM, {}, changedMessage); }
rt::Byte IntegrityUpdate_KAS(rt::Byte changedMessage) { return writeCurrent(KAS, {}, changedMessage); }
rt::Byte IntegrityUpdate_ACC(rt::Byte changedMessage) { return writeCurrent(ACC, {}, changedMessage); }

}  // namespace core
