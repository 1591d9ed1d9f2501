/*
 * Reads and writes the designer's two display switches and the unit system in the builder's
 * settings file; loading also refreshes the engine's global units.
 */
#include "designer/model/designer_settings.h"

#include <cstdlib>
#include <string>

#include "platform/profile/profile.h"
#include "reportengine/model/builder_settings.h"

namespace designer {

namespace rm = reportengine;

namespace {

// An empty value counts as on. Text without a leading number gives 0 and counts as off.
bool number(std::string_view key) {
    const std::string v = rt::getProfileString(rm::builderSettingsFile(), rm::kBuilderSection, key);
    return v.empty() || std::atol(v.c_str()) != 0;
}

}  // namespace

DesignerOptions loadDesignerOptions() {
    DesignerOptions o;
    o.showPropertyBox = number("ShowPropertyBox");
    o.showMask = number("ShowMask");
    rm::LoadMetricsSetting();
    return o;
}

bool saveDesignerOptions(const DesignerOptions& o) {
    // Both writes run before the results are joined, so a failed first one does not skip the
    // second.
    const bool a = rm::putBuilderSetting(rm::kBuilderSection, "ShowPropertyBox", o.showPropertyBox ? "1" : "0");
    const bool b = rm::putBuilderSetting(rm::kBuilderSection, "ShowMask", o.showMask ? "1" : "0");
    return a && b;
}

bool saveMetricUnits(bool metric) {
    rm::MetricUnits = metric ? 1 : 0;
    return rm::putBuilderSetting(rm::kBuilderSection, "Metrics", metric ? "Yes" : "No");
}

}  // namespace designer
