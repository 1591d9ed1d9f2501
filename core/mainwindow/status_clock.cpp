/*
 * Formats a day number and a time value as texts, without reading the clock.
 */
#include "core/mainwindow/status_clock.h"

#include "platform/picture/picture.h"
#include "platform/text/cp1251.h"

#include <string_view>

namespace core {

using namespace rt::literals;

std::string statusDateText(rt::Long date) {
    static constexpr std::string_view kWeekdays[] = {
        "Воскресенье"_cp, "Понедельник"_cp, "Вторник"_cp, "Среда"_cp,
        "Четверг"_cp,     "Пятница"_cp,     "Суббота"_cp,
    };
    // The remainder takes the sign of the dividend, so 7 is added to keep the index in 0..6: -1
    // gives -1, then 6, "Суббота".
    const std::string_view day = kWeekdays[((date % 7) + 7) % 7];
    return std::string(day) + ", " + rt::formatValue(rt::Decimal(date), "@D06.");
}

std::string statusTimeText(rt::Long time) { return rt::formatValue(rt::Decimal(time), "@T01"); }

}  // namespace core
