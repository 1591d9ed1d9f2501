/*
 * Prints forms for one cash operation on top of the shared cash source. Before a print, prepare
 * settles CurrentRec, and the report's own filter then narrows the walk to that operation.
 */
#include "reportsources/sources/cash_documents_source.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

using namespace rt::literals;

namespace {

rt::Long pickOperation() {
    core::callNamed(core::Proc::Select_Kas);
    // The picker answers through the thread's KAS buffer; if it leaves the buffer cleared, the
    // result is 0.
    return core::KAS->ID;
}

}  // namespace

CashDocumentsSource::CashDocumentsSource(SourceFace face) : CashSource(core::Proc::TVK_PrintKas, std::move(face)) {}

DictionaryShape CashDocumentsSource::dictionaryShape() {
    DictionaryShape s = cashShape(core::Proc::TVK_PrintKas);
    s.data.push_back({"Идентификатор записи"_cp, "CurrentRec", "@n15"});
    // Bound by the base class, yet listed here because cashShape leaves it out.
    s.data.push_back({"Номер консоли"_cp, "Console", "@s40"});
    s.functions = {{"Выбор записи для печати"_cp, "Select:Rec()", "@N14"}, amountInWordsName()};
    return s;
}

void CashDocumentsSource::bindNames(NameBinder& b) {
    CashSource::bindNames(b);
    b.bindVariable("CurrentRec", &vars_.CurrentRec);
    bindPickOnce(b, pickOperation);
}

bool CashDocumentsSource::prepare(bool design) {
    // With 5 in the buffer CurrentRec becomes 5; with 0 or 2 the picker opens. Its answer is not
    // checked, so 0 goes through and the report still runs.
    if (!design) vars_.CurrentRec = core::KAS->ID >= 4 ? core::KAS->ID : pickOperation();
    return true;
}

void TVK_PrintKas() { CashDocumentsSource(boxedFace()).start(); }

}  // namespace reportsources
