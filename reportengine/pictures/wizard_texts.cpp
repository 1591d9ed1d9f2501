/*
 * Supplies the wizard's wording from constant tables that hold English and Russian side by side,
 * the Russian converted to cp1251 at compile time. The functions ask russianTexts() when called,
 * so a change of language shows in the next call, while strings handed out earlier stay as they
 * were. Single texts are returned as views into the table; the format lists and notices are put
 * together as new strings for the caller.
 */
#include "reportengine/pictures/wizard_texts.h"

#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

using namespace rt::literals;

namespace {

// One text in both languages. The views point at string literals, which live as long as the
// program, so they can be handed out without copying. A row written without its Russian text would
// compile and give an empty view in Russian, just as an unknown key does.
struct WizardText {
    // Matched exactly, including case. The number after "Radio" is the field's value: Type:Radio2
    // names Numeric, which is type 2. Rows may be moved freely, but these numbers must stay with
    // their texts.
    std::string_view key;
    std::string_view english;
    std::string_view russian;
};

// Shared by the five BlankWhenZero keys, so the wording is changed in one place for all of them.
constexpr std::string_view kBlankWhenZeroEnglish = "Display nothing when the value is zero.";
constexpr std::string_view kBlankWhenZeroRussian = "Нулевое значение отобразить пустой строкой"_cp;

// Searched from the top, and the first match wins: a second row with the same key would never be
// returned. The & in the button texts belongs to the text and is passed on as it stands.
constexpr WizardText kTexts[] = {
    {"Caption", "Picture", "Маска"_cp},
    {"Type:Prompt", "Select picture type", "Выберите тип маски"_cp},
    {"Type:Radio1", "None", "Отсутствует"_cp},
    {"Type:Radio2", "Numeric", "Числовая"_cp},
    {"Type:Radio3", "Scientific", "Научная"_cp},
    {"Type:Radio4", "Date", "Дата"_cp},
    {"Type:Radio5", "Time", "Время"_cp},
    {"Type:Radio6", "Pattern", "Шаблон"_cp},
    {"Type:Radio7", "String", "Строковая"_cp},
    {"Numeric_Size:Prompt1", "Max. number of digits,", "Макс. количество значащих цифр"_cp},
    {"Numeric_Size:Prompt2", "plus any formatting symbols:", "плюс символы форматирования:"_cp},
    {"Numeric_DecimalDigits:Prompt", "Number of decimal digits:", "Число знаков после запятой:"_cp},
    {"Numeric_NegativeSign:Prompt", "Sign \"minus\" for negative values", "Знак \"минус\" у отрицательных чисел"_cp},
    {"Numeric_NegativeSign:Radio1", "Leading", "Впереди числа"_cp},
    {"Numeric_NegativeSign:Radio2", "Trailing", "Позади числа"_cp},
    {"Numeric_NegativeSign:Radio3", "Brackets", "Круглые скобки"_cp},
    {"Numeric_NegativeSign:Radio4", "None", "Отсутствует"_cp},
    {"Numeric_Grouping:Prompt", "Grouping symbol", "Разделитель тысяч, миллионов, миллиардов..."_cp},
    {"Numeric_Grouping:Radio1", "Comma", "Запятая"_cp},
    {"Numeric_Grouping:Radio2", "Period", "Точка"_cp},
    {"Numeric_Grouping:Radio3", "Hyphen", "Дефис"_cp},
    {"Numeric_Grouping:Radio4", "Space", "Пробел"_cp},
    {"Numeric_DecimalSeparator:Prompt", "Decimal separator", "Разделитель целой и дробной части числа"_cp},
    {"Numeric_DecimalSeparator:Radio1", "Period", "Точка"_cp},
    {"Numeric_DecimalSeparator:Radio2", "Comma", "Запятая"_cp},
    {"Numeric_LeadingCharacter:Prompt", "Leading zeroes", "Незначащие нули впереди числа"_cp},
    {"Numeric_LeadingCharacter:Radio1", "Clip", "Сократить"_cp},
    {"Numeric_LeadingCharacter:Radio2", "(0) Zero", "(0) Нули"_cp},
    {"Numeric_LeadingCharacter:Radio3", "( ) Space", "( ) Пробелы"_cp},
    {"Numeric_LeadingCharacter:Radio4", "(*) Asterisk", "(*) Звездочки"_cp},
    {"Numeric_Symbol:Prompt", "Currency symbol:", "Символы валюты:"_cp},
    {"Numeric_Currency:Radio1", "None", "Отсутствуют"_cp},
    {"Numeric_Currency:Radio2", "Leading", "Впереди числа"_cp},
    {"Numeric_Currency:Radio3", "Trailing", "Позади числа"_cp},
    {"Numeric_BlankWhenZero:Check", kBlankWhenZeroEnglish, kBlankWhenZeroRussian},
    {"Scientific_BlankWhenZero:Check", kBlankWhenZeroEnglish, kBlankWhenZeroRussian},
    {"Date_BlankWhenZero:Check", kBlankWhenZeroEnglish, kBlankWhenZeroRussian},
    {"Time_BlankWhenZero:Check", kBlankWhenZeroEnglish, kBlankWhenZeroRussian},
    {"Pattern_BlankWhenZero:Check", kBlankWhenZeroEnglish, kBlankWhenZeroRussian},
    {"Scientific_NumberOfCharacters:Prompt1", "Total number of digits", "Общее количество отображаемых знаков"_cp},
    {"Scientific_NumberOfCharacters:Prompt2", "plus any formatting symbols:", "вместе с символами форматирования:"_cp},
    {"Scientific_LeadingDigits:Prompt", "Number of leading digits:", "Число знаков перед запятой:"_cp},
    {"Scientific_DecimalSeparator:Prompt", "Decimal separator", "Разделитель целой и дробной части мантиссы"_cp},
    {"Scientific_DecimalSeparator:Radio1", "Period", "Точка"_cp},
    {"Scientific_DecimalSeparator:Radio2", "Comma", "Запятая"_cp},
    {"Scientific_Separator:Prompt", "Grouping separator", "Разделитель тысяч, миллионов... мантиссы"_cp},
    {"Scientific_Separator:Radio1", "Comma", "Запятая"_cp},
    {"Scientific_Separator:Radio2", "Period", "Точка"_cp},
    {"Scientific_Separator:Radio3", "Space", "Пробел"_cp},
    {"Date_Format:Prompt", "Select Date format", "Выберите формат отображения даты"_cp},
    {"Date_Separator:Prompt", "Separator", "Разделитель числа, месяца, года"_cp},
    {"Date_Separator:Radio1", "(/) Standard", "(/) Стандартный"_cp},
    {"Date_Separator:Radio2", "(.) Period", "(.) Точка"_cp},
    {"Date_Separator:Radio3", "(-) Dash", "(-) Дефис"_cp},
    {"Date_Separator:Radio4", "( ) Space", "( ) Пробел"_cp},
    {"Date_Separator:Radio5", "(,) Comma", "(,) Запятая"_cp},
    {"Date_LeadingCharacter:Prompt", "Leading zeroes", "Незначащие нули впереди числа, месяца, года"_cp},
    {"Date_LeadingCharacter:Radio1", "(0) Zero", "(0) Нули"_cp},
    {"Date_LeadingCharacter:Radio2", "Blank", "Сократить"_cp},
    {"Time_Format:Prompt", "Select Time format", "Выберите формат отображения времени"_cp},
    {"Time_Separator:Prompt", "Separator", "Разделитель часов, минут, секунд"_cp},
    {"Time_Separator:Radio1", "(:) Standard", "(:) Стандартный"_cp},
    {"Time_Separator:Radio2", "(.) Period", "(.) Точка"_cp},
    {"Time_Separator:Radio3", "(-) Dash", "(-) Дефис"_cp},
    {"Time_Separator:Radio4", "( ) Space", "( ) Пробел"_cp},
    {"Time_Separator:Radio5", "(,) Comma", "(,) Запятая"_cp},
    {"Time_LeadingCharacter:Prompt", "Leading zeroes", "Незначащие нули впереди часов, минут, секунд"_cp},
    {"Time_LeadingCharacter:Radio1", "(0) Zero", "(0) Нули"_cp},
    {"Time_LeadingCharacter:Radio2", "Blank", "Сократить"_cp},
    {"Pattern_Picture:Prompt1", "Pattern for formatting integer value", "Задайте шаблон для форматирования целого числа"_cp},
    {"Pattern_Picture:Prompt2", "Legend:", "Легенда:"_cp},
    {"Pattern_Picture:Prompt3", "- integer, blank if zero", "- цифра числа, пусто если ноль"_cp},
    {"Pattern_Picture:Prompt4", "- integer", "- цифра числа"_cp},
    {"Pattern_Picture:Prompt5", "- any displayable char except < and #", "- любой символ, кроме < и #"_cp},
    {"String_Length:Prompt", "Maximum length of the string:", "Макс. количество символов:"_cp},
    {"PrevButton", "< &Back", "< &Назад"_cp},
    {"NextButton", "&Next >", "&Дальше >"_cp},
    {"OkButton", "&Ok", "&Готово"_cp},
    {"CancelButton", "Cancel", "Отменить"_cp},
};

// One row of a format list. Both languages decide on the English example whether an example is
// shown, so a row with a Russian example alone would show none.
struct FormatRow {
    std::string_view english;
    std::string_view russian;
    std::string_view example;  // empty: the row is the text alone
    // Kept apart from the English one because month names and the afternoon mark differ. Where an
    // example is digits and separators alone, both columns hold the same text.
    std::string_view russianExample;
};

// The rows appear in the list in this order. There are 18, and the tests expect format 19 to be
// refused, so adding or removing a row has to go together with the range of the date format field.
// The sample day is 31, which cannot be a month, so "10/31/59" and "31/10/59" tell the two orders
// apart.
constexpr FormatRow kDateRows[] = {
    {"mm/dd/yy", "мм/дд/гг"_cp, "10/31/59", "10/31/59"},
    {"mm/dd/yyyy", "мм/дд/гггг"_cp, "10/31/1959", "10/31/1959"},
    {"mmm dd, yyyy", "ммм дд, гггг"_cp, "OCT 31,1959", "ОКТ 31,1959"_cp},
    {"mmmmmmmmm dd, yyyy", "ммммммммм дд, гггг"_cp, "October 31, 1959", "Октябрь 31, 1959"_cp},
    {"dd/mm/yy", "дд/мм/гг"_cp, "31/10/59", "31/10/59"},
    {"dd/mm/yyyy", "дд/мм/гггг"_cp, "31/10/1959", "31/10/1959"},
    {"dd mmm yy", "дд ммм гг"_cp, "31 OCT 59", "31 ОКТ 59"_cp},
    {"dd mmm yyyy", "дд ммм гггг"_cp, "31 OCT 1959", "31 ОКТ 1959"_cp},
    {"yy/mm/dd", "гг/мм/дд"_cp, "59/10/31", "59/10/31"},
    {"yyyy/mm/dd", "гггг/мм/дд"_cp, "1959/10/31", "1959/10/31"},
    {"yymmdd", "ггммдд"_cp, "591031", "591031"},
    {"yyyymmdd", "ггггммдд"_cp, "19591031", "19591031"},
    {"mm/yy", "мм/гг"_cp, "10/59", "10/59"},
    {"mm/yyyy", "мм/гггг"_cp, "10/1959", "10/1959"},
    {"yy/mm", "гг/мм"_cp, "59/10", "59/10"},
    {"yyyy/mm", "гггг/мм"_cp, "1959/10", "1959/10"},
    {"Windows setting for Short Date", "Короткая дата настроек Windows"_cp, {}, {}},
    {"Windows setting for Long Date", "Длинная дата настроек Windows"_cp, {}, {}},
};

// Eight rows, and the tests expect time format 9 to be refused. The sample time lies after noon,
// so the 12-hour rows look different from the others: 17:30 becomes 5:30PM.
constexpr FormatRow kTimeRows[] = {
    {"hh:mm", "чч:мм"_cp, "17:30", "17:30"},
    {"hhmm", "ччмм"_cp, "1730", "1730"},
    {"hh:mmXM", "чч:ммXM"_cp, "5:30PM", "5:30вч"_cp},
    {"hh:mm:ss", "чч:мм:сс"_cp, "17:30:00", "17:30:00"},
    {"hhmmss", "ччммсс"_cp, "173000", "173000"},
    {"hh:mm:ssXM", "чч:мм:ссXM"_cp, "5:30:00PM", "5:30:00вч"_cp},
    {"Windows setting for Short Time", "Короткое время настроек Windows"_cp, {}, {}},
    {"Windows setting for Long Time", "Длинное время настроек Windows"_cp, {}, {}},
};

// The array is taken by reference, so N comes from the table itself and the same code serves
// tables of different length. The rows are joined with "|", which therefore must not occur inside
// a row's text.
template <std::size_t N>
std::string formatList(const FormatRow (&rows)[N], std::size_t pad) {
    // Read once before the loop, so the whole list is in one language.
    const bool russian = russianTexts();
    std::string list;
    for (const FormatRow& r : rows) {
        // The bar goes in front of a row once the list holds something, so there is none at the
        // start or the end.
        if (!list.empty()) list += '|';
        std::string row(russian ? r.russian : r.english);
        // Rows without an example, the Windows settings, skip the padding and end with their text.
        if (!r.example.empty()) {
            // The larger of the two lengths is used because resize would otherwise cut a format
            // longer than pad. Such a format would stay whole, with its example directly behind
            // it. The padding counts bytes, which fits cp1251 with one byte per letter: both
            // "mm/dd/yy" and its Russian form have 8 bytes and get 12 blanks.
            row.resize(std::max(row.size(), pad), ' ');
            row += russian ? r.russianExample : r.example;
        }
        list += row;
    }
    return list;
}

}  // namespace

