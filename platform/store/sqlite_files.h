#pragma once
// The files SQLite keeps beside a data file, and data-file names as SQLite must see them.

#include <chrono>
#include <string>

namespace rt::store {

// The path as a plain file name: SQLite reads a name that begins with "file:" as a URI with
// options (locking off, another file), so such a name is given as "./file:…".
std::string plainFileName(const std::string& path);

// Removes the super-journals ("<file>-mj…") left beside the file by transactions that ended
// mid-commit: those older than minAge that no child journal names any longer. A super-journal
// still named by a child journal is left to SQLite's own recovery of that child.
void sweepStaleSuperJournals(const std::string& path,
                             std::chrono::seconds minAge = std::chrono::minutes(10));

}  // namespace rt::store
