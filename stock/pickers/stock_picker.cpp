/*
 * Runs the goods list that the pickers share: two tabs over STV, one narrowed by the derived
 * class's filter and one by goods type, with stock cells computed as rows are drawn. The members
 * QLT_msk, Nul_, Res_ and ID_TTV carry the state: controls and the current warehouse set them,
 * setup binds them by name for the filter strings, and the list is reread after a control changes
 * them. The STV buffer serves both as the list's record and as the result for the caller, so the
 * constructor saves it and onReturn decides what it finally holds.
 */
#include "stock/pickers/stock_picker.h"

#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/framework/procedure_codes.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "core/thread_choices.h"
#include "stock/pickers/reservation_recount.h"
#include "stock/pickers/stock_figures.h"

namespace stock {

using namespace rt::literals;
using core::STV;
using core::TTV;

namespace {

std::vector<core::RecordFile> withGoods(std::vector<core::RecordFile> files) {
    files.push_back(&STV);
    files.push_back(&TTV);
    return files;
}

}  // namespace

// caller_ keeps the whole STV record, not just its ID, because browsing overwrites the buffer and
// a cancelled choice has to hand it back intact.
StockPicker::StockPicker(std::string name, std::vector<core::RecordFile> files, std::string filter)
    : ListTemplate(std::move(name), STV, withGoods(std::move(files))), caller_(*STV), filter_(std::move(filter)) {
    keepDesignedMinimum();
    view().join(TTV, "BY_ID", {"ID_TTV"});
    QLT_msk = warehouseMask(core::No_Quelt());
}

void StockPicker::layout(rt::Window& w) {
    w.setCaption("Выбор товара"_cp);
    w.setSize(420, 280);
    listColumns();
    extra(Ost);
    extra(Qlt_Ost);

    selectButton(kSelect, "Выбрать"_cp).isDefault = true;
    moreButtons();
    button(kRecount, "Пересчитать"_cp, [this] { recount(); });

    sheet(kSheet);
    sortTab(kNameTab, "По наименованию"_cp,
            {.key = "BY_NAME", .filter = filter_, .locator = core::Locator::Entry, .stops = core::Stops::String,
             .stopClasses = 13});
    locatorEntry(kLocatorPrompt, kLocator, "Наименование товара:"_cp, STV->Name, "@s40");
    w.check(kZero, "Нулевые остатки"_cp, rt::bind(Nul_));
    // STV:ID_TTV is text while the chosen type is a number, so prime converts it before it can
    // serve as the key value. The filter compares the same two values.
    sortTab(kTypeTab, "По типу"_cp,
            {.key = "BY_TTV",
             .filter = "UPPER(STV:ID_TTV) = UPPER(ID_TTV)",
             .range = 1,
             .prime = [this] { STV->ID_TTV = std::to_string(ID_TTV); },
             .stops = core::Stops::String,
             .stopKeyLength = 20,
             .stopClasses = 1});
    w.prompt(kTypePrompt, "Фильтр"_cp);
    w.dropList(kTypeList, rt::bind(typeText_), types_.rows(), "160L(2)~Тип товара~@s40@"_cp);
    w.into(0);

    // Ticked (0): the stock less the reservations.
    w.check(kNet, "Учитывать заказы"_cp, rt::bind(Res_), "0", "1");
    closeButton(kClose, "Close");
    w.prompt(kWarehouseName, warehouseName(core::No_Quelt()));
}

void StockPicker::setup() {
    // The filter strings refer to these names, so a name changed here must be changed in the
    // filters too, including the one SalesPicker passes in.
    bindLocal("QLT_msk", QLT_msk);
    bindLocal("Nul_", Nul_);
    bindLocal("Res_", Res_);
    bindLocal("ID_TTV", ID_TTV);
    bindLocal("Ost", Ost);
    bindLocal("Qlt_Ost", Qlt_Ost);
    bindLocal("No_Quelt", core::No_Quelt());
    // The framework binds no array fields; the sales picker's filter reads STV:Ost[9].
    bindLocal("STV:Ost", STV->Ost);
}

void StockPicker::onOpened() {
    if (!types_.fill()) {
        // Set before leaving so that onReturn takes the branch that restores the caller's record.
        ProcResponse = core::Response::Cancelled;
        leave();
    }
    typeText_ = types_.nameOf(ID_TTV);
    window().display(kTypeList);
}

void StockPicker::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    switch (ev.control) {
    case kTypeList:
        // Both the type tab's filter and its key value read ID_TTV, so it has to be set before the
        // refresh.
        ID_TTV = types_.idAt(window().selected(kTypeList));
        forceRefresh = true;
        RefreshWindow();
        break;
    // The zero box changes which rows pass the filter, the reservations box what the stock cells
    // show; either way the rows on screen are out of date.
    case kZero:
    case kNet:
        reread();
        break;
    default:
        break;
    }
}

void StockPicker::reread() {
    forceRefresh = true;
    RefreshWindow();
}

// Updates the mask and the name only. The rows shown are not reread here.
void StockPicker::takeWarehouse() {
    QLT_msk = warehouseMask(core::No_Quelt());
    window().setText(kWarehouseName, warehouseName(core::No_Quelt()));
}

// Nothing to recount without a highlighted goods item.
void StockPicker::recount() {
    if (rowCount() == 0) return;
    // ReservationRecount takes its goods from the STV buffer, so the highlighted record must be
    // loaded there first. The reread afterwards brings the new sums into the list.
    rereadHighlighted();
    core::callProcedure<ReservationRecount>(core::Request::None);
    reread();
}

// Leaves one of three results in STV: the caller's record when nothing was chosen, the highlighted
// record read again in full, or a cleared buffer if the list is empty despite a Completed
// response. Derived classes that copy STV must call this first.
void StockPicker::onReturn() {
    if (!filesOpened()) return;
    if (ProcResponse != core::Response::Completed) {
        *STV = caller_;
        return;
    }
    if (rowCount() > 0) rereadHighlighted();
    else STV.clear();
}

rt::ListCell StockPicker::totalCell() {
    // Res_ is 0 while the box is ticked, so 0 means net of reservations. With 10 in stock and 10
    // reserved the result is 0, which is drawn red.
    Ost = stockFigures(*STV, core::No_Quelt(), Res_ == 0).total;
    rt::ListCell c = rt::detail::toCell(Ost);
    if (Ost.value().sign() <= 0) c.fg = c.selectedFg = kRed;
    return c;
}

rt::ListCell StockPicker::hereCell() {
    Qlt_Ost = stockFigures(*STV, core::No_Quelt(), Res_ == 0).here;
    rt::ListCell c = rt::detail::toCell(Qlt_Ost);
    if (Qlt_Ost.value().sign() <= 0) {
        // The highlighted row gets a different colour here, unlike the total, which is red in both
        // states.
        c.fg = kBlue;
        c.selectedFg = kYellow;
    }
    return c;
}

// Converts the total over all warehouses; packsHere below counts whole packs of the current
// warehouse only.
rt::Decimal StockPicker::packs() const { return stockFigures(*STV, core::No_Quelt(), Res_ == 0).packs; }
rt::Long StockPicker::packsHere() const { return stockFigures(*STV, core::No_Quelt(), Res_ == 0).packsHere; }

}  // namespace stock
