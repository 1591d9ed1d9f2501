#pragma once
// What an update form needs of its data file beyond reading and writing the buffer: the
// key-saving routine, the write and delete routines of the referential-integrity layer, and
// the captions of the file's unique keys for the duplicate-key message.
//
// The integrity layer registers its routines per file (setFileRoutines); a file without
// registered routines gets the plain ones: no key saved, the write puts the buffer over the
// current record, the delete erases the current record (on failure standard message 15,
// respectively 17, with the file's name, and result 1).
//
// Results: integrityUpdate 0 done, 1 failed (the user has been told), 2 changed by another
// station (the buffer now holds that version); integrityDelete 0 done, 1 failed.

#include "platform/store/file_ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// A unique key's name (as declared) and the caption the user is shown ("Первичный ключ").
using KeyCaptions = std::vector<std::pair<std::string, std::string>>;

struct FileRoutines {
    std::function<void()> saveKey;
    // Argument: which message a record changed by another station gives (1: message 38).
    std::function<int(bool)> integrityUpdate;
    std::function<int()> integrityDelete;
    KeyCaptions keyCaptions;
};

// Replaces the routines of file (empty functions keep the plain ones).
void setFileRoutines(const rt::FileBase& file, FileRoutines routines);
void clearFileRoutines(const rt::FileBase& file);

void SaveKey(rt::FileBase& file);
int IntegrityUpdate(rt::FileBase& file, bool otherStationMessage38 = true);
int IntegrityDelete(rt::FileBase& file);

// The caption of key for messages: the registered one, else the key's own name.
std::string keyCaption(const rt::FileBase& file, std::string_view key, const KeyCaptions& own = {});

// After an add failed with 40: the first unique key, in declared order, whose value in the
// buffer another record holds already (empty when none does). The buffer is left as it was;
// the file's position is not.
std::string firstDuplicatedKey(rt::FileBase& file, void* buffer);

}  // namespace core
