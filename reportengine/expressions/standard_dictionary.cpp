/*
 * Fills a tree queue with the built-in operators and functions that an expression can use, in
 * English or Russian. A constant table lists the folders in display order, and each folder carries
 * its entries as one string of alternating descriptions and expression texts.
 * AddStandardDictionary walks the table once, appending a folder row and then the rows cut from
 * its string. The order of rows is what places an entry under its folder, so nothing may be
 * inserted between the two steps.
 */
#include "reportengine/expressions/standard_dictionary.h"

#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

using namespace rt::literals;

namespace {

// One folder of the tree with its texts in both languages. The views point at literals, so they
// stay valid for the whole run.
struct Folder {
    std::string_view english;
    std::string_view russian;
    LevelIcon icon;
    // By magnitude the levels run 0 for the root, 1 for a group and 2 for a folder with entries;
    // the entries themselves get 3.
    rt::Long level;
    std::string_view englishList;  // empty for a folder of folders
    std::string_view russianList;
};

// A folder belongs to the nearest earlier one of smaller depth, so moving a line moves it in the
// tree: "String" sits under "Functions" because it follows it. In the lists every description
// needs its expression text after it, and neither may contain "|", since one extra bar would shift
// all later pairs of that list. The two languages are read separately, so their lists need not
// match in length.
constexpr Folder kFolders[] = {
    {"Standard", "Стандартные"_cp, LevelIcon::Root, 0, {}, {}},
    {"Operators", "Операторы"_cp, LevelIcon::Folder, -1, {}, {}},
    {"Arithmetic", "Арифметические"_cp, LevelIcon::Folder, -2,
     "Addition|+|Subtraction|-|Multiplication|*|Division|/|Exponentiation|^|Modulus Division|%|"
     "Concatenation|&|Left Parenthesis|(|Right Parenthesis|)|"
     "Elemrnt of an array or a string  - Left Square Bracket|[|"
     "Elemrnt of an array or a string - Right Square Bracket|]",
     "Плюс|+|Минус|-|Умножить|*|Делить|/|Возведение в степень|^|Остаток от деления|%|"
     "Конкатенция (слияние строк)|&|Скобка левая|(|Скобка правая|)|"
     "Элемент массива, строки - левая скобка|[|Элемент массива, строки - правая скобка|]"_cp},
    {"Logical", "Логические"_cp, LevelIcon::Folder, -2,
     "CHOOSE by logical expression|CHOOSE(expression,if true,if false)|"
     "CHOOSE by integer numeric value|CHOOSE(number,value1,value2,value3,...)|"
     "Boolean 'AND'|AND|Boolean 'OR'|OR|Boolean 'NOT'|NOT|Boolean 'XOR'|XOR|Greater Than|>|"
     "Less Then|<|Equal Sign|=|Not Equal|<>|Greater Than Or Equal To|>=|Less Than Or Equal To|<=",
     "Выбрать логически|CHOOSE(выражение,если истинно,если ложно)|"
     "Выбрать по номеру|CHOOSE(номер,значение1,значение2,значение3,...)|"
     "Логическое 'И'|AND|Логическое 'ИЛИ'|OR|Логическое 'НЕТ'|NOT|Исключающее 'ИЛИ'|XOR|Больше|>|"
     "Меньше|<|Равно|=|Не равно|<>|Больше или равно|>=|Меньше или равно|<="_cp},
    {"Functions", "Функции"_cp, LevelIcon::Folder, -1, {}, {}},
    {"String", "Обработки строк"_cp, LevelIcon::Folder, -2,
     "Return repeated characters|ALL(string [,length])|Return character from ASCII|CHR(code)|"
     "Return string without trailing spaces|CLIP(string)|"
     "Remove formatting from numeric string|DEFORMAT(string,picture)|"
     "Format numbers into a picture|FORMAT(value,picture)|"
     "Search for entry in list|INLIST(searchstring,liststring,liststring [,liststring...])|"
     "Search for substring|INSTRING(substring,string [,step] [,start])|"
     "Return length of string|LEN(string)|Return lower case|LOWER(string)|"
     "Check numeric string|NUMERIC(string)|Return substring of string|SUB(string,position,length)|"
     "Return upper case|UPPER(string)|Return ASCII value|VAL(symbol)",
     "Повтор|ALL(строка,длина)|Символ из кода|CHR(код)|Отсечение замыкающих пробелов|CLIP(строка)|"
     "Удаление символов маски|DEFORMAT(строка,маска)|Форматировать в маску|FORMAT(выражение,маска)|"
     "Поиск вхождения в список|INLIST(строка,значение,значение [,значение...])|"
     "Поиск подстроки|INSTRING(подстрока,строка,шаг,старт)|Длина строки|LEN(строка)|"
     "Преобразовать в нижний регистр|LOWER(строка)|Проверка: является ли строка числом?|NUMERIC(строка)|"
     "Часть строки|SUB(строка,позиция,длина)|Преобразовать в верхний регистр|UPPER(строка)|"
     "Код из символа|VAL(символ)"_cp},
    {"Mathematical", "Математические"_cp, LevelIcon::Folder, -2,
     "Return absolute value|ABS(expression)|Check number within range|INRANGE(expression,low,high)|"
     "Truncate fraction|INT(expression)|Return natural logarithm|LOGE(expression)|"
     "Return base 10 logarithm|LOG10(expression)|Return random number|RANDOM(low,high)|"
     "Return rounded number|ROUND(expression,order)|Return square root|SQRT(expression)",
     "Абсолютное значение|ABS(выражение)|Проверка вхождения в диапазон|INRANGE(выражение,нижний,верхний)|"
     "Целая часть числа|INT(выражение)|Натуральный логарифм|LOGE(выражение)|"
     "Десятичный логарифм|LOG10(выражение)|Случайная величина в диапазоне|RANDOM(верхний,нижний)|"
     "Округлить|ROUND(выражение,модуль)|Корень квадратный|SQRT(выражение)"_cp},
    {"Trigonometric", "Тригонометрические"_cp, LevelIcon::Folder, -2,
     "Return sine|SIN(radians)|Return cosine|COS(radians)|Return tangent|TAN(radians)|"
     "Return arcsine|ASIN(expression)|Return arccosine|ACOS(expression)|Return arctangent|ATAN(expression)",
     "Синус|SIN(радиан)|Косинус|COS(радиан)|Тангенс|TAN(радиан)|"
     "Арксинус|ASIN(выражение)|Арккосинус|ACOS(выражение)|Арктангенс|ATAN(выражение)"_cp},
    {"Date/Time", "Даты/Времени"_cp, LevelIcon::Folder, -2,
     "Return system date|TODAY()|Return system time|CLOCK()|Return standard date|DATE(month,day,year)|"
     "ДReturn day of month|DAY(date)|Return month of date|MONTH(date)|Return year of date|YEAR(date)|"
     "Return age from base date|AGE(birthdate [,base date])"_cp,
     "Сегодняшняя дата|TODAY()|Текущее время|CLOCK()|Стандартная дата|DATE(месяц,день,год)|"
     "День месяца|DAY(дата)|Месяц года|MONTH(дата)|Год из даты|YEAR(дата)|Возраст|AGE(от,до)"_cp},
};

// The next item of a list: up to the next "|" or the end.
std::string_view nextItem(std::string_view& list) {
    // Without a bar, find gives npos, and substr(0, npos) then takes the whole rest.
    const std::size_t bar = list.find('|');
    const std::string_view item = list.substr(0, bar);
    // The list is the caller's own view and moves past the item; emptying it after the last one is
    // what ends the caller's loop.
    list = bar == std::string_view::npos ? std::string_view() : list.substr(bar + 1);
    return item;
}

}  // namespace

