/*
 * Holds the program-wide start values and fills them from the settings file, each from its own
 * section and key. Until readStartSettings has run they are blank or 0.
 */
#include "core/start_settings.h"

#include "core/names/warehouses.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"

#include <string>

namespace core {

using namespace rt::literals;

rt::String<200> From_Default;
rt::String<200> To_Default;
rt::Array1<rt::String<40>, 9> Qlt_Name;
rt::Long ConsoleNo = 0;
rt::String<1024> PriceListRemark;
rt::String<20> Usr;

void readStartSettings(std::string_view ini) {
    From_Default = rt::getProfileString(ini, "Default", "From_Default");
    To_Default = rt::getProfileString(ini, "Default", "To_Default");
    for (int n = 1; n <= 8; ++n) {
        // Keys have two digits, and the key is also part of the default name: n = 1 looks up "01"
        // and falls back to "Склад 01".
        const std::string key = std::string(n < 10 ? "0" : "") + std::to_string(n);
        Qlt_Name[n] = rt::getProfileString(ini, "QUELT", key, std::string("Склад "_cp) + key);
    }
    // Set after the loop and never read from the file.
    Qlt_Name[AllWarehouses] = "Все склады"_cp;
    ConsoleNo = static_cast<rt::Long>(rt::getProfileInt(ini, "Consol", "Current", 1));
    PriceListRemark = rt::getProfileString(ini, "Отчеты"_cp, "Ремарка_прайс_листа"_cp);
    Usr = rt::getProfileString(ini, "Операторы"_cp, "Текущий_оператор"_cp);
}

}  // namespace core
