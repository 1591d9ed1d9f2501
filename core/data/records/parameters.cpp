/*
 * Builds STP, the parameters file, which opens without a password.
 */
#include "core/data/records/parameters.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = Parameter;

// A parameter is found by its ID, which must be unique; one with ID 0 can be stored but is left
// out of the key.
const rt::RecordDecl<Parameter> parameterRecord{
    "STP",
    {field("ID", &R::ID), field("Name", &R::Name), field("TPAR", &R::TPAR), field("Data", &R::Data),
     field("No", &R::No)},
    {key("BY_ID", {asc(&R::ID)}, keys::Primary)}};

// no password
const rt::FileDecl<Parameter> parameterFile{.record = parameterRecord, .path = &STP_File};
rt::FileRef<Parameter> STP{parameterFile, "STP"};

}  // namespace core
