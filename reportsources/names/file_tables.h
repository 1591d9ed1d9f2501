#pragma once
// The files as a report sees them: per file, its caption and one row per field (the field's
// name in the record, its description and display picture), in the order the dictionary
// offers them. The same rows make the dictionary and bind the names, so a report is offered
// exactly the names it can use. An array field is offered element by element
// ("STV:Ost_1" .. "STV:Ost_9").

#include <span>
#include <string_view>

#include "core/framework/record_file.h"

namespace reportsources {

struct FieldText {
    std::string_view field;  // as declared in the record ("Date_N", "Мах")
    std::string_view text;
    std::string_view picture;
    std::string_view shown = {};  // the name in reports when it is not the field's ("Kol" for "KOL")
};

struct FileTable {
    std::string_view caption;  // the file row's text; the file's label is its name
    core::RecordFile file;
    std::string_view prefix;  // of the fields' names: "ND" for NData
    std::span<const FieldText> fields;
};

const FileTable& headerTable();       // HN
const FileTable& lineTable();         // NData
const FileTable& goodsTable();        // STV
const FileTable& clientTable();       // CLI
const FileTable& clientAliasTable();  // ACLI, the rows of CLI
const FileTable& cashTable();         // KAS
const FileTable& goodsTypeTable();    // TTV
const FileTable& parameterTable();    // STP: its name and value only
// A temporary file of report lines (_NData) under the names of the waybill lines ("ND:Kol").
FileTable reportLineTable(const core::RecordFile& file);

}  // namespace reportsources
