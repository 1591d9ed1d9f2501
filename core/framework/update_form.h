#pragma once
// The update form: a procedure that inserts, changes or deletes one record of its file. A
// form states its particulars and the template does the rest:
//
//   class ClientForm : public core::UpdateForm {
//   public:
//       ClientForm() : UpdateForm("Update:CLI", CLI, {&ACLI, &CLI, &OOP}) { useResizer(); }
//   private:
//       void layout(rt::Window& w) override {
//           w.setCaption("Изменение данных клиента"_cp);
//           field("Подразделение:"_cp, CLI->Name, "@s40").tooltip = "..."_cp;
//           okButton(kOk);
//           cancelButton(kCancel, "Выход"_cp);
//       }
//       bool beforeOpen() override;     // the delete guards
//       bool onOk() override;           // the form's own checks
//       void onCompleted() override;    // the log record
//   };
//
// Opening (before the window): the form's beforeOpen; the file's SaveKey; the copy of the
// record buffer; for insert ProcResponse := 1, primeInsert, and the form ends at once when
// that left ProcResponse 2, else ProcResponse := 2. When the window is open: the caption
// becomes the action text of the request, the OK button reads "Удалить" for delete, the
// editable entries and text boxes alert the ditto key (Ctrl+' unless setDittoKey).
//
// OK: NavigationCode := 0, the form's onOk, then (insert, change) the accept-all pass, whose
// Completed event runs the save step; delete saves at once. Toolbar 2000 (insert and change
// only): NavigationCode := 2000 and the same checks and pass before the save. A failed
// check or a rejected control sets NavigationCode back to 0. Cancel: ProcResponse := 2,
// NavigationCode := 0, the window closes.
//
// Save step: the form's previous-record buffer (one per form name, shared by all threads,
// blank at program start) := the record buffer. Insert: add; 40 gives message 24 with the
// caption of the first duplicated unique key, another error message 14; both keep the form
// open with the first entry focused and NavigationCode 0. Change (retried on request):
// written through IntegrityUpdate only when the record differs from the copy; 0 closes the
// form (ProcResponse 1 unless an unchanged record was saved from the toolbar), 1 asks
// message 16 (Yes retry, No close cancelled, Cancel stay), 2 stays. Delete (retried on
// request): IntegrityDelete; failure asks message 18 (Yes, No, Cancel as above).
//
// Ditto (toolbar 2011 or the ditto key): the focused control's record field is copied from
// the previous-record buffer, then the window is redisplayed.
//
// Embedded lists (embed, page_list.h): a list in the form's window is attached before the
// layout, opened with the window, gets every event before the form, and is refreshed by the
// form's refresh. When the window opens (and when it gains the focus while the list holds
// it) the list takes the shared toolbar after FormToolbarSetup: the toolbar's record buttons
// act on the list while its list box has the focus, 2011 is disabled, and the form's own
// save-and-add button is not offered; a later FormToolbarSetup gives the toolbar back to the
// form.

#include "core/framework/file_routines.h"
#include "core/framework/page_list.h"
#include "core/framework/procedure.h"
#include "core/framework/record_file.h"
#include "platform/window/binding.h"
#include "platform/window/events.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace core {

class UpdateForm : public Procedure {
public:
    // file: the record the form edits; files: every file the form uses, in its order (the
    // form's file is added at the end when it is not among them).
    UpdateForm(std::string name, RecordFile file, std::vector<RecordFile> files);

protected:
    // --- particulars -----------------------------------------------------------------------
    // Insert priming (a new identifier, blank fields); ProcResponse := 2 ends the form.
    virtual void primeInsert() {}
    // The form's own checks for the request; false keeps the form open.
    virtual bool onOk() { return true; }
    // Closing step of a completed form (ProcResponse 1).
    virtual void onCompleted() {}
    // The save of the request once the checks passed (the previous-record buffer is taken
    // already): the template's add, change or delete below; a form with a save of its own
    // (a transaction over several files) replaces it, closing the window when it succeeded.
    virtual void save();
    // The form's help button (0: none) and what F1 does.
    virtual int helpButton() const { return 0; }
    virtual void onHelp() {}

    // --- options -----------------------------------------------------------------------------
    void setActionTexts(std::string_view insert, std::string_view change, std::string_view remove);
    // The caption stays as the layout gives it (the action text is still actionText()).
    void keepCaption() { keepCaption_ = true; }
    void setDittoKey(int key) { dittoKey_ = key; }
    void setKeyCaptions(KeyCaptions captions) { keyCaptions_ = std::move(captions); }
    // IntegrityUpdate's message for a record changed by another station (true: message 38).
    void setOtherStationMessage(bool message38) { message38_ = message38; }
    // A list in the form's window (in the constructor, before its controls are laid out);
    // takesToolbar: the list takes the shared toolbar when the window opens.
    void embed(PageList& list, bool takesToolbar = true);

    // --- controls, in layout ---------------------------------------------------------------------
    // A prompt and an entry for variable, numbered with the first free numbers; a text field
    // of the form's record becomes a ditto field. Gives the entry.
    template <class F>
    rt::Control& field(std::string_view prompt, F& variable, std::string_view picture = {}) {
        const int p = freeNumber();
        window().prompt(p, prompt);
        const int n = freeNumber();
        rt::Control& c = window().entry(n, rt::bind(variable), picture);
        if constexpr (isText<F>) dittoField(n, variable);
        return c;
    }
    // The control shows this field of the record: ditto copies it.
    template <class F>
    void dittoField(int control, const F& recordField) {
        addDitto(control, &recordField);
    }
    rt::Control& okButton(int n, std::string_view text = "OK");
    rt::Control& cancelButton(int n, std::string_view text = {});
    int freeNumber() const;

    // --- state and routines ----------------------------------------------------------------------
    const RecordFile& recordFile() const { return file_; }
    const std::string& actionText() const { return action_; }
    bool toolbarOwned() const { return toolbarOwned_; }
    // The record was changed since the form opened.
    bool recordChanged() const { return !copy_.same(file_.buffer()); }

    void FormToolbarSetup();
    void FormDittoField(int control);
    void saveStep();
    // The form's previous-record buffer (what ditto copies from) := the record buffer.
    void keepAsPrevious();
    // The embedded lists' part of the refresh; a form that replaces refresh() calls it (or
    // UpdateForm::refresh()) before it redisplays.
    void refreshLists();
    void refresh() override;

private:
    template <class F>
    static constexpr bool isText = requires(F f) { f.view(); } && !std::is_arithmetic_v<F>;

    void buildWindow(rt::Window& w) override;
    bool openRecord() override;
    void windowOpened() override;
    bool templateEvent(const rt::WindowEvent& ev) override;
    void closing() override;
    void toolbarSetup() override;

    void addDitto(int control, const void* address);
    void startSave();
    void stayOpen();
    void saveInsert();
    void saveChange();
    void saveDelete();
    int firstSheet() const;

    RecordFile file_;
    std::string texts_[3];
    std::string action_;
    int dittoKey_;
    KeyCaptions keyCaptions_;
    bool message38_ = true;
    int ok_ = 0, cancel_ = 0;
    std::map<int, std::size_t> ditto_;  // control -> offset of its field in the record
    RecordImage copy_;
    bool toolbarOwned_ = false;
    bool keepCaption_ = false;
    struct Embedded {
        PageList* list;
        bool takesToolbar;
    };
    std::vector<Embedded> lists_;
};

}  // namespace core
