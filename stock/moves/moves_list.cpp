/*
 * Lists the internal moves on two tabs ordered by number and passes the edit buttons to the move
 * header form. After an insert the same form is opened again for change. The accept button follows
 * the highlighted row: list events show or hide it, and pressing it rereads that row, runs
 * Move_End on the HN buffer and rebuilds the list.
 */
#include "stock/moves/moves_list.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/queue_rows.h"
#include "stock/moves/move_acceptance.h"
#include "stock/engine/line_amount.h"

#include <string>

namespace stock {

using namespace rt::literals;
using core::HN;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

// The move header by name; a move just inserted is opened again for change, for its lines.
struct MoveHeaderCall {
    // The request is kept aside because RequestCode is shared and the form may overwrite it
    // through its own calls.
    void run() {
        const rt::Long request = core::RequestCode();
        core::callNamed(core::Proc::Update_Move_STV);
        if (request != Request::Insert || core::ResponseCode() != Response::Completed) return;
        core::RequestCode() = Request::Change;
        core::callNamed(core::Proc::Update_Move_STV);
        core::NavigationCode() = core::Navigation::None;
        // The list rebuilds around the file's position of the new move.
        HN.get("BY_ID");
        // The header was stored by the first call, so the insert counts as completed even if the
        // second form was left without saving.
        core::ResponseCode() = Response::Completed;
    }
};

std::string warehouseName(rt::Long n) {
    // A number that is no warehouse gives an empty name and never indexes Qlt_Name.
    return isWarehouse(n) ? std::string(core::Qlt_Name[static_cast<std::size_t>(n)].view()) : std::string();
}

}  // namespace

MovesList::MovesList() : ListTemplate(core::Proc::Move_STV, HN, {&HN}) { useForm<MoveHeaderCall>(); }

void MovesList::layout(rt::Window& w) {
    w.setCaption("Внутренние перемещения"_cp);
    w.setSize(420, 240);
    rt::Control& list = listBox(kList,
                                "34R(2)|MI~№~@n6@44L(2)|M~Дата~@d6@"
                                "80L(2)|M~Отправитель~@s20@80L(2)|M~Отпустил~@s20@"
                                "80L(2)|M~Получатель~@s20@80L(2)|M~Получил~@s40@"_cp,
                                10);
    list.icons = {"No.Ico", "Yes.Ico"};
    // The column calls must keep the order of the columns in the format string above.
    column([] {
        rt::ListCell c(std::to_string(HN->No));
        // Icons are numbered from 1 in list.icons: an open move shows No.Ico, any other Yes.Ico.
        c.icon = HN->Is_Pay == 0 ? 1 : 2;
        return c;
    });
    column(HN->Date_N);
    column([] { return warehouseName(HN->From); });
    column(HN->From_Man);
    column([] { return warehouseName(HN->To_); });
    column(HN->To_Man);

    buttons(kSelect, {"&Выбрать"_cp, "&Добавить"_cp, "&Изменить"_cp, "&Удалить"_cp});
    button(kAccept, "Принять накладную"_cp, [this] { accept(); });
    closeButton(kClose, "&Закрыть"_cp);

    sheet(kSheet);
    sortTab(kAllTab, "Все"_cp,
            {.key = "BY_NO", .filter = "((HN:From < 100) and (HN:To_ < 100))", .locator = core::Locator::Entry});
    locatorEntry(kAllPrompt, kAllEntry, "Поиск по номеру"_cp, HN->No, "@n6").tooltip = "Номер накладной"_cp;
    // Adds Is_Pay = 0 to the first tab's filter, the same test that shows the accept button.
    sortTab(kOpenTab, "Незавершенные перемещения"_cp,
            {.key = "BY_NO",
             .filter = "((HN:From < 100) and (HN:To_ < 100) and (HN:Is_Pay = 0))",
             .locator = core::Locator::Entry});
    locatorEntry(kOpenPrompt, kOpenEntry, "Поиск по номеру"_cp, HN->No, "@n6").tooltip = "Номер накладной"_cp;
    w.into(0);
}

void MovesList::setup() {
    window().setHidden(kSelect, true);
    window().setEnabled(kSelect, false);
    window().setHidden(kAccept, true);
}

// The first page is read after this: the list's own event then shows the button.
void MovesList::onOpened() { window().post(rt::Ev::NewSelection, kList); }

void MovesList::onListEvent() {
    // The row count is tested first, as with an empty list HN holds no listed move.
    window().setHidden(kAccept, rowCount() == 0 || HN->Is_Pay != 0);
}

void MovesList::accept() {
    if (rowCount() == 0) return;
    // Move_End works on the HN buffer, so the highlighted record has to be in it first.
    rereadHighlighted();
    core::RequestCode() = Request::Change;
    Move_End();
    // The move may no longer match the open tab's filter, so the rows are read again.
    forceRefresh = true;
    RefreshWindow();
}

}  // namespace stock
