/*
 * Keeps the process-wide copy mark in step in three places: the flag, the report text and the sign
 * in the print menu template. copyText() derives its result from the flag, not from Copy_Str.
 */
#include "printing/documents/copy_mark.h"

#include "core/service_globals.h"
#include "platform/eval/bind_scope.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace printing {

using namespace rt::literals;

rt::Byte CopyFlag = 0;
rt::String<5> Copy_Str;

std::size_t copyMarkPosition(std::string_view menuTemplate) {
    const std::string_view t = rt::clip(menuTemplate);
    // For a template ending in "-Копия" this is the "-". Shorter templates give npos, and the
    // toggle then leaves the menu text unchanged.
    return t.size() < 6 ? std::string_view::npos : t.size() - 6;
}

void toggleCopyMark() {
    std::string menu = core::PrintMenuTemplate.clip();
    const std::size_t at = copyMarkPosition(menu);
    if (CopyFlag == 1) {
        Copy_Str = "";
        CopyFlag = 0;
        if (at != std::string::npos) menu[at] = '-';
    } else {
        Copy_Str = "КОПИЯ"_cp;
        CopyFlag = 1;
        if (at != std::string::npos) menu[at] = '+';
    }
    core::PrintMenuTemplate = menu;
}

std::string copyText() {
    return CopyFlag ? std::string("КОПИЯ"_cp) : std::string();
}

void bindCopyText() {
    rt::bindVariable("Copy_Str", rt::VarRef(&Copy_Str));
}

}  // namespace printing
