#pragma once
// The delete routines: each deletes the record current in its file's buffer in one
// transaction with the files that depend on it, after the checks of its relations, in order:
//
//   TTV   refused while goods (STV) have the type
//   STV   its disposal priorities (ACC) deleted; refused while waybill lines (NData) or
//         reservations (RES) name it; its TempT rows deleted
//   HS    its selection lines (SEL) deleted
//   HN    refused while it has lines (NData)
//   CLI   refused while cash operations (KAS, either side), waybills (HN, either side) or
//         reservations (RES) name it
//   MEM, KAS, ACC  the file alone
//
// The record is read again by its position inside the transaction, so the version stored
// then is the one deleted. Result 0 done, 1 failed: the user was told by a standard
// message (34 the transaction could not begin within 2 seconds, 13 a child refuses,
// 17 a delete failed, 35 a read failed), and no file kept a part of the change.

#include "platform/numeric/types.h"

namespace core {

rt::Byte IntegrityDelete_TTV();
rt::Byte IntegrityDelete_STV();
rt::Byte IntegrityDelete_MEM();
rt::Byte IntegrityDelete_KAS();
rt::Byte IntegrityDelete_HS();
rt::Byte IntegrityDelete_HN();
rt::Byte IntegrityDelete_CLI();
rt::Byte IntegrityDelete_ACC();

}  // namespace core
