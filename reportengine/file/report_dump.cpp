/*
 * Turns a report into text that can be compared: dumpReport walks the properties, then each band
 * with its frames, then the variables, and streams them as labelled values. Strings pass through q
 * and font settings through font, so they look the same at every level. Labels, field order and
 * spacing are part of the result, so changing them makes stored dumps differ.
 */
#include "reportengine/file/report_dump.h"

#include <sstream>

#include "platform/text/cp1251.h"

namespace reportengine {

namespace {

// Works on the clipped value, and the quotes keep an empty string visible.
template <std::size_t N>
std::string q(const rt::String<N>& s) {
    return "\"" + rt::toUtf8(s.clipped()) + "\"";
}

// SIZE goes through int because a stream prints an unsigned char as a character, not as a number.
std::string font(const ReportFont& f) {
    std::ostringstream o;
    o << "font(" << q(f.NAME) << " " << int(f.SIZE) << " " << f.COLOR << " " << f.STYLE << ")";
    return o.str();
}

}  // namespace

std::string dumpReport(const Report& r) {
    std::ostringstream o;
    o << "report type=" << q(r.REPORTTYPE) << " name=" << q(r.REPORTNAME) << " landscape=" << int(r.LANDSCAPEFLAG)
      << " paper=" << r.PAPERWIDTH << "x" << r.PAPERHEIGHT << " margins=" << r.LEFTINDENT << "," << r.RIGHTINDENT
      << "," << r.TOPINDENT << "," << r.BOTTOMINDENT << " " << font(r.FONT) << " filter=" << q(r.FILTER) << "\n";
    for (std::size_t i = 0; i < r.bands.size(); ++i) {
        const ReportBand& b = r.bands[i];
        // Flags are printed without a separator: page=10 is PAGEBEFORE 1 and PAGEAFTER 0.
        o << "band " << bandId(i) << " type=" << int(static_cast<rt::Byte>(b.BANDTYPE)) << " parent=" << b.PARENTID
          << " level=" << int(b.BREAKLEVEL) << " x=" << b.XPOSITION << " w=" << b.WIDTH << " h=" << b.HEIGHT << " "
          << font(b.FONT) << " expr=" << q(b.BANDEXPRESSION) << " trailing=" << q(b.TRAILINGTEXT)
          << " page=" << int(b.PAGEBEFORE) << int(b.PAGEAFTER) << " with=" << int(b.WITHPRIOR) << int(b.WITHNEXT)
          << "\n";
        // The frame line names no band; it belongs to the band line above it. The four border
        // digits are top, bottom, left and right.
        for (const ReportFrame& f : b.frames)
            o << "  frame at=" << f.XPOSITION << "," << f.YPOSITION << " size=" << f.WIDTH << "x" << f.HEIGHT
              << " fill=" << f.FILLCOLOR << " border=" << f.BORDERCOLOR << ":" << int(f.TOPBORDER)
              << int(f.BOTTOMBORDER) << int(f.LEFTBORDER) << int(f.RIGHTBORDER) << ":" << q(f.LINEWIDTH)
              << " picture=" << q(f.PICTURE) << " contents=" << q(f.CONTENTS) << " split=" << f.SPLITENABLE
              << " align=" << int(f.ALIGNMENTH) << int(f.ALIGNMENTV) << " " << font(f.FONT) << " offsets="
              << f.OFFSETLEFT << "," << f.OFFSETRIGHT << "," << f.OFFSETTOP << "," << f.OFFSETBOTTOM << ","
              << f.OFFSETBETWEEN << " image=" << int(f.IMAGEFRAME) << "\n";
    }
    for (const ReportVariable& v : r.variables)
        o << "variable " << q(v.FIELDNAME) << " picture=" << q(v.FIELDPICTURE) << " total=" << q(v.FIELDTOTOTAL)
          << " type=" << int(static_cast<rt::Byte>(v.TOTALTYPE)) << " evaluate=" << v.EVALUATEON
          << " reset=" << v.RESETON << "\n";
    return o.str();
}

}  // namespace reportengine
