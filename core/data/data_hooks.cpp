/*
 * Keeps one process-wide set of replaceable handlers and routes each request to the handler set,
 * or to the default when it is empty. Setting a handler replaces the one before it; handlers do
 * not chain.
 */
#include "core/data/data_hooks.h"

#include "core/standard_message.h"
#include "platform/thread/scheduler.h"
#include "platform/window/message_box.h"

namespace core {

namespace {
struct Hooks {
    StandardMessageHandler message;
    HaltHandler halt;
    UpgradeHandler upgrade;
    LockedFileRecovery recover;
    NewIdWindow newId;
    NoticeHandler notice;
};
// Built on first use, so a handler can be set even during static initialization.
Hooks& hooks() {
    static Hooks h;
    return h;
}
}  // namespace

void setStandardMessageHandler(StandardMessageHandler handler) { hooks().message = std::move(handler); }
long showStandardMessage(long number, std::string_view text1, std::string_view text2) {
    if (hooks().message) return hooks().message(number, text1, text2);
    return StandardMessage(number, text1, text2);
}

void setHaltHandler(HaltHandler handler) { hooks().halt = std::move(handler); }
void endProgram(int code, std::string_view text) {
    // Relies on rt::halt not returning: going on would call the empty handler below.
    if (!hooks().halt) rt::halt(code, text);
    hooks().halt(code, text);
    // A handler that returns, as a recording fake does, must not let the caller continue, since
    // the function is declared noreturn.
    throw rt::ThreadCancelled{};
}

void setUpgradeHandler(UpgradeHandler handler) { hooks().upgrade = std::move(handler); }
void upgradeDataFile(rt::FileBase& file, bool upgradeOnError, std::string_view path) {
    if (hooks().upgrade) hooks().upgrade(file, upgradeOnError, path);
}

void setLockedFileRecovery(LockedFileRecovery handler) { hooks().recover = std::move(handler); }
void recoverLockedFile(rt::FileBase& file) {
    if (hooks().recover) hooks().recover(file);
}

void setNewIdWindow(NewIdWindow window) { hooks().newId = std::move(window); }
void showNewIdAttempt(long attempt) {
    // show and close are tested separately, so a window may supply just one of them.
    if (hooks().newId.show) hooks().newId.show(attempt);
}
void closeNewIdWindow() {
    if (hooks().newId.close) hooks().newId.close();
}

void setNoticeHandler(NoticeHandler handler) { hooks().notice = std::move(handler); }
void showNotice(std::string_view text) {
    if (hooks().notice) return hooks().notice(text);
    rt::message(text, {}, rt::Icon::Information);
}

}  // namespace core
