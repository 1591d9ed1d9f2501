#pragma once
// What the data-file routines need from other parts of the program, each replaceable:
// the standard messages, the program halt, the version upgrade, the recovery of a file left
// locked, the small window of Get:NewID and the store's notices. An empty function restores the default.

#include <functional>
#include <string_view>

#include "platform/store/file_ref.h"

namespace core {

// Default: core::StandardMessage (which ends the program itself for messages 1, 3, 4, 5, and
// for 2 answered No).
using StandardMessageHandler = std::function<long(long number, std::string_view text1, std::string_view text2)>;
void setStandardMessageHandler(StandardMessageHandler handler);
long showStandardMessage(long number, std::string_view text1 = {}, std::string_view text2 = {});

// Default: rt::halt. When a replacement returns, endProgram throws rt::ThreadCancelled, as
// rt::halt does under a test exit handler, so no caller goes on after it.
using HaltHandler = std::function<void(int code, std::string_view text)>;
void setHaltHandler(HaltHandler handler);
[[noreturn]] void endProgram(int code, std::string_view text = {});

// UpgradeDataFile: called with the file closed; on return the file is closed again, either
// untouched or converted. Default: nothing (no earlier layouts known).
using UpgradeHandler = std::function<void(rt::FileBase& file, bool upgradeOnError, std::string_view path)>;
void setUpgradeHandler(UpgradeHandler handler);
void upgradeDataFile(rt::FileBase& file, bool upgradeOnError, std::string_view path);

// Run before the second open of a file found locked (32). The store's files need nothing:
// a journal left by a stopped writer is rolled back by the next open. Default: nothing.
using LockedFileRecovery = std::function<void(rt::FileBase& file)>;
void setLockedFileRecovery(LockedFileRecovery handler);
void recoverLockedFile(rt::FileBase& file);

// The window "Генерация первичного ключа": show(attempt) opens it on the first call and shows
// each attempt number; close() closes it. Default: no window.
struct NewIdWindow {
    std::function<void(long attempt)> show;
    std::function<void()> close;
};
void setNewIdWindow(NewIdWindow window);
void showNewIdAttempt(long attempt);
void closeNewIdWindow();

// A message of the store that needs no answer (its text in cp1251). Default: an
// information box.
using NoticeHandler = std::function<void(std::string_view text)>;
void setNoticeHandler(NoticeHandler handler);
void showNotice(std::string_view text);

}  // namespace core
