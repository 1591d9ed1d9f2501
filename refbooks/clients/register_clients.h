#pragma once

namespace refbooks {

// Puts this folder's procedures into the procedure table.
void registerClients();

}  // namespace refbooks
