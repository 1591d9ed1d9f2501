#pragma once
// The client and goods cards by their procedure names.

namespace printing::cards {

void registerCards();

}  // namespace printing::cards
