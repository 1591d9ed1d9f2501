/*
 * Connects a data source to the program's real boxes and to the engine's run, designer and
 * preview. boxedFace fills each slot of the face, and a source calls only through these slots, so
 * a test can replace any of them. fileMessages passes the face's standard messages on to the
 * routines that load report files.
 */
#include "reportsources/frame/source_face.h"

#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "reportengine/file/boxed_messages.h"
#include "reportsources/engine_entry.h"

namespace reportsources {

SourceFace boxedFace() {
    const reportengine::FileMessages boxes = reportengine::boxedFileMessages();
    SourceFace f;
    f.standard = boxes.standard;
    f.stop = [](std::string_view text, std::string_view caption) { rt::message(text, caption, rt::Icon::Stop); };
    f.yesCancel = [](std::string_view text, std::string_view caption) {
        // Only Yes gives true, so any other answer leaves the report as it is.
        return rt::message(text, caption, rt::Icon::Stop, rt::Button::Yes | rt::Button::Cancel,
                           rt::Button::Cancel) == rt::Button::Yes;
    };
    f.notice = [](std::string_view text) { rt::message(text); };
    f.beep = [] { rt::beep(); };
    f.run = &engine::runReport;
    f.design = [](reportengine::ReportDocument& doc, std::string_view dictionary) {
        return engine::designReport(doc, dictionary);
    };
    f.preview = &engine::previewReport;
    return f;
}

reportengine::FileMessages fileMessages(const SourceFace& face) {
    // Starts from the boxed messages and replaces just the standard one; the other members keep
    // their boxes.
    reportengine::FileMessages m = reportengine::boxedFileMessages();
    m.standard = face.standard;
    return m;
}

}  // namespace reportsources
