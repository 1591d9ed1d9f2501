/*
 * Edits one ACC record through a window, with the supplier chosen by name but stored by id. On
 * opening, the clients are read in name order into a queue that feeds the drop list. The list is
 * bound to the shown text only, so picking a row has to copy that row's id into the record. Values
 * are checked as they are accepted, and onOk has the last word before saving.
 */
#include "refbooks/goods/priority_form.h"

#include "core/data/records/clients.h"
#include "core/data/records/disposal_priorities.h"
#include "core/data/records/goods.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/text/cp1251.h"
#include "platform/window/queue_rows.h"

namespace refbooks {

using namespace rt::literals;
using core::ACC;
using core::CLI;

PriorityForm::PriorityForm() : UpdateForm(core::Proc::Update_ACC, ACC, {&ACC, &CLI}) {
    const std::string_view caption = "Обновление приоритета выбытия товаров"_cp;
    setActionTexts(caption, caption, caption);
    setDittoKey(rt::Key::ctrl(rt::Key::Grave));
}

void PriorityForm::layout(rt::Window& w) {
    w.setCaption("Обновление приоритета выбытия товаров"_cp);
    w.prompt(kLevelPrompt, "No:");
    w.entry(kLevel, rt::bind(ACC->NO), "@n_5").tooltip = "Уровень приоритета"_cp;
    dittoField(kLevel, ACC->NO);
    w.prompt(kSupplierPrompt, "Поставщик"_cp);
    w.dropList(kSupplier, rt::bind(supplier_), rt::queueRows(suppliers_, &SupplierRow::name, &SupplierRow::id),
               "160L(2)~Поставщик~@s40@"_cp);
    w.prompt(kPercentPrompt, "Процент выбытия:"_cp);
    w.entry(kPercent, rt::bind(ACC->PRO), "@n3").tooltip = "Процент выбытия на одинаковом приоритете"_cp;
    dittoField(kPercent, ACC->PRO);
    okButton(kOk, "OK");
    cancelButton(kCancel, "Cancel");
}

// The caller must have the goods in the STV buffer before it asks for an insert.
void PriorityForm::primeInsert() { ACC->ID = core::STV->ID; }

void PriorityForm::onOpened() { fillSuppliers(); }

void PriorityForm::fillSuppliers() {
    // Emptied first, so that filling again does not double the rows.
    suppliers_.free();
    CLI.setOrder("BY_NAME");
    for (;;) {
        const int rc = CLI.next();
        // The normal end of the file; other errors show a message and close the form rather than
        // offer a partial list.
        if (rc == rt::err::RecordNotAvailable) break;
        if (rc != 0) {
            core::StandardMessage(core::Msg::ReadFailed, "CLI");
            window().close();
            return;
        }
        suppliers_.add({CLI->Name, CLI->ID});
    }
    // The record keeps just the supplier's id, so the name is looked up by it. supplier_ holds 20
    // characters and cuts a longer name.
    if (supplier_.clip().empty())
        for (const SupplierRow& r : suppliers_)
            if (r.id == ACC->ID_CLI) {
                supplier_ = r.name.view();
                break;
            }
    window().setRows(kSupplier, rt::queueRows(suppliers_, &SupplierRow::name, &SupplierRow::id));
    window().display(kSupplier);
}

void PriorityForm::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    rt::Window& w = window();
    if (ev.control == kSupplier) {
        // Rows count from 1; with 0, nothing selected, the record keeps its supplier.
        const int row = w.selected(kSupplier);
        if (row >= 1 && static_cast<std::size_t>(row) <= suppliers_.count())
            ACC->ID_CLI = suppliers_.get(static_cast<std::size_t>(row))->id;
    } else if (ev.control == kPercent && ACC->PRO > 100) {
        // 100 itself passes; 101 brings the message and returns the focus to the field.
        core::StandardMessage(core::Msg::MustBeBelow, "Процент выбытия на одинаковом приоритете"_cp, "100");
        w.select(kPercent);
    }
}

bool PriorityForm::onOk() {
    rt::Window& w = window();
    // Returning false keeps the form open with nothing saved; the focus shows which field is
    // missing.
    if (ACC->ID_CLI == 0) {
        rt::beep();
        w.select(kSupplier);
        return false;
    }
    if (ACC->NO == 0) {
        rt::beep();
        w.select(kLevel);
        return false;
    }
    return true;
}

}  // namespace refbooks
