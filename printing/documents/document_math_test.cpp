/*
 * Checks the document computations without a layout, database or printer. Inputs and expected
 * results are written as decimal texts, so no binary floating-point value can blur a kopeck. Most
 * tests run a table of cases, and the trace names the row that failed. The quota test drives
 * PageBreaks line by line, the way printDocumentLine() does.
 */
#include "printing/documents/document_math.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <vector>

namespace printing {
namespace {

using namespace rt::literals;
using rt::Decimal;

Decimal d(const char* s) { return Decimal::parse(s).value(); }
// Compares amounts as text with two decimals, so 36 and 36.00 count as equal.
std::string s2(const Decimal& v) { return v.toString(2); }

// One row holds the arguments of lineAmounts() followed by the expected amounts. salesRate is not
// among them and has its own test below.
struct LineCase {
    const char* name;
    Form form;
    const char *kol, *price, *price_, *nds, *nnal;
    const char *priceNoVat, *sumNoVat, *vat, *lineSum, *salesTax, *lineTotal;
};

// Amounts as the forms print them; every stored value rounds half away from zero.
const LineCase kLines[] = {
    {"VAT 20 full waybill", Form::Nakl, "3", "12.00", "12.00", "20", "0", "10.00", "30.00", "6.00", "36.00", "0.00", "36.00"},
    {"VAT 10 rounds the price", Form::Nakl, "7", "10.01", "10.01", "10", "0", "9.10", "63.70", "6.37", "70.07", "0.00", "70.07"},
    {"VAT 0 keeps the price", Form::Check, "2.5", "4.99", "4.99", "0", "0", "4.99", "12.48", "0.00", "12.48", "0.00", "12.48"},
    {"fractional quantity rounds the sum", Form::Nakl, "0.333", "10.00", "10.00", "20", "0", "8.33", "2.78", "0.55", "3.33", "0.00", "3.33"},
    {"sales tax is part of the full line", Form::Nakl_, "4", "10.50", "10.00", "20", "5", "8.75", "35.00", "7.00", "42.00", "2.00", "42.00"},
    {"short waybill prices with the tax", Form::NaklSmall, "4", "10.50", "10.00", "20", "5", "0.00", "0.00", "0.00", "42.00", "0.00", "42.00"},
    {"short waybill with tax adds it", Form::NaklSmall_, "4", "10.50", "10.00", "20", "5", "0.00", "0.00", "0.00", "40.00", "2.00", "42.00"},
    {"short invoice takes VAT on price_", Form::CheckSmall, "4", "10.50", "10.00", "20", "5", "8.33", "33.33", "6.67", "40.00", "2.00", "42.00"},
    {"short invoice without tax", Form::CheckSmall, "2", "6.00", "6.00", "20", "5", "5.00", "10.00", "2.00", "12.00", "0.00", "12.00"},
    {"short invoice with tax: rate on the line sum", Form::CheckSmall_, "4", "10.50", "10.00", "20", "5", "8.75", "35.00", "7.00", "42.00", "2.10", "44.10"},
    {"short invoice with tax at rate 0", Form::CheckSmall_, "4", "10.50", "10.00", "20", "0", "8.75", "35.00", "7.00", "42.00", "0.00", "42.00"},
    {"half a kopeck rounds away from zero", Form::Nakl, "1", "0.05", "0.05", "0", "0", "0.05", "0.05", "0.00", "0.05", "0.00", "0.05"},
    {"negative price rounds away from zero", Form::Nakl, "1", "-10.01", "-10.01", "10", "0", "-9.10", "-9.10", "-0.91", "-10.01", "0.00", "-10.01"},
};

TEST(DocumentMath, LineAmountsOfEveryForm) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        const LineAmounts a = lineAmounts(c.form, d(c.kol), d(c.price), d(c.price_), d(c.nds), d(c.nnal));
        EXPECT_EQ(s2(a.priceNoVat), c.priceNoVat);
        EXPECT_EQ(s2(a.sumNoVat), c.sumNoVat);
        EXPECT_EQ(s2(a.vat), c.vat);
        EXPECT_EQ(s2(a.lineSum), c.lineSum);
        EXPECT_EQ(s2(a.salesTax), c.salesTax);
        EXPECT_EQ(s2(a.lineTotal), c.lineTotal);
    }
}

// Only these two forms store a rate. 5.5 goes up to 6 and 5.4 down to 5, which pins rounding to
// the nearest whole number rather than cutting.
TEST(DocumentMath, SalesTaxRateRoundsToAWholeNumber) {
    EXPECT_EQ(lineAmounts(Form::CheckSmall, d("1"), d("1"), d("1"), d("20"), d("5.5")).salesRate.toString(0), "6");
    EXPECT_EQ(lineAmounts(Form::CheckSmall_, d("1"), d("1"), d("1"), d("20"), d("5.4")).salesRate.toString(0), "5");
}

