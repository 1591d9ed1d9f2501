/*
 * Describes the tables of a report file to the store: which fields a row has, under which names,
 * and which keys order them. Each table is built up in three steps, a record declaration, a file
 * declaration that joins it to a path variable, and the shared FileRef the other code works
 * through. The definitions stand in that order because objects in one source file are initialized
 * from top to bottom, and each step refers to the one before.
 */
#include "reportengine/file/report_records.h"

namespace reportengine {

using rt::asc;
using rt::field;
using rt::key;

namespace {
// Used by the band and frame keys; no two rows may have the same values in all the key's fields.
constexpr rt::KeyFlags kPrimary{.unique = true, .primary = true};
}

// No key: the single row is read in stored order. Names given here are also the column names that
// SQL on the file uses.
const rt::RecordDecl<PropertiesRow> propertiesRecord{
    "PRO",
    {field("REPORTTYPE", &PropertiesRow::REPORTTYPE), field("REPORTNAME", &PropertiesRow::REPORTNAME),
     field("LANDSCAPEFLAG", &PropertiesRow::LANDSCAPEFLAG), field("PAPERWIDTH", &PropertiesRow::PAPERWIDTH),
     field("PAPERHEIGHT", &PropertiesRow::PAPERHEIGHT), field("LEFTINDENT", &PropertiesRow::LEFTINDENT),
     field("RIGHTINDENT", &PropertiesRow::RIGHTINDENT), field("TOPINDENT", &PropertiesRow::TOPINDENT),
     field("BOTTOMINDENT", &PropertiesRow::BOTTOMINDENT), field("FONTNAME", &PropertiesRow::FONTNAME),
     field("FONTSIZE", &PropertiesRow::FONTSIZE), field("FONTCOLOR", &PropertiesRow::FONTCOLOR),
     field("FONTSTYLE", &PropertiesRow::FONTSTYLE), field("FILTER", &PropertiesRow::FILTER)}};

// KEYBANDID is looked up by this name when bands are read and erased, so renaming it means
// changing those calls too. PAGEID comes first so that the bands of a page stand together, in
// order of BANDID.
const rt::RecordDecl<BandRow> bandRecord{
    "BAN",
    {field("PAGEID", &BandRow::PAGEID), field("BANDID", &BandRow::BANDID), field("PARENTID", &BandRow::PARENTID),
     field("BANDTYPE", &BandRow::BANDTYPE), field("BREAKLEVEL", &BandRow::BREAKLEVEL),
     field("XPOSITION", &BandRow::XPOSITION), field("WIDTH", &BandRow::WIDTH), field("HEIGHT", &BandRow::HEIGHT),
     field("FONTNAME", &BandRow::FONTNAME), field("FONTSIZE", &BandRow::FONTSIZE),
     field("FONTCOLOR", &BandRow::FONTCOLOR), field("FONTSTYLE", &BandRow::FONTSTYLE),
     field("BANDEXPRESSION", &BandRow::BANDEXPRESSION), field("PAGEBEFORE", &BandRow::PAGEBEFORE),
     field("PAGEAFTER", &BandRow::PAGEAFTER), field("WITHPRIOR", &BandRow::WITHPRIOR),
     field("WITHNEXT", &BandRow::WITHNEXT)},
    {key("KEYBANDID", {asc(&BandRow::PAGEID), asc(&BandRow::BANDID)}, kPrimary)}};

// With BANDID ahead of OBJECTID, reading along the key gives the frames band by band, and within a
// band in the order in which they were numbered.
const rt::RecordDecl<ObjectRow> objectRecord{
    "OBJ",
    {field("PAGEID", &ObjectRow::PAGEID), field("BANDID", &ObjectRow::BANDID),
     field("OBJECTID", &ObjectRow::OBJECTID), field("XPOSITION", &ObjectRow::XPOSITION),
     field("YPOSITION", &ObjectRow::YPOSITION), field("WIDTH", &ObjectRow::WIDTH),
     field("HEIGHT", &ObjectRow::HEIGHT), field("FILLCOLOR", &ObjectRow::FILLCOLOR),
     field("BORDERCOLOR", &ObjectRow::BORDERCOLOR), field("TOPBORDER", &ObjectRow::TOPBORDER),
     field("BOTTOMBORDER", &ObjectRow::BOTTOMBORDER), field("LEFTBORDER", &ObjectRow::LEFTBORDER),
     field("RIGHTBORDER", &ObjectRow::RIGHTBORDER), field("LINEWIDTH", &ObjectRow::LINEWIDTH),
     field("NAME", &ObjectRow::NAME), field("PICTURE", &ObjectRow::PICTURE), field("CONTENTS", &ObjectRow::CONTENTS),
     field("SPLITENABLE", &ObjectRow::SPLITENABLE), field("ALIGNMENTH", &ObjectRow::ALIGNMENTH),
     field("ALIGNMENTV", &ObjectRow::ALIGNMENTV), field("FONTNAME", &ObjectRow::FONTNAME),
     field("FONTSIZE", &ObjectRow::FONTSIZE), field("FONTCOLOR", &ObjectRow::FONTCOLOR),
     field("FONTSTYLE", &ObjectRow::FONTSTYLE), field("OFFSETLEFT", &ObjectRow::OFFSETLEFT),
     field("OFFSETRIGHT", &ObjectRow::OFFSETRIGHT), field("OFFSETTOP", &ObjectRow::OFFSETTOP),
     field("OFFSETBOTTOM", &ObjectRow::OFFSETBOTTOM), field("OFFSETBETWEEN", &ObjectRow::OFFSETBETWEEN)},
    {key("KEYOBJECTID", {asc(&ObjectRow::PAGEID), asc(&ObjectRow::BANDID), asc(&ObjectRow::OBJECTID)}, kPrimary)}};

// KEYRESETON is not unique, so several variables may share one RESETON value. Reading a report
// does not use it but takes the variables in stored order.
const rt::RecordDecl<VariableRow> variableRecord{
    "VAR",
    {field("FIELDNAME", &VariableRow::FIELDNAME), field("FIELDTOTOTAL", &VariableRow::FIELDTOTOTAL),
     field("TOTALTYPE", &VariableRow::TOTALTYPE), field("EVALUATEON", &VariableRow::EVALUATEON),
     field("RESETON", &VariableRow::RESETON)},
    {key("KEYRESETON", {asc(&VariableRow::RESETON)})}};

// Empty until a caller sets them; they must be filled before the matching table is opened.
std::string PropertiesTable;
std::string BandsTable;
std::string ObjectsTable;
std::string VariablesTable;

namespace {
// The declarations keep the address of the path variable, not its text, so one FileRef can serve
// one report file after another.
const rt::FileDecl<PropertiesRow> propertiesFile{.record = propertiesRecord, .path = &PropertiesTable};
const rt::FileDecl<BandRow> bandsFile{.record = bandRecord, .path = &BandsTable};
const rt::FileDecl<ObjectRow> objectsFile{.record = objectRecord, .path = &ObjectsTable};
const rt::FileDecl<VariableRow> variablesFile{.record = variableRecord, .path = &VariablesTable};
}  // namespace

// One set for the whole program, so two report files cannot be worked on through them at the same
// time.
rt::FileRef<PropertiesRow> PRO{propertiesFile, "PRO"};
rt::FileRef<BandRow> BAN{bandsFile, "BAN"};
rt::FileRef<ObjectRow> OBJ{objectsFile, "OBJ"};
rt::FileRef<VariableRow> VAR{variablesFile, "VAR"};

}  // namespace reportengine
