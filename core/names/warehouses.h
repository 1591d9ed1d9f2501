#pragma once
// Warehouses: 1..8 are the warehouses themselves; element 9 of the per-warehouse arrays
// (STV:Ost, STV:Reserv, Qlt_Name) holds all warehouses together.

namespace core {

inline constexpr int WarehouseCount = 8;
inline constexpr int AllWarehouses = 9;

}  // namespace core
