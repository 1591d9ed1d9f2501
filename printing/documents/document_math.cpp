/*
 * Turns quantities, prices and rates into the rounded amounts and fixed-width texts that the forms
 * print. lineAmounts() works out one line, VatTotals::add() sums such lines, and PageBreaks counts
 * them against the page quota. Apart from those two accumulators nothing is remembered between
 * calls. Texts in figures come back as nullopt when the amount is too wide, so the caller can
 * refuse to print a cut sum.
 */
#include "printing/documents/document_math.h"

#include "platform/picture/picture.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace printing {

using namespace rt::literals;
using rt::Decimal;

namespace {

Decimal r2(const Decimal& v) { return v.rounded(2); }

// Takes the VAT out of a price that includes it: 12.00 at 20 % gives 12.00 * 100 / 120 = 10.00.
Decimal withoutVat(const Decimal& v, const Decimal& nds) { return r2(v * Decimal(100) / (nds + Decimal(100))); }

std::string rightJustified(std::string s, std::size_t width) {
    s = std::string(rt::clip(s));
    const std::size_t first = s.find_first_not_of(' ');
    // A blank input has no first character to keep and becomes a field of blanks of the full
    // width.
    s = first == std::string::npos ? std::string() : s.substr(first);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

bool isWhole(const Decimal& v) { return (v % Decimal(1)).isZero(); }

// The digits of a pattern picture's value, or nullopt when it shows "#" across its width.
std::optional<std::string> pattern(const Decimal& value, std::string_view picture) {
    const std::string s = rt::formatValue(value, picture);
    // A value too wide for its picture is formatted as a row of "#", which is how overflow is
    // recognised here.
    if (!s.empty() && s.find_first_not_of('#') == std::string::npos) return std::nullopt;
    return s;
}

}  // namespace

LineAmounts lineAmounts(Form form, const Decimal& kol, const Decimal& price, const Decimal& price_,
                        const Decimal& nds, const Decimal& nnal) {
    LineAmounts a;
    const auto vatOn = [&](const Decimal& p) {
        a.priceNoVat = withoutVat(p, nds);
        a.lineSum = r2(kol * p);
        // The net sum comes from the rounded line sum, not from priceNoVat times the quantity, and
        // VAT is the remainder. Both parts therefore add up exactly: 4 at 10.00 with 20 % gives
        // 33.33 + 6.67 = 40.00, while 4 * 8.33 would give 33.32.
        a.sumNoVat = withoutVat(a.lineSum, nds);
        a.vat = r2(a.lineSum - a.sumNoVat);
    };
    const Decimal taxByPrices = r2((price - price_) * kol);
    switch (form) {
    case Form::Nakl:
    case Form::Check:
        vatOn(price);
        a.lineTotal = a.lineSum;
        break;
    case Form::Nakl_:
    case Form::Check_:
        vatOn(price);
        a.salesTax = taxByPrices;  // part of the line sum: shown, not added
        a.lineTotal = a.lineSum;
        break;
    case Form::NaklSmall:
        a.lineSum = r2(kol * price);
        a.lineTotal = a.lineSum;
        break;
    case Form::NaklSmall_:
        a.lineSum = r2(kol * price_);
        a.salesTax = taxByPrices;
        a.lineTotal = r2(a.lineSum + a.salesTax);
        break;
    case Form::CheckSmall:
        vatOn(price_);
        a.salesTax = taxByPrices;
        a.salesRate = nnal.rounded(0);
        a.lineTotal = r2(a.lineSum + a.salesTax);
        break;
    case Form::CheckSmall_:
        vatOn(price);
        if (!nnal.isZero()) {
            // Here the tax is a percentage on top of the line sum, not the difference of the two
            // prices: 5 % on 42.00 gives 44.10 - 42.00 = 2.10.
            a.salesTax = r2((nnal + Decimal(100)) * a.lineSum / Decimal(100) - a.lineSum);
            a.salesRate = nnal.rounded(0);
        }
        a.lineTotal = r2(a.lineSum + a.salesTax);
        break;
    }
    return a;
}

std::string quantityText(const Decimal& kol, bool narrow) {
    if (isWhole(kol)) return rightJustified(rt::formatValue(kol, narrow ? "n6" : "n12"), narrow ? 6 : 12);
    return rightJustified(rt::formatValue(kol, narrow ? "n10.3" : "n16.3"), narrow ? 10 : 16);
}

Packages packages(const Decimal& kol, const Decimal& perPackage, std::string_view packageUnit,
                  std::string_view unit) {
    Packages p;
    // Returning early also keeps the division below from a zero divisor.
    if (perPackage.isZero()) return p;
    const Decimal ratio = kol / perPackage;
    const Decimal full = ratio.truncated(0);
    p.count = static_cast<long>(full.toInt64());
    p.text = rightJustified(rt::formatValue(full, "n4"), 4) + " " + std::string(rt::clip(packageUnit));
    if (!isWhole(ratio)) {
        // 25 pieces at 12 per package make 2 full packages, and 25 - 2 * 12 leaves 1 loose piece.
        const Decimal rest = kol - full * perPackage;
        p.text = std::string(rt::clip(p.text)) + " + " + rest.trimmed().toString() + std::string(unit);
    }
    if (p.text.size() > 20) p.text.resize(20);
    return p;
}

std::optional<std::string> roublesInFigures(const Decimal& amount) {
    return pattern(amount * Decimal(100), "p<<<<<<<<# руб. ## коп.p"_cp);
}

std::optional<std::string> cashFigures(const Decimal& amount) {
    const Decimal kopecks = (amount.sign() < 0 ? -amount : amount) * Decimal(100);
    const bool whole = (kopecks % Decimal(100)).isZero();
    // The picture has places for digits only, so the amount goes in as kopecks, and the last two
    // digits fall behind the sign.
    return pattern(kopecks, whole ? "p<<<<<<<<<# = ##p" : "p<<<<<<<<<# - ##p");
}

bool PageBreaks::afterLine() {
    // The count starts at 1, so a first quota of 17 is reached after 16 lines. It restarts at 0,
    // so a later quota of 27 takes 27 lines.
    ++count_;
    if (!continued_ && count_ == q_.first) {
        continued_ = true;
        count_ = 0;
        return true;
    }
    if (continued_ && count_ == q_.later) {
        count_ = 0;
        return true;
    }
    return false;
}

void VatTotals::add(const LineAmounts& a, const Decimal& nds) {
    const auto plus = [&a](Sums& s) {
        s.sumNoVat += a.sumNoVat;
        s.vat += a.vat;
        s.lineSum += a.lineSum;
    };
    plus(all);
    // Each line enters "all" and one of the two groups; a rate of 0 lands in at20.
    plus(nds == Decimal(10) ? at10 : at20);
    salesTax += a.salesTax;
    lineTotal += a.lineTotal;
}

}  // namespace printing
