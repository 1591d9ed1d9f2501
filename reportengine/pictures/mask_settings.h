#pragma once
// The settings of a display picture, one field per choice of the picture wizard. A choice
// field holds the number of its choice counted from 1 (the order of the wizard's buttons);
// the ranges noted are those the wizard allows. A value made with {} holds the initial
// settings.

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

namespace reportengine {

enum class MaskType : rt::Byte { None = 1, Numeric, Scientific, Date, Time, Pattern, String };

struct NumericMask {
    rt::Byte SIZE = 14;              // width with every formatting character, 1..255
    rt::Byte DECIMALDIGITS = 2;      // 0..255
    rt::Byte CURRENCY = 1;           // 1 none, 2 leading, 3 trailing
    rt::String<11> SYMBOL = "$";
    rt::Byte NEGATIVESIGN = 1;       // 1 leading, 2 trailing, 3 brackets, 4 none
    rt::Byte DECIMALSEPARATOR = 1;   // 1 period, 2 comma
    rt::Byte GROUPING = 1;           // 1 comma, 2 period, 3 hyphen, 4 space
    rt::Byte LEADINGCHARACTER = 1;   // 1 clip, 2 zero, 3 space, 4 asterisk
    rt::Byte BLANKWHENZERO = 0;
    friend bool operator==(const NumericMask&, const NumericMask&) = default;
};

struct ScientificMask {
    rt::Byte NUMBEROFCHARACTERS = 12;  // 7..255
    rt::Byte LEADINGDIGITS = 1;        // 0..NUMBEROFCHARACTERS - 7
    rt::Byte SEPARATOR = 1;            // mantissa grouping: 1 comma, 2 period, 3 space
    rt::Byte DECIMALSEPARATOR = 1;     // 1 period, 2 comma
    rt::Byte BLANKWHENZERO = 0;
    friend bool operator==(const ScientificMask&, const ScientificMask&) = default;
};

// Dates (FORMAT 1..18) and times (FORMAT 1..8).
struct DateTimeMask {
    rt::Byte FORMAT = 1;
    rt::Byte SEPARATOR = 1;         // 1 standard, 2 period, 3 dash, 4 space, 5 comma
    rt::Byte LEADINGCHARACTER = 1;  // 1 zero, 2 blank
    rt::Byte BLANKWHENZERO = 0;
    friend bool operator==(const DateTimeMask&, const DateTimeMask&) = default;
};

struct PatternMask {
    rt::String<128> PICTURE;  // between "@P" and the closing "P"
    rt::Byte BLANKWHENZERO = 0;
    friend bool operator==(const PatternMask&, const PatternMask&) = default;
};

struct StringMask {
    rt::Byte LENGTH = 20;  // 1..255
    friend bool operator==(const StringMask&, const StringMask&) = default;
};

struct MaskSettings {
    MaskType TYPE = MaskType::None;
    NumericMask NUMERIC;
    ScientificMask SCIENTIFIC;
    DateTimeMask DATE{.FORMAT = 17, .SEPARATOR = 1, .LEADINGCHARACTER = 2};
    DateTimeMask TIME;
    PatternMask PATTERN;
    StringMask STRING;
    friend bool operator==(const MaskSettings&, const MaskSettings&) = default;
};

}  // namespace reportengine
