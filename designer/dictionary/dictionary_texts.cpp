/*
 * Keeps the English and Russian wording of each DictText in one constant table and hands out the
 * one for the language in force. dictText uses the id itself as the index, without a search, so
 * the table has to follow the enum row for row, which a compile-time check guards. The language is
 * looked at on each call, so a window built after a switch gets the new wording.
 */
#include "designer/dictionary/dictionary_texts.h"

#include <iterator>

#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/model/text_table.h"

namespace designer {

using namespace rt::literals;

namespace {

using T = DictText;

// The four strings have one type and are filled by position, so two swapped in a row would still
// compile. The id is there for the order check; the lookup does not read it. Russian text goes
// through _cp, which gives it in the Windows-1251 code page.
struct Entry {
    DictText id;
    std::string_view section, key, english, russian;
};

// A new text needs its id and its row at the same place in both lists: SelectButton has the value
// 1 and so takes row 1, "Select". A key is unique only together with its section, as "Caption"
// stands in three of them. Some texts are fragments that the caller completes: the delete question
// gets the variable's name and " ?" appended.
constexpr Entry kTexts[] = {
    {T::Caption, "Dictionary", "Caption", "Dictionary", "Словарь"_cp},
    {T::SelectButton, "Dictionary", "NSWSelectButton", "Select", "Выбрать"_cp},
    {T::InsertButton, "Dictionary", "NSWInsertButton", "Insert", "Добавить"_cp},
    {T::ChangeButton, "Dictionary", "NSWChangeButton", "Update", "Править"_cp},
    {T::DeleteButton, "Dictionary", "NSWDeleteButton", "Delete", "Удалить"_cp},
    {T::CutButton, "Dictionary", "NSWCutButton", "Cut", "Вырезать"_cp},
    {T::CopyButton, "Dictionary", "NSWCopyButton", "Copy", "Копировать"_cp},
    {T::PasteButton, "Dictionary", "NSWPasteButton", "Paste", "Вставить"_cp},
    {T::Column1, "Dictionary", "Column1", "Description", "Описание"_cp},
    {T::Column2, "Dictionary", "Column2", "Name", "Имя"_cp},
    {T::Column3, "Dictionary", "Column3", "Picture", "Маска"_cp},

    {T::UTWCaption, "Dictionary", "UTWCaption", "Properties", "Свойства"_cp},
    {T::UTWFieldNamePrompt, "Dictionary", "UTWFieldNamePrompt", "Assign name:", "Присвоить имя:"_cp},
    {T::UTWFieldToTotalBox, "Dictionary", "UTWFieldToTotalBox", "Field/expression to total",
     "Итожить переменную (выражение)"_cp},
    {T::UTWNameSearch, "Dictionary", "UTWNameSearch", "Name search - F2", "Поиск имени - F2"_cp},
    {T::UTWTotalTypePrompt, "Dictionary", "UTWTotalTypePrompt", "Total type:", "Итог типа:"_cp},
    {T::UTWEvaluateOnPrompt, "Dictionary", "UTWEvaluateOnPrompt", "Evaluate On:", "Подсчитывать:"_cp},
    {T::UTWOkButton, "Dictionary", "UTWOkButton", "&Save", "Сохранить"_cp},
    {T::UTWCancelButton, "Dictionary", "UTWCancelButton", "&Cancel", "Отменить"_cp},
    {T::UTWNameInUse, "Dictionary", "UTWNameInUse", "The dictionary already has the name",
     "В словаре уже есть имя"_cp},
    {T::OnTheStartOfReport, "Dictionary", "OnTheStartOfReport", "At The Start Of The Report", "В начале отчета"_cp},
    {T::OnTheEachRecord, "Dictionary", "OnTheEachRecord", "At Each Record Retrieve", "После каждой записи"_cp},
    {T::OnTheEndOfGroup, "Dictionary", "OnTheEndOfGroup", "At The End Of The Group", "В конце группы"_cp},
    {T::OnTheEndOfReport, "Dictionary", "OnTheEndOfReport", "At The End Of The Report", "В конце отчета"_cp},
    {T::OnTheEndOfPage, "Dictionary", "OnTheEndOfPage", "At The End Of Every Page", "В конце страницы"_cp},

    {T::PicturePrompt, "ObjectPropertiesWindow", "PicturePrompt", "&Picture:", "Маска:"_cp},
    {T::CallMaskWizardTip, "ObjectPropertiesWindow", "TOPWCallMaskWizardTip", "Picture wizard", "Маска"_cp},

    {T::SelectImageFileTitle, "Dictionary", "SelectImageFileTitle", "Select an Image File",
     "Выберите графический файл"_cp},
    {T::AllFiles, "Dictionary", "AllFiles", "All Files", "Все файлы"_cp},

    {T::CursorCaption, "InsertNameErrorMessage", "Caption", "Set correct cursor position",
     "Установите курсор в нужную позицию"_cp},
    {T::CursorMessage1, "InsertNameErrorMessage", "Message1", "Current cursor position in the entry control",
     "Текущая позиция курсора в поле редактирования"_cp},
    {T::CursorMessage2, "InsertNameErrorMessage", "Message2", "is equal", "равна"_cp},
    {T::CursorMessage3, "InsertNameErrorMessage", "Message3", ". Contents of the entry control",
     ". Данные поля редактирования"_cp},
    {T::CursorMessage4, "InsertNameErrorMessage", "Message4",
     "are treated as formula to evaluate only in case of presence the equal sign \"=\" in the first position. "
     "Try to insert variable Name after equal sign.",
     "трактуются как вычисляемая формула только при наличии в первой позиции знака \"=\", поэтому вставлять имя "
     "переменной имеет смысл только после знака равенства."_cp},

    {T::DeleteVariableMessage, "DeleteVariableMessage", "Message", "Are You shure to delete variable",
     "Вы действительно хотите удалить переменную"_cp},
    {T::DeleteVariableCaption, "DeleteVariableMessage", "Caption", "Confirm delete", "Подтвердите удаление"_cp},
};

// Count_ has to stay last in the enum, since its value is then the number of texts before it,
// which is the number of rows wanted here.
static_assert(reportengine::textsInIdOrder(kTexts, static_cast<std::size_t>(DictText::Count_)),
              "the texts stand in the order of DictText");

}  // namespace

std::string_view dictText(DictText id) {
    // The index is not checked, so the id must be one of the real texts; Count_ would point one
    // past the last row.
    const Entry& e = kTexts[static_cast<std::size_t>(id)];
    return reportengine::wordingOf(e);
}

}  // namespace designer
