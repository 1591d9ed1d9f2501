#pragma once
// The four tables of a report file (*.rpt, one store file): the report's properties (PRO, one
// row), its bands (BAN), its frames (OBJ) and its variables (VAR). The tables of a file are
// "<file>\!Properties", "<file>\!Bands", "<file>\!Objects" and "<file>\!Variables"; the path
// variables below name the file whose tables open next (report_tables.h sets them right before
// every open).
//
// PAGEID is 1 in every row (an unsigned 16-bit number in the record's image; stored here as
// SHORT). OBJ:BANDID keeps one byte of its band's BANDID, so a file holds frames on its first
// 255 bands only.

#include <string>

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace reportengine {

struct PropertiesRow {
    rt::String<32> REPORTTYPE;
    rt::String<64> REPORTNAME;
    rt::Byte LANDSCAPEFLAG;
    rt::Long PAPERWIDTH;
    rt::Long PAPERHEIGHT;
    rt::Long LEFTINDENT;
    rt::Long RIGHTINDENT;
    rt::Long TOPINDENT;
    rt::Long BOTTOMINDENT;
    rt::String<32> FONTNAME;
    rt::Byte FONTSIZE;
    rt::Long FONTCOLOR;
    rt::Long FONTSTYLE;
    rt::String<1024> FILTER;
};

struct BandRow {
    rt::Short PAGEID;
    rt::Long BANDID;
    rt::Long PARENTID;
    rt::Byte BANDTYPE;
    rt::Byte BREAKLEVEL;
    rt::Long XPOSITION;
    rt::Long WIDTH;
    rt::Long HEIGHT;
    rt::String<32> FONTNAME;
    rt::Byte FONTSIZE;
    rt::Long FONTCOLOR;
    rt::Long FONTSTYLE;
    rt::String<255> BANDEXPRESSION;  // the expression, then a NUL and the trailing text
    rt::Byte PAGEBEFORE;
    rt::Byte PAGEAFTER;
    rt::Byte WITHPRIOR;
    rt::Byte WITHNEXT;
};

struct ObjectRow {
    rt::Short PAGEID;
    rt::Byte BANDID;
    rt::Long OBJECTID;  // the frame's number in the report when written
    rt::Long XPOSITION;
    rt::Long YPOSITION;
    rt::Long WIDTH;
    rt::Long HEIGHT;
    rt::Long FILLCOLOR;
    rt::Long BORDERCOLOR;
    rt::Byte TOPBORDER;
    rt::Byte BOTTOMBORDER;
    rt::Byte LEFTBORDER;
    rt::Byte RIGHTBORDER;
    rt::String<1> LINEWIDTH;
    rt::String<40> NAME;  // "IMAGE" for an image frame
    rt::String<20> PICTURE;
    rt::String<255> CONTENTS;
    rt::Byte SPLITENABLE;
    rt::Byte ALIGNMENTH;
    rt::Byte ALIGNMENTV;
    rt::String<32> FONTNAME;
    rt::Byte FONTSIZE;
    rt::Long FONTCOLOR;
    rt::Long FONTSTYLE;
    rt::Short OFFSETLEFT;
    rt::Short OFFSETRIGHT;
    rt::Short OFFSETTOP;
    rt::Short OFFSETBOTTOM;
    rt::Short OFFSETBETWEEN;
};

struct VariableRow {
    rt::String<64> FIELDNAME;  // the name, then the picture when it begins with "@"
    rt::String<512> FIELDTOTOTAL;
    rt::Byte TOTALTYPE;
    rt::Long EVALUATEON;
    rt::Long RESETON;
};

extern const rt::RecordDecl<PropertiesRow> propertiesRecord;
extern const rt::RecordDecl<BandRow> bandRecord;
extern const rt::RecordDecl<ObjectRow> objectRecord;
extern const rt::RecordDecl<VariableRow> variableRecord;

extern std::string PropertiesTable;
extern std::string BandsTable;
extern std::string ObjectsTable;
extern std::string VariablesTable;

extern rt::FileRef<PropertiesRow> PRO;
extern rt::FileRef<BandRow> BAN;
extern rt::FileRef<ObjectRow> OBJ;
extern rt::FileRef<VariableRow> VAR;

}  // namespace reportengine
