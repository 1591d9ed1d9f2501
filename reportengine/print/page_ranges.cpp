/*
 * Checks the page text from the print dialog, turns it into ranges and lists the pages to print.
 * The character check and the parser are independent: "12-5" passes the first and is rejected by
 * the second, so a caller has to look at both results.
 */
#include "reportengine/print/page_ranges.h"

#include <algorithm>
#include <limits>

#include "platform/text/clip.h"

namespace reportengine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A page number 1..65535 of digits only; 0 when the text is not one.
std::uint16_t pageNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The limit of five characters keeps n at 99999 or less, so it cannot overflow before the
    // range test. Leading zeros count too: "000012" is refused.
    if (text.empty() || text.size() > 5) return 0;
    long n = 0;
    for (char c : text) {
        if (!isDigit(c)) return 0;
        n = n * 10 + (c - '0');
    }
    return n <= std::numeric_limits<std::uint16_t>::max() ? static_cast<std::uint16_t>(n) : 0;
}

}  // namespace

std::optional<std::size_t> refusedCharacter(std::string_view typed) {
    const std::string_view text = rt::clip(typed);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) continue;
        const bool separator = c == ' ' || c == ',' || c == '-';
        if (!separator || i == 0 || !isDigit(text[i - 1])) return i;
    }
    return std::nullopt;
}

std::vector<PageRange> parsePageRanges(std::string_view typed) {
    std::string_view text = rt::clip(typed);
    std::vector<PageRange> ranges;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // After a last comma nothing is left and the loop ends, so "1," is valid, while "1,,3"
        // yields an empty item and fails.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t dash = item.find('-');
        const std::uint16_t lower = pageNumber(item.substr(0, dash));
        const std::uint16_t upper = dash == std::string_view::npos ? lower : pageNumber(item.substr(dash + 1));
        // One bad item discards the ranges already collected.
        if (lower == 0 || upper == 0 || upper < lower) return {};
        ranges.push_back({lower, upper});
    }
    return ranges;
}

std::vector<std::size_t> choosePages(const std::vector<PageRange>& ranges, Parity parity, std::size_t pageCount) {
    std::vector<std::size_t> pages;
    for (const PageRange& r : ranges) {
        // With 8 pages, 5-12 ends at 8; a range starting past the last page adds nothing.
        const std::size_t last = std::min<std::size_t>(r.UPPERRANGE, pageCount);
        for (std::size_t p = r.LOWERRANGE; p <= last; ++p) {
            if (parity == Parity::Odd && p % 2 == 0) continue;
            if (parity == Parity::Even && p % 2 == 1) continue;
            pages.push_back(p);
        }
    }
    return pages;
}

}  // namespace reportengine
