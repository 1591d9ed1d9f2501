#pragma once
// A data source's dictionary as a tree of its files, variables and functions; the items of
// the dictionary string are made from it and from the files' tables.
//
// The string's structure: "@ProcessedFiles" (the report kind), the files the source's records
// come from, each with its fields and its joined files one level deeper; "@Others" with the
// further files; "@Data" with the variables; "@Functions" with the functions (named with
// their arguments, "Сумма_строкой(значение)").

#include <string>
#include <string_view>
#include <vector>

#include "reportsources/dictionary/dictionary_string.h"
#include "reportsources/names/file_tables.h"

namespace reportsources {

struct DictionaryFile {
    const FileTable* table;
    rt::Short icon = kIconFile;  // for a joined file kIconManyToOne or kIconOneToMany
    std::vector<DictionaryFile> joined;
};

struct DictionaryName {
    std::string_view text;
    std::string_view name;
    std::string_view picture;
};

struct DictionaryShape {
    std::string_view kind;
    std::vector<DictionaryFile> processed;
    std::vector<DictionaryFile> others;
    std::vector<DictionaryName> data;
    std::vector<DictionaryName> functions;
};

std::vector<DictionaryItem> dictionaryItems(const DictionaryShape& shape);

// The names the items offer: every name row, a function without its arguments.
std::vector<std::string> offeredNames(const std::vector<DictionaryItem>& items);

}  // namespace reportsources
