/*
 * Holds the wording, pictures and order in which reports see each file's fields, and ties them to
 * the record files. Each accessor joins one constant array of rows with a caption, a record file
 * and the prefix of its names; the rows are referred to through a span, never copied. The
 * accessors for the fixed files build their table at the first call and return the same object
 * from then on, so references to it stay valid. The table for temporary report lines is made anew
 * per call, as its file changes.
 */
#include "reportsources/names/file_tables.h"

#include "core/data/records.h"
#include "platform/text/cp1251.h"

namespace reportsources {

using namespace rt::literals;

namespace {

// A first column must match the record's declaration to the letter, down to the trailing
// underscore of "To_", or offeredFields throws. It is also the name reports use, so renaming a row
// here takes the old name away from existing reports.
const FieldText kHeaderFields[] = {
    {"ID", "Идентификатор записи"_cp, "@n-13"},
    {"No", "Номер накладной"_cp, "@n6"},
    {"Date_N", "Дата накладной"_cp, "@d6"},
    {"Date", "Дата выписки накладной"_cp, "@d6"},
    {"Time", "Время выписки накладной"_cp, "@t1"},
    {"From", "Отправитель (связь с файлом)"_cp, "@n-13"},
    {"To_", "Получатель (связь с файлом)"_cp, "@n-13"},
    {"From_Man", "Кто отпустил"_cp, "@s40"},
    {"To_Man", "Кто получил"_cp, "@s40"},
    {"Visa_Man", "Кто разрешил отпуск"_cp, "@s40"},
    {"Dov_No", "Доверенность №"_cp, "@s6"},
    {"Dov_Date", "Дата доверенности"_cp, "@d6"},
    {"Dop_Data", "Дополнительные сведения"_cp, "@s255"},
    {"Total", "Сумма накладной к оплате"_cp, "@n-13.2"},
    {"Archive", "Архивная"_cp, "@n3"},
    {"Pay_Type", "Тип оплаты накладной"_cp, "@n3"},
    {"Date_Pay", "Дата оплаты"_cp, "@d6"},
    {"Is_Pay", "Проводка оплаты (1-накладная закрыта, 0-нет)"_cp, "@n3"},
    {"N_Ch", "Номер счета"_cp, "@n6"},
    {"D_Ch", "Дата выписки счета"_cp, "@d6"},
    {"UseNal", "Использование налога с продаж (1-да, 0-нет)"_cp, "@n3"},
};

// Gives the same six names as kReportLineFields, in the same order and with the same pictures; a
// change to one set has to be made in the other to keep it so.
const FieldText kLineFields[] = {
    {"ID", "Идентификатор"_cp, "@n-13"},
    {"ID_HN", "Ссылка на заголовок"_cp, "@n-13"},
    {"ID_Tov", "Ссылка на товар"_cp, "@n-13"},
    {"Kol", "Количество"_cp, "@n-11.3"},
    {"Price", "Цена"_cp, "@n-14.2"},
    {"Price_", "Цена без налога с продаж"_cp, "@n-14.2"},
};

// An array needs one row only: "Ost" yields a name for each of its elements, and they all share
// this text and picture.
const FieldText kGoodsFields[] = {
    {"ID", "Для первичного ключа"_cp, "@n-13"},
    {"ID_TTV", "Тип товара"_cp, "@s20"},
    {"No_Qlt", "Номер склада (исп. битовая маска)"_cp, "@n2"},
    {"No_Place", "Номер места (исп. битовая маска)"_cp, "@n13"},
    {"Archive", "Архивная запись"_cp, "@n3"},
    {"Mask", "Маска доступа товара с консолей"_cp, "@n13"},
    {"Name", "Наименование товара"_cp, "@s40"},
    {"Pro", "Производитель"_cp, "@s40"},
    {"OKDP", "Код ОКДП"_cp, "@s6"},
    {"NDS", "Ставка НДС"_cp, "@n2"},
    {"Ed_R", "Единица измерения розничная"_cp, "@s6"},
    {"Ed_O", "Единица измерения оптовая"_cp, "@s6"},
    {"Kol_O", "Количество в упаковке"_cp, "@n-10.3"},
    {"Kol_R", "Количество при розничной продаже"_cp, "@s20"},
    {"Price_R", "Розничная цена продажи"_cp, "@n-13.2"},
    {"Price_O", "Оптовая цена продажи"_cp, "@n-13.2"},
    {"Price_M", "Максимальная цена поступления"_cp, "@n-13.2"},
    {"Price_U", "Учетная цена"_cp, "@n-13.2"},
    {"Price_", "Дополнительная цена"_cp, "@n-13.2"},
    {"Stop_M", "Возможность превышения цены"_cp, "@n3"},
    {"Sk", "Процент скидки"_cp, "@n2"},
    {"Ost", "Остаток"_cp, "@n-12.3"},
    {"Reserv", "Зарезервированное количество на тек день"_cp, "@n-12.3"},
    {"Type_Pay", "Возможный тип оплаты (битовая маска)"_cp, "@n3"},
    {"Check_Date", "Учитывать сроки реализации"_cp, "@n3"},
    {"Last_Date", "Граничный срок реализации"_cp, "@n3"},
    {"Out_Prior", "Учитывать приоритет отпуска"_cp, "@n3"},
    {"NNal", "Новый налог"_cp, "@n-6.2"},
    {"NSert", "Номер сертификата"_cp, "@s8"},
    {"DSert", "Окончание действия"_cp, "@d6"},
    {"NNSert", "Серия сертификата"_cp, "@s20"},
    {"OSert", "Орган сертификации"_cp, "@s40"},
    {"Country", "Страна происхождения"_cp, "@s40"},
    {"NoGTD", "Номер грузовой таможенной декларации"_cp, "@s40"},
};

// Serves both the client file and its alias, so a change here alters the names under CLI and ACLI
// alike. The field "Мах" is written in Cyrillic letters, as in the record; the look-alike Latin
// spelling would not be found.
const FieldText kClientFields[] = {
    {"ID", "Идентификатор."_cp, "@n-13"},
    {"Name", "Наименование подразделения"_cp, "@s40"},
    {"Adress", "Юридический (почтовый) адрес."_cp, "@s60"},
    {"Telephone", "Телефон"_cp, "@p<<<-<<<-##-##p"},
    {"B_Check", "Расчетный счет"_cp, "@s20"},
    {"B_Name", "В каком банке"_cp, "@s80"},
    {"B_kcheck", "Корреспондентский счет"_cp, "@s20"},
    {"B_BIC", "БИК"_cp, "@s20"},
    {"B_City", "Город (для банка)"_cp, "@s20"},
    {"INN", "ИНН"_cp, "@s20"},
    {"OKONH", "Код по ОКОНХ"_cp, "@s20"},
    {"OKPO", "Код по ОКПО"_cp, "@s12"},
    {"Current", "Текуще значение"_cp, "@n-17.2"},
    {"Мах"_cp, "Максимальное превышение"_cp, "@n-17.2"},
    {"Stop_OP", "Запрет операций"_cp, "@n1"},
    {"Memo", "Ремарка"_cp, "@s255"},
    {"UNal", "UN al"_cp, "@n3"},
};

// A text does not identify a row here: Family_In and Family_Out share one, and so do Plat and
// NAZN_PL. Only the names tell them apart.
const FieldText kCashFields[] = {
    {"ID", "Идентификатор"_cp, "@n-13"},
    {"Prov", "Проведено"_cp, "@n3"},
    {"Date", "Дата внесения операции"_cp, "@d6"},
    {"Time", "Время внесения операции"_cp, "@t1"},
    {"Date_Kas", "Дата кассовой операции"_cp, "@d6"},
    {"No_Kas", "Номер документа"_cp, "@s10"},
    {"Nal", "Наличный расчет"_cp, "@n3"},
    {"Many", "Сумма операции"_cp, "@n-18.2"},
    {"NDS", "Сумма НДС"_cp, "@n-15.2"},
    {"ID_IN", "Получатель"_cp, "@n-13"},
    {"Family_In", "Фамилия для кассовых ордеров"_cp, "@s40"},
    {"ID_OUT", "Плательщик"_cp, "@n-13"},
    {"Family_Out", "Фамилия для кассовых ордеров"_cp, "@s40"},
    {"Plat", "Назначение платежа"_cp, "@s255"},
    {"VID_Plateg", "Вид платежа"_cp, "@s20"},
    {"DATE_POL", "Срок платежа"_cp, "@d6"},
    {"VID_OP", "Вид операции"_cp, "@s10"},
    {"NAZN_PL", "Назначение платежа"_cp, "@s10"},
    {"Kod", "Код"_cp, "@s10"},
    {"OCH", "Очередность платежа"_cp, "@s10"},
    {"REZ", "Рез. поле"_cp, "@s10"},
    {"CHECK", "Счет зачисления"_cp, "@n-13"},
};

const FieldText kGoodsTypeFields[] = {
    {"ID", "ID", "@n-13"},
    {"Name", "Тип товара"_cp, "@s40"},
};

// Names and values are rows of the file, not fields, so a report gets at a parameter through these
// two fields of its record.
const FieldText kParameterFields[] = {
    {"Name", "Имя параметра"_cp, "@s40"},
    {"Data", "Параметр"_cp, "@s255"},
};

// The record declares these fields in capitals, so the last column restores the spelling of the
// waybill lines. ID and ID_HN are spelt alike in both and need none.
const FieldText kReportLineFields[] = {
    {"ID", "Идентификатор"_cp, "@n-13"},
    {"ID_HN", "Ссылка на заголовок"_cp, "@n-13"},
    {"ID_TOV", "Ссылка на товар"_cp, "@n-13", "ID_Tov"},
    {"KOL", "Количество"_cp, "@n-11.3", "Kol"},
    {"PRICE", "Цена"_cp, "@n-14.2", "Price"},
    {"PRICE_", "Цена без налога с продаж"_cp, "@n-14.2", "Price_"},
};

}  // namespace

// The table is a local static, built at the first call, so it does not depend on the order in
// which globals of different source files are set up.
const FileTable& headerTable() {
    static const FileTable t{"Заголовки накладных"_cp, core::HN, "HN", kHeaderFields};
    return t;
}

const FileTable& lineTable() {
    static const FileTable t{"Корректированное содержание накладных"_cp, core::NData, "ND", kLineFields};
    return t;
}

const FileTable& goodsTable() {
    static const FileTable t{"Справочник товара"_cp, core::STV, "STV", kGoodsFields};
    return t;
}

const FileTable& clientTable() {
    static const FileTable t{"Справочник клиентов"_cp, core::CLI, "CLI", kClientFields};
    return t;
}

// The same rows as clientTable() under another file and prefix, so both can stand in one
// dictionary without a clash: "CLI:Name" and "ACLI:Name".
const FileTable& clientAliasTable() {
    static const FileTable t{"Алиас справочника клиентов"_cp, core::ACLI, "ACLI", kClientFields};
    return t;
}

const FileTable& cashTable() {
    static const FileTable t{"Файл кассовых операций"_cp, core::KAS, "KAS", kCashFields};
    return t;
}

const FileTable& goodsTypeTable() {
    static const FileTable t{"Справочник типов товара"_cp, core::TTV, "TTV", kGoodsTypeFields};
    return t;
}

// Other fields of the record can be left out of a table: only its rows are looked up, not the
// whole declaration.
const FileTable& parameterTable() {
    static const FileTable t{"Файл настроек"_cp, core::STP, "STP", kParameterFields};
    return t;
}

// Returned by value, as a static table would stay tied to the file of the first call. The rows
// outlive the result because they lie in a constant array. The prefix "ND" is that of lineTable(),
// so a report needs no other names for these lines.
FileTable reportLineTable(const core::RecordFile& file) {
    return {"Корректированное содержание накладных для отчетов"_cp, file, "ND", kReportLineFields};
}

}  // namespace reportsources
