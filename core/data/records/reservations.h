#pragma once
// RES: reservations of goods for clients (alias ARES).

#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/store/file_ref.h"

namespace core {

struct Reservation {
    rt::Long ID_STV;
    rt::Byte ID_QLT;  // warehouse 1..8
    rt::Long ID_CLI;
    rt::Long DATE;    // held until this day
    rt::Long TIME;    // and this time of it
    rt::DecimalField<9, 3> KOL;
    rt::Byte HOLD;
    rt::Byte PERIOD;
};

extern const rt::RecordDecl<Reservation> reservationRecord;
extern const rt::FileDecl<Reservation> reservationFile;
extern rt::FileRef<Reservation> RES;
extern rt::FileRef<Reservation> ARES;

}  // namespace core
