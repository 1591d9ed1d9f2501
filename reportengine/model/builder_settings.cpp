/*
 * Finds the user's settings file and reads and writes single values in it. Reads and writes both
 * ask builderSettingsFile for the name each time, so an override takes effect at the next call.
 * LoadMetricsSetting looks at ReportLanguage when no usable value is stored, so the language has
 * to be set before it runs.
 */
#include "reportengine/model/builder_settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/fs/dos_path.h"
#include "platform/profile/profile.h"
#include "platform/text/charcase.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

rt::Byte MetricUnits = 1;
rt::Long ShowMaskFlag = 0;

namespace {

std::string& fileOverride() {
    static std::string file;
    return file;
}

std::filesystem::path userConfigFolder() {
    // A relative path in the variable is ignored, and HOME is tried next.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') return std::filesystem::path(x);
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    return std::filesystem::current_path();
}

}  // namespace

std::string builderSettingsFile() {
    if (!fileOverride().empty()) return fileOverride();
    return rt::toDosPath((userConfigFolder() / "quelt" / "report_builder.ini").string());
}

void setBuilderSettingsFile(std::string programPath) { fileOverride() = std::move(programPath); }

bool putBuilderSetting(std::string_view section, std::string_view key, std::string_view value) {
    const std::string file = builderSettingsFile();
    const std::filesystem::path folder = std::filesystem::path(rt::resolvePath(file)).parent_path();
    std::error_code ec;
    // An error here is not reported by itself; the result of the write below tells the caller.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return rt::putProfileString(file, section, key, value);
}

std::string GetProfileSetting(std::string_view section, std::string_view key, std::string_view defaultValue) {
    std::string value = rt::getProfileString(builderSettingsFile(), section, key);
    if (!value.empty()) return value;
    // The result is not looked at: the caller gets the default even when it could not be stored.
    putBuilderSetting(section, key, defaultValue);
    return std::string(defaultValue);
}

void LoadMetricsSetting() {
    // Only the copy is upper-cased; a stored "yEs" stays in the file as it was typed.
    const std::string value = rt::upper(rt::getProfileString(builderSettingsFile(), kBuilderSection, "Metrics"));
    if (value == "YES" || value == "NO") {
        MetricUnits = value == "YES" ? 1 : 0;
        return;
    }
    const bool metric = ReportLanguage.view() != "English";
    putBuilderSetting(kBuilderSection, "Metrics", metric ? "Yes" : "No");
    MetricUnits = metric ? 1 : 0;
}

}  // namespace reportengine
