#pragma once
// The posting of a cash operation to its client's settlement counters (counters.h), in one
// transaction over KAS and CLI that also holds the two files' locks (taken in one order for
// every station, ten rounds of a second each). Inside the transaction the operation is read
// again by its identifier and posted as stored: an operation another station posted
// meanwhile is refused, so a payment is never posted twice; the client (the payer of an
// income, the receiver of an expense) and the payment type KAS:CHECK are read there too.
//
// Refusals (nothing changes):
// - AlreadyPosted "Указанная кассовая операция уже проведена." (caption "Ошибка."): KAS:Prov 1,
//   in the caller's record or in the stored one;
// - Busy "Не могу захватить файлы. Операция отменена." ("Захват файлов."): the files stay
//   held by another station;
// - Failed / Invalid: the error text and the file's name, or what is wrong with the data,
//   followed by " Операция отменена." ("Ошибка работы с файлами."): the transaction could not
//   begin or lock for another reason, the operation, client or payment type cannot be read, a
//   payment type's STP:No lies outside 1..19, a counter overflows, a write or the commit fails.
//
// Done: the KAS buffer holds the operation with KAS:Prov 1 and the CLI buffer the client as
// written. Refused: both buffers are as the caller left them. `progress` (optional) is told
// each step: "Захват файлов...", "Начало транзакции...", "Обновление баланса...", "Фиксация
// операции...", "Возврат...".

#include "cash/engine/result.h"
#include "core/data/records/cash_operations.h"

#include <functional>
#include <string_view>

namespace cash {

using Progress = std::function<void(std::string_view)>;

Result postCashOperation(const core::CashOperation& op, const Progress& progress = {});

}  // namespace cash
