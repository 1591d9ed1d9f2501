/*
 * Supplies what both cash reports share: the files, the walk over the operations, the bound names
 * and the look-ups of the two parties. The walk goes through KAS by identifier; lookUps then reads
 * the receiver into CLI and the payer into ACLI, and sets Console when a party is the firm.
 */
#include "reportsources/sources/cash_source.h"

#include <cstdio>

#include "core/data/records.h"
#include "core/params/parameter_globals.h"
#include "platform/text/cp1251.h"
#include "reportsources/sources/shared_names.h"
#include "reportsources/sources/firm_party.h"

namespace reportsources {

using namespace rt::literals;

std::string consoleText(rt::Long party) {
    char digits[16];
    // Pads to two digits: 3 gives 03, 12 gives 12.
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(party));
    return std::string("Консоль "_cp) + digits;
}

CashSource::CashSource(std::string_view kind, SourceFace face) : SourceFrame(kind, std::move(face)) {
    vars_.signers.take();
}

std::vector<core::RecordFile> CashSource::files() { return {core::ACLI, core::CLI, core::KAS}; }

std::vector<core::RecordFile> CashSource::fedFiles() { return {core::CLI, core::KAS, core::ACLI}; }

rt::FileBase& CashSource::countedFile() { return core::KAS; }

DictionaryShape CashSource::cashShape(std::string_view kind) const {
    return {.kind = kind,
            .processed = {{&cashTable(), kIconFile, {}}},
            .others = {{&clientTable(), kIconFile, {}}, {&clientAliasTable(), kIconFile, {}}},
            .data = signerNames(),
            .functions = {}};
}

void CashSource::bindNames(NameBinder& b) {
    for (const FileTable* t : {&clientTable(), &cashTable(), &clientAliasTable()}) b.bindFile(*t);
    vars_.signers.bind(b);
    b.bindVariable("Console", &vars_.Console);
    b.bindAmountInWords();
}

void CashSource::buildWalk(std::unique_ptr<RecordWalk>& walk) {
    // Kept in a member because the walk is built on this view.
    operations_ = std::make_unique<rt::View>(core::KAS);
    operations_->setOrder("BY_ID");
    walk = std::make_unique<RecordWalk>(*operations_);
}

void CashSource::party(rt::FileRef<core::Client>& file, rt::Long id) {
    // A failed read is reported under the file's label, and the look-ups go on.
    if (!readParty(file, id)) lookUpFailed(file.label());
    // Console is not cleared for a client, so it keeps the text of an earlier record.
    if (firmParty(id)) vars_.Console = consoleText(id);
}

void CashSource::lookUps() {
    party(core::CLI, core::KAS->ID_IN);
    // The payer comes second so that its console wins: receiver 5 and payer 2 leave 02.
    party(core::ACLI, core::KAS->ID_OUT);
}

}  // namespace reportsources
