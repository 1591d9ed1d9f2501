#pragma once
// A report as the rows of its file's four tables and back, without the store:
// - a band's expression and trailing text share BAN:BANDEXPRESSION: the clipped expression,
//   a NUL and the trailing text, cut to 255 characters (the expression alone when the
//   trailing text is blank); reading splits at the first NUL;
// - a variable's name and a picture beginning with "@" share VAR:FIELDNAME; reading splits at
//   the first "@";
// - frames are numbered across the report in band order (OBJ:OBJECTID) and name their band by
//   its low byte, so only the first 255 bands can keep frames (framesPastBandLimit);
// - an image frame is named "IMAGE".
// Reading takes the bands in key order and renumbers them 1 upwards; a band whose BANDID
// repeats one read before, and a Group Header or Group Footer whose PARENTID names no band
// read before it, is skipped with its frames. A frame is read with the band of its BANDID;
// one that names no band is skipped. Variables keep the stored order within equal RESETON,
// RESETON descending.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reportengine/file/report_records.h"
#include "reportengine/model/report_model.h"

namespace reportengine {

inline constexpr rt::Short kPageId = 1;
inline constexpr std::size_t kMaxBandsWithFrames = 255;

struct ReportRows {
    std::vector<PropertiesRow> properties;  // the first row counts
    std::vector<BandRow> bands;             // in key order
    std::vector<ObjectRow> objects;         // in key order
    std::vector<VariableRow> variables;     // in stored order
};

struct SkippedRows {
    std::size_t bands = 0;
    std::size_t frames = 0;
    friend bool operator==(const SkippedRows&, const SkippedRows&) = default;
};

// Frames on bands past the 255th: a file cannot keep them.
std::size_t framesPastBandLimit(const Report& report);

// The rows of a report (frames past the band limit are left out).
ReportRows toRows(const Report& report);
// The report of the rows.
// A file without its properties row gives the paper of a new report in metricUnits.
Report fromRows(const ReportRows& rows, SkippedRows* skipped = nullptr, rt::Byte metricUnits = 1);

// The rows' fixed images one after another: equal for the same rows, so two readings of a
// file tell whether it changed between them.
std::string rowsImage(const ReportRows& rows);

std::string joinBandExpression(const rt::String<255>& expression, const rt::String<254>& trailingText);
void splitBandExpression(std::string_view field, rt::String<255>& expression, rt::String<254>& trailingText);

}  // namespace reportengine
