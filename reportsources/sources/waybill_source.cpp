/*
 * Gives both waybill sources their records and variables. buildWalk() nests the lines under the
 * waybill headers, and lookUps() then fills the parties and the payment type for the record at
 * hand. The variables live in vars_, which the report's names are bound to and which is saved and
 * restored as one block when the engine steps between records.
 */
#include "reportsources/sources/waybill_source.h"

#include "core/data/records.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/text/cp1251.h"
#include "reportsources/sources/shared_names.h"
#include "printing/documents/copy_mark.h"
#include "reportsources/sources/firm_party.h"

namespace reportsources {

using namespace rt::literals;

WaybillSource::WaybillSource(std::string_view kind, SourceFace face) : SourceFrame(kind, std::move(face)) {
    // The signers and the copy mark are copied here, so a later change of the globals does not
    // reach this report.
    vars_.signers.take();
    vars_.Copy_Str = printing::Copy_Str.view();
}

std::vector<core::RecordFile> WaybillSource::files() {
    return {core::ACLI, core::CLI, core::HN, core::NData, core::STP, core::STV};
}

std::vector<core::RecordFile> WaybillSource::fedFiles() {
    return {core::CLI, core::NData, core::HN, core::STV, core::STP, core::ACLI};
}

// Progress is measured in waybill lines, and over the whole file: printing one waybill of two
// lines out of three still counts 3.
rt::FileBase& WaybillSource::countedFile() { return core::NData; }

std::vector<DictionaryName> WaybillSource::dataNames() {
    return {{"Идентификатор текущей записи"_cp, "CurrentRec", "@n13"},
            {"Номер строки накладной"_cp, "Номер_строки"_cp, "@n4"},
            {"Наименование склада"_cp, "H_склад"_cp, "@s40"},
            signerNames()[0],
            signerNames()[1],
            {"Тип оплаты"_cp, "TypePay", "@s30"},
            {"Копия"_cp, "Copy_Str", "@s5"}};
}

void WaybillSource::bindNames(NameBinder& b) {
    for (const FileTable* t : {&headerTable(), &lineTable(), &goodsTable(), &clientTable(), &clientAliasTable()})
        b.bindFile(*t);
    // Bound by address: restoreVariables() writes into the same vars_, so the names follow without
    // being bound again.
    b.bindVariable("CurrentRec", &vars_.CurrentRec);
    b.bindVariable("Номер_строки"_cp, &vars_.Номер_строки);
    b.bindVariable("H_склад"_cp, &vars_.H_склад);
    vars_.signers.bind(b);
    b.bindVariable("TypePay", &vars_.TypePay);
    b.bindVariable("Copy_Str", &vars_.Copy_Str);
    b.bindAmountInWords();
}

void WaybillSource::buildWalk(std::unique_ptr<RecordWalk>& walk) {
    headers_ = std::make_unique<rt::View>(core::HN);
    headers_->setOrder("BY_ID");
    joinHeaders(*headers_);
    lines_ = std::make_unique<rt::View>(core::NData);
    lines_->join(core::STV, "BY_ID", {"ID_Tov"});
    lines_->setOrder("BY_HN");
    walk = std::make_unique<RecordWalk>(*headers_);
    // The lambda carries the current waybill's ID into the link field that the BY_HN order
    // searches, so HN must hold the header by then.
    walk->nest(*lines_, 1, [] { core::NData->ID_HN = core::HN->ID; }, {&core::NData, &core::STV}, {"ND:", "STV:"});
}

// Reads one party into the given client buffer and reports a failure under that file's label. The
// id >= 1 test keeps 0 and negative ids from indexing Qlt_Name.
void WaybillSource::party(rt::FileRef<core::Client>& file, rt::Long id) {
    if (!readParty(file, id)) lookUpFailed(file.label());
    if (firmParty(id) && id >= 1) vars_.H_склад = core::Qlt_Name[static_cast<std::size_t>(id)].view();
}

void WaybillSource::lookUps() {
    // The sender goes first so that the recipient can overwrite H_склад: a move from 1 to 3 ends
    // with the name of warehouse 3.
    party(core::CLI, core::HN->From);
    party(core::ACLI, core::HN->To_);
    core::STP->ID = core::HN->Pay_Type;
    vars_.TypePay = core::STP.get("BY_ID") == 0 ? core::STP->Data.view().substr(0, 40) : std::string_view();
}

}  // namespace reportsources
