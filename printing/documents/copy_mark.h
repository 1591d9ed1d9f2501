#pragma once
// The copy mark of the printed documents: while it is on, the waybill and invoice forms print
// "КОПИЯ" behind every page. One value for all threads; off at every start of the program.
// The print menu switches it; the mark character before "Копия" in PrintMenuTemplate follows.

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

#include <string>
#include <string_view>

namespace printing {

extern rt::Byte CopyFlag;
extern rt::String<5> Copy_Str;

// Switches the mark: flag, text and the template's mark character ("-" off, "+" on).
void toggleCopyMark();

// The mark character's place in a template: the sixth character from the end without the
// trailing blanks; npos when the template is shorter.
std::size_t copyMarkPosition(std::string_view menuTemplate);

// "КОПИЯ" while the mark is on, else blank.
std::string copyText();

// Binds Copy_Str for report expressions in the current bind scope.
void bindCopyText();

}  // namespace printing
