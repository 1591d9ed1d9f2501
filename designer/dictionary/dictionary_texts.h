#pragma once
// The texts of the dictionary window, its total editor and their messages in English and
// Russian, each named by its section and key; ReportLanguage picks the wording.

#include <string_view>

namespace designer {

enum class DictText {
    // Dictionary: the window
    Caption, SelectButton, InsertButton, ChangeButton, DeleteButton, CutButton, CopyButton, PasteButton,
    Column1, Column2, Column3,
    // Dictionary: the total editor
    UTWCaption, UTWFieldNamePrompt, UTWFieldToTotalBox, UTWNameSearch, UTWTotalTypePrompt, UTWEvaluateOnPrompt,
    UTWOkButton, UTWCancelButton, UTWNameInUse,
    OnTheStartOfReport, OnTheEachRecord, OnTheEndOfGroup, OnTheEndOfReport, OnTheEndOfPage,
    // ObjectPropertiesWindow
    PicturePrompt, CallMaskWizardTip,
    // the image frame's file dialog
    SelectImageFileTitle, AllFiles,
    // InsertNameErrorMessage
    CursorCaption, CursorMessage1, CursorMessage2, CursorMessage3, CursorMessage4,
    // DeleteVariableMessage
    DeleteVariableMessage, DeleteVariableCaption,
    Count_
};

std::string_view dictText(DictText id);

}  // namespace designer
