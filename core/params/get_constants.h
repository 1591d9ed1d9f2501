#pragma once
// Get:Constants: the start-up preparation. Main runs it on the first thread before the frame
// opens; the parameter list runs it again on its own thread after every change, so that the
// globals of parameter_globals.h follow the edited values at once.
//
// As a procedure (section "Get:Constants" of the settings file for its window): it opens
// ASTV, HN, IDAUTO, KAS, NData, OOP, RES, STP and STV by the opening protocol (version check,
// shared open that creates a missing file, use counters), opens the small window
// "Подготовка программы к работе", lets the face show it, runs Get_Constants_Prepare and
// leaves: the files are given back, the window's position saved and the window closed.
// Like every procedure it leaves ResponseCode 2.

namespace core {

void Get_Constants();

// The work routine, on this thread's open KAS and STP:
// - KAS records 1 to 3 (the running totals) are added blank where missing;
// - every parameter of parameter_defaults.h is read by STP:BY_ID and, when the read fails,
//   added with its default, group by group; an existing record is never changed;
// - loaded into the globals from the record (read or just added): the firm's data
//   (1001..1013), ExtraPriceName and ExtraPricePct (2001..2004), TempDir (5001) and
//   ReportsDir (5002).
// An add that fails with a duplicate key means another station added the record meanwhile:
// it is read back and used. Any other failed add (or a failed read-back) ends the program
// with code 1 and the error text immediately followed by the file's name.
void Get_Constants_Prepare();

}  // namespace core
