/*
 * Maps a price kind from 1 to 8 to its text and its price field, and keeps each user's choice in
 * the settings file. Reading and writing share the same checks on the user name and the kind, so a
 * caller of readPriceView always gets a usable kind.
 */
#include "refbooks/goodslist/price_kinds.h"

#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace refbooks {

using namespace rt::literals;

namespace {

constexpr std::string_view kKey = "PriceViewIn";

bool known(long kind) { return kind >= 1 && kind <= kPriceKinds; }

}  // namespace

std::vector<std::string> priceKindTexts() {
    std::vector<std::string> texts{std::string("Розничная"_cp), std::string("Оптовая"_cp),
                                   std::string("Макс. поступления"_cp), std::string("Учетная"_cp)};
    // The extra names are read at each call, so a changed parameter shows the next time the texts
    // are built.
    for (int n = 1; n <= 4; ++n) texts.emplace_back(rt::clip(core::ExtraPriceName[n].view()));
    return texts;
}

rt::Decimal priceOfKind(const core::Goods& g, int kind) {
    switch (kind) {
    case 2: return g.Price_O;
    case 3: return g.Price_M;
    case 4: return g.Price_U;
    case 5:
    case 6:
    case 7:
    // Kinds 5 to 8 map to Price_[1] to Price_[4]: kind 6 gives Price_[2].
    case 8: return g.Price_[kind - 4];
    default: return g.Price_R;
    }
}

int readPriceView(std::string_view user) {
    const std::string_view section = rt::clip(user);
    // The user name becomes a section name, so one that is not fit for that is never looked up and
    // gets kind 1.
    if (!rt::isSafeProfileName(section)) return 1;
    const long kind = rt::getProfileInt(core::kIniFile, section, kKey, 1);
    return known(kind) ? static_cast<int>(kind) : 1;
}

void writePriceView(std::string_view user, int kind) {
    const std::string_view section = rt::clip(user);
    if (!rt::isSafeProfileName(section) || !known(kind)) return;
    rt::putProfileInt(core::kIniFile, section, kKey, kind);
}

}  // namespace refbooks
