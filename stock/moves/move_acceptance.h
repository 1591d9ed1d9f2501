#pragma once
// Move:End, the acceptance of an internal move at its receiving warehouse ("Идет прием
// товара..."). Called with RequestCode 2 and the move in the HN buffer.
//
// After "Произвести прием товара ?" is answered Yes, the acceptance pass
// (stock/engine/move_acceptance_pass.h) takes the move's lines one per timer tick and
// commits at the end (ResponseCode 1). Any failure, "Остановить!" or closing the window
// rolls the whole acceptance back (ResponseCode 2).

#include "core/framework/procedure.h"
#include "stock/engine/move_acceptance_pass.h"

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

    // Tells a refusal and leaves with the response (the end of the procedure).
    [[noreturn]] void end(const engine::Result& r);

    engine::MoveAcceptancePass pass_;
};

}  // namespace stock
