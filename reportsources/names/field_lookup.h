#pragma once
// The names a file's table offers, each with its row and the field's declaration in the
// record: "STV:Name" for a field, "STV:Ost_1" .. "STV:Ost_9" for the elements of an array. A
// row that names no field of the record is a fault of the table and throws std::logic_error.

#include <cstdint>
#include <string>
#include <vector>

#include "reportsources/names/file_tables.h"

namespace reportsources {

struct OfferedField {
    const FieldText* row;
    const rt::FieldDecl* decl;
    std::uint32_t element;  // 1-based in an array, 0 for a field that is none
    std::string name;
};

std::vector<OfferedField> offeredFields(const FileTable& table);

}  // namespace reportsources
