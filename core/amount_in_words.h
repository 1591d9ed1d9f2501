#pragma once
// Сумма_строкой: a money amount in Russian words for the printed documents, roubles in words
// and kopecks in figures:
//
//     amountInWords(rt::Decimal::parse("1234.56").value())
//         == " Одна тысяча двести тридцать четыре рубля 56 копеек"   (cp1251)
//
// Every word comes with one leading space, so the text begins with a space; its first letter
// is a capital. The amount is rounded half away from zero to kopecks; a negative amount is
// spelled by its absolute value. Every group of three digits has its words, from thousands
// up to the largest amounts a decimal holds (миллиарды and beyond), so nothing is ever cut.
//
// bindAmountInWords binds the function for report expressions as "Сумма_строкой" (names are
// matched without regard to case): one argument, a number or a text holding one (a text that
// is no number counts as 0), and the words as its text result.

#include "platform/numeric/decimal.h"

#include <string>
#include <string_view>

namespace core {

std::string amountInWords(const rt::Decimal& amount);
// The amount given as text, as report expressions and the forms pass it.
std::string amountInWords(std::string_view amountText);

// In the current bind scope.
void bindAmountInWords();

}  // namespace core
