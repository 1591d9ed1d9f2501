#pragma once
// Design units to report units. A run loads the factors of its printer once and keeps them
// as its own value, so runs on other threads never change them under it.
//
// The factors come from the printer's percentages in the builder's settings file, section
// "ReportBuilder": "<printer>:Xpercent" (default 100) and "<printer>:Ypercent" (default 100
// for metric units, 110 for inch units), written with their defaults when missing. Landscape
// swaps the axes the two percentages apply to. A percentage of 50..250 gives
// percent * 20 / 100 rounded; any other value, a value that is not a number and a blank
// printer name give 20 (100 %).

#include <string_view>

#include "platform/numeric/types.h"

namespace reportengine {

struct UnitFactors {
    rt::Byte x = 20;  // report units per design unit
    rt::Byte y = 20;

    rt::Long DesignToReportX(rt::Long value) const { return value * x; }
    rt::Long DesignToReportY(rt::Long value) const { return value * y; }
    friend bool operator==(const UnitFactors&, const UnitFactors&) = default;
};

rt::Byte factorOfPercent(long percent);

// printer: the device name (cp1251; the first 63 characters count).
UnitFactors LoadPrinterScale(bool landscape, std::string_view printer, rt::Byte metricUnits);
// The same for the current printer and MetricUnits.
UnitFactors LoadPrinterScale(bool landscape);

}  // namespace reportengine
