/*
 * Chooses one salt for the password and starts at most one key stretch with it: the loop returns
 * at the first path that yields a salt.
 */
#include "platform/store/stretch_ahead.h"

#include "platform/store/cipher_vfs.h"
#include "platform/store/file_keys.h"
#include "platform/text/clip.h"

namespace rt::store {

void stretchAhead(std::span<const std::string> paths, std::string_view password) {
    password = clip(password);
    if (password.empty()) return;
    for (const std::string& p : paths)
        if (const auto salt = cipher::stretchSaltOf(p)) return keys::stretchAhead(*salt, password);
    keys::stretchAhead(keys::saltFor(password), password);
}

}  // namespace rt::store
