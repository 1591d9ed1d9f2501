/*
 * Holds the table that links the marks written in a numeric picture with the grouping and point
 * they stand for, and searches it in both directions. Lookup by marks finds at most one row, while
 * lookup by settings takes the first of several.
 */
#include "platform/picture/numeric_marks.h"

namespace rt {

namespace {

using G = NumericGrouping;
using P = NumericPoint;

// Order matters among rows with equal settings: "_," stands before "`", so space with comma is
// written "_,".
constexpr NumericMarks kMarks[] = {
    {"", false, G::Comma, P::Period, ',', '.'},
    {".", false, G::Period, P::Period, '.', ','},
    {"-", false, G::Hyphen, P::Period, '-', '.'},
    {"_", false, G::Space, P::Period, ' ', '.'},
    {".", true, G::Comma, P::Period, ',', '.'},
    {",", true, G::Comma, P::Comma, ' ', ','},
    {"..", true, G::Period, P::Period, '.', ','},
    {".,", true, G::Period, P::Comma, '.', ','},
    {".`", true, G::Period, P::Comma, '.', ','},
    {"-.", true, G::Hyphen, P::Period, '-', '.'},
    {"-,", true, G::Hyphen, P::Comma, '-', ','},
    {"-`", true, G::Hyphen, P::Comma, '-', ','},
    {"_.", true, G::Space, P::Period, ' ', '.'},
    {"_,", true, G::Space, P::Comma, ' ', ','},
    {"_`", true, G::Space, P::Comma, ' ', ','},
    {"`", true, G::Space, P::Comma, ' ', ','},
};

}  // namespace

std::span<const NumericMarks> numericMarks() { return kMarks; }

// The places flag is part of the key, since "." means period grouping without places and a decimal
// point with them.
const NumericMarks* findNumericMarks(std::string_view marks, bool places) {
    for (const NumericMarks& m : kMarks)
        if (m.places == places && m.marks == marks) return &m;
    return nullptr;
}

// Without places the point is ignored.
std::string_view numericMarksFor(NumericGrouping grouping, NumericPoint point, bool places) {
    for (const NumericMarks& m : kMarks)
        if (m.places == places && m.grouping == grouping && (!places || m.point == point)) return m.marks;
    return {};
}

}  // namespace rt
