#pragma once
// The picture wizard's window over a caller's picture.

#include <cstddef>
#include <string>

namespace designer {

// Builds a picture page by page; "Готово" writes it into picture, cut to length. True when
// the picture differs from what it was on entry.
bool MaskWizard(std::string& picture, std::size_t length = 20);

}  // namespace designer
