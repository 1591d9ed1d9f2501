#pragma once
// The files the card sources offer beside those of names/file_tables.h: the operations log
// OOP and its alias, the aliases of the cash and header files, and the cards' temporary files
// _T and _S.

#include "reportsources/names/file_tables.h"

namespace reportsources {

const FileTable& criticalTable();       // OOP
const FileTable& criticalAliasTable();  // AOOP
const FileTable& cashAliasTable();      // AKAS
const FileTable& headerAliasTable();    // AHN
const FileTable& clientCardTable();     // _T, under the names "T:Date" ..
const FileTable& goodsCardTable();      // _S

}  // namespace reportsources
