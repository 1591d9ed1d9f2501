/*
 * Feeds a report with the lines of a goods card from TmpS, by date, each joined to its operation
 * and waybill header. The names offered by dictionaryShape get their values in bindNames, so the
 * two must be changed together. The tab and goods names are taken once at construction and then
 * saved and restored with the card's common variables.
 */
#include "reportsources/sources/goods_card_source.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "printing/cards/goods_card_maker.h"
#include "reportsources/sources/card_tables.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

using namespace rt::literals;

// The two names are copied here, so they must be set before the source is constructed; later
// changes to the globals don't reach this run.
GoodsCardSource::GoodsCardSource(SourceFace face)
    : CardSource(core::Proc::TVK_STV_Make, core::Proc::Make_STV_Card, goodsCardRun(), std::move(face)),
      vib_(printing::cards::Vib.view()),
      stvName_(printing::cards::STV_Name.view()) {}

std::vector<core::RecordFile> GoodsCardSource::files() { return {core::HN, core::OOP, core::TmpS}; }

std::vector<core::RecordFile> GoodsCardSource::fedFiles() { return {core::HN, core::OOP, core::TmpS}; }

rt::FileBase& GoodsCardSource::countedFile() { return core::TmpS; }

DictionaryShape GoodsCardSource::dictionaryShape() {
    std::vector<DictionaryName> data = cardNames();
    data.push_back({"Название закладки карточки товара"_cp, "Vib", "@s40"});
    data.push_back({"Наименование товара"_cp, "STV_Name", "@s40"});
    return {.kind = core::Proc::TVK_STV_Make,
            .processed = {{&goodsCardTable(),
                           kIconFile,
                           {{&criticalTable(), kIconManyToOne, {}}, {&headerTable(), kIconManyToOne, {}}}}},
            .others = {},
            .data = std::move(data),
            .functions = {amountInWordsName()}};
}

void GoodsCardSource::bindNames(NameBinder& b) {
    for (const FileTable* t : {&headerTable(), &criticalTable(), &goodsCardTable()}) b.bindFile(*t);
    bindCardNames(b);
    b.bindVariable("Vib", &vib_);
    b.bindVariable("STV_Name", &stvName_);
    b.bindAmountInWords();
}

void GoodsCardSource::buildWalk(std::unique_ptr<RecordWalk>& walk) {
    // The view is a member because the walk is built on a reference to it and must not outlive it.
    lines_ = std::make_unique<rt::View>(core::TmpS);
    lines_->setOrder("BY_DATE");
    lines_->join(core::OOP, "BY_ID", {"ID_"});
    lines_->join(core::HN, "BY_ID", {"ID"});
    walk = std::make_unique<RecordWalk>(*lines_);
}

// The order follows GoodsCardVariables; the last two have the same type, so swapping them would
// compile and exchange the names.
void GoodsCardSource::saveVariables() { copies_.save({card_, vib_, stvName_}); }

void GoodsCardSource::restoreVariables(bool current) {
    GoodsCardVariables v;
    copies_.restore(v, current);
    card_ = v.card, vib_ = v.Vib, stvName_ = v.STV_Name;
}

void TVK_STV_Make() { GoodsCardSource(boxedFace()).start(); }

}  // namespace reportsources
