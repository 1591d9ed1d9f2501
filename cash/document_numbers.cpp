/*
 * Gives out document numbers from a counter kept in the settings file, storing each new number
 * before returning it: a stored "41" becomes "42".
 */
#include "cash/document_numbers.h"

#include "core/start_settings.h"
#include "platform/numeric/decimal.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"

#include <optional>

namespace cash {

using namespace rt::literals;

std::string NextDocumentNumber(std::string_view counterKey) {
    constexpr std::string_view section = "Номер_документа"_cp;
    // Text that does not parse counts as 0, so numbering then begins at 1.
    const std::optional<rt::Decimal> last = rt::Decimal::parse(rt::getProfileString(core::kIniFile, section, counterKey, "0"));
    const std::string next = ((last ? *last : rt::Decimal(0)) + rt::Decimal(1)).toString();
    rt::putProfileString(core::kIniFile, section, counterKey, next);
    return next;
}

}  // namespace cash
