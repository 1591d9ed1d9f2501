#pragma once
// Who works with the program: set by the login (Verify:Password), shared by all threads.
// Usr itself lives with the start-up settings (core/start_settings.h).

#include "platform/numeric/types.h"
#include "platform/text/array1.h"

namespace core {

// Rights of the logged-in user: [1] administration, [2] goods receipts, [3] sales, [4] cash
// operations, [5] invoices, [6] reference books and critical operations; [7], [8] unused.
extern rt::Array1<rt::Byte, 8> UserAccess;
extern rt::Long CurrentSel;  // the user's current goods selection ([CurrentSel] <user>)

// The procedures of the start-up and help menu, on the first thread.
void Splash();
void Verify_Password();  // returns only when the login succeeded
void _About();

}  // namespace core
