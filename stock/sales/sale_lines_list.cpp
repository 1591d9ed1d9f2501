/*
 * Shows and edits the lines of the waybill that the caller left in the HN buffer. setup binds
 * resetId_ under the name that ties the sort order to HN:ID, and the goods names come through a
 * join on ID_Tov. Line forms run through LineFormCall, which switches to the waybill's sending
 * warehouse and reloads HN, so that onListEvent can redisplay a current total.
 */
#include "stock/sales/sale_lines_list.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/names/warehouses.h"
#include "core/start_settings.h"
#include "core/thread_choices.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "stock/kept_counter.h"
#include "stock/waybill_lines.h"

namespace stock {

using namespace rt::literals;
using core::ACLI;
using core::ASTV;
using core::CLI;
using core::HN;
using core::NData;
using core::STV;
using core::TTV;

namespace {

// The line form, on the waybill's sending warehouse; afterwards the header as stored.
struct LineFormCall {
    // Points at the list's counters_, so the counter file opened for a new line outlives this one
    // form call.
    explicit LineFormCall(std::optional<core::CounterFile>* kept) : kept(kept) {}
    void run() {
        keepCounterForNewLine(*kept);
        core::No_Quelt() = HN->From;
        core::callNamed(core::Proc::Update_OutData);
        if (core::NavigationCode() == core::Navigation::None) {
            // The form's response is saved around the read and put back, so the list sees how the
            // form ended, not what the read may leave there. With navigation pending the read is
            // skipped.
            const rt::Long response = core::ResponseCode();
            HN.get("BY_ID");
            core::ResponseCode() = response;
        }
    }
    std::optional<core::CounterFile>* kept;
};

}  // namespace

SaleLinesList::SaleLinesList()
    : ListTemplate(core::Proc::Browse_OutData, NData, {&ACLI, &CLI, &HN, &NData, &STV, &TTV, &ASTV}) {
    view().join(STV, "BY_ID", {"ID_Tov"});
    useForm<LineFormCall>(&counters_);
}

void SaleLinesList::layout(rt::Window& w) {
    w.setCaption("Данные накладной"_cp);
    w.setSize(420, 240);
    w.prompt(kNoPrompt, "Накладная "_cp);
    w.readOnlyEntry(kNo, rt::bind(HN->No), "@n6");
    w.sameRow();
    w.prompt(kDatePrompt, "от "_cp);
    w.sameRow();
    w.readOnlyEntry(kDate, rt::bind(HN->Date_N), "@d6");
    w.prompt(kBuyerPrompt, "Покупатель"_cp);
    w.readOnlyEntry(kBuyer, rt::bind(buyer_), "@s40");
    w.prompt(kTotalPrompt, "Сумма накладной"_cp);
    w.readOnlyEntry(kTotal, rt::bind(HN->Total), "@n-13.2");
    listBox(kList,
            "160L(2)|M~Наименование товара~@s40@52R(2)|M~Количество~@n-11.3@56R(2)|M~Цена~@n-14.2@"
            "56R(2)|M~Без налога~@n-14.2@64R(2)~Итого~@n-17.2@"_cp,
            10);
    column(STV->Name);
    column(NData->Kol);
    column(NData->Price);
    column(NData->Price_);
    // Computed per row and not stored: 2 at 100 gives 200.00.
    column([] { return (NData->Kol.value() * NData->Price.value()).rounded(2); });
    // primeInsert copies the whole goods record of the highlighted row, not just the name shown.
    extra(*STV);
    buttons(kSelect, {"&Выбрать"_cp, "&Добавить"_cp, "&Изменить"_cp, "&Удалить"_cp});
    closeButton(kClose, "&Закрыть"_cp);
    sortOrder(waybillLines(resetId_));
}

void SaleLinesList::setup() { bindLocal("BRW1::Sort1:Reset:HN:ID", resetId_); }

void SaleLinesList::onOpened() { showBuyer(); }

// The buyer: a client by the ACLI buffer (read when it holds another), a warehouse by name.
void SaleLinesList::showBuyer() {
    const rt::Long to = HN->To_;
    // Numbers from 100 up are clients, 1 to AllWarehouses are warehouses; 0 and the numbers
    // between leave the buyer blank.
    if (to >= 100) {
        if (ACLI->ID != to) {
            ACLI->ID = to;
            // Clearing after a failed read keeps the previously read client's name from appearing
            // on this waybill.
            if (ACLI.get("BY_ID") != 0) ACLI.clear();
        }
        buyer_ = ACLI->Name.view();
    } else if (to >= 1 && to <= core::AllWarehouses) {
        buyer_ = core::Qlt_Name[static_cast<std::size_t>(to)].view();
    } else {
        buyer_ = std::string_view{};
    }
    window().display(kBuyer);
}

// After every move or form the header's total is shown again.
void SaleLinesList::onListEvent() { window().display(kTotal); }

// The goods picker of the line form opens at the goods of the highlighted line.
void SaleLinesList::primeInsert() {
    // With no rows, or no goods found for the line, ASTV stays as it was.
    if (rowCount() > 0 && STV->ID != 0) *ASTV = *STV;
    NData->ID_HN = HN->ID;
}

std::string SaleLinesList::popupSelectItem(bool selectMode) const {
    return std::string(selectMode ? "Выбрать"_cp : "~Выбрать"_cp);
}

}  // namespace stock
