/*
 * Connects the procedure names of the administration with the code that runs them, so that callers
 * can start a window knowing only its name. Each entry is a small function without captures that
 * runs when the procedure is called, not at registration.
 */
#include "admin/register_admin.h"

#include "admin/archive/backup_list.h"
#include "admin/archive/restore_list.h"
#include "admin/notepad/note_form.h"
#include "admin/notepad/note_list.h"
#include "admin/oplog/oplog_list.h"
#include "admin/oplog/oplog_view.h"
#include "admin/users/password_change.h"
#include "admin/users/user_form.h"
#include "admin/users/user_list.h"
#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"

namespace admin {

void registerAdmin() {
    namespace P = core::Proc;
    // The request code is read inside the function, so each call sees the request current at that
    // moment.
    core::setNamedProcedure(P::Browse_USR, [] { core::callProcedure<UserList>(core::RequestCode()); });
    core::setNamedProcedure(P::Change_USR, [] { core::callProcedure<UserForm>(core::RequestCode()); });
    // This procedure takes no request from the caller; its own function passes Request::None.
    core::setNamedProcedure(P::Change_Password, [] { Change_Password(); });
    core::setNamedProcedure(P::Browse_Memo, [] { core::callProcedure<NoteList>(core::RequestCode()); });
    core::setNamedProcedure(P::Browse_OOP, [] { core::callProcedure<OplogList>(core::RequestCode()); });
    // The log list opens its view through this name, so the two entries belong together.
    core::setNamedProcedure(P::View_OOP, [] { View_OOP(); });
    core::setNamedProcedure(P::Browse_Backup, [] { core::callProcedure<BackupList>(core::RequestCode()); });
    core::setNamedProcedure(P::Update_Select_HN, [] { Update_Select_HN(); });
    core::setNamedProcedure(P::Browse_Restore, [] { core::callProcedure<RestoreList>(core::RequestCode()); });
    core::setNamedProcedure(P::Update_Select_BN, [] { Update_Select_BN(); });
    core::setNamedProcedure(P::Update_Memo, [] { core::callProcedure<NoteForm>(core::RequestCode()); });
}

}  // namespace admin
