#pragma once
// The identifiers of records taken up for change, and the position of the record being
// written, each per program thread.
//
// SaveKey_TTV, _STV, _HS, _HN and _CLI copy the current record's identifier (TTV:ID, STV:ID,
// HS:ID, HN:ID, CLI:ID) into the thread's saved key of that file; the others do nothing and
// are there so that every form and cascade can call the routine of its file. The forms call
// them when they take a record up for change; the cascades before rewriting a child.

#include <string>

#include "platform/numeric/types.h"
#include "platform/store/transaction.h"

namespace core {

struct SavedKeys {
    rt::Long SavedKeyTTV = 0;
    rt::Long SavedKeySTV = 0;
    rt::Long SavedKeyHS = 0;
    rt::Long SavedKeyHN = 0;
    rt::Long SavedKeyCLI = 0;
    // The position of the record being written, to read it again after a failed write.
    // Per thread: the message box of a failed write lets other threads run.
    std::string SavedPosition;
};

SavedKeys& savedKeys();  // the calling thread's

void SaveKey_TTV();
void SaveKey_STV();
void SaveKey_HS();
void SaveKey_HN();
void SaveKey_CLI();
void SaveKey_USR_();
void SaveKey_STP();
void SaveKey_MN();
void SaveKey_MEM();
void SaveKey_KAS();
void SaveKey_ACC();
void SaveKey_TempT();
void SaveKey_SEL();
void SaveKey_RES();
void SaveKey_NData();

// Keeps the thread's current error as the saved error (saved_error.h) and rolls the
// transaction back; the next standard message reports the saved error once. The error
// stays the thread's current error after the rollback.
void SaveErrorAndRollback(rt::store::Transaction& tx);

}  // namespace core
