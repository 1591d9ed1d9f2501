/*
 * Turns a file's table into the names a report can use, checking each row against the record's
 * declaration on the way.
 */
#include "reportsources/names/field_lookup.h"

#include <stdexcept>

namespace reportsources {

namespace {

const rt::FieldDecl& declaredField(const FileTable& table, std::string_view field) {
    for (const rt::FieldDecl& f : table.file.layout().fields())
        if (f.name == field) return f;
    throw std::logic_error(table.file.file().label() + " has no field " + std::string(field));
}

}  // namespace

// The lookup uses the record's name and the result the shown one: the row "KOL" is found as KOL
// and offered as "ND:Kol". The pointers lead to the table's rows and the record's layout, which
// must outlive the result.
std::vector<OfferedField> offeredFields(const FileTable& table) {
    std::vector<OfferedField> out;
    for (const FieldText& row : table.fields) {
        const rt::FieldDecl& decl = declaredField(table, row.field);
        const std::string name =
            std::string(table.prefix) + ":" + std::string(row.shown.empty() ? row.field : row.shown);
        if (decl.count == 1) {
            out.push_back({&row, &decl, 0, name});
            continue;
        }
        for (std::uint32_t e = 1; e <= decl.count; ++e)
            out.push_back({&row, &decl, e, name + "_" + std::to_string(e)});
    }
    return out;
}

}  // namespace reportsources
