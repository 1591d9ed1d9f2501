/*
 * Compares a header's lock and hide names with the user's after clipping both, and records the
 * current selection in memory and in the settings file.
 */
#include "refbooks/selections/selection_rules.h"

#include "core/login/current_selection.h"
#include "core/login/login_state.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

#include <string>

namespace refbooks {

using namespace rt::literals;

// A blank lock protects from nobody, and the owner's own lock gives false as well.
bool lockedByOther(std::string_view locks, std::string_view user) {
    return !rt::isBlank(locks) && rt::clip(locks) != rt::clip(user);
}

bool listedTo(std::string_view hides, std::string_view user) {
    return rt::isBlank(hides) || rt::clip(hides) == rt::clip(user);
}

void makeSelectionCurrent(rt::Long id) {
    core::CurrentSel = id;
    core::writeCurrentSel(core::Usr.view(), id);
}

void tellProtected(std::string_view owner) {
    rt::message(std::string("Выборка защищена от редактирования пользователем "_cp) + std::string(rt::clip(owner)),
                "Только просмотр!"_cp, rt::Icon::Information, rt::Button::Ok);
}

}  // namespace refbooks