// The wider field for fractions leaves four more characters for the point and three decimals. "5"
// therefore ends at the twelfth place, and so does the "2" of "2.500". The row with 1234 shows
// that the thousands separator also uses up a place of the narrow field.
TEST(DocumentMath, QuantityTextsKeepTheIntegerDigitsInPlace) {
    const struct {
        const char* kol;
        bool narrow;
        std::string text;
    } cases[] = {
        {"5", false, "           5"},        {"2.5", false, "           2.500"},
        {"5", true, "     5"},               {"2.5", true, "     2.500"},
        {"0.125", false, "           0.125"}, {"1234", true, " 1,234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kol);
        EXPECT_EQ(quantityText(d(c.kol), c.narrow), c.text);
    }
}

// The units are passed with trailing blanks, as fixed-length fields hold them. The package unit
// loses its blanks, while those of the piece unit stay in the text. 2.5 by 1 fills the 20
// characters exactly, and a package quantity of 0 gives an empty text instead of a division.
TEST(DocumentMath, PackageTexts) {
    const struct {
        const char *kol, *per;
        std::string_view text;
        long count;
    } cases[] = {
        {"25", "12", "   2 кор + 1шт    "_cp, 2},
        {"24", "12", "   2 кор"_cp, 2},
        {"5", "12", "   0 кор + 5шт    "_cp, 0},
        {"2.5", "1", "   2 кор + 0.5шт    "_cp, 2},
        {"25", "0", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kol) + "/" + c.per);
        const Packages p = packages(d(c.kol), d(c.per), "кор   "_cp, "шт    "_cp);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.count, c.count);
        EXPECT_LE(p.text.size(), 20u);
    }
}

// The limits are tested from both sides: 999999999.99 still fills the nine rouble places, and one
// kopeck more no longer fits. Zero must print its kopecks as "00", not as blanks.
TEST(DocumentMath, AmountInFigures) {
    EXPECT_EQ(roublesInFigures(d("1234.5")).value(), "     1234 руб. 50 коп."_cp);
    EXPECT_EQ(roublesInFigures(d("0")).value(), "        0 руб. 00 коп."_cp);
    EXPECT_EQ(roublesInFigures(d("999999999.99")).value(), "999999999 руб. 99 коп."_cp);
    EXPECT_FALSE(roublesInFigures(d("1000000000")));
}

// The sign before the kopecks depends on whether there are any: 500 gives "= 00" and 1200.05 gives
// "- 05". The minus of -500 is dropped. Ten rouble digits fit and eleven give nullopt.
TEST(DocumentMath, CashFigures) {
    const struct {
        const char* many;
        std::optional<std::string> text;
    } cases[] = {
        {"-500", "       500 = 00"},        {"1200.05", "      1200 - 05"},
        {"1234.56", "      1234 - 56"},     {"0.01", "         0 - 01"},
        {"9999999999.99", "9999999999 - 99"}, {"10000000000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.many);
        EXPECT_EQ(cashFigures(d(c.many)), c.text);
    }
}

// The page ends after these lines (1-based), for a document of n lines.
std::vector<int> breaksOf(Quotas q, int n) {
    // A fresh counter for each document matters, because PageBreaks has no reset and would
    // otherwise go on with the later quota.
    PageBreaks b(q);
    std::vector<int> out;
    for (int i = 1; i <= n; ++i)
        if (b.afterLine()) out.push_back(i);
    return out;
}

// The first page takes one line less than its quota and later pages take the full number. For the
// full waybill with quotas 17 and 27, the breaks come after 16, 16 + 27 = 43 and 43 + 27 = 70. A
// document that exactly fills a page still reports a break after its last line.
TEST(DocumentMath, PageQuotas) {
    const struct {
        const char* name;
        Quotas q;
        int lines;
        std::vector<int> breaks;
    } cases[] = {
        {"full waybill of one page less one", kFullWaybill, 15, {}},
        {"full waybill of exactly a page", kFullWaybill, 16, {16}},
        {"full waybill, one more", kFullWaybill, 17, {16}},
        {"full waybill of three pages", kFullWaybill, 70, {16, 43, 70}},
        {"short waybill", kShortWaybill, 94, {42, 93}},
        {"full invoice", kFullInvoice, 48, {18, 47}},
        {"full invoice with tax", kFullInvoiceTax, 43, {16, 43}},
        {"short invoice", kShortInvoice, 81, {33, 80}},
        {"certificates", kCertificates, 42, {42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(breaksOf(c.q, c.lines), c.breaks);
    }
    PageBreaks b(kFullWaybill);
    // Fifteen lines leave the first page open; the sixteenth ends it and turns continued() on for
    // good.
    for (int i = 0; i < 15; ++i) b.afterLine();
    EXPECT_FALSE(b.continued());
    b.afterLine();
    EXPECT_TRUE(b.continued());
}

// The line without VAT must be counted with the 20 % line: 120.00 + 50.00 = 170.00, with 100.00 +
// 50.00 = 150.00 before VAT. The 110.00 at 10 % stays apart, and all three make 280.00.
TEST(DocumentMath, VatTotalsGroupTenApartFromEveryOtherRate) {
    VatTotals t;
    // Fills just the fields that the checks read; the net sum is derived, so net and VAT always
    // add up to the line sum.
    const auto line = [](const char* sum, const char* vat) {
        LineAmounts a;
        a.lineSum = d(sum);
        a.vat = d(vat);
        a.sumNoVat = d(sum) - d(vat);
        a.lineTotal = d(sum);
        return a;
    };
    t.add(line("110.00", "10.00"), d("10"));
    t.add(line("120.00", "20.00"), d("20"));
    t.add(line("50.00", "0.00"), d("0"));
    EXPECT_EQ(s2(t.all.lineSum), "280.00");
    EXPECT_EQ(s2(t.all.vat), "30.00");
    EXPECT_EQ(s2(t.at10.lineSum), "110.00");
    EXPECT_EQ(s2(t.at20.lineSum), "170.00");
    EXPECT_EQ(s2(t.at20.sumNoVat), "150.00");
    EXPECT_EQ(s2(t.lineTotal), "280.00");
}

}  // namespace
}  // namespace printing
