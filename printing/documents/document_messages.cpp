/*
 * Shows the two failures a printed form can report to the user, each in a message box. The first
 * joins the current error text and the file name without adding a separator.
 */
#include "printing/documents/document_messages.h"

#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

#include <string>

namespace printing {

using namespace rt::literals;

void tellReadFailed(std::string_view file) {
    rt::message(rt::errorText() + std::string(file), "");
}

void tellAmountTooLarge(const rt::Decimal& amount) {
    std::string text("Сумма "_cp);
    // Two decimals show the sum as the form would have printed it.
    text += amount.toString(2);
    text += " не помещается в поле документа. Документ не напечатан."_cp;
    rt::message(text, "Ошибка"_cp, rt::Icon::Exclamation);
}

}  // namespace printing
