#pragma once
// STP: program parameters.

#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/fixed_string.h"

namespace core {

struct Parameter {
    rt::Long ID;
    rt::String<40> Name;
    rt::Long TPAR;  // kind of value: chooses its editor
    rt::String<1024> Data;
    rt::Long No;    // the number that goes with the value
};

extern const rt::RecordDecl<Parameter> parameterRecord;
extern const rt::FileDecl<Parameter> parameterFile;
extern rt::FileRef<Parameter> STP;

}  // namespace core
