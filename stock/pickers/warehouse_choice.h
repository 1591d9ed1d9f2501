#pragma once
// Select:Warehouse ("Выбор склада"): eight radio buttons named after the warehouses
// (Qlt_Name[1..8]); choosing one sets the thread's No_Quelt and closes at once, "Выбрать"
// closes leaving it. A No_Quelt of 0 becomes 1 on opening. ResponseCode is always 2; nothing
// is written to any file, and no window position is kept.

#include "core/framework/procedure.h"

namespace stock {

class WarehouseChoice : public core::Procedure {
public:
    static constexpr int kGroup = 1, kFirstRadio = 2, kChoose = 10;  // radios 2..9: warehouses 1..8

    WarehouseChoice();

private:
    bool beforeOpen() override;
    void layout(rt::Window& w) override;
    void onEvent(const rt::WindowEvent& ev) override;
    int firstControl() const override { return kFirstRadio; }
};

}  // namespace stock
