#pragma once
// The base of the two stock pickers (Select:STV:Out for sales, Select:STV:Res for moves): the
// goods of the current warehouse (No_Quelt) by name, or the goods of one type, with the stock
// net of reservations ("Учитывать заказы", ticked on opening) or raw, and "Пересчитать", which
// recounts the highlighted goods' reservations (Rescan:Reserv) and reads the page again.
//
// - "По наименованию": STV:BY_NAME, only goods whose warehouse mask has the current
//   warehouse's bit and whose total stock is not 0 (unless "Нулевые остатки" is ticked);
//   entry locator "Наименование товара:". Filtered goods are skipped by the view; the
//   page holds only the rows it shows.
// - "По типу": the goods of the type chosen in the drop list, through the key's range (only
//   the rows shown are read), whatever their warehouse or stock.
// - Stock columns: Ost (all warehouses) drawn red when not above 0; Qlt_Ost (the current
//   warehouse) blue, yellow when highlighted, when not above 0.
// - A choice leaves the highlighted goods whole, as stored, in the STV buffer; every other way
//   out leaves the buffer as the caller had it.
//
// Names bound for the filters: QLT_msk, Nul_, Res_, ID_TTV, Ost, Qlt_Ost, No_Quelt.

#include "core/framework/list_template.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "platform/window/control.h"
#include "core/data/records/goods.h"
#include "refbooks/goodslist/goods_type_choice.h"

#include <string>
#include <string_view>
#include <vector>

namespace stock {

class StockPicker : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kSheet = 6, kNameTab = 7,
                         kLocatorPrompt = 8, kLocator = 9, kZero = 10, kTypeTab = 11, kTypePrompt = 12,
                         kTypeList = 13, kNet = 14, kRecount = 15, kWarehouse = 16, kClose = 17, kHelp = 18,
                         kWarehouseName = 19;
    // Colours of the stock columns (0xBBGGRR).
    static constexpr long kRed = 0x0000FF, kBlue = 0xFF0000, kYellow = 0x00FFFF;

    // files: every file but STV and TTV; filter: the name tab's filter.
    StockPicker(std::string name, std::vector<core::RecordFile> files, std::string filter);

protected:
    // The list box with its columns (use the cells below).
    virtual void listColumns() = 0;
    // Buttons beside the select button.
    virtual void moreButtons() {}

    void layout(rt::Window& w) override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onReturn() override;

    // Cells of the stock columns for the record just read.
    rt::ListCell totalCell();
    rt::ListCell hereCell();
    rt::Decimal packs() const;
    rt::Long packsHere() const;

    // The current warehouse's mask and name again (after a change of warehouse).
    void takeWarehouse();
    // Re-reads the page from the highlighted goods (filters and columns may have changed).
    void reread();
    void recount();

    rt::Long QLT_msk = 0;
    rt::Byte Nul_ = 0;
    rt::Byte Res_ = 0;
    rt::Long ID_TTV = 0;
    rt::DecimalField<10, 3> Ost;
    rt::DecimalField<10, 3> Qlt_Ost;

private:
    core::Goods caller_;  // the STV buffer as the caller left it
    std::string filter_;
    rt::String<40> typeText_;
    refbooks::GoodsTypeChoice types_;
};

}  // namespace stock
