/*
 * Edits one STP record in a window suited to its kind of value. updateParameter picks the editor
 * class by STP->TPAR, and the shared ParameterEditor lays out the name and the value, then calls
 * extraControls for whatever the kind adds. All editors work on the same STP buffer: the entries
 * are bound to its fields, and the dialogs, the report manager and the type list write their
 * results into it. Inserting and deleting are refused before opening.
 */
#include "core/params/parameter_editors.h"

#include "core/data/records/parameters.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/service_globals.h"
#include "core/standard_message.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"

#include <array>
#include <memory>
#include <string>

namespace core {

using namespace rt::literals;

// dataEditable decides in layout whether the value is an entry or read-only. The three action
// texts are the same.
ParameterEditor::ParameterEditor(std::string name, bool dataEditable)
    : UpdateForm(std::move(name), STP, {&STP}), dataEditable_(dataEditable) {
    useResizer();
    const std::string_view caption = "Изменение параметра"_cp;
    setActionTexts(caption, caption, caption);
}

void ParameterEditor::layout(rt::Window& w) {
    w.setCaption("Изменение параметра"_cp);
    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kTab, "Параметр"_cp);
    w.into(kTab);
    w.prompt(kNamePrompt, "Параметр:"_cp);
    w.readOnlyEntry(kName, rt::bind(STP->Name), "@s40");
    w.prompt(kDataPrompt, "Значение:"_cp);
    if (dataEditable_) {
        w.entry(kData, rt::bind(STP->Data), "@s1024");
        // The ditto is registered only with the editable entry; a read-only value gets none.
        dittoField(kData, STP->Data);
    } else {
        w.readOnlyEntry(kData, rt::bind(STP->Data), "@s1024");
    }
    // Called while the tab is still the current parent, so controls that a derived editor adds
    // land beside the value. The into(0) after it returns to the window itself for the buttons.
    extraControls(w);
    w.into(0);
    okButton(kOk, "&OK");
    cancelButton(kCancel, "&Отменить"_cp);
    w.button(kHelp, "Справка"_cp);
}

// The parameters are a fixed set of ids that start-up creates, so only changes get past this
// check. A refusal shows its message and returns false.
bool ParameterEditor::beforeOpen() {
    if (ProcRequest == Request::Insert) {
        StandardMessage(Msg::InsertNotAllowed);
        return false;
    }
    if (ProcRequest == Request::Delete) {
        StandardMessage(Msg::DeleteNotAllowed);
        return false;
    }
    return true;
}

// Only the ditto and help: no saving from the toolbar.
void ParameterEditor::toolbarSetup() {
    FormToolbarSetup();
    sharedToolbar().setEnabled(Tool::Insert, false);
    sharedToolbar().display();
}

namespace {

// The name without its trailing padding, for use as the dialog title.
std::string trimmedName() {
    return std::string(rt::clip(STP->Name.view()));
}

}  // namespace

void DirectoryParameterEditor::extraControls(rt::Window&) {
    button(kExtra, "Указать дирректорий"_cp, [this] {
        // If the dialog returns nothing, the old value stays. A chosen path goes into the record
        // buffer, and the window is redrawn because the bound field was changed from code.
        if (auto chosen = rt::directoryDialog(trimmedName())) {
            STP->Data = *chosen;
            window().display();
        }
    });
}

void FileParameterEditor::extraControls(rt::Window&) {
    button(kExtra, "Указать имя файла"_cp, [this] {
        // Works as in the directory editor, with a file dialog whose filter lets every file name
        // through.
        if (auto chosen = rt::fileDialog(trimmedName(), "*.*|*.*")) {
            STP->Data = *chosen;
            window().display();
        }
    });
}

void NumberedParameterEditor::extraControls(rt::Window& w) {
    // Edits the number that goes with the text, such as the 100 of an extra price, which
    // loadFromRecord puts into ExtraPricePct.
    w.entry(kExtra, rt::bind(STP->No), "@n-14");
    dittoField(kExtra, STP->No);
}

void ReportParameterEditor::extraControls(rt::Window&) {
    button(kExtra, {}, [this] { chooseReport(); });
    window().setIcon(kExtra, "PRINTER.ICO");
}

