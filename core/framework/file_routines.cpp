/*
 * Lets a file carry its own routines for saving a key, updating, deleting and captioning keys,
 * with a plain default where it has none. The routines sit in one map keyed by the address of the
 * file reference, so an alias of the same data file needs its own entry. The update and delete
 * calls return 0 on success; their defaults show a message and return 1 on failure.
 */
#include "core/framework/file_routines.h"

#include "core/data/data_files.h"
#include "core/framework/record_file.h"
#include "core/names/messages.h"
#include "core/standard_message.h"

#include <map>

namespace core {

namespace {

std::map<const rt::FileBase*, FileRoutines>& registry() {
    // Built on first use, so a registration made while other globals are being set up still finds
    // the map ready.
    static std::map<const rt::FileBase*, FileRoutines> routines;
    return routines;
}

const FileRoutines* routinesOf(const rt::FileBase& file) {
    auto it = registry().find(&file);
    // The pointer stays good while other files are added, and ends with the entry of this file.
    return it == registry().end() ? nullptr : &it->second;
}

}  // namespace

void setFileRoutines(const rt::FileBase& file, FileRoutines routines) {
    // Replaces the whole set: a routine left empty here falls back to the default even if one was
    // set before.
    registry()[&file] = std::move(routines);
}

void clearFileRoutines(const rt::FileBase& file) { registry().erase(&file); }

void SaveKey(rt::FileBase& file) {
    if (const FileRoutines* r = routinesOf(file); r && r->saveKey) r->saveKey();
}

int IntegrityUpdate(rt::FileBase& file, bool otherStationMessage38) {
    // The file's own routine takes over completely, and its result is passed on as it is; the flag
    // for message 38 has no effect on the default below.
    if (const FileRoutines* r = routinesOf(file); r && r->integrityUpdate)
        return r->integrityUpdate(otherStationMessage38);
    if (file.put() == 0) return 0;
    StandardMessage(Msg::UpdateFailed, fileNameOf(file));
    return 1;
}

int IntegrityDelete(rt::FileBase& file) {
    if (const FileRoutines* r = routinesOf(file); r && r->integrityDelete) return r->integrityDelete();
    if (file.erase() == 0) return 0;
    StandardMessage(Msg::EraseFailed, fileNameOf(file));
    return 1;
}

std::string keyCaption(const rt::FileBase& file, std::string_view key, const KeyCaptions& own) {
    auto find = [&](const KeyCaptions& captions) -> const std::string* {
        // Keys are compared by index, not by spelling. The test for a negative index keeps an
        // unknown key from matching a caption whose key is unknown as well.
        const int wanted = file.key(key).index;
        for (const auto& [name, caption] : captions)
            if (wanted >= 0 && file.key(name).index == wanted) return &caption;
        return nullptr;
    };
    // The caller's captions win over those registered for the file; failing both, the key name
    // itself is shown.
    if (const std::string* c = find(own)) return *c;
    if (const FileRoutines* r = routinesOf(file))
        if (const std::string* c = find(r->keyCaptions)) return *c;
    return std::string(key);
}

// Gives the name of the first unique key, in the order of declaration, whose value is already
// stored, or an empty string. The buffer has to be the file's own, since get searches by it.
std::string firstDuplicatedKey(rt::FileBase& file, void* buffer) {
    const rt::RecordLayout& layout = file.layout();
    RecordImage typed(layout);
    typed.take(buffer);
    std::string found;
    const auto& keys = layout.keys();
    for (std::size_t i = 0; i < keys.size() && found.empty(); ++i) {
        if (!keys[i].flags.unique) continue;
        std::string bytes;
        if (!layout.keyBytes(static_cast<int>(i), buffer, bytes)) continue;  // blank optional key
        if (file.get(rt::KeyId{static_cast<int>(i)}) == 0) found = keys[i].name;
        // A successful get overwrites the buffer with the record found, so the typed values are
        // put back before the next key is tried and before the return.
        typed.restore(buffer);
    }
    return found;
}

}  // namespace core
