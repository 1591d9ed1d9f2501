/*
 * Composes and shows the message for a sum that overflows its report field.
 */
#include "printing/reports/report_messages.h"

#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

#include <string>

namespace printing::reports {

using namespace rt::literals;

void tooLarge(std::string_view goodsName) {
    std::string text{"Сумма не помещается в поле отчета: "_cp};
    // Clipped so that the full stop comes right after the name and not after padding blanks.
    text += rt::clip(goodsName);
    text += ". Отчет не напечатан."_cp;
    rt::message(text, "Отчет содержит ошибки"_cp, rt::Icon::Exclamation);
}

}  // namespace printing::reports
