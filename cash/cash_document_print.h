#pragma once
// The print popup of the cash operations list for the operation in the KAS buffer (read
// again by the list), by its kind:
//   non-cash expense "Платежное поручение", non-cash income "Платежное требование-поручение",
//   cash expense "Расходный кассовый ордер", cash income "Приходный кассовый ордер";
// each with "(по умолчанию)" (the kind's default report form, parameters 4004 to 4007, printed
// by TVK:PrintKas on a thread of its own; without one the report manager TVK:Manager:Kas),
// the built-in form (Print:Kas:PayOrder, :PayDemand, :OutOrder, :InOrder, which print the
// operation in AKAS), "Прочие настраиваемые отчеты" (the report manager) and "Экспорт данных
// во внешние приложения" (not built: "Under construction!"). Nothing chosen: a beep. An
// operation of amount 0, or of a kind that is neither cash nor non-cash, has no documents:
// a beep.

namespace cash {

void PrintCashDocument();

}  // namespace cash
