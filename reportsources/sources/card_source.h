#pragma once
// What the client and goods card sources share. Started to print, a card source opens its
// card window (Make:Cli:Card, Make:STV:Card) on its thread and prints nothing itself; the
// window fills its own temporary file and calls the same source again for each print, and
// that nested start prints the report the outer start was handed, whatever a starter has
// left in the hand-over meanwhile. The window removes its temporary file when it closes. A
// design opens no window. Whether a card is open is per thread.
//
// The names every card offers beside its files: H_склад (the nine warehouse names), the
// signers and TypePay (always blank), the run's copies taken when the source starts.

#include <string_view>
#include <vector>

#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"
#include "reportsources/frame/source_frame.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

struct CardVariables {
    rt::Array1<rt::String<40>, 9> H_склад;
    Signers signers;
    rt::String<40> TypePay;
};

// A card window open on this thread through a card source, with what its outer start was
// handed.
struct CardRun {
    bool active = false;
    HandOver handOver;
};

class CardSource : public SourceFrame {
protected:
    CardSource(std::string_view kind, std::string_view cardProcedure, CardRun& run, SourceFace face);

    HandOver takeOver() override;
    bool prepare(bool design) override;
    // The card window on this thread; the tests replace it.
    virtual void openCard();

    // "@Data": H_склад, the signers, TypePay.
    std::vector<DictionaryName> cardNames() const;
    void bindCardNames(NameBinder& binder);

    CardVariables card_;

private:
    std::string_view cardProcedure_;
    CardRun& run_;
};

CardRun& clientCardRun();  // per thread
CardRun& goodsCardRun();

}  // namespace reportsources
