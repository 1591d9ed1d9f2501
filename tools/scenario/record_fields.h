#pragma once
// The record fields a scenario names: "Name=Чай", "Ost[9]=5", "Name^=Ча" (a beginning), read
// from and written into a file's record buffer by their declared names.

#include "core/framework/record_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct FieldTerm {
    std::string field;
    std::uint32_t element = 1;  // of an array field, 1-based
    std::string value;
    bool prefix = false;        // ^=: the value is a beginning
};

// The terms of the words; nullopt (and `problem`) when one is not <field>=<value>.
std::optional<std::vector<FieldTerm>> parseTerms(const std::vector<std::string>& words, std::string& problem);

// The value of a written term: "today", "today+n" and "today-n" are day numbers, anything
// else is itself.
std::string termValue(std::string_view value);

// The data file of a label (STV, NData, ...; not the aliases), with its record buffer.
std::optional<core::RecordFile> recordFile(std::string_view label);

// Writes the term's value into the buffer; false (and `problem`) for an unknown field or an
// element out of range, or a value that does not fit.
bool setField(const core::RecordFile& file, const FieldTerm& term, std::string& problem);

// Whether the buffer holds the term's value (trailing blanks aside); nullopt for an unknown field.
std::optional<bool> fieldMatches(const rt::FileBase& file, const FieldTerm& term);

}  // namespace scenario
