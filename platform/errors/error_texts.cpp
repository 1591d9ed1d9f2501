/*
 * Maps error codes to texts in two layers: a constant table with English and Russian wording, and
 * a map of replacements that is consulted first. Installing Russian copies the table's Russian
 * column into the map, and returning to English just empties the map. The table itself is never
 * changed, so the English text can be restored at any time.
 */
#include "platform/errors/error_texts.h"

#include "platform/text/cp1251.h"

#include <map>

namespace rt {

namespace {

struct Entry {
    int code;
    std::string_view english;
    std::string_view russian;  // empty: the English text stays
};

using namespace rt::literals;

// Lookup scans from the top and takes the first match, so a code should appear once; the ascending
// order is only for reading. Codes 6 and 15 have no Russian text and stay English in both
// languages.
const Entry kTable[] = {
    {2, "File Not Found", "Файл не найден"_cp},
    {3, "Path Not Found", "Путь не найден"_cp},
    {4, "Too Many Open Files", "Слишком много открытых файлов"_cp},
    {5, "Access Denied", "Нет доступа"_cp},
    {6, "Invalid File Handle", {}},
    {7, "Memory Corrupted", "Память повреждена"_cp},
    {8, "Insufficient Memory", "Недостаточно памяти"_cp},
    {15, "Invalid Drive", {}},
    {30, "Entry Not Found", "Запись в очереди не найдена"_cp},
    {32, "File Is Already Locked", "Файл уже заблокирован"_cp},
    {33, "Record Not Available", "Запись не доступна"_cp},
    {35, "Record Not Found", "Запись не найдена"_cp},
    {36, "Invalid Data File", "Поврежденный файл данных"_cp},
    {37, "File Not Open", "Файл не был открыт"_cp},
    {38, "Invalid Key File", "Поврежденный ключевой файл"_cp},
    {40, "Creates Duplicate Key", "Недопустимое повторение ключа"_cp},
    {43, "Record Is Already Held", "Запись уже захвачена"_cp},
    {45, "Invalid Filename", "Некорректное имя файла"_cp},
    {46, "Key Files Must Be Rebuilt", "Необходимо перестроить ключ"_cp},
    {47, "Invalid Record Declaration", "Неверная структура файла"_cp},
    {48, "Unable To Open Transaction File", "Невозможно открыть файл транзакций"_cp},
    {52, "File Already Open", "Файл уже открыт"_cp},
    {53, "Invalid dBase Header", "Поврежденный заголовок dBase файла"_cp},
    {54, "No Create Attribute", "Файл не имеет атрибута CREATE"_cp},
    {56, "Logout Already Active", "Транзакция уже активна"_cp},
    {57, "Invalid Memo File", "Поврежденный MEMO-файл"_cp},
    {63, "Exclusive Access Required", "Необходим монопольный доступ к файлу"_cp},
    {64, "Sharing Violation", "Нарушение совместного доступа"_cp},
    {65, "Unable To Roll Back Transaction", "Ошибка отката транзакции"_cp},
    {73, "Memo File Missing", "Отсутствует MEMO-файл"_cp},
    {75, "Invalid Field Type Descriptor", "Неверное описание типа поля"_cp},
    {76, "Invalid Sort Order", "Неверный параметр сортировки"_cp},
    {77, "Index Not Available", "Индекс недоступен"_cp},
    {78, "Invalid Number Of Parameters", "Вызов функции с неверным количеством параметров"_cp},
    {79, "Data Type Not Supported By The Driver", "Тип данных не поддерживается драйвером баз данных"_cp},
    {80, "Function Not Supported By The Driver", "Функция не поддерживается драйвером баз данных"_cp},
    {81, "Unknown Driver Error", "Неизвестная ошибка драйвера баз данных"_cp},
    {88, "Key Length Exceeds 245", "Длина ключа(индекса) превышает 245"_cp},
    {89, "Record Changed By Another Station", "Запись была изменена другим пользователем"_cp},
    {90, "File Driver Error", "Ошибка драйвера баз данных"_cp},
    {800, "Bad Expression", "Неверное выражение"_cp},
    {801, "Unknown Variable", "Не найдена переменная"_cp},
};

const Entry* find(int code) {
    for (const Entry& e : kTable)
        if (e.code == code) return &e;
    return nullptr;
}

// Texts that replace the table's English ones (set by the locale).
std::map<int, std::string>& overrides() {
    // Created on first use, so it exists even when a text is requested during static
    // initialisation. No lock guards it: replace texts only while no other thread looks one up.
    static std::map<int, std::string> m;
    return m;
}

}  // namespace

// Zero is answered before the map is consulted, so a replacement stored for 0 is never seen. Other
// codes try the replacement, then the English text, then the generic form, as in "Error 12345".
std::string errorTextFor(int code) {
    if (code == 0) return {};
    if (auto it = overrides().find(code); it != overrides().end()) return it->second;
    if (const Entry* e = find(code)) return std::string(e->english);
    return "Error " + std::to_string(code);
}

// Codes outside the table are accepted too. An empty text removes the replacement whatever its
// source, so with Russian installed it brings back the English text, not the Russian one.
void setErrorText(int code, std::string_view text) {
    if (text.empty())
        overrides().erase(code);
    else
        overrides()[code] = std::string(text);
}

// Overwrites earlier setErrorText() replacements for codes with a Russian text, but leaves those
// for other codes, such as 6, in place.
void setRussianErrorTexts() {
    for (const Entry& e : kTable)
        if (!e.russian.empty()) overrides()[e.code] = std::string(e.russian);
}

// Also drops the texts set one by one with setErrorText().
void setEnglishErrorTexts() { overrides().clear(); }

}  // namespace rt
