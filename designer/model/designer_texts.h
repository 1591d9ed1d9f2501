#pragma once
// The designer's texts in English and Russian, one table, each named by its section and key:
// the menu items and toolbar tips by their control number, the dialog titles, the popup
// menus, the alignment menu, the messages and the dictionary headings. ReportLanguage picks
// the wording (reportengine/model/builder_texts.h).

#include <span>
#include <string_view>

namespace designer {

enum class DText {
    // DeskTop: menu items 1..38 (without the band types 13..20, which are BandTypes)
    MenuFile, MenuFileCreate, MenuFileOpen, MenuFileSave, MenuFileSaveAs, MenuFilePrint,
    MenuFileSelectPrinter, MenuReportProperties, MenuReportFont, MenuFileExit, MenuBand, MenuBandCreate,
    MenuBandProperties, MenuBandDelete, MenuObject, MenuObjectCreate, MenuObjectProperties,
    MenuObjectDelete, MenuObjectCut, MenuObjectCopy, MenuObjectPaste, MenuOptions, ShowPropertyBox,
    ShowMask, Metrics, DefaultObject, MenuHelp, MenuHelpindex, MenuHelpSearch, MenuHelpOnHelp,
    // DeskTop: toolbar tips
    ToolFileOpen, ToolFileCreate, ToolFileSave, ToolFilePrint, ToolObjectCut, ToolObjectCopy,
    ToolObjectPaste, ToolFont, ToolFillColor, ToolBorderColor,
    // DeskTop: dialogs and captions
    OpenReportDialog, ReportFiles, NewReport, ReportFormatter, ColorFill, ColorBorder, FontReport,
    FontBand, FontFrame, BandLimit,
    // PropertyBoxWindow
    PBoxCaption, PBoxTab1, PBoxNameSearch, PBoxTab2, PBoxPictureButton,
    // popups
    PopupFrameProperties, PopupFrameFont, PopupFrameCut, PopupFrameCopy, PopupFrameDelete,
    PopupBandNewFrame, PopupBandPasteFrame, PopupBandProperties, PopupBandFont, PopupBandDelete,
    PopupReportProperties, PopupReportFont, PopupReportNewBand,
    // Align, in the order of the alignment operations 1..13
    AlignLeft, AlignRight, AlignTop, AlignBottom, AlignSameSize, AlignSameWidth, AlignSameHeight,
    AlignSpreadH, AlignSpreadV, AlignJoinH, AlignJoinV, AlignCenterH, AlignCenterV,
    // messages
    SaveAndExitMessage, SaveAndExitCaption, ReportTypeMessage1, ReportTypeMessage2, ReportTypeCaption,
    InsertBandMessage, InsertBandOr, InsertBandCaption, DeleteGroupBreakMessage, DeleteGroupBreakAndOr,
    DeleteGroupBreakCaption, DeleteWithTotals1, DeleteWithTotals2, DeleteWithTotalsCaption,
    // GroupPropertiesWindow and BreakPropertiesWindow: the band dialogs
    GpwCaption, GpwExpressionPrompt, GpwNameSearchTip, GpwPageOverflow, GpwPageBefore, GpwPageAfter,
    GpwAtTheSamePage, GpwWithPrior, GpwWithNext, GpwTrailingText, GpwOkButton, GpwCancelButton, BpwCaption,
    BpwNameSearchTip, BpwOkButton, BpwCancelButton,
    // ReportPropertiesWindow
    RpwCaption, RpwTab1, RpwReportNameGroupBox, RpwFilterGroupBox, RpwNameSearch, RpwTab2, RpwPageSizeGroupBox,
    RpwWidthPrompt, RpwHeightPrompt, RpwPageMarginsGroupBox, RpwMarginLeft, RpwMarginRight, RpwMarginTop,
    RpwMarginBottom, RpwOrientationGroupBox, RpwLandscape, RpwOkButton, RpwCancelButton,
    // a text longer than its field, refused where it was typed
    TextTooLong,
    // LevelQueue
    BuiltInVariables, ReportTitle, RecordCounter, PageCounter, TotalOfPages, UserVariables, CalcFields,
    GatherTotals, GroupTotals, GrandTotals, PageTotals,
    Count_
};

struct DesignerTextEntry {
    DText id;
    int control;  // the designer window's control it dresses, 0 for none
    std::string_view section;
    std::string_view key;
    std::string_view english;
    std::string_view russian;  // cp1251
};

std::span<const DesignerTextEntry> designerTexts();
std::string_view designerText(DText id);
// The text of a menu item (1..38, band types included) or the tip of a toolbar button; blank
// for another number.
std::string_view controlText(int control);

}  // namespace designer
