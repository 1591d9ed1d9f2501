/*
 * Keeps one number per user in the settings file; reading and writing cut and check the name in
 * the same way, so a written value is found again.
 */
#include "core/login/current_selection.h"

#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/text/clip.h"

namespace core {

rt::Long readCurrentSel(std::string_view user) {
    const std::string_view key = rt::clip(user);
    if (!rt::isSafeProfileName(key)) return 0;
    return static_cast<rt::Long>(rt::getProfileInt(kIniFile, "CurrentSel", key, 0));
}

bool writeCurrentSel(std::string_view user, rt::Long selection) {
    const std::string_view key = rt::clip(user);
    return rt::isSafeProfileName(key) && rt::putProfileInt(kIniFile, "CurrentSel", key, selection);
}

}  // namespace core
