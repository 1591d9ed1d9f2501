#pragma once
// The user's rights: indexes into UserAccess (core/login/login_state.h), 1 = granted.
//
//     w.setEnabled(kSave, core::UserAccess[core::Right::Sales] != 0);

namespace core::Right {

inline constexpr int Administration = 1;  // users and their rights
inline constexpr int Receipts = 2;        // receipt of goods
inline constexpr int Sales = 3;           // issue of goods
inline constexpr int Cash = 4;            // cash operations
inline constexpr int Invoices = 5;        // invoices
inline constexpr int Critical = 6;        // reference books and critical corrections

}  // namespace core::Right
