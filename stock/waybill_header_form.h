#pragma once
// What the waybill header forms (receipt, sale, move) share: the creation date and time row,
// the tab sheet with the waybill's lines on its last tab, the OK and "Выход" buttons, and the
// form options every header sets (action texts, the ditto key, the embedded lines list).

#include "core/framework/update_form.h"
#include "platform/window/window.h"
#include "stock/header_lines.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stock {

class WaybillHeaderForm : public core::UpdateForm {
protected:
    // lineForm, netPriceColumn: the lines list's (HeaderLines); takeStored: the fields of its
    // own that the form takes from the stored header besides the posting state (below).
    WaybillHeaderForm(std::string name, std::vector<core::RecordFile> files, std::string lineForm,
                      bool netPriceColumn, std::function<void(const core::WaybillHeader& stored)> takeStored = {});

    // After an in-form step that read or wrote the stored header (a line form, the cash desk,
    // the tax switch): such a read renews the change check of OK, so the buffer keeps the
    // form's edits but takes the stored posting state (HN:Is_Pay, HN:Total, HN:Current,
    // HN:UseNal and the takeStored fields); then tookStored shows it. False when the header
    // cannot be read.
    bool takeStoredState();
    // The form's own part once the buffer took the stored state (`before`: the buffer as it
    // was): a header presented or accepted meanwhile keeps its posting controls disabled.
    virtual void tookStored(const core::WaybillHeader& before) { (void)before; }

    // "Дата создания накладной" and "Время создания накладной:", read-only ditto fields of
    // HN, numbered first .. first + 3.
    void layoutCreated(rt::Window& w, int first);
    // Goes into the sheet, adds the tab and goes into it.
    static void openTab(rt::Window& w, int sheet, int tab, std::string_view caption);
    // The "Данные накладной" tab with the lines list (list .. list + 3).
    void layoutLinesTab(rt::Window& w, int sheet, int tab, int list);
    // OK and "Выход" on the form's bottom row.
    void layoutOkExit(rt::Window& w, int ok, int exit);
    // In setup: the lines list's filter bound to its name.
    void bindLines();

    HeaderLines lines_;

private:
    std::function<void(const core::WaybillHeader&)> take_;
};

// The entry of a receipt or sale header for RequestCode: a move goes to Update:Move:STV; a
// waybill whose ownWarehouse is none (for insert: the thread's warehouse) is refused with
// noWarehouse or notThisKind; after a new waybill was saved "Открыть накладную?" may open
// its lines through linesBrowse.
void runWaybillHeader(const std::function<void(rt::Long request)>& openForm, rt::Long ownWarehouse,
                      std::string_view noWarehouse, std::string_view notThisKind, std::string_view linesBrowse);

}  // namespace stock
