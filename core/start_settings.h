#pragma once
// Values the program reads from its settings file at start-up, shared by all threads. They
// are written only by start-up (and Usr by the login) and read everywhere else.

#include "platform/numeric/types.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

#include <string_view>

namespace core {

inline constexpr std::string_view kIniFile = ".\\quelt.ini";

extern rt::String<200> From_Default;              // [Default] From_Default
extern rt::String<200> To_Default;                // [Default] To_Default
extern rt::Array1<rt::String<40>, 9> Qlt_Name;    // [QUELT] 01..08; [9] "Все склады"
extern rt::Long ConsoleNo;                        // [Consol] Current
extern rt::String<1024> PriceListRemark;          // [Отчеты] Ремарка_прайс_листа
extern rt::String<20> Usr;                        // [Операторы] Текущий_оператор; the login sets it

// Reads the values above from iniFile with their defaults; a missing file, section or key
// gives the default. A console number that is not a number gives the default 1.
void readStartSettings(std::string_view iniFile = kIniFile);

}  // namespace core
