#pragma once
// The marks of a numeric picture between its width and its places, in one table: what the
// formatter shows for each (grouping character, point) and which picture settings (grouping:
// comma, period, hyphen, space; decimal separator: period, comma) they stand for. Pictures
// are compiled through it, and picture settings are read from it and written with it.
//
//   marks  places  settings              shown        e.g. 1234567.89
//   ""     no      comma                 "," group    "@N14" 1,234,568
//   "."    no      period                "." group    "@N14." 1.234.568
//   "_"    no      space                 " " group    "@N14_" 1 234 568
//   "-"    no      hyphen (after a leading or before a trailing "-" sign only: "@N-14-",
//                  "@N14--"; "@N14-" is the sign)
//   "."    yes     comma, period         "," "."      "@N14.2"  1,234,567.89
//   ","    yes     comma, comma          " " ","      "@N14,2"  1 234 567,89  (*)
//   "`"    yes     space, comma          " " ","      "@N14`2"  1 234 567,89
//   ".."   yes     period, period        "." ","      "@N14..2" 1.234.567,89  (*)
//   ".," ".`"      period, comma         "." ","      "@N14.,2" 1.234.567,89
//   "-." "-," "-`" hyphen, period/comma  "-" "."/","  "@N14-.2" 1-234-567.89
//   "_." "_," "_`" space, period/comma   " " "."/","  "@N14_,2" 1 234 567,89
// (*) The settings give one character for both; a number cannot show it so and still be read
// back, so the formatter keeps the point and groups with a blank (comma, comma) or keeps the
// grouping and shows a comma point (period, period).

#include <optional>
#include <span>
#include <string_view>

namespace rt {

enum class NumericGrouping { Comma = 1, Period, Hyphen, Space };
enum class NumericPoint { Period = 1, Comma };

struct NumericMarks {
    std::string_view marks;
    bool places;  // the marks end in a point followed by the places
    NumericGrouping grouping;
    NumericPoint point;
    char groupShown;
    char pointShown;
};

// Every row, the marks that settings write first.
std::span<const NumericMarks> numericMarks();

// The row of marks (with or without places); nullptr when there is none.
const NumericMarks* findNumericMarks(std::string_view marks, bool places);

// The marks a picture with these settings is written with.
std::string_view numericMarksFor(NumericGrouping grouping, NumericPoint point, bool places);

}  // namespace rt
