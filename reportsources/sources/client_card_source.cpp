/*
 * Feeds a report with the lines of a client card, each joined to the documents it refers to. The
 * card base class receives both procedure names and clientCardRun, while the overrides here supply
 * the tables, names and walk. The view runs over TmpT alone, so the joined files add fields to a
 * line and the count of records is the count of card lines.
 */
#include "reportsources/sources/client_card_source.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "reportsources/sources/card_tables.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

ClientCardSource::ClientCardSource(SourceFace face)
    : CardSource(core::Proc::TVK_Cli_Make, core::Proc::Make_Cli_Card, clientCardRun(), std::move(face)) {}

std::vector<core::RecordFile> ClientCardSource::files() {
    return {core::AHN, core::AKAS, core::AOOP, core::HN, core::KAS, core::OOP, core::TmpT};
}

std::vector<core::RecordFile> ClientCardSource::fedFiles() {
    return {core::HN, core::OOP, core::KAS, core::TmpT, core::AOOP, core::AKAS, core::AHN};
}

rt::FileBase& ClientCardSource::countedFile() { return core::TmpT; }

DictionaryShape ClientCardSource::dictionaryShape() {
    std::vector<DictionaryFile> joined;
    // The six document tables hang under the card table as many-to-one files, since several card
    // lines may refer to one record.
    for (const FileTable* t : {&criticalAliasTable(), &cashAliasTable(), &headerAliasTable(), &criticalTable(),
                               &cashTable(), &headerTable()})
        joined.push_back({t, kIconManyToOne, {}});
    return {.kind = core::Proc::TVK_Cli_Make,
            .processed = {{&clientCardTable(), kIconFile, std::move(joined)}},
            .others = {},
            .data = cardNames(),
            .functions = {amountInWordsName()}};
}

void ClientCardSource::bindNames(NameBinder& b) {
    // The same seven tables that dictionaryShape offers are bound here; a table added to one list
    // belongs in the other as well.
    for (const FileTable* t : {&headerTable(), &criticalTable(), &cashTable(), &clientCardTable(),
                               &criticalAliasTable(), &cashAliasTable(), &headerAliasTable()})
        b.bindFile(*t);
    bindCardNames(b);
    b.bindAmountInWords();
}

void ClientCardSource::buildWalk(std::unique_ptr<RecordWalk>& walk) {
    lines_ = std::make_unique<rt::View>(core::TmpT);
    lines_->setOrder("BY_DATE");  // the card's lines are in date order, ties as written
    // Each join looks up one identifier field of the line. A line with ID_KAS_IN 4 finds cash
    // operation 4 through KAS, while ID_TO_ 1 finds waybill 1 through AHN.
    lines_->join(core::AOOP, "BY_ID", {"ID_FIC"});
    lines_->join(core::AKAS, "BY_ID", {"ID_KAS_OUT"});
    lines_->join(core::AHN, "BY_ID", {"ID_TO_"});
    lines_->join(core::OOP, "BY_ID", {"ID_OOP"});
    lines_->join(core::KAS, "BY_ID", {"ID_KAS_IN"});
    lines_->join(core::HN, "BY_ID", {"ID_FROM"});
    walk = std::make_unique<RecordWalk>(*lines_);
}

void TVK_Cli_Make() { ClientCardSource(boxedFace()).start(); }

}  // namespace reportsources
