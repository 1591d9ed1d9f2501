#pragma once
// The control numbers of the picture wizard's window: a sheet of 23 pages (one tab shown at a
// time) and four buttons under it. The controls of page p are numbered from 100 * p: its
// prompts from 100 * p + 1, its first field at 100 * p + 10 and its second at 100 * p + 20; the
// options of a radio field follow their group (the group's number plus the choice).

#include "reportengine/pictures/wizard_model.h"

namespace designer::mask_wizard {

inline constexpr int kSheet = 1;
inline constexpr int kBack = 2;
inline constexpr int kNext = 3;
inline constexpr int kFinish = 4;
inline constexpr int kCancel = 5;

constexpr int tabOf(int page) { return 10 + page; }
constexpr int promptOf(int page, int line) { return 100 * page + line; }
// The line under a page's fields that tells why a choice is not offered (hidden when none).
constexpr int noticeOf(int page) { return 100 * page + 9; }

// The page a field is edited on, and the control that shows it.
int pageOf(reportengine::MaskField field);
int controlOf(reportengine::MaskField field);
inline int optionOf(reportengine::MaskField field, int choice) { return controlOf(field) + choice; }

}  // namespace designer::mask_wizard
