#pragma once
// The list: a procedure that shows the records of one file through a view, a page at a time.
// A list states its particulars and the template does the rest:
//
//   class ClientList : public core::ListTemplate {
//   public:
//       ClientList() : ListTemplate("Browse:CLI", CLI, {&CLI, &ACLI}) { useForm<ClientForm>(); }
//   private:
//       void layout(rt::Window& w) override {
//           w.setCaption("Справочник клиентов"_cp);
//           listBox(1, "160L(2)|M~Подразделение~@s40@60L~Телефон~@s10@", 10);
//           column(CLI->Name);
//           column(CLI->Telephone);
//           buttons(2, {"&Выбрать"_cp, "Добавить"_cp, "Изменить"_cp, "Удалить"_cp});
//           sheet(6);
//           sortTab(7, "По названию"_cp, {.key = "BY_NAME", .locator = Locator::Entry,
//                                          .stops = Stops::String, .stopClasses = 9});
//           locatorEntry(10, 8, "Подразделение:"_cp, CLI->Name, "@s40");
//           closeButton(9, "Закрыть"_cp);
//       }
//   };
//
// The machinery is core::PageList (page_list.h), which a form can also hold for a list in its
// own window; the template gives it the list's window and its particulars.
//
// What the template does (the rules of the list, in short):
// - Only the rows that the list box shows are read; each row keeps the record's view position
//   and a copy of the record, which becomes the buffer's content when the row becomes current
//   (with the row's extra values copied back into their variables).
// - Sort orders: one per tab of the sheet (or one without a sheet); each with a key, a filter
//   text over bound names, a range (leading key components fixed to the values that prime()
//   leaves in the buffer), a locator kind and a thumb-stop kind on the key's leading field.
// - The refresh checks the sort order: a changed tab or the force-refresh flag (focus, resize,
//   a filter control) rebuilds the page: the first time (not in select mode) from the top,
//   otherwise around the highlighted record (select mode: the caller's record).
// - Scrolling reads at the edge; page up and down read a page; top and bottom rebuild; the
//   thumb (0..100) jumps through 100 stops computed from the first and last keys.
// - Locators: entry (typing in the list moves to the entry), step (the same letter steps
//   through the records that begin with it), incremental (typed text accumulates). A step
//   locator on a whole-number field (not fixed by the range) moves to the next row whose
//   number, in decimal, begins with the digit typed, then again from the first such row; with
//   no such row (or a typed non-digit) the list stays and beeps.
// - Keys: double click (select or change), Insert, Delete, Ctrl+Enter; the right-click popup;
//   toolbar 2000..2003 press insert, change, delete, select; 2012 acts as F1.
// - The update form is called with RequestCode 1, 2 or 3 (record in the buffer) in a loop
//   while it asks for another record (NavigationCode 2000); afterwards the page is rebuilt
//   around the saved record, or kept.
// - Select mode (RequestCode 4): the select button is shown, enabled while there are rows; it
//   leaves the highlighted record in the buffer and ResponseCode 1; closing gives 2.
// - The toolbar and the keys follow the buttons' enabled state (a hidden button still acts).
// - A failed read shows standard message 35 with the file's label and closes the list; a view
//   that cannot be opened (its filter refused) shows message 36 and the list goes on without
//   the filter.

#include "core/framework/page_list.h"
#include "core/framework/procedure.h"
#include "core/framework/record_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

class ListTemplate : public Procedure {
public:
    // file: the list's primary file; files: every file the list uses, in its order (the
    // primary file is added at the end when it is not among them).
    template <class T>
    ListTemplate(std::string name, rt::FileRef<T>& file, std::vector<RecordFile> files)
        : ListTemplate(std::move(name), RecordFile(file), rt::ViewFile(file), std::move(files)) {}
    ~ListTemplate() override;

