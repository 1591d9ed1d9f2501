#include "core/integrity/saved_keys.h"

#include "core/data/records.h"
#include "core/saved_error.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/thread/per_thread.h"

namespace core {

SavedKeys& savedKeys() { return rt::perThread<SavedKeys>(); }

void SaveKey_TTV() { savedKeys().SavedKeyTTV = TTV->ID; }
void SaveKey_STV() { savedKeys().SavedKeySTV = STV->ID; }
void SaveKey_HS() { savedKeys().SavedKeyHS = HS->ID; }
void SaveKey_HN() { savedKeys().SavedKeyHN = HN->ID; }
void SaveKey_CLI() { savedKeys().SavedKeyCLI = CLI->ID; }
void SaveKey_USR_() {}
void SaveKey_STP() {}
void SaveKey_MN() {}
void SaveKey_MEM() {}
void SaveKey_KAS() {}
void SaveKey_ACC() {}
void SaveKey_TempT() {}
void SaveKey_SEL() {}
void SaveKey_RES() {}
void SaveKey_NData() {}

// The failing step's error stays the current one (message 15 tells by it whether the
// record was changed by another station): the transaction's rollback keeps it.
void SaveErrorAndRollback(rt::store::Transaction& tx) {
    saveCurrentError();
    tx.rollback();
}

}  // namespace core
