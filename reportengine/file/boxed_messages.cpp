/*
 * Supplies the callbacks through which the report-file routines speak to the user, each turned
 * into a runtime box or dialog. They capture nothing, so they depend on no object's lifetime.
 */
#include "reportengine/file/boxed_messages.h"

#include <string>

#include "core/standard_message.h"
#include "platform/errors/error_state.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"

namespace reportengine {

FileMessages boxedFileMessages() {
    return {.standard =
                [](long number, std::string_view fileName) -> long {
                    // Read before takeErrorText() is called, so the code cannot depend on what the
                    // taking does to the error state.
                    const int code = rt::errorCode();
                    const auto spec = core::standardMessageSpec(number, fileName, {}, core::takeErrorText(), code);
                    if (!spec) return 0;
                    return rt::message(spec->text, spec->caption, spec->icon, spec->buttons, spec->defaultButton);
                },
            .notice = [](std::string_view text) { rt::message(text, {}, rt::Icon::Exclamation); },
            .confirm =
                [](std::string_view text, std::string_view caption) {
                    // No is the default button, and an answer other than Yes counts as no.
                    return rt::message(text, caption, rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                                       rt::Button::No) == rt::Button::Yes;
                }};
}

ChooseSaveName boxedSaveDialog() {
    return [](const SaveDialog& d) {
        // The file name wins over the folder; a folder "C:\Reports" is passed as "C:\Reports\".
        const std::string initial = !d.fileName.empty() ? d.fileName : d.folder.empty() ? "" : d.folder + "\\";
        return rt::fileDialog(d.title, d.fileTypes, initial, true);
    };
}

}  // namespace reportengine
