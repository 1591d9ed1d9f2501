/*
 * Reports over the cash operations with a period and choices asked beforehand. For a print,
 * prepare fills criteria from the parameter window and copies the dates to the bound variables;
 * onRecord then compares the record in the KAS buffer with the criteria and sets Filter. No record
 * is dropped here: the report decides what to do with a Filter of 0.
 */
#include "reportsources/sources/cash_operations_source.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "reportsources/sources/shared_names.h"
#include "reportsources/sources/kassa_select_window.h"

namespace reportsources {

using namespace rt::literals;

CashOperationsSource::CashOperationsSource(SourceFace face) : CashSource(core::Proc::TVK_Kassa, std::move(face)) {}

DictionaryShape CashOperationsSource::dictionaryShape() {
    DictionaryShape s = cashShape(core::Proc::TVK_Kassa);
    // The names listed here have to agree with those bound in bindNames and in the base class.
    s.data.push_back({"Номер консоли"_cp, "Console", "@s40"});
    s.data.push_back({"Соответствие записи выбранным значениям"_cp, "Filter", "@n1"});
    s.data.push_back({"Типы выбранных документов"_cp, "Type_Doc", "@s40"});
    s.data.push_back({"Начальная дата отчета"_cp, "Start_Date", "@d6"});
    s.data.push_back({"Конечная дата отчета"_cp, "End_Date", "@d6"});
    s.functions = {amountInWordsName()};
    return s;
}

void CashOperationsSource::bindNames(NameBinder& b) {
    CashSource::bindNames(b);
    b.bindVariable("Filter", &vars_.Filter);
    b.bindVariable("Type_Doc", &vars_.Type_Doc);
    b.bindVariable("Start_Date", &vars_.Start_Date);
    b.bindVariable("End_Date", &vars_.End_Date);
}

void CashOperationsSource::askCriteria() {
    // The window starts from the last type text and changes this local string; the result is then
    // copied into the 40-character variable the report reads.
    std::string typeDoc = lastKassaTypeDoc;
    core::callProcedure<KassaSelectWindow>(0, criteria, typeDoc);
    vars_.Type_Doc = typeDoc;
}

bool CashOperationsSource::prepare(bool design) {
    if (design) return true;
    askCriteria();
    // Has to follow askCriteria, which sets the period.
    vars_.Start_Date = criteria.startDate;
    vars_.End_Date = criteria.endDate;
    return true;
}

void CashOperationsSource::onRecord() { vars_.Filter = kassaMatch(criteria, *core::KAS) ? 1 : 0; }

void TVK_Kassa() { CashOperationsSource(boxedFace()).start(); }

}  // namespace reportsources
