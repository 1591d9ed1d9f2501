/*
 * Describes, as constant tables, the record files that the card sources offer to a report. Each
 * table joins a title, a record file, the prefix of its names and a list of fields; the accessors
 * build it on first use and return the same object afterwards. NameBinder::bindFile and the
 * dictionary work from these descriptions.
 */
#include "reportsources/sources/card_tables.h"

#include "core/data/records.h"
#include "platform/text/cp1251.h"

namespace reportsources {

using namespace rt::literals;

namespace {

// Shared by OOP and its alias, so a change here alters the names of both.
const FieldText kCriticalFields[] = {
    {"ID", "Идентификатор"_cp, "@n-13"},
    {"Date", "Дата операции"_cp, "@d6"},
    {"Time", "Время операции"_cp, "@t1"},
    {"ID_STV", "Идентификатор товара"_cp, "@n-13"},
    {"ID_CLI", "Для операции с клиентом"_cp, "@n-13"},
    {"Fiction", "Признак операции"_cp, "@n-13"},
    {"ChangeT", "Изменения"_cp, "@n-18.3"},
    {"ChangeM", "Change M", "@n-18.2"},
    {"Place", "Рабочее место"_cp, "@n-13"},
    {"Man", "Оператор"_cp, "@s40"},
};

// The first value is the field's name in the record declaration, followed by its description and
// picture. A fourth value gives the spelling offered to reports where it differs: TOTAL is offered
// as T:Total, while ID_KAS_IN keeps its name.
const FieldText kClientCardFields[] = {
    {"DATE", "Дата операции"_cp, "@d6", "Date"},
    {"TOTAL", "Сумма операции"_cp, "@n-21.2", "Total"},
    {"ID_KAS_IN", "Идентификатор кассовой операции (приход)"_cp, "@n-14"},
    {"ID_KAS_OUT", "Идентификатор кассовой оперции (расход)"_cp, "@n-14"},
    {"ID_FROM", "Идентификатор приходной накладной"_cp, "@n-14"},
    {"ID_TO_", "Идентификатор расходной накладной"_cp, "@n-14", "ID_To_"},
    {"ID_OOP", "Идентификатор критичной операции"_cp, "@n-14"},
    {"ID_FIC", "Идентификатор фиктивной операции"_cp, "@n-14"},
};

const FieldText kGoodsCardFields[] = {
    {"DATE", "Дата операции"_cp, "@d6", "Date"},
    {"ACTION", "Описание операции"_cp, "@s200", "Action"},
    {"KOL", "Количество"_cp, "@n-12.3", "Kol"},
    {"PRICE", "Цена"_cp, "@n-13.2", "Price"},
    {"ID", "Заголовок накладной"_cp, "@n-14"},
    {"ID_", "Заголовок критичной операции"_cp, "@n-14"},
};

}  // namespace

const FileTable& criticalTable() {
    static const FileTable t{"Файл критичных операций"_cp, core::OOP, "OOP", kCriticalFields};
    return t;
}

const FileTable& criticalAliasTable() {
    static const FileTable t{"Алиас файла OOP"_cp, core::AOOP, "AOOP", kCriticalFields};
    return t;
}

const FileTable& cashAliasTable() {
    // Takes its fields from the cash table, so both offer the same ones; calling cashTable()
    // inside a local static also guarantees that table is built first.
    static const FileTable t{"Алиас кассы"_cp, core::AKAS, "AKAS", cashTable().fields};
    return t;
}

const FileTable& headerAliasTable() {
    static const FileTable t{"Алиас заголовка накладных"_cp, core::AHN, "AHN", headerTable().fields};
    return t;
}

const FileTable& clientCardTable() {
    // The prefix is T, not the _T of the file; the goods card below keeps its underscore.
    static const FileTable t{"Отчетные данные для карточки клиента"_cp, core::TmpT, "T", kClientCardFields};
    return t;
}

const FileTable& goodsCardTable() {
    static const FileTable t{"Карточка товара"_cp, core::TmpS, "_S", kGoodsCardFields};
    return t;
}

}  // namespace reportsources
