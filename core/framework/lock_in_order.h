#pragma once
// Locking several files for a transaction without deadlocking another station: the files in
// their order, each with a second's wait; a round that cannot take them all gives back what
// it took, and the next round starts again from the first.

#include "platform/store/file_ref.h"

#include <vector>

namespace core {

// True when every file is locked within `rounds` rounds.
bool lockInOrder(const std::vector<rt::FileBase*>& files, int rounds = 10);

}  // namespace core
