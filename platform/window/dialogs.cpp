/*
 * Turns dialogs and popup menus into blocking calls. Each function takes a reply token, holds an
 * input block for the calling thread, has the current window face show the request and then waits
 * for the answer to that token. A reply value of 0 is a cancel and comes back as nullopt, false or
 * 0.
 */
#include "platform/window/dialogs.h"

#include "platform/window/window_internal.h"

namespace rt {

namespace {

std::optional<std::string> askFile(const FileRequest& r) {
    const ReplyTo to = detail::newReply();
    detail::InputBlock block(to.thread);
    // The face may reply before this call returns, as HeadlessFace does, so the token has to exist
    // first.
    windowFace().showFileDialog(r, to);
    detail::Reply a = detail::waitReply(to);
    if (a.value == 0) return std::nullopt;
    // A returned member is not moved implicitly; without std::move the string would be copied.
    return std::move(a.text);
}

}  // namespace

std::optional<std::string> fileDialog(std::string_view title, std::string_view filter,
                                      std::string_view initial, bool save) {
    FileRequest r;
    r.kind = save ? FileRequest::Kind::Save : FileRequest::Kind::Open;
    r.title = title;
    r.filter = filter;
    r.initial = initial;
    return askFile(r);
}

std::optional<std::string> directoryDialog(std::string_view title, std::string_view initial) {
    FileRequest r;
    r.kind = FileRequest::Kind::Directory;
    r.title = title;
    r.initial = initial;
    return askFile(r);
}

bool printerSetup() {
    const ReplyTo to = detail::newReply();
    detail::InputBlock block(to.thread);
    windowFace().showPrinterSetup(to);
    return detail::waitReply(to).value != 0;
}

std::optional<FontChoice> fontDialog(std::string_view title, const FontChoice& initial) {
    const ReplyTo to = detail::newReply();
    detail::InputBlock block(to.thread);
    windowFace().showFontDialog(FontRequest{std::string(title), initial}, to);
    detail::Reply a = detail::waitReply(to);
    if (a.value == 0) return std::nullopt;
    return std::move(a.font);
}

std::optional<Colour> colourDialog(std::string_view title, Colour initial) {
    const ReplyTo to = detail::newReply();
    detail::InputBlock block(to.thread);
    windowFace().showColourDialog(ColourRequest{std::string(title), initial}, to);
    const detail::Reply a = detail::waitReply(to);
    if (a.value == 0) return std::nullopt;
    // The colour travels in the font part of the reply.
    return a.font.colour;
}

int popup(std::string_view text) {
    const PopupMenu m = PopupMenu::parse(text);
    if (m.count == 0) return 0;
    const ReplyTo to = detail::newReply();
    detail::InputBlock block(to.thread);
    windowFace().showPopup(m, to);
    const int n = detail::waitReply(to).value;
    // A number that find does not know, or a disabled item, counts as nothing chosen: 9 for a menu
    // without item 9 gives 0.
    const PopupItem* item = m.find(n);
    return item && item->enabled ? n : 0;
}

}  // namespace rt
