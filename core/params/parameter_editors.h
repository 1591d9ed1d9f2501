#pragma once
// The editors of one program parameter (the STP record in this thread's buffer), one per kind
// of value (STP:TPAR), and Update:STP, which chooses among them. Every editor changes only:
// called for an insert or a delete it shows standard message 19 or 21 and returns. The name
// is shown read-only; the value is edited by the kind's own controls. Saving follows the
// change path of the update form (integrity routine of STP, messages 16 and 38).
//
//   kind  editor                 value
//   1     Update:STP:String      editable text
//   2     Update:STP:Path        read-only; a directory dialog fills it
//   3     Update:STP:File        read-only; a file-open dialog fills it
//   4     Update:STP:No:String   editable text and the number STP:No (ditto covers both)
//   5     Update:STP:TVK         editable text; the printer button lets the report manager of
//                                STP:No (1 waybills, 2 cash documents) choose a report file
//   6     Update:STP:Proc        the menu text of a user print entry and its procedure type

#include "core/framework/update_form.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_defaults.h"

#include <span>
#include <string_view>

namespace core {

class ParameterEditor : public UpdateForm {
public:
    // Controls every editor has, for the editor's own routines and for tests.
    static constexpr int kSheet = 1, kTab = 2, kNamePrompt = 3, kName = 4, kDataPrompt = 5, kData = 6,
                         kExtraPrompt = 7, kExtra = 8, kOk = 20, kCancel = 21, kHelp = 22;

    explicit ParameterEditor(std::string name, bool dataEditable = true);

protected:
    // The controls after the value on the tab (a button, an entry, a list).
    virtual void extraControls(rt::Window&) {}
    bool beforeOpen() override;

private:
    void layout(rt::Window& w) override;
    int helpButton() const override { return kHelp; }
    void toolbarSetup() override;

    bool dataEditable_;
};

class TextParameterEditor : public ParameterEditor {
public:
    TextParameterEditor() : ParameterEditor(core::Proc::Update_STP_String) {}
};

class DirectoryParameterEditor : public ParameterEditor {
public:
    DirectoryParameterEditor() : ParameterEditor(core::Proc::Update_STP_Path, false) {}

private:
    void extraControls(rt::Window& w) override;
};

class FileParameterEditor : public ParameterEditor {
public:
    FileParameterEditor() : ParameterEditor(core::Proc::Update_STP_File, false) {}

private:
    void extraControls(rt::Window& w) override;
};

class NumberedParameterEditor : public ParameterEditor {
public:
    NumberedParameterEditor() : ParameterEditor(core::Proc::Update_STP_No_String) {}

private:
    void extraControls(rt::Window& w) override;
};

class ReportParameterEditor : public ParameterEditor {
public:
    ReportParameterEditor() : ParameterEditor(core::Proc::Update_STP_TVK) {}

private:
    void extraControls(rt::Window& w) override;
    void chooseReport();
};

// The procedure types of a user print entry; STP:No holds the position (1..), 0 none.
std::span<const std::string_view> printProcedureTypes();

class PrintEntryEditor : public ParameterEditor {
public:
    PrintEntryEditor() : ParameterEditor(core::Proc::Update_STP_Proc) {}

private:
    void extraControls(rt::Window& w) override;
    bool beforeOpen() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;

    rt::String<80> typeText_{};  // the chosen type as the list shows it
};

// Update:STP: runs the editor of STP:TPAR with RequestCode as given and leaves its response;
// another kind opens nothing and leaves ResponseCode 2.
void updateParameter();

}  // namespace core
