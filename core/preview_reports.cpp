/*
 * Holds the preview switch and moves it between memory and the settings file; reading and writing
 * share one section and key, so a written value is found again.
 */
#include "core/preview_reports.h"

#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;

rt::Long PreviewReports = 0;

namespace {
constexpr std::string_view kSection = "Предпросмотр_отчетов"_cp;
constexpr std::string_view kKey = "Состояние"_cp;
}  // namespace

void readPreviewReports(std::string_view iniFile) {
    PreviewReports = static_cast<rt::Long>(rt::getProfileInt(iniFile, kSection, kKey, 0));
}

void writePreviewReports(std::string_view iniFile) {
    rt::putProfileInt(iniFile, kSection, kKey, PreviewReports);
}

}  // namespace core
