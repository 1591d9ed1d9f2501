#pragma once
// The texts of the frame properties window in English and Russian, section
// "ObjectPropertiesWindow"; ReportLanguage picks the wording.

#include <span>
#include <string_view>

namespace designer {

enum class FText {
    Caption, ContentsGroupBox, NameSearchTip, ImageFrame, PicturePrompt, MaskWizardTip, TextLinesGroupBox,
    SplitEnable, AlignHorizontal, AlignmentHChoices, AlignVertical, AlignmentVChoices, OffsetGroupBox,
    OffsetLeftPrompt, OffsetRightPrompt, OffsetTopPrompt, OffsetBottomPrompt, OffsetBetweenPrompt,
    BorderGroupBox, BorderColorButton, LeftBorder, RightBorder, TopBorder, BottomBorder, LineWidthPrompt,
    FontButton, FillColorFlag, OkButton, CancelButton, BorderColorDialog, FontDialog, FillColorDialog,
    Count_
};

struct FrameTextEntry {
    FText id;
    std::string_view key;
    std::string_view english;
    std::string_view russian;  // cp1251
};

inline constexpr std::string_view kFrameTextsSection = "ObjectPropertiesWindow";

std::span<const FrameTextEntry> frameTexts();
std::string_view frameText(FText id);

}  // namespace designer
