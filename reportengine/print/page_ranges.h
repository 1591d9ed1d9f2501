#pragma once
// The pages typed in the print dialog ("1,3,5-12") and the pages they choose.
//
// The character check: a digit is always allowed; a blank, "," or "-" only right after a
// digit. Items are the pieces between commas (an empty piece after a last comma is dropped);
// the first "-" of an item splits it into a lower and an upper number, an item without one is
// a single page. Each number is 1..65535 and the upper is not below the lower; anything else
// (a number with a blank inside, "3-", "12-5", "0") makes the whole text invalid.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/numeric/types.h"

namespace reportengine {

struct PageRange {
    std::uint16_t LOWERRANGE = 0;
    std::uint16_t UPPERRANGE = 0;
    friend bool operator==(const PageRange&, const PageRange&) = default;
};

// PARITYOPTION: every page of the ranges, odd page numbers, even page numbers.
enum class Parity : rt::Byte { All = 1, Odd = 2, Even = 3 };

// The place of the first character the check refuses in the text (trailing blanks not
// counted), or nullopt when every character passes.
std::optional<std::size_t> refusedCharacter(std::string_view typed);

// The ranges in the order typed; empty when the text is blank or an item is invalid.
std::vector<PageRange> parsePageRanges(std::string_view typed);

// The page numbers to print from pageCount generated pages: the ranges in their order, each
// ascending, without the pages of the other parity and those past the last page. Overlapping
// ranges repeat pages.
std::vector<std::size_t> choosePages(const std::vector<PageRange>& ranges, Parity parity, std::size_t pageCount);

}  // namespace reportengine
