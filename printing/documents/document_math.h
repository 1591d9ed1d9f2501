#pragma once
// The computations of the printed waybills, invoices and cash documents, apart from their
// layouts. Every amount stored into a form's value keeps two decimals, rounded half away
// from zero.

#include "platform/numeric/decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace printing {

// The eight waybill and invoice forms.
enum class Form { Nakl, Nakl_, NaklSmall, NaklSmall_, Check, Check_, CheckSmall, CheckSmall_ };

// The amounts of one line. lineTotal is what the line adds to the sum to pay.
struct LineAmounts {
    rt::Decimal priceNoVat, sumNoVat, vat, lineSum, salesTax, salesRate, lineTotal;
};

// kol, price (ND:Price, with sales tax), price_ (ND:Price_, before it), nds (STV:NDS percent),
// nnal (STV:NNal percent).
LineAmounts lineAmounts(Form form, const rt::Decimal& kol, const rt::Decimal& price,
                        const rt::Decimal& price_, const rt::Decimal& nds, const rt::Decimal& nnal);

// The quantity as text: a whole number in 12 characters ("n12"), else with three decimals in
// 16 ("n16.3"); narrow: 6 ("n6") and 10 ("n10.3"). Right-justified, so the integer digits of
// whole and fractional quantities stand at the same places.
std::string quantityText(const rt::Decimal& kol, bool narrow);

// Full packages of a line and their text ("   2 кор + 1шт"); a blank text and 0 packages when
// the goods have no package quantity.
struct Packages {
    std::string text;
    long count = 0;
};
Packages packages(const rt::Decimal& kol, const rt::Decimal& perPackage, std::string_view packageUnit,
                  std::string_view unit);

// The sum to pay in figures, "      123 руб. 45 коп."; nullopt when it needs more than nine
// rouble digits.
std::optional<std::string> roublesInFigures(const rt::Decimal& amount);

// A cash document's amount in figures: "      1234 - 56" with kopecks, "      1234 = 00"
// without, of the absolute value; nullopt when it needs more than ten rouble digits.
std::optional<std::string> cashFigures(const rt::Decimal& amount);

// The forced page breaks: the count of lines on the page starts at 1; the page ends when it
// reaches the first quota on the first page and the later quota on every other.
struct Quotas {
    int first = 0, later = 0;
};
inline constexpr Quotas kFullWaybill{17, 27}, kShortWaybill{43, 51}, kFullInvoice{19, 29},
    kFullInvoiceTax{17, 27}, kShortInvoice{34, 47}, kCertificates{43, 51};

class PageBreaks {
public:
    explicit PageBreaks(Quotas q) : q_(q) {}
    // After a printed line: true when the page ends here.
    bool afterLine();
    // True once a page has been ended: the header reads "(продолжение)".
    bool continued() const { return continued_; }

private:
    Quotas q_;
    long count_ = 1;
    bool continued_ = false;
};

// The totals of an invoice by VAT rate: all lines, those at 10 %, and every other line.
struct VatTotals {
    struct Sums {
        rt::Decimal sumNoVat, vat, lineSum;
    };
    Sums all, at10, at20;
    rt::Decimal salesTax, lineTotal;

    void add(const LineAmounts& a, const rt::Decimal& nds);
};

}  // namespace printing