// A plain search is enough for a table of this size. The view returned stays valid for the rest of
// the run, but keeps its language, so a caller must ask again after ReportLanguage changes.
std::string_view MaskWizardText(std::string_view key) {
    for (const WizardText& t : kTexts)
        if (t.key == key) return russianTexts() ? t.russian : t.english;
    return {};
}

// The longest date format with an example, "mmmmmmmmm dd, yyyy", has 18 characters, so a width of
// 20 leaves at least two blanks before the example.
std::string dateFormatList() { return formatList(kDateRows, 20); }
// The longest time format with an example, "hh:mm:ssXM", has 10 characters, which leaves four
// blanks at a width of 14.
std::string timeFormatList() { return formatList(kTimeRows, 14); }

// The bounds go into the NumberOutOfRange text and are ignored by the other notices. Left at their
// defaults, they would make that notice read "from 0 to 0".
std::string wizardNotice(WizardNotice notice, int low, int high) {
    const bool russian = russianTexts();
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a notice is added.
    switch (notice) {
        case WizardNotice::HyphenNeedsLeadingMinus:
            // Adjacent literals are joined before the suffix applies, so the _cp at the end
            // converts both halves of the Russian text. The same holds for the other notices split
            // over two lines.
            return std::string(russian ? "Дефис разделяет тысячи только при знаке минус впереди числа: после числа "
                                         "дефис читается как знак минус."_cp
                                       : "Hyphen grouping needs a leading minus: after the number a hyphen reads "
                                         "as the minus sign.");
        // Worded for a change that has already taken place, unlike the case above, which explains
        // why hyphen grouping cannot be chosen.
        case WizardNotice::HyphenGivesWay:
            return std::string(russian ? "Разделителем тысяч стала запятая: дефис разделяет тысячи только при знаке "
                                         "минус впереди числа."_cp
                                       : "The grouping is now a comma: hyphen grouping needs a leading minus.");
        case WizardNotice::SymbolRefused:
            // The exception in brackets matches what the tests expect of the symbol field: "$"
            // alone is accepted, "US$" is refused.
            return std::string(russian ? "Символы валюты не могут содержать цифры и знаки $ - ( ) ~ (кроме одного "
                                         "знака $)."_cp
                                       : "The currency symbol cannot hold digits or the characters $ - ( ) ~ "
                                         "(except a $ alone).");
        case WizardNotice::NumberOutOfRange:
            // The first piece is made a std::string so that + can join the parts. With 1 and 255
            // the English text reads "The number must be from 1 to 255."
            return std::string(russian ? "Число должно быть от "_cp : "The number must be from ") + std::to_string(low) +
                   (russian ? std::string(" до "_cp) : std::string(" to ")) + std::to_string(high) + ".";
    }
    // Reached when the value is none of the enumerators, for instance after a cast from a number.
    return {};
}

}  // namespace reportengine
