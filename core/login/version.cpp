/*
 * Formats the build number and the build's date and time as short texts for display, without using
 * a locale or the clock.
 */
#include "core/login/version.h"

#include <cstdio>

namespace core {

std::string buildNumberText() {
    char out[16];
    std::snprintf(out, sizeof out, "%04d", kBuildNumber);
    return out;
}

std::string buildStamp(std::string_view date, std::string_view time) {
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    std::string out(date);
    if (date.size() == 11) {
        const std::size_t m = kMonths.find(date.substr(0, 3));
        // A find can also hit across two names, such as "anF" at 1; only a multiple of 3 is a
        // month, so "Dec" at 33 gives 12.
        if (m != std::string_view::npos && m % 3 == 0) {
            const char day0 = date[4] == ' ' ? '0' : date[4];
            out = {day0, date[5], '.'};
            const int month = static_cast<int>(m / 3) + 1;
            out += static_cast<char>('0' + month / 10);
            out += static_cast<char>('0' + month % 10);
            out += '.';
            out += date.substr(9, 2);
        }
    }
    out += ' ';
    out += time.substr(0, 5);
    return out;
}

}  // namespace core
