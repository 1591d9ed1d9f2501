/*
 * Looks up a manager's caption in a table of language pairs, with the enum value as the index. The
 * table needs one pair for each ManagerText value in the same order: a pair added on one side only
 * would shift the captions after it.
 */
#include "reportsources/managers/manager_texts.h"

#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"

namespace reportsources {

using namespace rt::literals;

namespace {
struct Text {
    std::string_view english, russian;
};
// In the order of ManagerText.
const Text kTexts[] = {
    {"Report", "Отчет"_cp},
    {"File", "Файл"_cp},
    {"Date", "Дата"_cp},
    {"Time", "Время"_cp},
    {"Size", "Размер"_cp},
    {"&Print", "&Печатать"_cp},
    {"&Insert", "&Добавить"_cp},
    {"&Change", "&Править"_cp},
    {"&Delete", "&Удалить"_cp},
    {"&Expand all", "&Раскрыть все"_cp},
    {"C&ontract all", "&Свернуть все"_cp},
    {"New report", "Новый отчет"_cp},
    {"Change report", "Править отчет"_cp},
    {"Delete report", "Удалить отчет"_cp},
    {"Print report", "Печатать отчет"_cp},
    {"Next folder", "На начало следующей папки"_cp},
    {"Top of folder", "На начало папки"_cp},
    {"Next report at this level", "На следующий аналогичный отчет"_cp},
    {"Previous report at this level", "На предыдущий аналогичный отчет"_cp},
    {"Next report", "На следующий отчет"_cp},
    {"Previous report", "На предыдущий отчет"_cp},
    {"Get help", "Подсказка"_cp},
};
}  // namespace

// TimeHeader has the value 3 and so picks the fourth pair. The language is asked at each call, so
// a text fetched earlier keeps the language it was fetched in.
std::string_view managerText(ManagerText t) {
    const Text& text = kTexts[static_cast<int>(t)];
    return reportengine::russianTexts() ? text.russian : text.english;
}

}  // namespace reportsources
