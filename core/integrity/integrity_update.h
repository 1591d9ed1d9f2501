#pragma once
// The write routines: each writes its file's record buffer over the stored record in one
// transaction with the files that depend on it. When the record's identifier differs from
// the thread's saved key (saved_keys.h), the children follow:
//
//   TTV   goods (STV:ID_TTV) rewritten with the new type
//   STV   refused (message 12, the old identifier put back into STV:ID) while disposal
//         priorities (ACC) name it; waybill lines (NData), reservations (RES) and TempT
//         rows rewritten
//   HS    selection lines (SEL) rewritten
//   HN    waybill lines (NData) rewritten
//   CLI   waybills from it and to it (HN:From, HN:To_), cash operations it receives and pays
//         (KAS:ID_IN, KAS:ID_OUT) and its reservations (RES) rewritten
//   USR_, STP, MN, MEM, KAS, ACC  the file alone
//
// changedMessage chooses what a record changed by another station since it was read under
// watch shows: 1 standard message 38, 0 message 15 with "Запись изменена другой станцией".
// The record is then watched again and read back by its position, so the buffer holds the
// other station's version. Result 0 done, 1 failed (the user was told: 34, 12, 15, 35), 2
// changed by another station.

#include "platform/numeric/types.h"

namespace core {

rt::Byte IntegrityUpdate_USR_(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_TTV(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_STV(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_STP(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_MN(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_MEM(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_KAS(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_HS(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_HN(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_CLI(rt::Byte changedMessage);
rt::Byte IntegrityUpdate_ACC(rt::Byte changedMessage);

}  // namespace core
