/*
 * Runs a report over the waybill lines that fit the user's choices. prepare takes the choices into
 * the report's variables, afterFilesOpened copies the fitting lines into a temporary file,
 * buildWalk reads that file with goods and header joined, and lookUps adds the type, parties and
 * payment kind for a line. cleanUp closes and removes the file and is also called by the
 * destructor. The file's declaration points at path_, so path_ must hold the name from before the
 * open until after the removal.
 */
#include "reportsources/sources/goods_movements_source.h"

#include <filesystem>
#include <system_error>
#include <tuple>

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/errors/error_state.h"
#include "platform/errors/error_texts.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/window.h"
#include "reportsources/frame/folders.h"
#include "reportsources/sources/firm_party.h"
#include "reportsources/sources/movements_window.h"
#include "reportsources/sources/report_lines_builder.h"

namespace reportsources {

using namespace rt::literals;

// Each of the eight low bits is itself the ID of a payment kind: mask 5 reads records 1 and 4. A
// kind without a record is skipped, and the result starts with a blank unless it is empty. The
// current STP record is overwritten on the way.
std::string payKindNames(rt::Long mask) {
    std::string names;
    for (rt::Long bit = 1; bit <= 128; bit <<= 1) {
        if ((mask & bit) == 0) continue;
        core::STP->ID = bit;
        if (core::STP.get("BY_ID") != 0) continue;
        names += ' ';
        names += rt::clip(core::STP->Data.view());
    }
    return names.substr(0, 100);
}

// CLI and ACLI have a store each because a waybill names two parties at once. The limit is set in
// the constructor's body, when all four stores already exist.
struct GoodsMovementsSource::KeptLookUps {
    KeptLookUps() {
        for (rt::KeptRecords* k : {&types, &from, &to, &payKinds}) k->setLimitBytes(kJoinedBytes);
    }
    rt::KeptRecords types{core::TTV, core::TTV.key("BY_ID")};
    rt::KeptRecords from{core::CLI, core::CLI.key("BY_ID")};
    rt::KeptRecords to{core::ACLI, core::ACLI.key("BY_ID")};
    rt::KeptRecords payKinds{core::STP, core::STP.key("BY_ID")};
};

GoodsMovementsSource::GoodsMovementsSource(SourceFace face)
    : SourceFrame(core::Proc::TVK_CheckND, std::move(face)), decl_{core::reportLineFile},
      lines_((decl_.path = &path_, decl_), "_NData"), linesTable_(reportLineTable(lines_)) {
    for (std::size_t n = 1; n <= 9; ++n) vars_.Qlt_Name[n] = core::Qlt_Name[n].view();
}

// Within a destructor the call reaches this class's cleanUp, and it does nothing when the file is
// already gone. The destructor has to be defined here, where KeptLookUps is complete, for kept_ to
// be destroyed.
GoodsMovementsSource::~GoodsMovementsSource() { cleanUp(); }

std::vector<core::RecordFile> GoodsMovementsSource::files() {
    return {core::ACLI, core::CLI, core::HN, core::NData, core::STP, core::STV, core::SEL, core::TTV};
}

std::vector<core::RecordFile> GoodsMovementsSource::fedFiles() {
    // lines_ is fed to the report but is absent from files(), as afterFilesOpened opens it itself.
    return {core::CLI, core::SEL, core::NData, core::HN, core::STV, lines_, core::TTV, core::STP, core::ACLI};
}

DictionaryShape GoodsMovementsSource::dictionaryShape() {
    return {.kind = core::Proc::TVK_CheckND,
            .processed = {{&linesTable_,
                           kIconFile,
                           {{&goodsTable(), kIconManyToOne, {{&goodsTypeTable(), kIconManyToOne, {}}}},
                            {&headerTable(),
                             kIconManyToOne,
                             {{&clientAliasTable(), kIconManyToOne, {}}, {&clientTable(), kIconManyToOne, {}}}}}}},
            .others = {{&parameterTable(), kIconFile, {}}},
            .data = {{"Выбранные типы оплат накладных"_cp, "TCS", "@s255"},
                     {"Наименование склада (МАССИВ!)"_cp, "Qlt_Name", "@s40"},
                     {"Начальная дата отчета"_cp, "Start_Date", "@d6"},
                     {"Конечная дата отчета"_cp, "End_Date", "@d6"},
                     {"Номер склада"_cp, "QLT", "@n1"},
                     {"Признак использования выборки"_cp, "UseTempT", "@n1"},
                     {"Признак вида накладной"_cp, "V_Nakl", "@n1"},
                     {"Признак типа накладной"_cp, "Type_Nakl", "@n1"},
                     {"Признак составления отчета по одному клиенту"_cp, "UseCli", "@n1"},
                     {"Наименование использованной цены"_cp, "Price_Name", "@s40"},
                     {"Идентификатор выбранного клиента (по фильтру)"_cp, "CLI_ID", "@n13"}},
            .functions = {{"Перевод денег в строку"_cp, "Сумма_Строкой(значение)"_cp, "@s255"}}};
}

void GoodsMovementsSource::bindNames(NameBinder& b) {
    const FileTable* tables[] = {&clientTable(),    &headerTable(),     &goodsTable(),      &linesTable_,
                                 &goodsTypeTable(), &parameterTable(), &clientAliasTable()};
    for (const FileTable* t : tables)
        b.bindFile(*t);
    b.bindVariable("TCS", &vars_.TCS);
    b.bindVariable("Qlt_Name", &vars_.Qlt_Name);
    b.bindVariable("Start_Date", &vars_.Start_Date);
    b.bindVariable("End_Date", &vars_.End_Date);
    b.bindVariable("QLT", &vars_.QLT);
    b.bindVariable("UseTempT", &vars_.UseTempT);
    b.bindVariable("V_Nakl", &vars_.V_Nakl);
    b.bindVariable("Type_Nakl", &vars_.Type_Nakl);
    b.bindVariable("UseCli", &vars_.UseCli);
    b.bindVariable("Price_Name", &vars_.Price_Name);
    b.bindVariable("CLI_ID", &vars_.CLI_ID);
    // The function is bound under the name that the dictionary offers before its parenthesis; the
    // two must match.
    b.bindAmountInWords("Сумма_Строкой"_cp);
}

bool GoodsMovementsSource::askChoices() { return MovementsWindow::ask(choices); }

bool GoodsMovementsSource::prepare(bool design) {
    // A design needs no choices, so no window is shown and the variables keep their initial
    // values.
    if (design) return true;
    if (!askChoices()) return false;
    // The 9 is written back into choices, not just into QLT, because the builder is later given
    // the same choices.
    if (choices.warehouse == 0) choices.warehouse = 9;
    vars_.Start_Date = choices.startDate;
    vars_.End_Date = choices.endDate;
    vars_.QLT = choices.warehouse;
    vars_.UseTempT = choices.useSelection;
    vars_.V_Nakl = choices.kind;
    vars_.Type_Nakl = choices.payState;
    vars_.UseCli = choices.useClient;
    // A client left in the choices without the client filter must not show up in the report, so it
    // becomes 0.
    vars_.CLI_ID = choices.useClient ? choices.client : 0;
    vars_.Price_Name = choices.priceName;
    return true;
}

bool GoodsMovementsSource::afterFilesOpened() {
    // From here on temp_ is set, which is what makes cleanUp act after a failure below.
    temp_.emplace(temporaryDir());
    if (!temp_->made()) {
        face().stop(rt::errorTextFor(rt::errorCode()), "_NData");
        return false;
    }
    path_ = temp_->name();
    // The separate create and second open are tried only when the first open fails; the run stops
    // if either of them fails too.
    if (lines_.open(rt::FileBase::kReadWriteDenyNone, true) != 0 && (lines_.create() != 0 || lines_.open() != 0)) {
        face().stop(rt::errorTextFor(rt::errorCode()), "_NData");
        return false;
    }
    // The names are read from STP, so this waits until the files are open instead of being done in
    // prepare.
    vars_.TCS = payKindNames(choices.payMask);
    rt::Window w(rt::WindowKind::Child, "Предварительная подготовка данных"_cp);
    constexpr int kBar = 1;
    w.progress(kBar, 0, 100);
    w.setResizable(false);
    w.open();
    int shown = 0;
    const BuildOutcome built = buildReportLines(lines_, choices, [&](int percent) {
        // The bar is redrawn only when the whole percentage changes, not at each report of the
        // builder.
        if (percent == shown) return;
        shown = percent;
        w.setProgress(kBar, percent);
    });
    // The window is closed before the outcome is tested, so it goes away on a failure as well.
    w.close();
    if (built.code != 0) {
        face().stop(built.errorText, built.file);
        return false;
    }
    return true;
}

void GoodsMovementsSource::buildWalk(std::unique_ptr<RecordWalk>& walk) {
    view_ = std::make_unique<rt::View>(lines_);
    view_->setOrder("BY_ID");
    view_->join(core::STV, "BY_ID", {"ID_TOV"});
    view_->join(core::HN, "BY_ID", {"ID_HN"});
    walk = std::make_unique<RecordWalk>(*view_);
    kept_ = std::make_unique<KeptLookUps>();
}

void GoodsMovementsSource::lookUps() {
    // ID_TTV is text, so it is trimmed and converted for the numeric key; text that is no number
    // gives 0.
    core::TTV->ID = std::atol(std::string(rt::clip(core::STV->ID_TTV.view())).c_str());
    // A failed read must clear the record, or the line would be printed with the type of an
    // earlier one.
    if (core::STV->ID == 0 || kept_->types.get() != 0) core::TTV.clear();
    for (auto [file, party, kept] : {std::tuple{&core::CLI, core::HN->From, &kept_->from},
                                     std::tuple{&core::ACLI, core::HN->To_, &kept_->to}}) {
        // Without the ID test a line with no header would look up party 0, which falls in the
        // range below 10 that stands for the firm.
        if (core::HN->ID == 0 || !readParty(*file, party, kept)) file->clear();
    }
    core::STP->ID = core::HN->Pay_Type;
    if (kept_->payKinds.get() != 0) core::STP.clear();
}

void GoodsMovementsSource::cleanUp() {
    if (!temp_) return;
    if (lines_.isOpen()) lines_.close();
    std::error_code ec;
    // A failed removal is told only when the file still exists. The name is needed for both the
    // removal and the message, so temp_ and path_ are emptied last.
    if (const int rc = lines_.remove(); rc != 0 && std::filesystem::exists(temp_->path(), ec))
        face().stop(rt::errorTextFor(rc) + " " + temp_->name(), "_NData");
    temp_.reset();
    path_.clear();
}

void TVK_CheckND() { GoodsMovementsSource(boxedFace()).start(); }

}  // namespace reportsources
