/*
 * Converts between a report and the rows of its file, without touching the file itself. toRows
 * numbers the bands and frames and packs pairs of texts that share one field; fromRows unpacks
 * them, finds each band's parent and frames again by the stored numbers, and counts what it has to
 * leave out. The small functions come in pairs, one for each direction, so a field added to one
 * must be added to the other or it is lost on the way. rowsImage turns the rows into one string
 * that serves as the stamp of a file's content.
 */
#include "reportengine/file/report_rows.h"

#include <map>

namespace reportengine {

namespace {

// A template because the properties, band and frame rows have the same four font fields but no
// common base.
template <class Row>
void fontToRow(const ReportFont& f, Row& r) {
    r.FONTNAME = f.NAME, r.FONTSIZE = f.SIZE, r.FONTCOLOR = f.COLOR, r.FONTSTYLE = f.STYLE;
}
template <class Row>
ReportFont fontOfRow(const Row& r) {
    return {r.FONTNAME, r.FONTSIZE, r.FONTCOLOR, r.FONTSTYLE};
}

// The empty braces zero the row first, so a field missed below would hold a fixed value, not a
// random one, in the row and its image.
PropertiesRow propertiesOf(const Report& rep) {
    PropertiesRow p{};
    p.REPORTTYPE = rep.REPORTTYPE, p.REPORTNAME = rep.REPORTNAME, p.LANDSCAPEFLAG = rep.LANDSCAPEFLAG;
    p.PAPERWIDTH = rep.PAPERWIDTH, p.PAPERHEIGHT = rep.PAPERHEIGHT;
    p.LEFTINDENT = rep.LEFTINDENT, p.RIGHTINDENT = rep.RIGHTINDENT;
    p.TOPINDENT = rep.TOPINDENT, p.BOTTOMINDENT = rep.BOTTOMINDENT;
    fontToRow(rep.FONT, p);
    p.FILTER = rep.FILTER;
    return p;
}

void applyProperties(const PropertiesRow& p, Report& rep) {
    rep.REPORTTYPE = p.REPORTTYPE, rep.REPORTNAME = p.REPORTNAME, rep.LANDSCAPEFLAG = p.LANDSCAPEFLAG;
    rep.PAPERWIDTH = p.PAPERWIDTH, rep.PAPERHEIGHT = p.PAPERHEIGHT;
    rep.LEFTINDENT = p.LEFTINDENT, rep.RIGHTINDENT = p.RIGHTINDENT;
    rep.TOPINDENT = p.TOPINDENT, rep.BOTTOMINDENT = p.BOTTOMINDENT;
    rep.FONT = fontOfRow(p);
    rep.FILTER = p.FILTER;
}

BandRow bandRowOf(const ReportBand& b, rt::Long id) {
    BandRow r{};
    r.PAGEID = kPageId, r.BANDID = id, r.PARENTID = b.PARENTID;
    r.BANDTYPE = static_cast<rt::Byte>(b.BANDTYPE), r.BREAKLEVEL = b.BREAKLEVEL;
    r.XPOSITION = b.XPOSITION, r.WIDTH = b.WIDTH, r.HEIGHT = b.HEIGHT;
    fontToRow(b.FONT, r);
    // Two texts share this one field; bandOfRow takes them apart again with splitBandExpression.
    r.BANDEXPRESSION = joinBandExpression(b.BANDEXPRESSION, b.TRAILINGTEXT);
    r.PAGEBEFORE = b.PAGEBEFORE, r.PAGEAFTER = b.PAGEAFTER, r.WITHPRIOR = b.WITHPRIOR, r.WITHNEXT = b.WITHNEXT;
    return r;
}

ReportBand bandOfRow(const BandRow& r) {
    ReportBand b;
    b.BANDTYPE = static_cast<BandType>(r.BANDTYPE), b.PARENTID = r.PARENTID, b.BREAKLEVEL = r.BREAKLEVEL;
    b.XPOSITION = r.XPOSITION, b.WIDTH = r.WIDTH, b.HEIGHT = r.HEIGHT;
    b.FONT = fontOfRow(r);
    splitBandExpression(r.BANDEXPRESSION.view(), b.BANDEXPRESSION, b.TRAILINGTEXT);
    b.PAGEBEFORE = r.PAGEBEFORE, b.PAGEAFTER = r.PAGEAFTER, b.WITHPRIOR = r.WITHPRIOR, b.WITHNEXT = r.WITHNEXT;
    return b;
}

ObjectRow objectRowOf(const ReportFrame& f, rt::Long bandId, rt::Long objectId) {
    ObjectRow r{};
    // The cast keeps only the low eight bits, so an id of 256 would turn into 0. toRows therefore
    // calls this only for bands within the limit.
    r.PAGEID = kPageId, r.BANDID = static_cast<rt::Byte>(bandId), r.OBJECTID = objectId;
    r.XPOSITION = f.XPOSITION, r.YPOSITION = f.YPOSITION, r.WIDTH = f.WIDTH, r.HEIGHT = f.HEIGHT;
    r.FILLCOLOR = f.FILLCOLOR, r.BORDERCOLOR = f.BORDERCOLOR;
    r.TOPBORDER = f.TOPBORDER, r.BOTTOMBORDER = f.BOTTOMBORDER, r.LEFTBORDER = f.LEFTBORDER, r.RIGHTBORDER = f.RIGHTBORDER;
    r.LINEWIDTH = f.LINEWIDTH;
    // The row has no field for IMAGEFRAME, so NAME carries it; frameOfRow turns it back into 1 or
    // 0.
    r.NAME = f.IMAGEFRAME == 1 ? "IMAGE" : "";
    r.PICTURE = f.PICTURE, r.CONTENTS = f.CONTENTS;
    r.SPLITENABLE = static_cast<rt::Byte>(f.SPLITENABLE);
    r.ALIGNMENTH = f.ALIGNMENTH, r.ALIGNMENTV = f.ALIGNMENTV;
    fontToRow(f.FONT, r);
    r.OFFSETLEFT = f.OFFSETLEFT, r.OFFSETRIGHT = f.OFFSETRIGHT, r.OFFSETTOP = f.OFFSETTOP;
    r.OFFSETBOTTOM = f.OFFSETBOTTOM, r.OFFSETBETWEEN = f.OFFSETBETWEEN;
    return r;
}

ReportFrame frameOfRow(const ObjectRow& r) {
    ReportFrame f;
    f.XPOSITION = r.XPOSITION, f.YPOSITION = r.YPOSITION, f.WIDTH = r.WIDTH, f.HEIGHT = r.HEIGHT;
    f.FILLCOLOR = r.FILLCOLOR, f.BORDERCOLOR = r.BORDERCOLOR;
    f.TOPBORDER = r.TOPBORDER, f.BOTTOMBORDER = r.BOTTOMBORDER, f.LEFTBORDER = r.LEFTBORDER, f.RIGHTBORDER = r.RIGHTBORDER;
    f.LINEWIDTH = r.LINEWIDTH;
    f.PICTURE = r.PICTURE, f.CONTENTS = r.CONTENTS;
    f.SPLITENABLE = r.SPLITENABLE;
    f.ALIGNMENTH = r.ALIGNMENTH, f.ALIGNMENTV = r.ALIGNMENTV;
    f.FONT = fontOfRow(r);
    f.OFFSETLEFT = r.OFFSETLEFT, f.OFFSETRIGHT = r.OFFSETRIGHT, f.OFFSETTOP = r.OFFSETTOP;
    f.OFFSETBOTTOM = r.OFFSETBOTTOM, f.OFFSETBETWEEN = r.OFFSETBETWEEN;
    // Only the beginning is compared, so whatever follows in the 40 characters does not matter.
    f.IMAGEFRAME = r.NAME.view().starts_with("IMAGE") ? 1 : 0;
    return f;
}

VariableRow variableRowOf(const ReportVariable& v) {
    VariableRow r{};
    std::string name(v.FIELDNAME.clipped());
    // The picture is marked by its own "@": the name Total with the picture @n10 is stored as
    // Total@n10. A picture without the sign is not stored, as the reader could not tell where it
    // begins.
    if (v.FIELDPICTURE.view().starts_with('@')) name += v.FIELDPICTURE.clipped();
    r.FIELDNAME = name;
    r.FIELDTOTOTAL = v.FIELDTOTOTAL;
    r.TOTALTYPE = static_cast<rt::Byte>(v.TOTALTYPE);
    r.EVALUATEON = v.EVALUATEON;
    r.RESETON = v.RESETON;
    return r;
}

ReportVariable variableOfRow(const VariableRow& r) {
    ReportVariable v;
    const std::string_view field = r.FIELDNAME.view();
    // Splits at the first "@", which stays with the picture: Total@n10 gives Total and @n10.
    // Without one, at is npos, the whole field is the name and the picture stays as it was
    // created.
    const std::size_t at = field.find('@');
    v.FIELDNAME = field.substr(0, at);
    if (at != std::string_view::npos) v.FIELDPICTURE = field.substr(at);
    v.FIELDTOTOTAL = r.FIELDTOTOTAL;
    v.TOTALTYPE = static_cast<TotalType>(r.TOTALTYPE);
    v.EVALUATEON = r.EVALUATEON;
    v.RESETON = r.RESETON;
    return v;
}

// The band types whose PARENTID must name a band already read; fromRows leaves them out otherwise.
bool groupChild(BandType t) { return t == BandType::GroupHeader || t == BandType::GroupFooter; }

}  // namespace

// Joins the two texts with a NUL between them, or gives the expression alone when there is no
// trailing text. The result fits the field's 255 characters, and the trailing text gives way
// first: an expression of 200 and a trailing text of 100 make 301, of which 54 characters of the
// trailing text remain.
std::string joinBandExpression(const rt::String<255>& expression, const rt::String<254>& trailingText) {
    if (trailingText.blank()) return std::string(expression.view());
    std::string joined(expression.clipped());
    joined += '\0';
    joined += trailingText.clipped();
    if (joined.size() > 255) joined.resize(255);
    return joined;
}

// Undoes joinBandExpression by splitting at the first NUL. Without one, substr takes the whole
// field as the expression and the trailing text becomes empty.
void splitBandExpression(std::string_view field, rt::String<255>& expression, rt::String<254>& trailingText) {
    const std::size_t nul = field.find('\0');
    expression = field.substr(0, nul);
    trailingText = nul == std::string_view::npos ? std::string_view() : field.substr(nul + 1);
}

std::string rowsImage(const ReportRows& rows) {
    std::string out;
    auto add = [&out](const rt::RecordLayout& layout, const auto& table) {
        // The row count goes in front of each table's images, so rows cannot pass from one table
        // to the next unnoticed. The order of rows counts as well: the same rows in another order
        // give another stamp.
        out += std::to_string(table.size()) + ";";
        for (const auto& row : table) out += layout.image(&row);
    };
    add(propertiesRecord, rows.properties);
    add(bandRecord, rows.bands);
    add(objectRecord, rows.objects);
    add(variableRecord, rows.variables);
    return out;
}

// Counts frames, not bands: a report with more bands than the limit gives 0 as long as the bands
// past it have no frames.
std::size_t framesPastBandLimit(const Report& report) {
    std::size_t n = 0;
    for (std::size_t i = kMaxBandsWithFrames; i < report.bands.size(); ++i) n += report.bands[i].frames.size();
    return n;
}

ReportRows toRows(const Report& report) {
    ReportRows rows;
    rows.properties.push_back(propertiesOf(report));
    // Runs on through the whole report and does not restart with each band: after a first band
    // with two frames, the next band's first frame gets 3.
    rt::Long objectId = 0;
    for (std::size_t i = 0; i < report.bands.size(); ++i) {
        const ReportBand& band = report.bands[i];
        rows.bands.push_back(bandRowOf(band, bandId(i)));
        // The band's own row has been added above; only its frames are left out. writeReport
        // refuses such a report beforehand.
        if (i >= kMaxBandsWithFrames) continue;
        for (const ReportFrame& f : band.frames) rows.objects.push_back(objectRowOf(f, bandId(i), ++objectId));
    }
    for (const ReportVariable& v : report.variables) rows.variables.push_back(variableRowOf(v));
    return rows;
}

Report fromRows(const ReportRows& rows, SkippedRows* skipped, rt::Byte metricUnits) {
    SkippedRows skip;
    // Starting from a new report means that missing properties leave its defaults in place.
    Report report = newReport(metricUnits);
    if (!rows.properties.empty()) applyProperties(rows.properties.front(), report);

    std::map<rt::Long, std::vector<const ObjectRow*>> framesOf;  // by OBJ:BANDID, in key order
    for (const ObjectRow& o : rows.objects) framesOf[o.BANDID].push_back(&o);
    // Kept bands are renumbered by position: if stored bands 1, 2 and 5 are kept, 5 becomes the
    // third band, and a group header that names 5 as its parent gets the third band's id.
    std::map<rt::Long, rt::Long> position;  // stored BANDID -> the band's BANDID as read
    for (const BandRow& row : rows.bands) {
        ReportBand band = bandOfRow(row);
        const bool repeated = position.count(row.BANDID) != 0;
        // Looks only among bands already kept, so a group header or footer whose parent was left
        // out, or comes later, is left out as well.
        const auto parent = position.find(row.PARENTID);
        if (repeated || (groupChild(band.BANDTYPE) && parent == position.end())) {
            ++skip.bands;
            continue;
        }
        // For other band types PARENTID stays as it was stored.
        if (groupChild(band.BANDTYPE)) band.PARENTID = parent->second;
        if (auto f = framesOf.find(row.BANDID); f != framesOf.end())
            for (const ObjectRow* o : f->second) band.frames.push_back(frameOfRow(*o));
        report.bands.push_back(std::move(band));
        position[row.BANDID] = bandId(report.bands.size() - 1);
    }
    std::size_t framesRead = 0;
    for (const ReportBand& b : report.bands) framesRead += b.frames.size();
    // Covers both frames whose BANDID matches no band and frames of bands left out. It cannot fall
    // below zero, because a repeated BANDID is skipped and no frame is attached twice.
    skip.frames = rows.objects.size() - framesRead;

    for (const VariableRow& row : rows.variables) insertVariable(report.variables, variableOfRow(row));
    // A caller that does not need the counts may pass null.
    if (skipped) *skipped = skip;
    return report;
}

}  // namespace reportengine
