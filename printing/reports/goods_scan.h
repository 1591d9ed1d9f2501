#pragma once
// The goods loop of the goods reports: the goods in the text order of their type
// (STV by BY_TTV), the current selection's filter and the goods type look-up. The files are
// the caller's, opened through their use counters.

#include "platform/numeric/types.h"

namespace printing::reports {

class GoodsScan {
public:
    // Clears the STV and TTV buffers and stands before the first goods item.
    void start();
    // From then on reads only the goods with stock at the warehouse (1..8, 9 all: Ost[w] not
    // zero), in the same order, through the store's order of them.
    void onlyWithStockAt(int warehouse);
    // Reads the next goods item into STV. False at the end, or after a read error, which
    // shows message 35 and sets error().
    bool next();
    bool error() const { return error_; }
    long records() const;

    // True when the current selection (CurrentSel) holds the goods item.
    static bool inSelection(rt::Long goodsId);
    // Reads the goods type into TTV; a missing type leaves the buffer cleared.
    static void loadType(long type);

private:
    bool error_ = false;
};

}  // namespace printing::reports
