#pragma once
// The program parameters (records of STP): their groups, ids and the defaults with which a
// missing record is created.
//
//   ids            group                   Name                                TPAR  Data No 1, 2,
//   .., 128  payment types           "Наименование типа оплаты, строка #k" 1   type's name    2k +
//   3 1001..1013     the firm's own data     label per id                         1    blank 0
//   2001..2004     extra prices            "Дополнительная цена #n"             4    "Цена #n" 100
//   3001..3010     price calculator        "Калькулятор цены"                   4    "100 %" 100
//   4001..4007     default report forms    label per id                         5    blank 1 or 2
//   4901..4903     user print entries      "Процедура печати #n для приема/отпуска" 6 "Укажите
//   название процедуры" 0 5001, 5002     working directories     "Каталог временных файлов",
//   "Каталог отчетов" 2 "c:\" 0
//
// Payment type k (1..8) has the id 2^(k-1); its STP:No names the debit counter of the pair
// in a client's settlement counters (the credit counter is the next one). A report form's
// STP:No tells which report manager chooses its file (1 waybills, 2 cash documents).
// Texts are cp1251; Name is cut to the 40 bytes of STP:Name when stored.

#include <span>
#include <string_view>

#include "core/data/records/parameters.h"
#include "platform/numeric/types.h"

namespace core {

// STP:TPAR: the kind of value, which chooses its editor.
namespace ParamKind {
inline constexpr rt::Long Text = 1;
inline constexpr rt::Long Directory = 2;
inline constexpr rt::Long FileName = 3;
inline constexpr rt::Long TextWithNumber = 4;
inline constexpr rt::Long ReportTemplate = 5;
inline constexpr rt::Long PrintEntry = 6;
}  // namespace ParamKind

namespace ParamId {
inline constexpr int PaymentTypes = 8;
constexpr rt::Long paymentType(int k) {
    return rt::Long{1} << (k - 1);
}  // k = 1..8
constexpr rt::Long paymentDebitCounter(int k) {
    return 2 * k + 3;
}

inline constexpr rt::Long FirstFirmData = 1001, LastFirmData = 1013;
constexpr rt::Long extraPrice(int n) {
    return 2000 + n;
}  // n = 1..4
inline constexpr int ExtraPrices = 4;
inline constexpr rt::Long FirstPriceCalculator = 3001, LastPriceCalculator = 3010;

inline constexpr rt::Long WaybillForm = 4001;
inline constexpr rt::Long InvoiceForm = 4002;
inline constexpr rt::Long CertificateListForm = 4003;
inline constexpr rt::Long ReceiptOrderForm = 4004;
inline constexpr rt::Long ExpenseOrderForm = 4005;
inline constexpr rt::Long PaymentOrderForm = 4006;
inline constexpr rt::Long PaymentDemandForm = 4007;

constexpr rt::Long userPrintEntry(int n) {
    return 4900 + n;
}  // n = 1..3
inline constexpr int UserPrintEntries = 3;

inline constexpr rt::Long TempDir = 5001;
inline constexpr rt::Long ReportsDir = 5002;
}  // namespace ParamId

struct ParameterDefault {
    rt::Long id;
    std::string_view name;
    rt::Long kind;  // STP:TPAR
    std::string_view data;
    rt::Long no;
};

// Every parameter, group by group in the order above (the order start-up creates them in).
std::span<const ParameterDefault> parameterDefaults();
// The default of one id; nullptr for an id outside the groups.
const ParameterDefault* findParameterDefault(rt::Long id);

// rec := the default record: cleared, then every field from d.
void fillParameter(Parameter& rec, const ParameterDefault& d);

}  // namespace core
