#pragma once
// Select:PriceList, the parameter window of the goods-book reports: "Подготовка
// прайс-листа" with the kind of goods, the price (a row must be accepted), zero prices, the
// current selection (its parameters through Select:HS), the warehouse and "Отключить все
// фильтры", which disables the rest. "Продолжить" without a price accepted moves the focus to
// the prices; otherwise it gives the choices and ends with true. "Выход" and the close box
// end with false.

#include <string>
#include <vector>

#include "core/framework/procedure.h"
#include "reportsources/sources/price_list_rule.h"

namespace reportsources {

class PriceListWindow : public core::Procedure {
public:
    PriceListWindow(PriceListChoices& choices, bool& accepted);

    // Runs the window on this thread.
    static bool ask(PriceListChoices& choices);

    enum Control {
        kKind = 1, kAll, kWholesale, kGroup, kPriceLabel, kPrices, kZero, kUseSelection, kSelection,
        kWarehouseLabel, kWarehouses, kNoFilters, kContinue, kExit
    };

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    int firstControl() const override { return kAll; }
    void showRules();
    void proceed();

    PriceListChoices& choices_;
    bool& accepted_;
    rt::Long listType_ = 1, zero_ = 0, useSelection_ = 0, noFilters_ = 0, price_ = 0;
    std::vector<std::string> prices_, warehouses_;
};

}  // namespace reportsources
