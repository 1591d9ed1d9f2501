/*
 * Holds the designer's fixed wording in one compile-time table and answers lookups by text id or
 * by window control number. A lookup by id indexes the table directly, which works only because
 * the rows stand in enum order, and the static_assert ties the build to that order. A lookup by
 * control number first sends the band type numbers to the report engine's own names, then searches
 * the table and hands the row's id to the lookup by id. Both kinds of row lookup therefore choose
 * the language in the same place. The table is constant, so no setup call is needed before use.
 */
#include "designer/model/designer_texts.h"

#include <iterator>

#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/model/text_table.h"

namespace designer {

using namespace rt::literals;

namespace {

using T = DText;

// Row n belongs to the DText value n, so a new text needs its enumerator and its row at the same
// place in both lists. A key is unique only together with its section: "Caption" occurs in several
// sections, and the BreakPropertiesWindow rows reuse GPW keys. Keys also need not match the
// enumerator, as ColorFill with "ColorDialog:Fill" shows, so neither can be derived from the
// other. The & marks the keyboard letter of a menu item or button and may fall on a different
// letter in each language. Some messages are sentence fragments, so their leading or trailing
// punctuation and blanks belong to the wording.
constexpr DesignerTextEntry kTexts[] = {
    {T::MenuFile, 1, "DeskTop", "MenuFile", "&File", "&Файл"_cp},
    {T::MenuFileCreate, 2, "DeskTop", "MenuFileCreate", "&New", "&Новый"_cp},
    {T::MenuFileOpen, 3, "DeskTop", "MenuFileOpen", "&Open", "&Открыть"_cp},
    {T::MenuFileSave, 4, "DeskTop", "MenuFileSave", "&Save", "&Сохранить"_cp},
    {T::MenuFileSaveAs, 5, "DeskTop", "MenuFileSaveAs", "Save &As ...", "Сохранить &как ..."_cp},
    {T::MenuFilePrint, 6, "DeskTop", "MenuFilePrint", "&Print", "&Печать"_cp},
    {T::MenuFileSelectPrinter, 7, "DeskTop", "MenuFileSelectPrinter", "Printer &setup", "&Выбор принтера"_cp},
    {T::MenuReportProperties, 8, "DeskTop", "MenuReportProperties", "&Report properties", "&Свойства отчета"_cp},
    {T::MenuReportFont, 9, "DeskTop", "MenuReportFont", "&Font", "&Шрифт"_cp},
    {T::MenuFileExit, 10, "DeskTop", "MenuFileExit", "E&xit", "&Выход"_cp},
    {T::MenuBand, 11, "DeskTop", "MenuBand", "&Band", "&Секция"_cp},
    {T::MenuBandCreate, 12, "DeskTop", "MenuBandCreate", "&New", "&Новая"_cp},
    {T::MenuBandProperties, 21, "DeskTop", "MenuBandProperties", "&Properties", "&Свойства"_cp},
    {T::MenuBandDelete, 22, "DeskTop", "MenuBandDelete", "&Delete", "&Удалить"_cp},
    {T::MenuObject, 23, "DeskTop", "MenuObject", "&Frame", "&Кадр"_cp},
    {T::MenuObjectCreate, 24, "DeskTop", "MenuObjectCreate", "&Create", "С&оздать"_cp},
    {T::MenuObjectProperties, 25, "DeskTop", "MenuObjectProperties", "&Properties", "&Свойства"_cp},
    {T::MenuObjectDelete, 26, "DeskTop", "MenuObjectDelete", "&Delete", "&Удалить"_cp},
    {T::MenuObjectCut, 27, "DeskTop", "MenuObjectCut", "C&ut", "Вы&резать"_cp},
    {T::MenuObjectCopy, 28, "DeskTop", "MenuObjectCopy", "&Copy", "&Копировать"_cp},
    {T::MenuObjectPaste, 29, "DeskTop", "MenuObjectPaste", "&Paste", "&Вставить"_cp},
    {T::MenuOptions, 30, "DeskTop", "MenuOptions", "&Options", "&Вид"_cp},
    {T::ShowPropertyBox, 31, "DeskTop", "ShowPropertyBox", "&Property Box", "Окошко \"Свойства\""_cp},
    {T::ShowMask, 32, "DeskTop", "ShowMask", "&Show pictures", "Отображать маску"_cp},
    {T::Metrics, 33, "DeskTop", "Metrics", "&Metric system", "Метрическая система"_cp},
    {T::DefaultObject, 34, "DeskTop", "DefaultObject", "&Default frame", "Свойства нового кадра"_cp},
    {T::MenuHelp, 35, "DeskTop", "MenuHelp", "&Help", "&Помощь"_cp},
    {T::MenuHelpindex, 36, "DeskTop", "MenuHelpindex", "&Contents", "&Содержание"_cp},
    {T::MenuHelpSearch, 37, "DeskTop", "MenuHelpSearch", "&Search for Help On...", "&Поиск подсказки о..."_cp},
    {T::MenuHelpOnHelp, 38, "DeskTop", "MenuHelpOnHelp", "&How to Use Help", "&Справочная система"_cp},

    {T::ToolFileOpen, 40, "DeskTop", "ToolFileOpen", "Open file", "Открыть"_cp},
    {T::ToolFileCreate, 41, "DeskTop", "ToolFileCreate", "New file", "Новый"_cp},
    {T::ToolFileSave, 42, "DeskTop", "ToolFileSave", "Save file", "Сохранить"_cp},
    {T::ToolFilePrint, 43, "DeskTop", "ToolFilePrint", "Print file", "Печать"_cp},
    {T::ToolObjectCut, 44, "DeskTop", "ToolObjectCut", "Cut frame", "Вырезать"_cp},
    {T::ToolObjectCopy, 45, "DeskTop", "ToolObjectCopy", "Copy frame", "Копировать"_cp},
    {T::ToolObjectPaste, 46, "DeskTop", "ToolObjectPaste", "Paste frame", "Вставить"_cp},
    {T::ToolFont, 47, "DeskTop", "ToolFont", "Font", "Шрифт"_cp},
    {T::ToolFillColor, 72, "DeskTop", "ToolFillColor", "Fill color", "Цвет заполнения"_cp},
    {T::ToolBorderColor, 73, "DeskTop", "ToolBorderColor", "Border color", "Цвет обрамления"_cp},

    {T::OpenReportDialog, 0, "DeskTop", "Caption:OpenReportDialog", "Open report file", "Открыть файл отчета"_cp},
    {T::ReportFiles, 0, "DeskTop", "ReportFiles", "Report Files (*.rpt)", "Файлы отчетов (*.rpt)"_cp},
    {T::NewReport, 0, "DeskTop", "NewReport", "New Report", "Новый отчет"_cp},
    {T::ReportFormatter, 0, "DeskTop", "ReportFormatter", "Report Formatter", "Редактор отчетов"_cp},
    {T::ColorFill, 0, "DeskTop", "ColorDialog:Fill", "Select fill color", "Цвет заполнения"_cp},
    {T::ColorBorder, 0, "DeskTop", "ColorDialog:Border", "Select border color", "Цвет обрамления"_cp},
    {T::FontReport, 0, "DeskTop", "FontDialog:Report", "SelectReportFont", "Выбор шрифта отчета"_cp},
    {T::FontBand, 0, "DeskTop", "FontDialog:Band", "Select band font", "Выбор шрифта группы"_cp},
    {T::FontFrame, 0, "DeskTop", "FontDialog:Frame", "Select frame font", "Выбор шрифта кадра"_cp},
    {T::BandLimit, 0, "DeskTop", "BandLimit", "A report holds at most 255 bands.",
     "Отчет может содержать не более 255 секций."_cp},

    {T::PBoxCaption, 0, "PropertyBoxWindow", "CaptionText", "Properties", "Свойства"_cp},
    {T::PBoxTab1, 0, "PropertyBoxWindow", "PBoxTab1", "&Contents", "&Содержание"_cp},
    {T::PBoxNameSearch, 0, "PropertyBoxWindow", "PBoxNameSearch", "Name search - F2", "Поиск имени - F2"_cp},
    {T::PBoxTab2, 0, "PropertyBoxWindow", "PBoxTab2", "&Picture", "&Маска"_cp},
    {T::PBoxPictureButton, 0, "PropertyBoxWindow", "PBoxPictureButton", "Picture wizard", "Маска"_cp},

    {T::PopupFrameProperties, 0, "PopupFrame", "Properties", "&Properties", "&Свойства"_cp},
    {T::PopupFrameFont, 0, "PopupFrame", "Font", "&Font", "&Шрифт"_cp},
    {T::PopupFrameCut, 0, "PopupFrame", "Cut", "&Cut", "&Вырезать"_cp},
    {T::PopupFrameCopy, 0, "PopupFrame", "Copy", "&Copy", "&Копировать"_cp},
    {T::PopupFrameDelete, 0, "PopupFrame", "Delete", "&Delete", "&Удалить"_cp},
    {T::PopupBandNewFrame, 0, "PopupBand", "NewFrame", "&New frame", "&Новый кадр"_cp},
    {T::PopupBandPasteFrame, 0, "PopupBand", "PasteFrame", "&Paste frame", "&Вставить кадр"_cp},
    {T::PopupBandProperties, 0, "PopupBand", "BandProperties", "Band &Properties", "&Свойства секции"_cp},
    {T::PopupBandFont, 0, "PopupBand", "BandFont", "Band &Font", "&Шрифт секции"_cp},
    {T::PopupBandDelete, 0, "PopupBand", "DeleteBand", "&Delete Band", "&Удалить секцию"_cp},
    {T::PopupReportProperties, 0, "PopupReport", "ReportProperties", "Report &Properties", "&Свойства отчета"_cp},
    {T::PopupReportFont, 0, "PopupReport", "ReportFont", "Report &Font", "&Шрифт отчета"_cp},
    {T::PopupReportNewBand, 0, "PopupReport", "NewBand", "&New Band", "&Новая секция"_cp},

    {T::AlignLeft, 0, "Align", "Left", "Align left", "Выровнять по левому краю"_cp},
    {T::AlignRight, 0, "Align", "Right", "Align Right", "Выровнять по правому краю"_cp},
    {T::AlignTop, 0, "Align", "Top", "Align Top", "Выровнять по верху"_cp},
    {T::AlignBottom, 0, "Align", "Bottom", "Align Bottom", "Выровнять по низу"_cp},
    {T::AlignSameSize, 0, "Align", "SameSize", "Make same Size", "Сделать одинакового размера"_cp},
    {T::AlignSameWidth, 0, "Align", "SameWidth", "Make same Width", "Сделать одинаковой ширины"_cp},
    {T::AlignSameHeight, 0, "Align", "SameHeight", "Make same Height", "Сделать одинаковой высоты"_cp},
    {T::AlignSpreadH, 0, "Align", "SpreadH", "Spread horizontally", "Распределить горизонтально"_cp},
    {T::AlignSpreadV, 0, "Align", "SpreadV", "Spread vertically", "Распределить вертикально"_cp},
    {T::AlignJoinH, 0, "Align", "JoinH", "Join horizontally", "Соединить горизонтально"_cp},
    {T::AlignJoinV, 0, "Align", "JoinV", "Join vertically", "Соединить вертикально"_cp},
    {T::AlignCenterH, 0, "Align", "CenterH", "Center horizontally", "Центрировать горизонтально"_cp},
    {T::AlignCenterV, 0, "Align", "CenterV", "Center vertically", "Центрировать вертикально"_cp},

    {T::SaveAndExitMessage, 0, "SaveAndExitMessage", "Message", "file has been changed. Do You want to save changes?",
     "Файл был изменен. Хотите ли Вы сохранить изменения?"_cp},
    {T::SaveAndExitCaption, 0, "SaveAndExitMessage", "Caption", "Exit Report Formatter", "Выход из редактора"_cp},
    {T::ReportTypeMessage1, 0, "ReportTypeErrorMessage", "Message1", "file contain report of type",
     "файл содержит отчет вида"_cp},
    {T::ReportTypeMessage2, 0, "ReportTypeErrorMessage", "Message2",
     ". You can edit this report and save as report of type",
     ". Вы можете его отредактировать и сохранить как отчет вида"_cp},
    {T::ReportTypeCaption, 0, "ReportTypeErrorMessage", "Caption", "Attention", "Внимание"_cp},
    {T::InsertBandMessage, 0, "InsertBandMessage", "Message", "band it is possible to bind only to band type",
     "группу можно привязать только к группе типа "_cp},
    {T::InsertBandOr, 0, "InsertBandMessage", "or", "or", "или"_cp},
    {T::InsertBandCaption, 0, "InsertBandMessage", "Caption", "Select appropriate band", "Укажите подходящую группу"_cp},
    {T::DeleteGroupBreakMessage, 0, "DeleteGroupBreakMessage", "Message",
     "can't be deleted until it have some child bands:", "может быть удалена только после удаления дочерних секций:"_cp},
    {T::DeleteGroupBreakAndOr, 0, "DeleteGroupBreakMessage", "and/or", "and/or", "и/или"_cp},
    {T::DeleteGroupBreakCaption, 0, "DeleteGroupBreakMessage", "Caption", "Stop", "Стоп"_cp},
    {T::DeleteWithTotals1, 0, "DeleteWithTotals", "Message1", "This band have a corresponding gather totals:",
     "На эту секцию ссылается накопительный итог:"_cp},
    {T::DeleteWithTotals2, 0, "DeleteWithTotals", "Message2",
     ". Do You want to delete band and remove all corresponding totals?",
     ". Вы хотите удалить секцию вместе с итогами?"_cp},
    {T::DeleteWithTotalsCaption, 0, "DeleteWithTotals", "Caption", "Confirm delete", "Подтвердите удаление"_cp},

    {T::GpwCaption, 0, "GroupPropertiesWindow", "Caption", "Band properties", "Свойства секции"_cp},
    {T::GpwExpressionPrompt, 0, "GroupPropertiesWindow", "GPWExpressionPrompt",
     "Print section, if expression evaluates TRUE:", "Печатать секцию, если выполняется условие:"_cp},
    {T::GpwNameSearchTip, 0, "GroupPropertiesWindow", "GPWNameSearchTip", "Name search - F2",
     "Поиск имени - F2"_cp},
    {T::GpwPageOverflow, 0, "GroupPropertiesWindow", "GPWPageOverflow", "Explicit Page Overflow",
     "Перейти на новый лист"_cp},
    {T::GpwPageBefore, 0, "GroupPropertiesWindow", "PageBefore", "Before Band printing", "Перед печатью секции"_cp},
    {T::GpwPageAfter, 0, "GroupPropertiesWindow", "PageAfter", "After Band printing", "После печати секции"_cp},
    {T::GpwAtTheSamePage, 0, "GroupPropertiesWindow", "GPWAtTheSamePage", "Print this Band at the Same Page",
     "Печатать секцию на одном и том же листе"_cp},
    {T::GpwWithPrior, 0, "GroupPropertiesWindow", "WithPrior", "With Prior", "Вместе с предшествующей"_cp},
    {T::GpwWithNext, 0, "GroupPropertiesWindow", "WithNext", "With Next", "Вместе с последующей"_cp},
    {T::GpwTrailingText, 0, "GroupPropertiesWindow", "TrailingText", "Print after this band the text field:",
     "Печатать после секции текстовое поле:"_cp},
    {T::GpwOkButton, 0, "GroupPropertiesWindow", "GPWOkButton", "&Save", " Сохранить"_cp},
    {T::GpwCancelButton, 0, "GroupPropertiesWindow", "GPWCancelButton", "Cancel", "Отменить"_cp},
    {T::BpwCaption, 0, "BreakPropertiesWindow", "Caption", "Sort Expression", "Выражение сортировки"_cp},
    {T::BpwNameSearchTip, 0, "BreakPropertiesWindow", "GPWNameSearchTip", "Name search - F2",
     "Поиск имени - F2"_cp},
    {T::BpwOkButton, 0, "BreakPropertiesWindow", "GPWOkButton", "&Save", " Сохранить"_cp},
    {T::BpwCancelButton, 0, "BreakPropertiesWindow", "GPWCancelButton", "Cancel", "Отменить"_cp},

    {T::RpwCaption, 0, "ReportPropertiesWindow", "Caption", "Report properties", "Свойства отчета"_cp},
    {T::RpwTab1, 0, "ReportPropertiesWindow", "RPWTab1", "General", "Реквизиты"_cp},
    {T::RpwReportNameGroupBox, 0, "ReportPropertiesWindow", "RPWReportNameGroupBox", "Report title",
     "Наименование отчета"_cp},
    {T::RpwFilterGroupBox, 0, "ReportPropertiesWindow", "RPWFilterGroupBox", "Record filter", "Фильтр записей"_cp},
    {T::RpwNameSearch, 0, "ReportPropertiesWindow", "RPWNameSearch", "Name search - F2", "Поиск имени - F2"_cp},
    {T::RpwTab2, 0, "ReportPropertiesWindow", "RPWTab2", "Page layout", "Параметры страницы"_cp},
    {T::RpwPageSizeGroupBox, 0, "ReportPropertiesWindow", "RPWPageSizeGroupBox", "Page size", "Размер бумаги"_cp},
    {T::RpwWidthPrompt, 0, "ReportPropertiesWindow", "RPWWidthPrompt", "Width:", "Ширина:"_cp},
    {T::RpwHeightPrompt, 0, "ReportPropertiesWindow", "RPWHeightPrompt", "Height:", "Высота:"_cp},
    {T::RpwPageMarginsGroupBox, 0, "ReportPropertiesWindow", "RPWPageMarginsGroupBox", "Margins", "Отступ"_cp},
    {T::RpwMarginLeft, 0, "ReportPropertiesWindow", "RPWMarginLft", "Left:", "Слева:"_cp},
    {T::RpwMarginRight, 0, "ReportPropertiesWindow", "RPWMarginRight", "Right:", "Справа:"_cp},
    {T::RpwMarginTop, 0, "ReportPropertiesWindow", "RPWMarginTop", "Top:", "Сверху:"_cp},
    {T::RpwMarginBottom, 0, "ReportPropertiesWindow", "RPWMarginBottom", "Bottom:", "Снизу:"_cp},
    {T::RpwOrientationGroupBox, 0, "ReportPropertiesWindow", "RPWOrientationGroupBox", "Page orientation",
     "Ориентация листа"_cp},
    {T::RpwLandscape, 0, "ReportPropertiesWindow", "LOC:LandscapeFlag", "Landscape", "Альбомная"_cp},
    {T::RpwOkButton, 0, "ReportPropertiesWindow", "RPWOkButton", "&Save", "Сохранить"_cp},
    {T::RpwCancelButton, 0, "ReportPropertiesWindow", "RPWCancelButton", "Cancel", "Отменить"_cp},

    {T::TextTooLong, 0, "DeskTop", "TextTooLong", "The text is too long. Characters allowed:",
     "Текст слишком длинный. Допустимо символов:"_cp},

    {T::BuiltInVariables, 0, "LevelQueue", "Built-inVariables", "Built-in Variables", "Встроенные переменные"_cp},
    {T::ReportTitle, 0, "LevelQueue", "ReportTitle", "Report Title", "Наименование отчета"_cp},
    {T::RecordCounter, 0, "LevelQueue", "RecordCounter", "Record Counter", "Счетчик записей"_cp},
    {T::PageCounter, 0, "LevelQueue", "PageCounter", "Page Counter", "Счетчик страниц"_cp},
    {T::TotalOfPages, 0, "LevelQueue", "TotalOfPages", "Total Of Pages", "Всего страниц"_cp},
    {T::UserVariables, 0, "LevelQueue", "UserVariables", "User Variables", "Переменные пользователя"_cp},
    {T::CalcFields, 0, "LevelQueue", "CalcFields", "Calculated Fields", "Вычисляемые переменные"_cp},
    {T::GatherTotals, 0, "LevelQueue", "GatherTotals", "Gather Totals", "Накопительные итоги"_cp},
    {T::GroupTotals, 0, "LevelQueue", "GroupTotals", "Group Totals", "Итоги группы"_cp},
    {T::GrandTotals, 0, "LevelQueue", "GrandTotals", "Grand Totals", "Итоги общие"_cp},
    {T::PageTotals, 0, "LevelQueue", "PageTotals", "Page Totals", "Итоги страничные"_cp},
};

// A row put in the wrong place stops the build here instead of showing a wrong caption at run
// time. Count_ stands last in DText, so its value is the number of real ids and grows by itself
// when an enumerator is added before it. The assertion compares the rows with the enum only:
// swapping two Align texts in both lists would still pass, yet would break their match with the
// operation numbers 1..13 of AlignOp, which follow the same order.
static_assert(reportengine::textsInIdOrder(kTexts, static_cast<std::size_t>(DText::Count_)),
              "the texts stand in the order of DText");

}  // namespace

// The span looks straight at the constant table and copies nothing. It stays valid for the whole
// run of the program, and its index equals the numeric value of the DText in that row. Callers get
// both wordings of each row and the raw control number, without any choice of language.
std::span<const DesignerTextEntry> designerTexts() { return kTexts; }

// The id must be one of the real texts. Count_ is only the end marker: its value is one past the
// last row, and there is no range check here to catch it or a number cast to DText from elsewhere.
// Every real enumerator has a row, so a valid id needs no "not found" result, unlike a control
// number in controlText.
std::string_view designerText(DText id) {
    // The enum value serves as the index, so the cost is the same for the first and the last text.
    // MenuObjectProperties, for example, is the seventeenth enumerator and has the value 16, which
    // picks the seventeenth row. That row's control number is 25, because the numbers 13..20 have
    // no rows and the index therefore runs behind the control numbers. The two must not be mixed
    // up.
    const DesignerTextEntry& e = kTexts[static_cast<std::size_t>(id)];
    // The row carries both languages, and the choice between them is made at this call, not when
    // the table is built. Nothing is remembered here, so a caller that wants its captions to
    // follow a change of ReportLanguage has to ask for them again. The Russian wording is in
    // cp1251, one byte per character, and must not be treated as UTF-8.
    return reportengine::wordingOf(e);
}

// Takes plain numbers because menu items and toolbar buttons are known by their control number,
// while dialogs and messages are asked for by DText. The order of the steps matters: the band
// types are answered first since the table has no rows for them, then the numbers that stand for
// "no control" are turned away, and only then is the table searched. Any int may be passed, and a
// number that fits nowhere yields an empty view and no error.
std::string_view controlText(int control) {
    // The eight menu items for new bands take their names from the report engine, so the menu and
    // the engine use the same words for a band type. Subtracting 12 maps the controls 13..20 to
    // the BandType values 1..8: control 13 gives 1, control 15 gives 3 and control 20 gives 8. If
    // the menu numbers or the values of BandType shift, this range and the offset must shift with
    // them.
    if (control >= 13 && control <= 20) return reportengine::bandTypeName(static_cast<reportengine::BandType>(control - 12));
    // Zero in the table means that a text dresses no control, and many rows carry it. Without this
    // line, control 0 would match the first of those rows and return the title of the dialog for
    // opening a report. Negative numbers match no row and merely skip the search.
    if (control <= 0) return {};
    // A linear search is needed because control numbers have gaps and do not follow the row index:
    // control 72, the fill color tip, stands in row 38 counted from zero. The nonzero numbers are
    // all different, so the first match is the only one. A new row must keep it that way, or the
    // later of two equal numbers would never be found. The row's id goes back through designerText
    // so that the wording is chosen there.
    for (const DesignerTextEntry& e : kTexts)
        if (e.control == control) return designerText(e.id);
    // Reached for positive numbers between or beyond the used ranges, such as 39, 48 or 74. The
    // empty view lets a caller run through control numbers without knowing which of them have a
    // text.
    return {};
}

}  // namespace designer