    // The rows as shown (cp1251 texts), for the list's own routines and for tests.
    int rowCount() const { return page_.rowCount(); }
    int highlighted() const { return page_.highlighted(); }

protected:
    // --- particulars -----------------------------------------------------------------------
    // Runs the update form (RequestCode, NavigationCode and the buffer are set).
    template <class F, class... A>
    void useForm(A... args) {
        page_.useForm<F>(args...);
    }
    // The form of another subsystem, by its name in the procedure table (procedure_table.h).
    void useNamedForm(std::string name) { page_.useNamedForm(std::move(name)); }
    // Priming of a new record before the form is called for insert.
    virtual void primeInsert() {}
    // After every event of the list box (selection, keys, scrolling, thumb, accept).
    virtual void onListEvent() {}
    // An alerted key of the list box (double click, Insert, Delete, ...) before the template's
    // own action for it; true when the list took the key.
    virtual bool listKey(int /*key*/) { return false; }
    // F1, toolbar 2012 and the help button.
    virtual void onHelp() {}
    // The text of the popup's select item with rows, in and out of select mode.
    virtual std::string popupSelectItem(bool selectMode) const { return page_.standardPopupSelectItem(selectMode); }
    // The right-click popup's text, with and without rows, and the button its item presses
    // (a template button, or any button of the list's own: it is pressed).
    virtual std::string popupText(bool anyRows) const { return page_.standardPopupText(anyRows); }
    virtual int popupButton(int item) const { return page_.standardPopupButton(item); }

    // --- controls, in layout ------------------------------------------------------------------
    rt::Control& listBox(int n, std::string_view format, int visibleRows) { return page_.listBox(n, format, visibleRows); }
    // A displayed column: a record field or any variable (read after every record), or a
    // callable giving a value.
    template <class V>
    void column(const V& source) {
        page_.column(source);
    }
    // A variable kept with each row and copied back when the row becomes current.
    template <class V>
    void extra(V& variable) {
        page_.extra(variable);
    }
    // Select, insert, change and delete buttons with consecutive numbers from n.
    void buttons(int n, std::vector<std::string_view> texts) { page_.buttons(n, std::move(texts)); }
    rt::Control& selectButton(int n, std::string_view text) { return page_.selectButton(n, text); }
    rt::Control& insertButton(int n, std::string_view text) { return page_.insertButton(n, text); }
    rt::Control& changeButton(int n, std::string_view text) { return page_.changeButton(n, text); }
    rt::Control& deleteButton(int n, std::string_view text) { return page_.deleteButton(n, text); }
    rt::Control& closeButton(int n, std::string_view text) { return page_.closeButton(n, text); }
    rt::Control& helpButton(int n, std::string_view text) { return page_.helpButton(n, text); }
    rt::Control& sheet(int n) { return page_.sheet(n); }
    // A tab of the sheet with its sort order; the next controls go onto the tab.
    rt::Control& sortTab(int n, std::string_view text, SortOrder order) { return page_.sortTab(n, text, std::move(order)); }
    // The sort order of a list without a sheet.
    void sortOrder(SortOrder order) { page_.sortOrder(std::move(order)); }
    // The entry (with its prompt) of the last sort order's entry locator, bound to its
    // locator field.
    template <class F>
    rt::Control& locatorEntry(int prompt, int entry, std::string_view promptText, F& field,
                              std::string_view picture) {
        return page_.locatorEntry(prompt, entry, promptText, field, picture);
    }

    // --- state and routines --------------------------------------------------------------------
    bool selectMode() const { return ProcOriginalRequest == Request::Select; }
    int currentOrder() const { return page_.currentOrder(); }  // 1-based
    const SortOrder& order() const { return page_.order(); }
    rt::View& view() { return page_.view(); }
    const RecordFile& recordFile() const { return page_.recordFile(); }
    int listControl() const { return page_.listControl(); }
    const std::string& locatorText() const { return page_.locatorText(); }

    // Re-reads the highlighted record by its position, with change watching armed.
    void rereadHighlighted() { page_.rereadHighlighted(); }
    // Rebuilds the page around the record in the buffer: by its key value, or (after a save)
    // by the file's position of it.
    void locateByKey() { page_.locateByKey(); }
    void locateByPosition() { page_.locateByPosition(); }
    // Recomputes the thumb stops of the current sort order.
    void computeStops() { page_.computeStops(); }

private:
    ListTemplate(std::string name, RecordFile file, rt::ViewFile viewFile, std::vector<RecordFile> files);

    void buildWindow(rt::Window& w) override;
    bool openRecord() override;
    void windowOpened() override;
    bool templateEvent(const rt::WindowEvent& ev) override;
    void toolbarSetup() override;
    void refresh() override;
    int firstControl() const override;

    PageList page_;
};

}  // namespace core
