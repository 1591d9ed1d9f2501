#pragma once

namespace admin {

// Puts the administration's procedures into the procedure table.
void registerAdmin();

}  // namespace admin
