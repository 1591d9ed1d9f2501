/*
 * Defines globals shared by all threads for printing, reports and the Word export, and keeps the
 * export switch in the settings file.
 */
#include "core/service_globals.h"

#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;

rt::String<1024> PrintMenuTemplate;
rt::Long DesignerThread = 0;
rt::String<80> ReportFileName;
rt::String<128> ReportFolder;
rt::Long ReportDesignMode = 0;
rt::Byte ReportSelectMode = 0;
rt::Byte ExportWord = 0;

// Vertical bars part the entries and braces enclose a submenu, so an entry's own text cannot
// contain them. The suffix after the last piece applies to the whole joined literal.
std::string_view printMenuTemplateText() {
    return "Встроенные отчеты {Накладная полная|Накладная сокращенная|Счет-фактура полная|"
           "Счет-фактура сокращенная|Список сертификатов}|Настраиваемые отчеты {Накладная (по "
           "умолчанию)|Счет-фактура (по умолчанию)|Список сертификатов (по умолчанию)|Прочие...}|-|"
           "-Копия"_cp;
}

namespace {
constexpr std::string_view kExportSection = "Экспорт_MSWORD"_cp;
constexpr std::string_view kStateKey = "Состояние"_cp;
}  // namespace

void readExportWord(std::string_view iniFile) {
    // A settings file without this key gives 0.
    ExportWord = static_cast<rt::Byte>(rt::getProfileInt(iniFile, kExportSection, kStateKey, 0));
}

void writeExportWord(std::string_view iniFile) {
    rt::putProfileInt(iniFile, kExportSection, kStateKey, ExportWord);
}

}  // namespace core
