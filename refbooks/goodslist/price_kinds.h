#pragma once
// The price kinds a goods picker shows in its "Цена" column, and the user's choice of kind
// kept in the settings file (entry PriceViewIn in the section named by the user).
//
//   kind 1 "Розничная" Price_R, 2 "Оптовая" Price_O, 3 "Макс. поступления" Price_M,
//   4 "Учетная" Price_U, 5..8 the extra prices Price_[1..4] named by ExtraPriceName[1..4].
//
// A stored kind outside 1..8 (or none, or no user) reads as 1.

#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"

#include <string>
#include <string_view>
#include <vector>

namespace refbooks {

inline constexpr int kPriceKinds = 8;

// The eight texts of the price drop list, in kind order (the extra names without trailing blanks).
std::vector<std::string> priceKindTexts();
// The price of the kind (1..8); any other kind gives the retail price.
rt::Decimal priceOfKind(const core::Goods& g, int kind);

int readPriceView(std::string_view user);
void writePriceView(std::string_view user, int kind);

}  // namespace refbooks
