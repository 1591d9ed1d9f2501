/*
 * Builds the enciphered reservations file and two references to it, RES and ARES, each with a
 * record buffer of its own.
 */
#include "core/data/records/reservations.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using R = Reservation;

// An optional key leaves a record out when its parts are all blank. A reservation of goods 12 with
// DATE and TIME 0 is thus missing from BY_DATE but present in BY_STV.
const rt::RecordDecl<Reservation> reservationRecord{
    "RES",
    {field("ID_STV", &R::ID_STV), field("ID_QLT", &R::ID_QLT), field("ID_CLI", &R::ID_CLI),
     field("DATE", &R::DATE), field("TIME", &R::TIME), field("KOL", &R::KOL), field("HOLD", &R::HOLD),
     field("PERIOD", &R::PERIOD)},
    {key("BY_DATE", {asc(&R::DATE), asc(&R::TIME)}, keys::Dup),
     key("BY_STV", {asc(&R::ID_STV), asc(&R::DATE), asc(&R::TIME)}, keys::Dup),
     key("BY_CLI", {asc(&R::ID_CLI)}, keys::Dup)}};

const rt::FileDecl<Reservation> reservationFile{.record = reservationRecord, .path = &Res_File,
                                                .owner = true, .password = &DBPassword,
                                                .enciphered = true};
rt::FileRef<Reservation> RES{reservationFile, "RES"};
rt::FileRef<Reservation> ARES{reservationFile, "ARES"};

}  // namespace core
