/*
 * Feeds a report with client records in identifier order, together with signer names copied when
 * the source is constructed. The overrides describe the source to its frame: the files, the
 * dictionary, the bound names and the walk over the client view. What dictionaryShape offers must
 * also be bound in bindNames, or a report could use a name that has no value behind it.
 */
#include "reportsources/sources/client_book_source.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "platform/text/cp1251.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

using namespace rt::literals;

ClientBookSource::ClientBookSource(SourceFace face) : SourceFrame(core::Proc::TVK_Cli, std::move(face)) {
    // The copy is made here, so a later change of the globals does not reach this report.
    vars_.signers.take();
}

std::vector<core::RecordFile> ClientBookSource::files() { return {core::CLI, core::STP}; }

std::vector<core::RecordFile> ClientBookSource::fedFiles() { return {core::CLI, core::STP}; }

rt::FileBase& ClientBookSource::countedFile() { return core::CLI; }

DictionaryShape ClientBookSource::dictionaryShape() {
    return {.kind = core::Proc::TVK_Cli,
            .processed = {{&clientTable(), kIconFile, {}}},
            .others = {},
            .data = signerNames(),
            .functions = {amountInWordsName()}};
}

void ClientBookSource::bindNames(NameBinder& b) {
    b.bindFile(clientTable());
    vars_.signers.bind(b);
    b.bindAmountInWords();
}

void ClientBookSource::buildWalk(std::unique_ptr<RecordWalk>& walk) {
    // The view is kept in a member because the walk is built on a reference to it.
    clients_ = std::make_unique<rt::View>(core::CLI);
    clients_->setOrder("BY_ID");
    walk = std::make_unique<RecordWalk>(*clients_);
}

void TVK_Cli() { ClientBookSource(boxedFace()).start(); }

}  // namespace reportsources
