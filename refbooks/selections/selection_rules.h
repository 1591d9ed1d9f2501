#pragma once
// What every selection procedure decides the same way: protection and visibility of a
// header for the logged-in user, and making a selection the user's current one.

#include "platform/numeric/types.h"

#include <string_view>

namespace refbooks {

// Protected by somebody else: the header and contents are view-only, delete is refused.
// Names compare exactly, trailing blanks ignored.
bool lockedByOther(std::string_view locks, std::string_view user);
// Listed to the user: not hidden, or hidden for everybody but this user.
bool listedTo(std::string_view hides, std::string_view user);

// CurrentSel := id, written at once to the settings file under the user's name.
void makeSelectionCurrent(rt::Long id);

// "Выборка защищена от редактирования пользователем <owner>" ("Только просмотр!").
void tellProtected(std::string_view owner);

}  // namespace refbooks
