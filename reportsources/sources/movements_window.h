#pragma once
// Select:CheckND, the parameter window of the goods-movements reports: "Отчет по продажам"
// with the period (the end today at every opening), the warehouse, all clients or one (its
// button picks it through Browse:CLI), the price shown in the report, the waybill kind, the
// payment state, the payment kinds (Select:Type:Price; all at every opening) and the current
// selection. "Начать" checks, at the first failure moving the focus there: the end not
// before the start (a beep), a payment state and a kind chosen (a beep), a client when one
// is asked for; then it gives the run its choices and ends with true. The kind, the payment
// state and both options are kept for the next opening in the program.

#include <string>
#include <vector>

#include "core/framework/procedure.h"
#include "reportsources/sources/movement_rule.h"

namespace reportsources {

class MovementsWindow : public core::Procedure {
public:
    MovementsWindow(MovementChoices& choices, bool& accepted);

    static bool ask(MovementChoices& choices);

    enum Control {
        kStartLabel = 1, kStart, kEndLabel, kEnd, kWarehouseLabel, kWarehouses, kClients, kAllClients, kOneClient,
        kFind, kClientName, kPriceLabel, kPrices, kKind, kReceipts, kSales, kMoves, kPayState, kPayAll,
        kPresented, kNotPresented, kPayKinds, kUseSelection, kSelection, kStartButton, kExit
    };

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onReturn() override;
    int firstControl() const override { return kStart; }
    void showRules();
    void begin();
    // A list of another subsystem in select mode, then the window redisplayed.
    void pickWith(std::string_view list);

    MovementChoices& choices_;
    bool& accepted_;
    MovementChoices shown_;
    std::vector<std::string> warehouses_, prices_;
};

// The kind, payment state and options of the last opening anywhere in the program, and
// the last start date.
extern MovementChoices lastMovementChoices;

}  // namespace reportsources
