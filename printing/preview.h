#pragma once
// View:Report, the print preview: the window "Просмотр документа перед печатью" shows the
// pages of a page list (read only) and tells whether the user chose to print.
//
// Views: "По высоте" (fitted: pages across x down page cells fill the window), "По ширине"
// (one page as wide as the window) and the fixed scales 50 %, 75 %, 100 %, 200 %, 300 % of the
// natural size, which is the first page's at 96 dpi. Geometry is in the window model's units;
// the pages fit the window's client area (its width and height while the face has reported
// none), of which the fitted view leaves 18 units at the bottom, and fit it again after every
// Sized. Page cells are image controls whose file is the page file; the face draws them at
// the control's size.
//
// View:Report:Jump ("Переход на заданную страницу") and View:Report:Pages ("Смена
// представления") are its two small windows.

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"

#include <string>
#include <string_view>

namespace printing {

namespace preview {
// Menus and their entries.
inline constexpr int kFileMenu = 1;
inline constexpr int kPrint = 2;
inline constexpr int kExit = 3;
inline constexpr int kViewMenu = 4;
inline constexpr int kNext = 5;
inline constexpr int kPrevious = 6;
inline constexpr int kJump = 7;
inline constexpr int kChange = 8;
inline constexpr int kScaleMenu = 9;
inline constexpr int kModeItem = 10;  // 10..16: the seven views in the order of ViewMode
// Toolbar.
inline constexpr int kToolPrint = 20;
inline constexpr int kToolExit = 21;
inline constexpr int kToolScale = 22;
inline constexpr int kPagePrompt = 23;
inline constexpr int kPage = 24;
inline constexpr int kAcrossPrompt = 25;
inline constexpr int kAcross = 26;
inline constexpr int kDownPrompt = 27;
inline constexpr int kDown = 28;
// Pictures.
inline constexpr int kSingle = 30;  // the page of the views other than fitted
inline constexpr int kCell = 100;   // 100..199: the page cells, row by row
}  // namespace preview

namespace jump {
inline constexpr int kPagePrompt = 1;
inline constexpr int kPage = 2;
inline constexpr int kOk = 3;
inline constexpr int kCancel = 4;
}  // namespace jump

namespace pages_window {
inline constexpr int kGroup = 1;
inline constexpr int kAcrossPrompt = 2;
inline constexpr int kAcross = 3;
inline constexpr int kDownPrompt = 4;
inline constexpr int kDown = 5;
inline constexpr int kOk = 6;
}  // namespace pages_window

enum class ViewMode { Fitted, Width, Scale50, Scale75, Scale100, Scale200, Scale300 };

// "По высоте", "По ширине", "50%", ... "300%".
std::string_view viewModeName(ViewMode mode);
// The factor of a fixed scale; 0 for the fitted and the width views.
double viewModeScale(ViewMode mode);

struct CellSize {
    int width = 0;
    int height = 0;
};
// The size of one page cell of the fitted view; aspect is the page's height / width.
CellSize fittedCellSize(int clientWidth, int clientHeight, int across, int down, double aspect);

// Status zone 2: "Стр. 3 из 9", or "Стр. 3-6 из 9" while a fitted view of several pages
// (perView, 0 in other views) does not start on the last page.
std::string pageStatus(long current, long count, long perView);

// The scale button's pop-up, the active view marked.
std::string scalePopupText(ViewMode active);

// Modal; 1 when the user chose to print, 2 otherwise (also left in core::ResponseCode()).
rt::Long View_Report(const rt::PageList& pages);

// The page entered ("&OK", kept within 1..count) or current ("&Отменить", close box).
rt::Long View_Report_Jump(rt::Long current, rt::Long count);

// Edits pages across and down in place (each kept within 1..10).
void View_Report_Pages(rt::Long& across, rt::Long& down);

}  // namespace printing
