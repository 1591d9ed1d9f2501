/*
 * Moves through the wizard's pages and edits a MaskSettings record that the caller owns. The
 * constructor reads the opening picture into that record, the edits write single fields of it, and
 * the caption and the final picture are built from it at the moment they are asked for. The route
 * between pages is worked out from the current page, the type and the scientific decimal
 * separator; no list of visited pages is kept. Since the record is held by reference, it must
 * outlive the model, and edits stay in it even after cancel().
 */
#include "reportengine/pictures/wizard_model.h"

#include "platform/text/clip.h"
#include "reportengine/pictures/mask_picture.h"
#include "reportengine/pictures/mask_sample.h"
#include "reportengine/pictures/wizard_texts.h"

namespace reportengine {

namespace {

using F = MaskField;

// The 0 for type None is not a page; next() does not get here with it, because nextEnabled() holds
// page 1 until a type is chosen.
int firstPage(MaskType type) {
    switch (type) {
        case MaskType::Numeric: return 2;
        case MaskType::Scientific: return 9;
        case MaskType::Date: return 13;
        case MaskType::Time: return 17;
        case MaskType::Pattern: return 21;
        case MaskType::String: return 23;
        case MaskType::None: return 0;
    }
    return 0;
}

// The pages where a type's run ends. A string has a single page, so 23 is both here and in
// isFirstPage().
bool isLastPage(int page) {
    return page == 8 || page == 12 || page == 16 || page == 20 || page == 22 || page == 23;
}

// The pages from which back() must jump to page 1. Page 2 needs no entry, since counting down from
// it gives 1 anyway.
bool isFirstPage(int page) { return page == 9 || page == 13 || page == 17 || page == 21 || page == 23; }

// A symbol whose picture reads back as itself and that the formatter can show.
bool symbolReadsBack(std::string_view symbol) {
    // A lone "$" passes by the first test, while "US$" fails because of the "$" inside it. An
    // empty symbol passes too: there is no character to find.
    symbol = rt::clip(symbol);
    return symbol == "$" || symbol.find_first_of("0123456789$-()~") == std::string_view::npos;
}

// The byte of a field; nullptr for the type and the text fields.
template <class Settings>
auto byteOf(Settings& s, MaskField field) -> decltype(&s.NUMERIC.SIZE) {
    // The return type is taken from NUMERIC.SIZE and follows the constness of the record, so a
    // field added here must have that same type.
    switch (field) {
        case F::NumericSize: return &s.NUMERIC.SIZE;
        case F::NumericDecimalDigits: return &s.NUMERIC.DECIMALDIGITS;
        case F::NumericNegativeSign: return &s.NUMERIC.NEGATIVESIGN;
        case F::NumericGrouping: return &s.NUMERIC.GROUPING;
        case F::NumericDecimalSeparator: return &s.NUMERIC.DECIMALSEPARATOR;
        case F::NumericLeadingCharacter: return &s.NUMERIC.LEADINGCHARACTER;
        case F::NumericCurrency: return &s.NUMERIC.CURRENCY;
        case F::NumericBlankWhenZero: return &s.NUMERIC.BLANKWHENZERO;
        case F::ScientificNumberOfCharacters: return &s.SCIENTIFIC.NUMBEROFCHARACTERS;
        case F::ScientificLeadingDigits: return &s.SCIENTIFIC.LEADINGDIGITS;
        case F::ScientificDecimalSeparator: return &s.SCIENTIFIC.DECIMALSEPARATOR;
        case F::ScientificSeparator: return &s.SCIENTIFIC.SEPARATOR;
        case F::ScientificBlankWhenZero: return &s.SCIENTIFIC.BLANKWHENZERO;
        case F::DateFormat: return &s.DATE.FORMAT;
        case F::DateSeparator: return &s.DATE.SEPARATOR;
        case F::DateLeadingCharacter: return &s.DATE.LEADINGCHARACTER;
        case F::DateBlankWhenZero: return &s.DATE.BLANKWHENZERO;
        case F::TimeFormat: return &s.TIME.FORMAT;
        case F::TimeSeparator: return &s.TIME.SEPARATOR;
        case F::TimeLeadingCharacter: return &s.TIME.LEADINGCHARACTER;
        case F::TimeBlankWhenZero: return &s.TIME.BLANKWHENZERO;
        case F::PatternBlankWhenZero: return &s.PATTERN.BLANKWHENZERO;
        case F::StringLength: return &s.STRING.LENGTH;
        default: break;
    }
    // Type, NumericSymbol and PatternPicture end here. A caller has to deal with them first or
    // test the pointer: set() does the former, value() the latter for the text fields.
    return nullptr;
}

}  // namespace

// The record is created on the first call and shared by all later callers, so models opened on it
// at the same time edit the same settings.
MaskSettings& rememberedMaskSettings() {
    static MaskSettings settings;
    return settings;
}

MaskWizardModel::MaskWizardModel(std::string_view picture, MaskSettings& settings)
    : settings_(settings), opened_(picture), captionText_(MaskWizardText("Caption")) {
    // A blank picture is not an error: only the type is reset, without a beep, and the other
    // settings stay as the record held them for the pages to show.
    if (rt::clip(picture).empty()) {
        settings_.TYPE = MaskType::None;
    } else if (!ParseMaskPicture(picture, settings_)) {
        beeped_ = true;
        settings_.TYPE = MaskType::None;
    }
}

bool MaskWizardModel::backEnabled() const { return page_ != 1; }

bool MaskWizardModel::nextEnabled() const {
    if (page_ == 1) return settings_.TYPE != MaskType::None;
    return !isLastPage(page_);
}

// Type Date leads from page 1 to 13. Page 10 goes on to the grouping page 11 only with decimal
// separator 1; with 2 the grouping was already fixed by set(), so 11 is skipped and 12 follows.
void MaskWizardModel::next() {
    if (!nextEnabled()) return;
    if (page_ == 1) page_ = firstPage(settings_.TYPE);
    else if (page_ == 10) page_ = settings_.SCIENTIFIC.DECIMALSEPARATOR == 1 ? 11 : 12;
    else ++page_;
}

// Mirrors next(): page 12 tests the same decimal separator, so the skipped page 11 is skipped on
// the way back as well. Both conditions have to change together.
void MaskWizardModel::back() {
    if (!backEnabled()) return;
    if (isFirstPage(page_)) page_ = 1;
    else if (page_ == 12) page_ = settings_.SCIENTIFIC.DECIMALSEPARATOR == 1 ? 11 : 10;
    else --page_;
}

// Rows stand in page order, row 0 being page 1, so a new page must be inserted at its place and
// counted in kPages.
std::vector<MaskField> MaskWizardModel::pageFields(int page) {
    static const std::vector<MaskField> kFields[kPages] = {
        {F::Type},
        {F::NumericSize, F::NumericDecimalDigits},
        {F::NumericNegativeSign},
        {F::NumericGrouping},
        {F::NumericDecimalSeparator},
        {F::NumericLeadingCharacter},
        {F::NumericSymbol, F::NumericCurrency},
        {F::NumericBlankWhenZero},
        {F::ScientificNumberOfCharacters, F::ScientificLeadingDigits},
        {F::ScientificDecimalSeparator},
        {F::ScientificSeparator},
        {F::ScientificBlankWhenZero},
        {F::DateFormat},
        {F::DateSeparator},
        {F::DateLeadingCharacter},
        {F::DateBlankWhenZero},
        {F::TimeFormat},
        {F::TimeSeparator},
        {F::TimeLeadingCharacter},
        {F::TimeBlankWhenZero},
        {F::PatternPicture},
        {F::PatternBlankWhenZero},
        {F::StringLength},
    };
    return page >= 1 && page <= kPages ? kFields[page - 1] : std::vector<MaskField>{};
}

// A field that is not listed becomes a radio group, as the type does. The Text answer also matters
// to set(), which refuses those fields by it.
FieldControl MaskWizardModel::control(MaskField field) {
    switch (field) {
        case F::NumericSize:
        case F::NumericDecimalDigits:
        case F::ScientificNumberOfCharacters:
        case F::ScientificLeadingDigits:
        case F::StringLength: return FieldControl::Spin;
        case F::NumericBlankWhenZero:
        case F::ScientificBlankWhenZero:
        case F::DateBlankWhenZero:
        case F::TimeBlankWhenZero:
        case F::PatternBlankWhenZero: return FieldControl::Check;
        case F::DateFormat:
        case F::TimeFormat: return FieldControl::List;
        case F::NumericSymbol:
        case F::PatternPicture: return FieldControl::Text;
        default: return FieldControl::Radio;
    }
}

// set() relies on these limits before it narrows a number to a byte, so no upper limit may exceed
// 255.
FieldRange MaskWizardModel::range(MaskField field) const {
    switch (field) {
        case F::Type: return {1, 7};
        case F::NumericSize: return {1, 255};
        case F::NumericDecimalDigits: return {0, 255};
        case F::NumericNegativeSign:
        case F::NumericGrouping:
        case F::NumericLeadingCharacter: return {1, 4};
        case F::NumericDecimalSeparator:
        case F::ScientificDecimalSeparator:
        case F::DateLeadingCharacter:
        case F::TimeLeadingCharacter: return {1, 2};
        case F::NumericCurrency:
        case F::ScientificSeparator: return {1, 3};
        case F::ScientificNumberOfCharacters: return {7, 255};
        // Seven positions of the width are taken before any leading digit: a width of 12 allows 0
        // to 5, and a width of 7 only 0.
        case F::ScientificLeadingDigits: return {0, settings_.SCIENTIFIC.NUMBEROFCHARACTERS - 7};
        case F::DateFormat: return {1, 18};
        case F::TimeFormat: return {1, 8};
        case F::DateSeparator:
        case F::TimeSeparator: return {1, 5};
        case F::StringLength: return {1, 255};
        case F::NumericSymbol:
        case F::PatternPicture: return {0, 0};
        default: return {0, 1};  // check boxes
    }
}

// Guards the grouping side of the pair only. The minus sign may still be changed while hyphen
// grouping is set; set() then resets the grouping.
bool MaskWizardModel::offered(MaskField field, int value) const {
    return !(field == F::NumericGrouping && value == 3 && settings_.NUMERIC.NEGATIVESIGN != 1);
}

std::string MaskWizardModel::pageNotice() const {
    if (page_ == 4 && !offered(F::NumericGrouping, 3)) return wizardNotice(WizardNotice::HyphenNeedsLeadingMinus);
    return {};
}

// Text fields have no number and give 0.
int MaskWizardModel::value(MaskField field) const {
    if (field == F::Type) return static_cast<int>(settings_.TYPE);
    const rt::Byte* b = byteOf(settings_, field);
    return b ? *b : 0;
}

std::string MaskWizardModel::text(MaskField field) const {
    if (field == F::NumericSymbol) return settings_.NUMERIC.SYMBOL.clip();
    if (field == F::PatternPicture) return settings_.PATTERN.PICTURE.clip();
    return std::to_string(value(field));
}

// Every check comes before the first write, which is why a refused edit leaves the record as it
// was. Fields that depend on the edited one are adjusted after it is stored.
WizardEdit MaskWizardModel::set(MaskField field, int value) {
    // Besides refusing the edit, this keeps text fields away from the byteOf() result that is
    // dereferenced below.
    if (control(field) == FieldControl::Text) return {false, {}};
    const FieldRange r = range(field);
    if (value < r.low || value > r.high) return {false, wizardNotice(WizardNotice::NumberOutOfRange, r.low, r.high)};
    if (!offered(field, value)) return {false, wizardNotice(WizardNotice::HyphenNeedsLeadingMinus)};
    WizardEdit edit;
    if (field == F::Type) {
        settings_.TYPE = static_cast<MaskType>(value);
        return edit;
    }
    *byteOf(settings_, field) = static_cast<rt::Byte>(value);
    MaskSettings& s = settings_;
    switch (field) {
        case F::NumericNegativeSign:
            // Leaving the leading minus while hyphen grouping is set puts the grouping back to 1,
            // the comma, and the notice tells the user so.
            if (value != 1 && s.NUMERIC.GROUPING == 3) {
                s.NUMERIC.GROUPING = 1;
                edit.notice = wizardNotice(WizardNotice::HyphenGivesWay);
            }
            break;
        // A comma point can be written only with period grouping, so 2 brings grouping 2 along; 1
        // starts again from the comma.
        case F::ScientificDecimalSeparator: s.SCIENTIFIC.SEPARATOR = value == 1 ? 1 : 2; break;
        case F::ScientificNumberOfCharacters:
            // Lowering the width can leave too many leading digits. With 7 of them, going from
            // width 14 to 10 leaves 3 for them, so they drop to 3. The range keeps the width at 7
            // or more, so the difference cannot go negative.
            if (s.SCIENTIFIC.NUMBEROFCHARACTERS - s.SCIENTIFIC.LEADINGDIGITS < 7)
                s.SCIENTIFIC.LEADINGDIGITS = static_cast<rt::Byte>(s.SCIENTIFIC.NUMBEROFCHARACTERS - 7);
            break;
        default: break;
    }
    return edit;
}

WizardEdit MaskWizardModel::setText(MaskField field, std::string_view text) {
    if (field == F::NumericSymbol) {
        // The symbol is checked after it has gone into its fixed-size string, so what is tested is
        // exactly what gets stored.
        const rt::String<11> symbol(text.substr(0, 20));
        if (!symbolReadsBack(symbol.view())) return {false, wizardNotice(WizardNotice::SymbolRefused)};
        settings_.NUMERIC.SYMBOL = symbol;
        return {};
    }
    if (field == F::PatternPicture) {
        // A pattern is taken without a check of its characters; only its length is limited.
        settings_.PATTERN.PICTURE = text.substr(0, 255);
        return {};
    }
    return {false, {}};
}

// The sample is made anew on each call, so a window has to ask again after an edit.
std::string MaskWizardModel::caption() const { return captionText_ + "  " + MaskSampleText(settings_); }

MaskWizardModel::Result MaskWizardModel::finish(std::size_t length) const {
    std::string picture = BuildMaskPicture(settings_);
    if (picture.size() > length) picture.resize(length);
    // Both sides are cut to the same length and compared without trailing blanks, so "@D6" against
    // an opening "@D6" padded to 20 characters counts as unchanged.
    const bool changed = rt::clip(picture) != rt::clip(std::string_view(opened_).substr(0, length));
    return {picture, changed};
}

// The opening text comes back whole, not cut to a length as in finish().
MaskWizardModel::Result MaskWizardModel::cancel() const { return {opened_, false}; }

}  // namespace reportengine
