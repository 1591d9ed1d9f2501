#pragma once
// Move:End, the acceptance of an internal move at its receiving warehouse ("Идет прием
// товара..."). Called with RequestCode 2 and the move in the HN buffer.
//
// After "Произвести прием товара ?" is answered Yes, one transaction over HN, STV and NData,
// with the three files locked, takes the move's lines one per timer tick: each line's
// quantity goes into STV:Ost[HN:To_] (STV:Ost[9] stays), its ND:OST becomes 0 and its amount
// leaves HN:Current. When the lines are done and HN:Current is exactly 0 the header gets
// HN:To_Man := Usr and HN:Is_Pay := 1 and everything commits (ResponseCode 1). Any failure,
// "Остановить!" or closing the window rolls the whole acceptance back (ResponseCode 2).

#include "core/framework/procedure.h"
#include "platform/numeric/types.h"

#include <string>
#include <string_view>

namespace stock {

// The entry of the procedure table: the question first, then the acceptance.
void Move_End();

class MoveAcceptance : public core::Procedure {
public:
    // Controls, for tests.
    static constexpr int kProgress = 1, kStop = 2;

    MoveAcceptance();

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onReturn() override;

    // Begins the transaction and takes the locks; false: told, nothing is left open.
    bool start();
    bool lockAll();
    // One line of the pass; false when the pass has ended.
    bool step();
    // Commit and close (ResponseCode 1); the end of the procedure.
    [[noreturn]] void succeed();
    // Roll back, tell the text and close (ResponseCode 2); the end of the procedure.
    [[noreturn]] void failWith(std::string_view text);
    static void unlockAll();

    int ticks_ = 0;
    bool active_ = false;  // the transaction is open
};

}  // namespace stock
