#pragma once
// SELECTPAGE: the page-choice window "Печатать страницы", shown just before a built-in report
// is printed. It edits the page list: pages outside the chosen range leave the list and their
// files are deleted, then the remaining entries are repeated for the copies (collated).
//
//   "Выбрать"            keep pages From..To, then make the copies
//   "Все", close box     make the copies only
//   the blank button     From 2, To 1 and as "Выбрать": every page goes, nothing is printed
//
// The window's position is kept in the settings file under section "SELECTPAGE".
// A page file whose name is longer than 64 characters, or that is already gone, stays on
// disk; its entry is removed all the same.

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"

namespace printing {

namespace page_choice {
inline constexpr int kHeading = 1;
inline constexpr int kGroup = 2;
inline constexpr int kFromPrompt = 3;
inline constexpr int kFrom = 4;
inline constexpr int kToPrompt = 5;
inline constexpr int kTo = 6;
inline constexpr int kCopiesPrompt = 7;
inline constexpr int kCopies = 8;
inline constexpr int kChoose = 9;   // "Выбрать"
inline constexpr int kAll = 10;     // "Все"
inline constexpr int kNone = 11;    // the button without text
}  // namespace page_choice

// Removes the entries after position `to` (from the end backwards), then from - 1 entries
// from the front, deleting their files.
void keepPageRange(rt::PageList& pages, long from, long to);
// Appends the entries copies - 1 more times in order; below 2 adds nothing.
void makeCopies(rt::PageList& pages, long copies);

// The window; defaultCopies is the first "Копий:" value unless oneCopy is set (then 1).
void SELECTPAGE(rt::PageList& pages, rt::Short defaultCopies, rt::Byte oneCopy);

}  // namespace printing
