#include "core/amount_in_words.h"

#include "platform/eval/bind_scope.h"
#include "platform/text/charcase.h"
#include "platform/text/cp1251.h"

#include <array>
#include <optional>
#include <span>

namespace core {

using namespace rt::literals;

namespace {

constexpr std::array<std::string_view, 10> kHundreds = {
    "", "сто"_cp, "двести"_cp, "триста"_cp, "четыреста"_cp,
    "пятьсот"_cp, "шестьсот"_cp, "семьсот"_cp, "восемьсот"_cp, "девятьсот"_cp};
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "двадцать"_cp, "тридцать"_cp, "сорок"_cp,
    "пятьдесят"_cp, "шестьдесят"_cp, "семьдесят"_cp, "восемьдесят"_cp, "девяносто"_cp};
constexpr std::array<std::string_view, 10> kTeens = {
    "десять"_cp, "одиннадцать"_cp, "двенадцать"_cp, "тринадцать"_cp, "четырнадцать"_cp,
    "пятнадцать"_cp, "шестнадцать"_cp, "семнадцать"_cp, "восемнадцать"_cp, "девятнадцать"_cp};
constexpr std::array<std::string_view, 10> kUnits = {
    "", "один"_cp, "два"_cp, "три"_cp, "четыре"_cp, "пять"_cp, "шесть"_cp, "семь"_cp, "восемь"_cp, "девять"_cp};
constexpr std::array<std::string_view, 10> kUnitsFeminine = {
    "", "одна"_cp, "две"_cp, "три"_cp, "четыре"_cp, "пять"_cp, "шесть"_cp, "семь"_cp, "восемь"_cp, "девять"_cp};

// The unit word of a group: after 1, after 2 to 4, after anything else.
struct Noun {
    std::string_view one, few, many;
    bool feminine = false;
};
// Group 0 is the roubles, group g counts 1000^g roubles.
constexpr std::array<Noun, 11> kGroups = {{
    {"рубль"_cp, "рубля"_cp, "рублей"_cp},
    {"тысяча"_cp, "тысячи"_cp, "тысяч"_cp, true},
    {"миллион"_cp, "миллиона"_cp, "миллионов"_cp},
    {"миллиард"_cp, "миллиарда"_cp, "миллиардов"_cp},
    {"триллион"_cp, "триллиона"_cp, "триллионов"_cp},
    {"квадриллион"_cp, "квадриллиона"_cp, "квадриллионов"_cp},
    {"квинтиллион"_cp, "квинтиллиона"_cp, "квинтиллионов"_cp},
    {"секстиллион"_cp, "секстиллиона"_cp, "секстиллионов"_cp},
    {"септиллион"_cp, "септиллиона"_cp, "септиллионов"_cp},
    {"октиллион"_cp, "октиллиона"_cp, "октиллионов"_cp},
    {"нониллион"_cp, "нониллиона"_cp, "нониллионов"_cp},
}};

void append(std::string& out, std::string_view word) {
    if (word.empty()) return;
    out += ' ';
    out += word;
}

// The words of one group of three digits with its unit word; a group of roubles always
// names the rouble, the others only when they are not all zero.
void appendGroup(std::string& out, int triple, const Noun& noun, bool always) {
    if (triple == 0 && !always) return;
    const int hundreds = triple / 100, tens = triple / 10 % 10, units = triple % 10;
    append(out, kHundreds[hundreds]);
    if (tens == 1) {
        append(out, kTeens[units]);
        append(out, noun.many);
        return;
    }
    append(out, kTens[tens]);
    append(out, (noun.feminine ? kUnitsFeminine : kUnits)[units]);
    append(out, units == 1 ? noun.one : units >= 2 && units <= 4 ? noun.few : noun.many);
}

std::string_view kopeckWord(int k) {
    if (k >= 11 && k <= 19) return "копеек"_cp;
    switch (k % 10) {
        case 1: return "копейка"_cp;
        case 2:
        case 3:
        case 4: return "копейки"_cp;
        default: return "копеек"_cp;
    }
}

}  // namespace

std::string amountInWords(const rt::Decimal& amount) {
    // Kopecks as a whole number: |amount| rounded to two places, scaled by 100.
    const rt::Decimal a = rt::abs(amount).rounded(2);
    __int128 cents = a.mantissa();
    for (int s = a.scale(); s > 2; --s) cents /= 10;  // rounded() never leaves more than 2
    for (int s = a.scale(); s < 2; ++s) cents *= 10;  // a 31-digit whole amount keeps fewer
    const int k = static_cast<int>(cents % 100);
    __int128 roubles = cents / 100;

    std::array<int, kGroups.size()> triples{};
    for (int& t : triples) {
        t = static_cast<int>(roubles % 1000);
        roubles /= 1000;
    }
    std::string out;
    for (std::size_t g = kGroups.size(); g-- > 0;) appendGroup(out, triples[g], kGroups[g], g == 0);
    out[1] = rt::upper(out[1]);

    out += ' ';
    out += static_cast<char>('0' + k / 10);
    out += static_cast<char>('0' + k % 10);
    append(out, kopeckWord(k));
    return out;
}

std::string amountInWords(std::string_view amountText) {
    const std::optional<rt::Decimal> a = rt::Decimal::parse(amountText);
    return amountInWords(a ? *a : rt::Decimal(0));
}

void bindAmountInWords() {
    rt::bindFunction("Сумма_строкой"_cp, [](std::span<const rt::Value> args) -> rt::Value {
        if (args.size() != 1) throw rt::ValueError(std::string("Сумма_строкой"_cp) + ": one argument");
        const std::string text = args[0].text();
        // A number beyond what a decimal holds has no words: an error, never a zero.
        if (args[0].kind() != rt::Value::Kind::String && !rt::Decimal::parse(text))
            throw rt::ValueError(std::string("Сумма_строкой"_cp) + ": the amount is too large");
        return rt::Value(amountInWords(text));
    });
}

}  // namespace core
