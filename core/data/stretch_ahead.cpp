/*
 * Gathers the resolved paths behind the database keys, passing over the entry that stands for
 * DBPassword itself, which is no path, and hands them with the password to the store.
 */
#include "core/data/stretch_ahead.h"

#include <string>
#include <vector>

#include "core/data/file_names.h"
#include "platform/fs/dos_path.h"
#include "platform/store/stretch_ahead.h"

namespace core {

void stretchDataKeysAhead() {
    std::size_t n = 0;
    const DatabaseKey* keys = databaseKeys(n);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < n; ++i)
        if (keys[i].variable != &DBPassword) paths.push_back(rt::resolvePath(*keys[i].variable));
    rt::store::stretchAhead(paths, DBPassword);
}

}  // namespace core
