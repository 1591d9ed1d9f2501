/*
 * Builds the notepad browse from declarations: the constructor ties the client file and the edit
 * form to the notes, and layout sets the columns, the buttons and the single date tab. The column
 * callbacks read the MEM and CLI buffers when a cell is asked for, so they hold no state of their
 * own.
 */
#include "admin/notepad/note_list.h"

#include "admin/notepad/note_form.h"
#include "core/data/records/clients.h"
#include "core/data/records/notes.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/view/view.h"

namespace admin {

using namespace rt::literals;
using core::CLI;
using core::MEM;

namespace {

std::string actionText(rt::Byte action) {
    switch (action) {
    case 1: return std::string("Получить"_cp);
    case 2: return std::string("Оплатить"_cp);
    // Codes other than 1 and 2 share this text, so a stored 3 and an unexpected 7 look alike.
    default: return std::string("Другое"_cp);
    }
}

}  // namespace

NoteList::NoteList() : ListTemplate(core::Proc::Browse_Memo, MEM, {&CLI, &MEM}) {
    // A note whose ID_CLI matches no client still gets its row, with an empty name.
    view().join(CLI, "BY_ID", {"ID_CLI"});
    keepDesignedMinimum();
    useForm<NoteForm>();
}

void NoteList::layout(rt::Window& w) {
    w.setCaption("Блокнот"_cp);
    listBox(kList,
            "51R(2)|M~Дата~C@d6@87L(2)|M~Действие~C@s20@69R(2)|M~Сумма~C@n-17.2@"
            "167L(2)|M~Клиенту~C@s40@160L(2)|M~Выполнить~C@s40@"_cp,
            10);
    column(MEM->DATE);
    column([] { return actionText(MEM->ACTION); });
    column(MEM->MANY);
    column(CLI->Name);
    column([] { return MEM->USR.blank() ? std::string("Всем"_cp) : std::string(MEM->USR.view()); });
    extra(*CLI);
    buttons(kSelect, {"&Выбрать"_cp, "&Добавить"_cp, "&Изменить"_cp, "&Удалить"_cp});
    sheet(kSheet);
    sortTab(kTab, "По дате"_cp, {.key = "BY_DATE", .stops = core::Stops::Numeric});
    w.into(0);
    closeButton(kClose, "Закрыть"_cp);
    helpButton(kHelp, "Справка"_cp);
}

}  // namespace admin
