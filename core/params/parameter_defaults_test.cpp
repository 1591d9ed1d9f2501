/*
 * Checks the default table from three sides: the full sequence of ids, the contents of chosen
 * rows, and the record made from a row. The first test goes through parameterDefaults() and the
 * other two through findParameterDefault(), so both ways into the table are covered. Expected
 * values are written as plain numbers and texts instead of ParamId names, so a changed constant
 * shows up as a failure.
 */
#include "core/params/parameter_defaults.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/cp1251.h"

namespace core {
namespace {

using namespace rt::literals;

TEST(ParameterDefaults, EveryGroupInOrder) {
    std::vector<rt::Long> expected;
    // Doubling gives the eight payment ids 1, 2, 4 and so on up to 128.
    for (rt::Long id = 1; id <= 128; id *= 2) expected.push_back(id);
    for (rt::Long id = 1001; id <= 1013; ++id) expected.push_back(id);
    for (rt::Long id = 2001; id <= 2004; ++id) expected.push_back(id);
    for (rt::Long id = 3001; id <= 3010; ++id) expected.push_back(id);
    for (rt::Long id = 4001; id <= 4007; ++id) expected.push_back(id);
    for (rt::Long id = 4901; id <= 4903; ++id) expected.push_back(id);
    expected.push_back(5001);
    expected.push_back(5002);

    std::vector<rt::Long> ids;
    for (const ParameterDefault& d : parameterDefaults()) ids.push_back(d.id);
    // Comparing whole vectors catches a missing, extra, repeated or misplaced id in one step.
    EXPECT_EQ(ids, expected);
}

TEST(ParameterDefaults, RowsOfEachGroup) {
    // Samples from each group, mostly at its ends. Id 16 is payment type 5, since 2^4 = 16, and so
    // its number is 2 * 5 + 3 = 13.
    const struct {
        rt::Long id;
        std::string_view name;
        rt::Long kind;
        std::string_view data;
        rt::Long no;
    } rows[] = {
        {1, "Наименование типа оплаты, строка #1"_cp, 1, "Ручная оплата"_cp, 5},
        {16, "Наименование типа оплаты, строка #5"_cp, 1, "Оплата по реализации"_cp, 13},
        {128, "Наименование типа оплаты, строка #8"_cp, 1, "Прочие расчеты"_cp, 19},
        {1001, "Наименование предприятия"_cp, 1, "", 0},
        {1011, "Город Банка"_cp, 1, "", 0},
        {1013, "Фамилия ИО бухгалтера"_cp, 1, "", 0},
        {2004, "Дополнительная цена #4"_cp, 4, "Цена #4"_cp, 100},
        {3007, "Калькулятор цены"_cp, 4, "100 %", 100},
        {4003, "Форма списка сертификатов (по умолчанию)"_cp, 5, "", 1},
        {4004, "Форма приходного ордера (по умолчанию)"_cp, 5, "", 2},
        {4007, "Форма платежного требования (по умолчанию)"_cp, 5, "", 2},
        {4902, "Процедура печати #2 для приема/отпуска"_cp, 6, "Укажите название процедуры"_cp, 0},
        {5001, "Каталог временных файлов"_cp, 2, "c:\\", 0},
        {5002, "Каталог отчетов"_cp, 2, "c:\\", 0},
    };
    for (const auto& r : rows) {
        const ParameterDefault* d = findParameterDefault(r.id);
        // Stops the test on a missing id, because the next lines read through the pointer.
        ASSERT_NE(d, nullptr) << r.id;
        EXPECT_EQ(d->name, r.name) << r.id;
        EXPECT_EQ(d->kind, r.kind) << r.id;
        EXPECT_EQ(d->data, r.data) << r.id;
        EXPECT_EQ(d->no, r.no) << r.id;
    }
    // Id 3 falls between the payment ids 2 and 4, and 4000 lies just below the first form:
    // neighbours of valid ids must not be found.
    EXPECT_EQ(findParameterDefault(3), nullptr);
    EXPECT_EQ(findParameterDefault(4000), nullptr);
}

TEST(ParameterDefaults, FilledRecordCutsTheLabelToItsField) {
    Parameter rec;
    // Leftover text from an earlier use; the default of 4007 has no value, so the field must end
    // up blank.
    rec.Data = "old";
    fillParameter(rec, *findParameterDefault(4007));
    EXPECT_EQ(rec.ID, 4007);
    EXPECT_EQ(rec.Name.clip(), "Форма платежного требования (по умолчани"_cp);  // 40 bytes
    EXPECT_TRUE(rec.Data.blank());
    EXPECT_EQ(rec.TPAR, 5);
    EXPECT_EQ(rec.No, 2);
}

}  // namespace
}  // namespace core
