/*
 * Fills in the paper of a new report and answers questions about its bands by walking the vectors
 * on each call, so the answers follow later changes to the report. The parent queries take a
 * zero-based index and compare its bandId with PARENTID.
 */
#include "reportengine/model/report_model.h"

#include <algorithm>

namespace reportengine {

Report newReport(rt::Byte metricUnits) {
    Report r;
    // The member defaults already hold A4, so just the inch case writes values.
    if (metricUnits == 0) {
        r.PAPERWIDTH = 408, r.PAPERHEIGHT = 528;
        r.LEFTINDENT = 36, r.RIGHTINDENT = 24, r.TOPINDENT = 24, r.BOTTOMINDENT = 24;
    }
    return r;
}

rt::Long bandStartPosition(const Report& report, std::size_t index) {
    rt::Long start = 0;
    // An index past the end stops at the last band and gives the total of them all.
    for (std::size_t i = 0; i < index && i < report.bands.size(); ++i) start += report.bands[i].HEIGHT + 8;
    return start;
}

namespace {

bool hasChild(const Report& report, std::size_t index, BandType child) {
    return std::any_of(report.bands.begin(), report.bands.end(), [&](const ReportBand& b) {
        return b.BANDTYPE == child && b.PARENTID == bandId(index);
    });
}

}  // namespace

bool hasChildHeader(const Report& report, std::size_t index) { return hasChild(report, index, BandType::GroupHeader); }
bool hasChildFooter(const Report& report, std::size_t index) { return hasChild(report, index, BandType::GroupFooter); }

void insertVariable(std::vector<ReportVariable>& variables, ReportVariable variable) {
    // Stops at the first strictly smaller level: a 0 put into 2, 0, -1 lands before the -1.
    const auto at = std::find_if(variables.begin(), variables.end(),
                                 [&](const ReportVariable& v) { return v.RESETON < variable.RESETON; });
    variables.insert(at, std::move(variable));
}

}  // namespace reportengine
