#pragma once
// CLI: clients and their settlement counters (alias ACLI).
//
// The limits field is declared under its Cyrillic name "Мах" (stored and copied by that
// name); C++ identifiers cannot portably hold Cyrillic letters, so the member is Max.

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"
#include "platform/store/memo_blob.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

namespace core {

struct Client {
    rt::Long ID;
    rt::String<40> Name;
    rt::String<60> Adress;
    rt::String<10> Telephone;
    rt::String<20> B_Check;
    rt::String<80> B_Name;
    rt::String<20> B_kcheck;
    rt::String<20> B_BIC;
    rt::String<20> B_City;
    rt::String<20> INN;
    rt::String<20> OKONH;
    rt::String<12> OKPO;
    rt::Array1<rt::DecimalField<13, 2>, 20> Current;  // odd: debit, even: credit
    rt::Array1<rt::DecimalField<13, 2>, 20> Max;      // field "Мах"
    rt::Array1<rt::Byte, 20> Stop_OP;
    rt::Byte UNal;
    rt::Memo<4096> Memo;
};

extern const rt::RecordDecl<Client> clientRecord;
extern const rt::FileDecl<Client> clientFile;
extern rt::FileRef<Client> CLI;
extern rt::FileRef<Client> ACLI;

}  // namespace core