void AddLevelQueueFolder(LevelQueue& queue, std::string_view display, LevelIcon icon, rt::Long level) {
    LevelQueueRow row;
    row.DISPLAY = display;
    row.ICON = icon;
    row.LEVEL = level;
    // Folders carry this label where entries carry their expression text, so the field tells the
    // two kinds of row apart.
    row.FIELDNAME = kFolderLabel;
    queue.push_back(std::move(row));
}

// Appends one row per pair: "Addition|+|Subtraction|-" gives "Addition" with "+" and "Subtraction"
// with "-". An empty list adds nothing, and a last description without a partner gets an empty
// FIELDNAME.
void AddLevelQueueList(LevelQueue& queue, std::string_view list) {
    while (!list.empty()) {
        LevelQueueRow row;
        // The two calls must stay in this order, as each one consumes an item from the front of
        // the list.
        row.DISPLAY = nextItem(list);
        row.FIELDNAME = nextItem(list);
        row.ICON = LevelIcon::Name;
        // One deeper than the folders that hold entries, whose level is -2 in the table.
        row.LEVEL = 3;
        queue.push_back(std::move(row));
    }
}

// Rows are added behind those already in the queue and nothing is cleared, so a second call would
// list everything twice.
void AddStandardDictionary(LevelQueue& queue) {
    // Asked once before the loop, so the folders and entries of one call share a language.
    const bool russian = russianTexts();
    for (const Folder& f : kFolders) {
        AddLevelQueueFolder(queue, russian ? f.russian : f.english, f.icon, f.level);
        // Folders of folders have empty lists, for which this call does nothing, so they need no
        // separate case.
        AddLevelQueueList(queue, russian ? f.russianList : f.englishList);
    }
}

}  // namespace reportengine
