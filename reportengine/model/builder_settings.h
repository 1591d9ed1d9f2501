#pragma once
// The report builder's settings file, of the user and not of the working folder: section
// "ReportBuilder" (units, printer percentages, word-processor settings) and "TVKdefaults"
// (the default frame). It lives in the user's configuration folder,
// $XDG_CONFIG_HOME/quelt/report_builder.ini or ~/.config/quelt/report_builder.ini; the
// folder is made on the first write.

#include <string>
#include <string_view>

#include "platform/numeric/types.h"

namespace reportengine {

inline constexpr std::string_view kBuilderSection = "ReportBuilder";

// The settings file in the program's form (for the settings-file functions).
std::string builderSettingsFile();
// Another file in place of the user's (tests); empty gives back the user's.
void setBuilderSettingsFile(std::string programPath);

// Writes the value; makes the file's folder first. False when it cannot be written.
bool putBuilderSetting(std::string_view section, std::string_view key, std::string_view value);

// The key's value; when it is missing or empty, the default is written under the key and
// given back.
std::string GetProfileSetting(std::string_view section, std::string_view key, std::string_view defaultValue);

// Design units of the process: 1 = 0.5 mm, 0 = 1/48 inch.
extern rt::Byte MetricUnits;
// 1 while the designer shows picture samples in place of its frames' expressions; 0 outside
// the designer.
extern rt::Long ShowMaskFlag;

// MetricUnits from the key "Metrics": "Yes" 1, "No" 0 (case ignored); any other value or none
// writes "Yes" for the Russian texts and "No" for the English ones, and takes it.
void LoadMetricsSetting();

}  // namespace reportengine
