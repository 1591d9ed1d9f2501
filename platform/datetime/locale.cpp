/*
 * Builds complete English and Russian sets of date texts and keeps one of them as the current set.
 * The setters assign a new set over the same static object, so a reference taken earlier from
 * dateLocale() stays valid and shows the new texts.
 */
#include "platform/datetime/locale.h"

#include "platform/text/cp1251.h"

namespace rt {

DateLocale englishDateLocale() {
    return DateLocale{
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September",
         "October", "November", "December"},
        "AM",
        "PM",
        "MM/dd/yyyy",
        "MMMM d, yyyy",
        "h:mm tt",
        "h:mm:ss tt",
    };
}

DateLocale russianDateLocale() {
    // The std::string constructor that takes a string_view is explicit, so a view cannot
    // initialise the string members directly.
    auto s = [](std::string_view v) { return std::string(v); };
    return DateLocale{
        {s("Янв"_cp), s("Фев"_cp), s("Мар"_cp), s("Апр"_cp), s("Май"_cp), s("Июн"_cp),
         s("Июл"_cp), s("Авг"_cp), s("Сен"_cp), s("Окт"_cp), s("Ноя"_cp), s("Дек"_cp)},
        {s("января"_cp), s("февраля"_cp), s("марта"_cp), s("апреля"_cp), s("мая"_cp),
         s("июня"_cp), s("июля"_cp), s("августа"_cp), s("сентября"_cp), s("октября"_cp),
         s("ноября"_cp), s("декабря"_cp)},
        s("ут"_cp),
        s("вч"_cp),
        "dd.MM.yyyy",
        s("d MMMM yyyy г."_cp),
        "HH:mm",
        "HH:mm:ss",
    };
}

DateLocale& dateLocale() {
    // Built once, on the first call; later assignments through the reference take no lock.
    static DateLocale locale = englishDateLocale();
    return locale;
}

void setRussianDateLocale() { dateLocale() = russianDateLocale(); }
void setEnglishDateLocale() { dateLocale() = englishDateLocale(); }

}  // namespace rt
