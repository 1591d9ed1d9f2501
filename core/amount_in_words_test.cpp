#include "core/amount_in_words.h"

#include "platform/eval/bind_scope.h"
#include "platform/eval/expression.h"
#include "platform/numeric/types.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct Case {
    const char* amount;
    const char* words;  // UTF-8, without the leading space
};

// The printed examples, then what the rules imply at each level.
const Case kCases[] = {
    {"0", "Рублей 00 копеек"},
    {"0.5", "Рублей 50 копеек"},
    {"0.07", "Рублей 07 копеек"},
    {"21.01", "Двадцать один рубль 01 копейка"},
    {"112.5", "Сто двенадцать рублей 50 копеек"},
    {"1234.56", "Одна тысяча двести тридцать четыре рубля 56 копеек"},
    {"12000", "Двенадцать тысяч рублей 00 копеек"},
    {"40000", "Сорок тысяч рублей 00 копеек"},
    {"100000", "Сто тысяч рублей 00 копеек"},
    {"2000000", "Два миллиона рублей 00 копеек"},
    {"1000000", "Один миллион рублей 00 копеек"},
    {"20000000", "Двадцать миллионов рублей 00 копеек"},
    {"300000000", "Триста миллионов рублей 00 копеек"},
    // Teens at every level, "одиннадцать" spelled alike in each.
    {"11", "Одиннадцать рублей 00 копеек"},
    {"11000", "Одиннадцать тысяч рублей 00 копеек"},
    {"11000000", "Одиннадцать миллионов рублей 00 копеек"},
    {"19019019", "Девятнадцать миллионов девятнадцать тысяч девятнадцать рублей 00 копеек"},
    {"10010010", "Десять миллионов десять тысяч десять рублей 00 копеек"},
    {"512", "Пятьсот двенадцать рублей 00 копеек"},
    // Unit words after 1, 2 to 4 and the others; thousands are feminine.
    {"2", "Два рубля 00 копеек"},
    {"5", "Пять рублей 00 копеек"},
    {"2002", "Две тысячи два рубля 00 копеек"},
    {"5005", "Пять тысяч пять рублей 00 копеек"},
    {"21001", "Двадцать одна тысяча один рубль 00 копеек"},
    {"3004000", "Три миллиона четыре тысячи рублей 00 копеек"},
    {"1000001", "Один миллион один рубль 00 копеек"},
    {"100", "Сто рублей 00 копеек"},
    // Each kopeck form: 10 by its last digit, 11 to 19 as teens.
    {"0.01", "Рублей 01 копейка"},
    {"0.10", "Рублей 10 копеек"},
    {"0.11", "Рублей 11 копеек"},
    {"0.14", "Рублей 14 копеек"},
    {"0.21", "Рублей 21 копейка"},
    {"0.22", "Рублей 22 копейки"},
    {"0.24", "Рублей 24 копейки"},
    {"0.25", "Рублей 25 копеек"},
    {"0.99", "Рублей 99 копеек"},
    // Half a kopeck rounds away from zero.
    {"5.005", "Пять рублей 01 копейка"},
    {"5.004", "Пять рублей 00 копеек"},
    {"0.995", "Один рубль 00 копеек"},
    // The largest amount of the tables, then milliards and beyond: never cut.
    {"999999999.99",
     "Девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять рублей "
     "99 копеек"},
    {"1000000000", "Один миллиард рублей 00 копеек"},
    {"2000000001", "Два миллиарда один рубль 00 копеек"},
    {"99999999999.99",
     "Девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч "
     "девятьсот девяносто девять рублей 99 копеек"},
    {"5000000000000", "Пять триллионов рублей 00 копеек"},
    // A negative amount by its absolute value; a text that is no number counts as 0.
    {"-1234.56", "Одна тысяча двести тридцать четыре рубля 56 копеек"},
    {"-0.5", "Рублей 50 копеек"},
    {" 7 ", "Семь рублей 00 копеек"},
    {"abc", "Рублей 00 копеек"},
};

TEST(AmountInWords, SpellsEveryCase) {
    for (const Case& c : kCases)
        EXPECT_EQ(rt::toUtf8(amountInWords(std::string_view(c.amount))), std::string(" ") + c.words) << c.amount;
}

TEST(AmountInWords, TheLargestDecimalIsSpelledWhole) {
    const std::string words = amountInWords(rt::Decimal::parse("9999999999999999999999999999999").value());
    EXPECT_EQ(rt::toUtf8(words).rfind(" Девять нониллионов", 0), 0u) << rt::toUtf8(words);
    EXPECT_NE(rt::toUtf8(words).find("девятьсот девяносто девять рублей 00 копеек"), std::string::npos);
}

TEST(AmountInWords, ReportExpressionsCallItUnderItsNameInAnyCase) {
    rt::BindScope scope;
    bindAmountInWords();
    EXPECT_EQ(rt::toUtf8(rt::evaluate(rt::fromUtf8("Сумма_строкой(21.01)"))), " Двадцать один рубль 01 копейка");
    EXPECT_EQ(rt::toUtf8(rt::evaluate(rt::fromUtf8("СУММА_СТРОКОЙ('112.5')"))), " Сто двенадцать рублей 50 копеек");
}

// A REAL of 10^15 and more is spelled from its full digits; one beyond a decimal is an error.
TEST(AmountInWords, LargeRealAmountsAreSpelledInFull) {
    rt::BindScope scope;
    bindAmountInWords();
    rt::Real big = 2e15, huge = 1e40;
    rt::bindVariable("Big", &big);
    rt::bindVariable("Huge", &huge);
    EXPECT_EQ(rt::toUtf8(rt::evaluate(rt::fromUtf8("Сумма_строкой(Big)"))), " Два квадриллиона рублей 00 копеек");
    EXPECT_EQ(rt::evaluate(rt::fromUtf8("Сумма_строкой(Huge)")), "");  // error 800, no words
}

}  // namespace
}  // namespace core
