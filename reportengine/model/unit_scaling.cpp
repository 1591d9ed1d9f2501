/*
 * Reads a printer's two percentages as text, turns each into a whole factor and swaps the pair for
 * landscape. The overload without a printer hands the current device and units to the full one.
 */
#include "reportengine/model/unit_scaling.h"

#include <cmath>
#include <string>

#include "platform/report/print_sink.h"
#include "platform/text/cp1251.h"
#include "platform/text/clip.h"
#include "reportengine/model/builder_settings.h"

namespace reportengine {

namespace {

// The leading whole number of the text; 0 when it has none.
long leadingNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long v = 0;
    // Stopping once v reaches 100000 keeps a long digit run from overflowing; such a value is far
    // above 250, so factorOfPercent still gives 20.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000; ++i) v = v * 10 + (s[i] - '0');
    return negative ? -v : v;
}

long percentSetting(const std::string& printer, std::string_view suffix, std::string_view defaultValue) {
    return leadingNumber(GetProfileSetting(kBuilderSection, printer + std::string(suffix), defaultValue));
}

}  // namespace

rt::Byte factorOfPercent(long percent) {
    if (percent < 50 || percent > 250) return 20;
    // 113 gives 22.6 and so 23; the limits 50 and 250 give 10 and 50, which fit a byte.
    return static_cast<rt::Byte>(std::lround(percent * 20 / 100.0));
}

UnitFactors LoadPrinterScale(bool landscape, std::string_view printer, rt::Byte metricUnits) {
    const std::string name(rt::clip(printer.substr(0, 63)));
    // Leaves before the settings are read, so no keys are written for a blank name.
    if (name.empty()) return {};
    const long xPercent = percentSetting(name, ":Xpercent", "100");
    const long yPercent = percentSetting(name, ":Ypercent", metricUnits ? "100" : "110");
    const rt::Byte fx = factorOfPercent(xPercent), fy = factorOfPercent(yPercent);
    return landscape ? UnitFactors{fy, fx} : UnitFactors{fx, fy};
}

UnitFactors LoadPrinterScale(bool landscape) {
    return LoadPrinterScale(landscape, rt::fromUtf8(rt::currentPrinterName()), MetricUnits);
}

}  // namespace reportengine
