#pragma once
// The dictionary string: how a data source describes the names its reports may use, as items
// of five fields, each field followed by "|":
//
//     text|icon|level|name|picture|text|icon|level|name|picture| ...
//
// icon 1 a header or array row, 2 a file at the top of its group (and the "@Data" and
// "@Functions" folders), 3 a file joined many-to-one, 4 a file joined one-to-many, 5 a name
// that can be inserted. |level| is the row's depth; a negative level marks a row with rows
// under it. No field holds "|".

#include <string>
#include <string_view>
#include <vector>

#include "platform/numeric/types.h"

namespace reportsources {

struct DictionaryItem {
    std::string text;
    rt::Short icon = 0;
    rt::Long level = 0;
    std::string name;
    std::string picture;
    friend bool operator==(const DictionaryItem&, const DictionaryItem&) = default;
};

inline constexpr rt::Short kIconRoot = 1, kIconFile = 2, kIconManyToOne = 3, kIconOneToMany = 4,
                           kIconName = 5;

// The items in order. Every field is cut to its first 40 characters; an empty field is
// blank; the fields after the last "|" and an item of fewer than five fields are dropped.
// There is no error: a constant string of a data source is the only input.
std::vector<DictionaryItem> parseDictionary(std::string_view text);

// The string of the items (each field as given, followed by "|").
std::string printDictionary(const std::vector<DictionaryItem>& items);

// What the dictionary tree shows for an item's text: the header keywords ("@ProcessedFiles",
// "@ProcessedTables", "@Others", "@Data", "@Functions") in the builder's language, any other
// text as it is.
std::string displayText(std::string_view text, bool russian);

}  // namespace reportsources
