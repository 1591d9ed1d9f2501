/*
 * Keeps one process-wide table of key replacements. A lookup is a single step: the replacement is
 * not looked up again, so aliases do not chain.
 */
#include "platform/window/events.h"

#include <map>

namespace rt {

namespace {

std::map<int, int>& aliases() {
    static std::map<int, int>* const m = new std::map<int, int>;
    return *m;
}

}  // namespace

void setKeyAlias(int from, int to) {
    // Aliasing a key to itself drops its entry and leaves the others.
    if (from == to)
        aliases().erase(from);
    else
        aliases()[from] = to;
}

void clearKeyAliases() {
    aliases().clear();
}

int aliasedKey(int key) {
    auto it = aliases().find(key);
    return it == aliases().end() ? key : it->second;
}

void setClipboardKeyAliases() {
    setKeyAlias(Key::ctrl(Key::Insert), Key::ctrl('C'));
    setKeyAlias(Key::shift(Key::Insert), Key::ctrl('V'));
    setKeyAlias(Key::shift(Key::Delete), Key::ctrl('X'));
}

}  // namespace rt
