#pragma once
// The document numbers of cash orders and payment orders: one counter a kind in this
// station's settings file, section "Номер_документа" (keys "Приходный_ордер",
// "Расходный_ордер", "Платежное_поручение"), kept as a decimal text, "0" when missing.
// NextDocumentNumber adds 1, writes the counter back and gives the new number.

#include <string>
#include <string_view>

namespace cash {

std::string NextDocumentNumber(std::string_view counterKey);

}  // namespace cash
