/*
 * Holds the English and Russian wordings of the frame properties window in one constant table and
 * hands them out by id. frameText uses the id as an index into the table and leaves the choice of
 * language to wordingOf, while frameTexts gives the whole table as a span. Because the id is the
 * index, the rows must follow the order of FText, and the build fails if they do not.
 */
#include "designer/dialogs/frame_properties_texts.h"

#include <iterator>

#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/model/text_table.h"

namespace designer {

using namespace rt::literals;

namespace {

using T = FText;

// A new text needs an id before Count_ and a row at the same place here. For example,
// FText::SplitEnable has the value 7, so its row is the eighth. The choice lists are single
// strings with the items parted by "|"; the item's place is what a frame stores, Spread being 4,
// so both languages must keep the same items in the same order.
constexpr FrameTextEntry kTexts[] = {
    {T::Caption, "Caption", "Frame properties", "Свойства кадра"_cp},
    {T::ContentsGroupBox, "ContentsGroupBox", "&Contents", "&Содержание"_cp},
    {T::NameSearchTip, "TOPWNameSearchTip", "Name search - F2", "Поиск имени - F2"_cp},
    {T::ImageFrame, "SELF_ImageFrame", "Contents - image file name", "Содержание - имя графического файла"_cp},
    {T::PicturePrompt, "PicturePrompt", "&Picture:", "&Маска:"_cp},
    {T::MaskWizardTip, "TOPWCallMaskWizardTip", "Picture wizard", "Маска"_cp},
    {T::TextLinesGroupBox, "TextLinesGroupBox", "&Appearance", "&Внешний вид"_cp},
    {T::SplitEnable, "SELF_SplitEnable", "Split Enable", "Перенос строк"_cp},
    {T::AlignHorizontal, "AlignHorizontal", "&Align Horizontal:", "&Выровнять:"_cp},
    {T::AlignmentHChoices, "AlignmentH_Choises", "Left|Center|Right|Both", "Влево|По центру|Вправо|По краям"_cp},
    {T::AlignVertical, "AlignVertical", "&Align Vertical:", "&Расположить:"_cp},
    {T::AlignmentVChoices, "AlignmentV_Choises", "Top|Middle|Bottom|Spread", "Вверху|Посередине|Внизу|Равномерно"_cp},
    {T::OffsetGroupBox, "OffsetGroupBox", "Margins (step=0.5mm)", "Отступы (шаг=0.5мм)"_cp},
    {T::OffsetLeftPrompt, "OffsetLeftPrompt", "Left:", "Слева:"_cp},
    {T::OffsetRightPrompt, "OffsetRightPrompt", "Right:", "Справа:"_cp},
    {T::OffsetTopPrompt, "OffsetTopPrompt", "Top:", "Сверху:"_cp},
    {T::OffsetBottomPrompt, "OffsetBottomPrompt", "Bottom:", "Снизу:"_cp},
    {T::OffsetBetweenPrompt, "OffsetBetweenPrompt", "Between:", "Между:"_cp},
    {T::BorderGroupBox, "BorderGroupBox", "&Border", "&Обрамление"_cp},
    {T::BorderColorButton, "TOPWBorderColorButton", "&Color", "  &Цвет"_cp},
    {T::LeftBorder, "LeftBorder", "Left", "Слева"_cp},
    {T::RightBorder, "RightBorder", "Right", "Справа"_cp},
    {T::TopBorder, "TopBorder", "Top", "Сверху"_cp},
    {T::BottomBorder, "BottomBorder", "Bottom", "Снизу"_cp},
    {T::LineWidthPrompt, "LineWidthPrompt", "Width:", "Толщина:"_cp},
    {T::FontButton, "TOPWFontButton", "&Font", "&Шрифт"_cp},
    {T::FillColorFlag, "TOPWFillColorFlag", "&Fill Enable", "&Заполнение"_cp},
    {T::OkButton, "TOPWOkButton", "&Save", " Сохранить"_cp},
    {T::CancelButton, "TOPWCancelButton", "Cancel", "Отменить"_cp},
    {T::BorderColorDialog, "BorderColorDialog", "Select Border color", "Выбор цвета обрамления"_cp},
    {T::FontDialog, "FontDialog", "Select Font", "Выбор шрифта"_cp},
    {T::FillColorDialog, "FillColorDialog", "Select Fill color", "Выбор цвета заполнения"_cp},
};

// Without this check a row out of place would still compile, and the window would show one
// control's text on another.
static_assert(reportengine::textsInIdOrder(kTexts, static_cast<std::size_t>(FText::Count_)),
              "the texts stand in the order of FText");

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const FrameTextEntry> frameTexts() { return kTexts; }

// The id must name a text: Count_ is only the number of rows and would index one past the last.
// The language is looked up on each call, so a change of ReportLanguage shows in texts fetched
// afterwards.
std::string_view frameText(FText id) {
    const FrameTextEntry& e = kTexts[static_cast<std::size_t>(id)];
    return reportengine::wordingOf(e);
}

}  // namespace designer
