#pragma once
// The frame properties window "Свойства кадра": a frame's contents (F2 and the search button
// open the dictionary), picture, word wrap, alignments, inner margins, borders, font and fill.
// It edits the frame it is given, a working copy that the caller takes back on Save.

#include "designer/model/designer.h"
#include "platform/numeric/types.h"

namespace designer {

namespace frame_properties {
inline constexpr int kContentsGroup = 1, kContents = 2, kNameSearch = 3, kImageFrame = 4;
inline constexpr int kPicturePrompt = 5, kPicture = 6, kMaskWizard = 7;
inline constexpr int kAppearanceGroup = 8, kSplitEnable = 9, kAlignHPrompt = 10, kAlignH = 11;
inline constexpr int kAlignVPrompt = 12, kAlignV = 13;
inline constexpr int kOffsetGroup = 14, kOffsetLeft = 16, kOffsetRight = 18, kOffsetTop = 20, kOffsetBottom = 22,
                     kOffsetBetween = 24;
inline constexpr int kBorderGroup = 25, kBorderColor = 26, kLeftBorder = 27, kRightBorder = 28, kTopBorder = 29,
                     kBottomBorder = 30, kLineWidthPrompt = 31, kLineWidth = 32;
inline constexpr int kFont = 33, kFillColor = 34, kFill = 35, kSave = 36, kCancel = 37;
}  // namespace frame_properties

// Modal on the calling thread: 1 after Save (modified set), 0 after Cancel or another close,
// the frame then as the window left it. The dictionary's names come from the designer.
rt::Long EditProperties(ReportFrame& frame, Designer& designer, bool& modified);

}  // namespace designer