// The record's number picks the manager to call. ReportSelectMode carries the request and the
// answer: 1 goes in, 2 comes back when a report was chosen, and its name is then taken from
// ReportFileName.
void ReportParameterEditor::chooseReport() {
    std::string_view manager;
    if (STP->No == 1)
        manager = Proc::TVK_Manager_Nakl;
    else if (STP->No == 2)
        manager = Proc::TVK_Manager_Kas;
    // A number other than 1 or 2 names no manager; the beep comes before ReportSelectMode is
    // touched.
    if (manager.empty()) {
        rt::beep();
        return;
    }
    ReportSelectMode = 1;
    callNamed(manager);
    const bool chosen = ReportSelectMode == 2;  // closed without a choice: the value stays
    // Reset whether or not a report was chosen, so that the selection request does not outlast
    // this call.
    ReportSelectMode = 0;
    if (chosen) STP->Data = ReportFileName.view();
    window().display();
}

// STP->No stores the position in this list, counted from 1. Reordering the texts or inserting one
// would change the meaning of records already stored; a new type belongs at the end.
std::span<const std::string_view> printProcedureTypes() {
    static const std::array<std::string_view, 10> types = {
        "Накладная полная (встроенные отчеты)"_cp,
        "Накладная сокращенная (встроенные отчеты)"_cp,
        "Счет-фактура полная (встроенные отчеты)"_cp,
        "Счет-фактура сокращенная (встроенные отчеты)"_cp,
        "Список сертификато к накладной (встроенные отчеты)"_cp,
        "Накладная по умолчанию (настраиваемые отчеты)"_cp,
        "Счет-фактура по умолчанию (настраиваемые отчеты)"_cp,
        "Список сертификатов по умолчанию (настраиваемые отчеты)"_cp,
        "Прочие отчеты (настраиваемые отчеты)"_cp,
        "Экспорт во внешние приложения"_cp,
    };
    return types;
}

namespace {

class TypeRows : public rt::RowSource {
public:
    std::size_t count() const override { return printProcedureTypes().size(); }
    rt::ListCell cell(std::size_t row, std::size_t) const override {
        // List rows count from 1 and the array from 0, so row 1 shows element 0.
        return rt::ListCell{std::string(printProcedureTypes()[row - 1])};
    }
};

}  // namespace

bool PrintEntryEditor::beforeOpen() {
    if (!ParameterEditor::beforeOpen()) return false;
    const auto types = printProcedureTypes();
    // No = 3 shows types[2]. The default record has No = 0, and that or a number above 10 starts
    // with an empty text instead of reading outside the list.
    typeText_ = STP->No >= 1 && static_cast<std::size_t>(STP->No) <= types.size()
                    ? types[static_cast<std::size_t>(STP->No - 1)]
                    : std::string_view{};
    return true;
}

void PrintEntryEditor::extraControls(rt::Window& w) {
    w.prompt(kExtraPrompt, "Тип процедуры"_cp);
    w.dropList(kExtra, rt::bind(typeText_), std::make_shared<TypeRows>());
}

void PrintEntryEditor::onEvent(const rt::WindowEvent& ev) {
    // Keeps the number in step with the list as soon as a choice is accepted; onOk reads the
    // selection once more.
    if (ev.control == kExtra && ev.event == rt::Ev::Accepted) STP->No = window().selected(kExtra);
}

bool PrintEntryEditor::onOk() {
    rt::Window& w = window();
    STP->No = w.selected(kExtra);
    // 0 means that no type is selected. The focus goes to the list and the form is not accepted.
    if (STP->No == 0) {
        w.select(kExtra);
        rt::beep();
        return false;
    }
    // The print popup is built from these texts: its own syntax characters are refused.
    if (rt::clip(STP->Data.view()).find_first_of("|{}+-~") != std::string_view::npos) {
        rt::message("Нельзя использовать в названии пункта меню символы | | { } + - ~ || и вертикальную черту"_cp,
                    "Недопустимые символы"_cp);
        w.select(kData);
        return false;
    }
    return true;
}

// The request is read once and passed to the editor chosen by the record already in the STP
// buffer, so the caller must have read that record first.
void updateParameter() {
    const rt::Long request = RequestCode();
    switch (STP->TPAR) {
    case ParamKind::Text: callProcedure<TextParameterEditor>(request); break;
    case ParamKind::Directory: callProcedure<DirectoryParameterEditor>(request); break;
    case ParamKind::FileName: callProcedure<FileParameterEditor>(request); break;
    case ParamKind::TextWithNumber: callProcedure<NumberedParameterEditor>(request); break;
    case ParamKind::ReportTemplate: callProcedure<ReportParameterEditor>(request); break;
    case ParamKind::PrintEntry: callProcedure<PrintEntryEditor>(request); break;
    default:
        // A kind without an editor opens nothing: the request is cleared and the caller gets the
        // same answer as for a cancelled form.
        RequestCode() = 0;
        ResponseCode() = Response::Cancelled;
        break;
    }
}

}  // namespace core
