/*
 * Flattens a dictionary shape into a list of items in which the order and a level number express
 * the tree. Rows that hold others carry their level negated and names carry it positive, while the
 * two file sections and the level 0 they use stand at the top. A file puts out its own row, then
 * its fields, then its joined files by recursion. The names a report may use are later read back
 * from the same items by their icon.
 */
#include "reportsources/names/dictionary_shape.h"

#include "reportsources/names/field_lookup.h"

namespace reportsources {

namespace {

const std::string kLine(30, '-');

// With depth 1 the file row gets level -1, its fields get 2 and a joined file gets -2, beside
// those fields.
void addFile(std::vector<DictionaryItem>& items, const DictionaryFile& f, rt::Long depth) {
    const FileTable& t = *f.table;
    items.push_back({std::string(t.caption), f.icon, -depth, t.file.file().label(), ""});
    for (const OfferedField& o : offeredFields(t)) {
        const std::string text(o.row->text), picture(o.row->picture);
        if (o.element == 0) {
            items.push_back({text, kIconName, depth + 1, o.name, picture});
            continue;
        }
        // The first element also puts out the row its array hangs under, so the elements must come
        // together and start at 1. "STV:Ost_1" at depth 1 gives "STV:Ost[?]" at level -2 and the
        // elements at 3. The search runs from the end because a field name may itself contain an
        // underscore.
        if (o.element == 1)
            items.push_back({text, kIconRoot, -(depth + 1), o.name.substr(0, o.name.rfind('_')) + "[?]", ""});
        items.push_back({text, kIconName, depth + 2, o.name, picture});
    }
    for (const DictionaryFile& j : f.joined) addFile(items, j, depth + 1);
}

void addNames(std::vector<DictionaryItem>& items, std::string_view header,
              const std::vector<DictionaryName>& names) {
    items.push_back({std::string(header), kIconFile, -1, kLine, ""});
    for (const DictionaryName& n : names)
        items.push_back({std::string(n.text), kIconName, 2, std::string(n.name), std::string(n.picture)});
}

}  // namespace

std::vector<DictionaryItem> dictionaryItems(const DictionaryShape& shape) {
    std::vector<DictionaryItem> items;
    items.push_back({"@ProcessedFiles", kIconRoot, 0, std::string(shape.kind), ""});
    for (const DictionaryFile& f : shape.processed) addFile(items, f, 1);
    items.push_back({"@Others", kIconRoot, 0, kLine, ""});
    for (const DictionaryFile& f : shape.others) addFile(items, f, 1);
    addNames(items, "@Data", shape.data);
    addNames(items, "@Functions", shape.functions);
    return items;
}

std::vector<std::string> offeredNames(const std::vector<DictionaryItem>& items) {
    std::vector<std::string> names;
    for (const DictionaryItem& i : items) {
        if (i.icon != kIconName) continue;
        // Without a bracket find gives npos and the whole name is kept.
        names.push_back(i.name.substr(0, i.name.find('(')));
    }
    return names;
}

}  // namespace reportsources
