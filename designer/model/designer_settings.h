#pragma once
// The designer's options kept in the builder's settings file, section "ReportBuilder":
// ShowPropertyBox and ShowMask (numbers, "1" when missing), and the units (Metrics, read by
// reportengine::LoadMetricsSetting).

namespace designer {

struct DesignerOptions {
    bool showPropertyBox = true;
    bool showMask = true;
};

// Reads both options (a missing key reads as 1 and is not written), then the units.
DesignerOptions loadDesignerOptions();
// Written at the designer's close, as 1 or 0; false when the file cannot be written.
bool saveDesignerOptions(const DesignerOptions& options);
// Options / Metric system: the units switched and written as "Yes" or "No".
bool saveMetricUnits(bool metric);

}  // namespace designer
