/*
 * Holds a second copy of the Russian texts and compares it with what the lookup returns, so an
 * accidental edit of the wording in the table is noticed. The other tests cover the fallback for
 * codes without a Russian text, the return to English and the replacement of a single text.
 */
#include "platform/errors/error_texts.h"

#include "platform/errors/error_codes.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace {

// The expected text is kept in UTF-8; the test converts the runtime's cp1251 result before
// comparing, which also keeps failure output readable.
struct RussianText {
    int code;
    const char* utf8;
};

// The start-up locale's texts, as the program shows them.
const RussianText kRussian[] = {
    {2, "Файл не найден"},
    {3, "Путь не найден"},
    {4, "Слишком много открытых файлов"},
    {5, "Нет доступа"},
    {7, "Память повреждена"},
    {8, "Недостаточно памяти"},
    {30, "Запись в очереди не найдена"},
    {32, "Файл уже заблокирован"},
    {33, "Запись не доступна"},
    {35, "Запись не найдена"},
    {36, "Поврежденный файл данных"},
    {37, "Файл не был открыт"},
    {38, "Поврежденный ключевой файл"},
    {40, "Недопустимое повторение ключа"},
    {43, "Запись уже захвачена"},
    {45, "Некорректное имя файла"},
    {46, "Необходимо перестроить ключ"},
    {47, "Неверная структура файла"},
    {48, "Невозможно открыть файл транзакций"},
    {52, "Файл уже открыт"},
    {53, "Поврежденный заголовок dBase файла"},
    {54, "Файл не имеет атрибута CREATE"},
    {56, "Транзакция уже активна"},
    {57, "Поврежденный MEMO-файл"},
    {63, "Необходим монопольный доступ к файлу"},
    {64, "Нарушение совместного доступа"},
    {65, "Ошибка отката транзакции"},
    {73, "Отсутствует MEMO-файл"},
    {75, "Неверное описание типа поля"},
    {76, "Неверный параметр сортировки"},
    {77, "Индекс недоступен"},
    {78, "Вызов функции с неверным количеством параметров"},
    {79, "Тип данных не поддерживается драйвером баз данных"},
    {80, "Функция не поддерживается драйвером баз данных"},
    {81, "Неизвестная ошибка драйвера баз данных"},
    {88, "Длина ключа(индекса) превышает 245"},
    {89, "Запись была изменена другим пользователем"},
    {90, "Ошибка драйвера баз данных"},
    {800, "Неверное выражение"},
    {801, "Не найдена переменная"},
};

// The texts are shared by the whole process. Resetting them after each test matters because
// several tests read English texts without installing them first.
class ErrorTexts : public ::testing::Test {
protected:
    void TearDown() override { rt::setEnglishErrorTexts(); }
};

TEST_F(ErrorTexts, RussianTableExactly) {
    rt::setRussianErrorTexts();
    for (const auto& row : kRussian)
        EXPECT_EQ(rt::toUtf8(rt::errorTextFor(row.code)), row.utf8) << "code " << row.code;
}

TEST_F(ErrorTexts, EveryRussianCodeHasAnEnglishText) {
    for (const auto& row : kRussian) {
        const std::string text = rt::errorTextFor(row.code);
        // The generic form would mean that the code is missing from the table.
        EXPECT_NE(text, "Error " + std::to_string(row.code)) << "code " << row.code;
        // Cyrillic letters in cp1251 lie at 0x80 and above. The unsigned type is needed: as a
        // signed char they would be negative and pass this check.
        for (unsigned char c : text) EXPECT_LT(c, 0x80) << "code " << row.code;
    }
}

TEST_F(ErrorTexts, CodesOutsideTheRussianTableKeepTheirText) {
    // Read before the switch, so the comparison shows that installing Russian left code 6 alone.
    const std::string english6 = rt::errorTextFor(6);
    rt::setRussianErrorTexts();
    EXPECT_EQ(rt::errorTextFor(6), english6);
    EXPECT_EQ(rt::errorTextFor(0), "");
    EXPECT_EQ(rt::errorTextFor(12345), "Error 12345");
}

TEST_F(ErrorTexts, EnglishTextsComeBack) {
    const std::string english = rt::errorTextFor(rt::err::DuplicateKey);
    EXPECT_EQ(english, "Creates Duplicate Key");
    rt::setRussianErrorTexts();
    // Proves that the switch took effect; otherwise the last comparison would pass even if nothing
    // had ever changed.
    EXPECT_NE(rt::errorTextFor(rt::err::DuplicateKey), english);
    rt::setEnglishErrorTexts();
    EXPECT_EQ(rt::errorTextFor(rt::err::DuplicateKey), english);
}

TEST_F(ErrorTexts, OneTextReplacedAndRestored) {
    rt::setErrorText(35, "nope");
    EXPECT_EQ(rt::errorTextFor(35), "nope");
    // The empty text removes the replacement instead of being stored as an empty message.
    rt::setErrorText(35, "");
    EXPECT_EQ(rt::errorTextFor(35), "Record Not Found");
}

}  // namespace
