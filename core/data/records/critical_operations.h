#pragma once
// OOP: log of critical and fictitious operations (alias AOOP).

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

namespace core {

struct CriticalOperation {
    rt::Long ID;
    rt::Long Date;
    rt::Long Time;
    rt::Long ID_STV;
    rt::Long ID_CLI;
    rt::Long Fiction;  // 1 fictitious, 0 critical
    rt::Array1<rt::DecimalField<13, 3>, 9> ChangeT;   // stock by warehouse index
    rt::Array1<rt::DecimalField<13, 2>, 20> ChangeM;  // settlement counters
    rt::Long Place;  // console
    rt::String<40> Man;
};

extern const rt::RecordDecl<CriticalOperation> criticalOperationRecord;
extern const rt::FileDecl<CriticalOperation> criticalOperationFile;
extern rt::FileRef<CriticalOperation> OOP;
extern rt::FileRef<CriticalOperation> AOOP;

}  // namespace core
