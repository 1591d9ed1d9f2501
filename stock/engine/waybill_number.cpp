/*
 * Reads the stored number and writes its successor before returning it; with no entry, 1 is
 * returned and 2 stored.
 */
#include "stock/engine/waybill_number.h"

#include "core/start_settings.h"
#include "platform/profile/profile.h"

namespace stock::engine {

rt::Long takeWaybillNumber() {
    const rt::Long no = rt::getProfileInt(core::kIniFile, "Nakl", "In", 1);
    rt::putProfileInt(core::kIniFile, "Nakl", "In", no + 1);
    return no;
}

}  // namespace stock::engine
