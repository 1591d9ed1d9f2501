#pragma once
// Texts of the runtime's error codes (cp1251). One table for the whole process: English texts
// at start, replaced by the Russian ones when start-up sets the Russian locale.

#include <string>
#include <string_view>

namespace rt {

// The text currently set for code: "" for 0; "Error <code>" for a code the table does not know.
std::string errorTextFor(int code);

// Replaces the text of one code (cp1251); an empty text restores the English one.
void setErrorText(int code, std::string_view text);

// Installs the Russian texts for the codes that have one; other codes keep their English text.
void setRussianErrorTexts();

// Back to the English texts for every code.
void setEnglishErrorTexts();

}  // namespace rt
