#pragma once
// Writes the rows of a card into its temporary file (open on this thread): the old rows removed
// and the new ones added in one transaction under an exclusive lock of the file. A failure
// (lock, transaction, a row that cannot be added or does not fit its fields) rolls everything
// back, gives the lock back and shows a message naming the file: the print ends there.

#include "platform/store/file_ref.h"

#include <functional>
#include <string_view>

namespace printing::cards {

// fill: puts the n-th row (0-based) into the file's buffer; false when it does not fit.
// waitSeconds: how long the lock and the transaction wait for another holder.
bool writeCardFile(rt::FileBase& file, std::string_view name, std::size_t rows,
                   const std::function<bool(std::size_t)>& fill, int waitSeconds = 5);

}  // namespace printing::cards
