#pragma once
// The picture wizard without its window: 23 pages over one MaskSettings record, the
// navigation between them, the field edits with their rules, the caption with the sample and
// the picture written back. A window shows page() with the fields of pageFields(page()) and
// calls the edits and buttons here.
//
// Pages: 1 the type; numeric 2 width and decimals, 3 minus sign, 4 grouping, 5 decimal
// separator, 6 leading zeroes, 7 currency, 8 blank when zero; scientific 9 width and
// leading digits, 10 decimal separator, 11 grouping, 12 blank when zero; date 13 format, 14
// separator, 15 leading zeroes, 16 blank when zero; time 17 to 20 alike; pattern 21 the
// pattern, 22 blank when zero; string 23 the length.
//
// Beyond the window's controls: a number outside its field's range (the fields are bytes) is
// refused, never wrapped; hyphen grouping is offered only with a leading minus (otherwise the
// picture reads back with a trailing minus), and a currency symbol whose picture would read
// back differently, or that the formatter cannot show (a digit), is refused. Each refusal
// comes with its notice.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reportengine/pictures/mask_settings.h"

namespace reportengine {

// The settings every wizard of the program starts from and leaves behind.
MaskSettings& rememberedMaskSettings();

enum class MaskField {
    Type,
    NumericSize,
    NumericDecimalDigits,
    NumericNegativeSign,
    NumericGrouping,
    NumericDecimalSeparator,
    NumericLeadingCharacter,
    NumericSymbol,  // text
    NumericCurrency,
    NumericBlankWhenZero,
    ScientificNumberOfCharacters,
    ScientificLeadingDigits,
    ScientificDecimalSeparator,
    ScientificSeparator,
    ScientificBlankWhenZero,
    DateFormat,
    DateSeparator,
    DateLeadingCharacter,
    DateBlankWhenZero,
    TimeFormat,
    TimeSeparator,
    TimeLeadingCharacter,
    TimeBlankWhenZero,
    PatternPicture,  // text
    PatternBlankWhenZero,
    StringLength,
};

enum class FieldControl { Radio, Spin, Check, List, Text };

struct FieldRange {
    int low;
    int high;
};

// What an edit did: refused edits change nothing; notice is set for a refusal and for an edit
// that changed another field than its own.
struct WizardEdit {
    bool accepted = true;
    std::string notice;
};

class MaskWizardModel {
public:
    static constexpr int kPages = 23;

    // Opens on the caller's picture; a picture that cannot be read opens with type none and
    // beeped() set.
    MaskWizardModel(std::string_view picture, MaskSettings& settings);

    const MaskSettings& settings() const { return settings_; }
    bool beeped() const { return beeped_; }

    int page() const { return page_; }
    bool backEnabled() const;
    bool nextEnabled() const;
    void back();
    void next();

    static std::vector<MaskField> pageFields(int page);
    static FieldControl control(MaskField field);
    // The values a field takes now (leading digits: up to the width less 7); radio buttons and
    // lists count their choices from 1, check boxes are 0 or 1.
    FieldRange range(MaskField field) const;
    // Whether a radio choice is offered (hyphen grouping only with a leading minus), and the
    // notice the page shows for one that is not.
    bool offered(MaskField field, int value) const;
    std::string pageNotice() const;

    int value(MaskField field) const;
    std::string text(MaskField field) const;
    WizardEdit set(MaskField field, int value);
    WizardEdit setText(MaskField field, std::string_view text);

    // The window's caption: its text, two blanks and the sample of the settings.
    std::string caption() const;

    // "Готово": the picture of the settings, cut to the caller's length; changed when it
    // differs from the picture the wizard opened on.
    struct Result {
        std::string picture;
        bool changed = false;
    };
    Result finish(std::size_t length = 20) const;
    // "Отменить" or the window's close: the picture as it came.
    Result cancel() const;

private:
    MaskSettings& settings_;
    std::string opened_;
    std::string captionText_;  // in the language of the opening
    bool beeped_ = false;
    int page_ = 1;
};

}  // namespace reportengine
