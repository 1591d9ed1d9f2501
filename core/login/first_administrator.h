#pragma once
// The first administrator of a fresh installation: when USR_ holds no user, the login first
// asks for one (name, the password typed twice) and stores it with every right and the
// password in the protected form. There is no built-in user.
//
// The window ("Первый администратор", position under "Create:Administrator") refuses, with a
// message and the focus on the field: a blank name; a name that cannot be a key of the
// settings file (rt::isSafeProfileName: the login keys the user's [CurrentSel] by it); a
// blank password; two typings that differ (both are cleared). Leading blanks of the name are
// dropped. On success Usr is the new name, so the login preselects it.

namespace core {

// Runs the window on this thread; true when the administrator was stored.
bool CreateFirstAdministrator();

}  // namespace core
