/*
 * Builds the table of default parameters once and hands out read-only views of it. The Table
 * constructor appends the rows group by group, and that order is the one in which
 * parameterDefaults() delivers them. Numbered labels are composed at run time and kept in the same
 * object as the rows that refer to them. fillParameter turns a row into a record, copying the
 * texts into its fields.
 */
#include "core/params/parameter_defaults.h"

#include <deque>
#include <string>
#include <vector>

#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;

namespace {

// The rows hold string views, some of them into texts, so the two members belong together. A copy
// of a Table would have views that still point into the original.
struct Table {
    std::deque<std::string> texts;  // the numbered labels; a deque keeps them in place
    std::vector<ParameterDefault> rows;

    // Stores the composed text and returns a view of it. In a vector, growth could move a short
    // string together with its characters and leave earlier views dangling.
    std::string_view numbered(std::string_view head, int n, std::string_view tail = "") {
        return texts.emplace_back(std::string(head) + std::to_string(n) + std::string(tail));
    }
    void add(rt::Long id, std::string_view name, rt::Long kind, std::string_view data,
             rt::Long no) {
        rows.push_back({id, name, kind, data, no});
    }

    Table() {
        const std::string_view paymentNames[ParamId::PaymentTypes] = {
            "Ручная оплата"_cp,   "Оплата наличными"_cp,     "Оплата безналичными"_cp,
            "Товарообмен"_cp,     "Оплата по реализации"_cp, "Оплата по сроку"_cp,
            "Кредитная линия"_cp, "Прочие расчеты"_cp};
        // The array counts from 0 and k from 1. For k = 4 the row gets id 8, the name
        // "Товарообмен" and the number 2 * 4 + 3 = 11.
        for (int k = 1; k <= ParamId::PaymentTypes; ++k)
            add(ParamId::paymentType(k), numbered("Наименование типа оплаты, строка #"_cp, k),
                ParamKind::Text, paymentNames[k - 1], ParamId::paymentDebitCounter(k));

        // The position of a label decides its id: the first is 1001, the thirteenth 1013.
        // Inserting one in the middle would shift the ids of those after it, while stored records
        // keep theirs.
        const std::string_view firmLabels[] = {"Наименование предприятия"_cp,
                                               "Наименование банка"_cp,
                                               "Номер расчетного счета"_cp,
                                               "Номер корреспондентского счета"_cp,
                                               "ИНН"_cp,
                                               "БИК"_cp,
                                               "Адрес предприятия"_cp,
                                               "Телефон"_cp,
                                               "Код ОКОНХ"_cp,
                                               "Код ОКПО"_cp,
                                               "Город Банка"_cp,
                                               "Фамилия ИО директора"_cp,
                                               "Фамилия ИО бухгалтера"_cp};
        rt::Long id = ParamId::FirstFirmData;
        for (std::string_view label : firmLabels) add(id++, label, ParamKind::Text, "", 0);

        // Both the name and the value are numbered: n = 2 gives id 2002, "Дополнительная цена #2"
        // and "Цена #2".
        for (int n = 1; n <= ParamId::ExtraPrices; ++n)
            add(ParamId::extraPrice(n), numbered("Дополнительная цена #"_cp, n),
                ParamKind::TextWithNumber, numbered("Цена #"_cp, n), 100);

        for (id = ParamId::FirstPriceCalculator; id <= ParamId::LastPriceCalculator; ++id)
            add(id, "Калькулятор цены"_cp, ParamKind::TextWithNumber, "100 %"_cp, 100);

        add(ParamId::WaybillForm, "Форма накладной (по умолчанию)"_cp, ParamKind::ReportTemplate,
            "", 1);
        add(ParamId::InvoiceForm, "Форма счет-фактуры (по умолчанию)"_cp, ParamKind::ReportTemplate,
            "", 1);
        add(ParamId::CertificateListForm, "Форма списка сертификатов (по умолчанию)"_cp,
            ParamKind::ReportTemplate, "", 1);
        add(ParamId::ReceiptOrderForm, "Форма приходного ордера (по умолчанию)"_cp,
            ParamKind::ReportTemplate, "", 2);
        add(ParamId::ExpenseOrderForm, "Форма расходного ордера (по умолчанию)"_cp,
            ParamKind::ReportTemplate, "", 2);
        add(ParamId::PaymentOrderForm, "Форма платежного поручения (по умолчанию)"_cp,
            ParamKind::ReportTemplate, "", 2);
        add(ParamId::PaymentDemandForm, "Форма платежного требования (по умолчанию)"_cp,
            ParamKind::ReportTemplate, "", 2);

        for (int n = 1; n <= ParamId::UserPrintEntries; ++n)
            add(ParamId::userPrintEntry(n),
                numbered("Процедура печати #"_cp, n, " для приема/отпуска"_cp),
                ParamKind::PrintEntry, "Укажите название процедуры"_cp, 0);

        add(ParamId::TempDir, "Каталог временных файлов"_cp, ParamKind::Directory, "c:\\", 0);
        add(ParamId::ReportsDir, "Каталог отчетов"_cp, ParamKind::Directory, "c:\\", 0);
    }
};

const Table& table() {
    // Built on the first call, with initialization guarded by the language when threads arrive
    // together. It then lives until the program ends, which keeps the returned spans and pointers
    // valid.
    static const Table t;
    return t;
}

}  // namespace

std::span<const ParameterDefault> parameterDefaults() {
    return table().rows;
}

const ParameterDefault* findParameterDefault(rt::Long id) {
    // A plain search through the 47 rows; the ids are distinct, so the first match is the only
    // one.
    for (const ParameterDefault& d : table().rows)
        if (d.id == id) return &d;
    return nullptr;
}

void fillParameter(Parameter& rec, const ParameterDefault& d) {
    rec = Parameter{};
    rec.ID = d.id;
    // The label of id 4007 is 42 bytes long, so the stored name loses its last two characters.
    rec.Name = d.name;
    rec.TPAR = d.kind;
    rec.Data = d.data;
    rec.No = d.no;
}

}  // namespace core
