#pragma once
// The picture wizard's texts in English and Russian (the Russian ones are the texts of its
// window), named by their keys of section "MaskWizard"; ReportLanguage picks the wording.

#include <string>
#include <string_view>

namespace reportengine {

// The text of key ("Caption", "Type:Radio2", "NextButton", ...); empty for an unknown key.
std::string_view MaskWizardText(std::string_view key);

// The rows of the date format list (18) and of the time format list (8), joined with "|":
// the format padded to 20 (dates) or 14 (times) characters, then its example.
std::string dateFormatList();
std::string timeFormatList();

// The wizard's own notices (not keys of the window): why hyphen grouping is not offered, and
// why a currency symbol or a number was refused.
enum class WizardNotice { HyphenNeedsLeadingMinus, HyphenGivesWay, SymbolRefused, NumberOutOfRange };
std::string wizardNotice(WizardNotice notice, int low = 0, int high = 0);

}  // namespace reportengine
