#pragma once
// Change:Password ("Смена пароля"): the logged-in user (Usr) changes the own password, typed
// twice; the old one is not asked for. Only the password field is written, in a transaction
// over the record read again, so rights changed meanwhile by the administrator stay; a
// password changed meanwhile at another station is not overwritten (message 38). A missing
// own record is a message and the window does not open. ResponseCode is always 2.

namespace admin {

void Change_Password();

}  // namespace admin
