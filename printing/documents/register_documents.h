#pragma once

namespace printing {

// Puts the printed documents' procedures into the procedure table.
void registerDocuments();

}  // namespace printing
