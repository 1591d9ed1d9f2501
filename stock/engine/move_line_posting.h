#pragma once
// The postings of an internal move's line: added, changed, deleted. Each is one transaction
// over HN, STV and NData with HN and STV (change and delete: NData too) locked: the line is
// written, its quantity leaves the sending warehouse STV:Ost[HN:From] (the total STV:Ost[9]
// stays: the goods are in transit until the move is accepted), and HN:Total and HN:Current
// take the line amount. A line of an accepted move (HN:Is_Pay not 0) is neither added nor
// changed.
//
// `in` (line_input.h) holds the move, the line as the form has it (for change and delete its
// ID) and the goods (insert), loaded into the HN, ND and STV buffers. After a refused change
// the ND buffer holds the quantity and price typed.

#include "stock/engine/line_input.h"
#include "stock/engine/posting.h"

namespace stock::engine {

Result addMoveLine(const LineInput& in, bool ignoreReservations);
// Done, or unchanged when quantity and price are those stored.
Result changeMoveLine(const LineInput& in, bool ignoreReservations);
Result deleteMoveLine(const LineInput& in);

}  // namespace stock::engine
