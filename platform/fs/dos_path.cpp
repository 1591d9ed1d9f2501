#include "platform/fs/dos_path.h"

#include "platform/text/charcase.h"
#include "platform/text/cp1251.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace rt {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link still counts as an existing name.
    return ::lstat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// The entry of folder dir whose name equals name (both UTF-8) without regard to case, or "".
std::string findNoCase(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    const std::string wanted = upper(fromUtf8(name));
    std::vector<std::string> matches;
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        const std::string cp = fromUtf8(entry);
        // A character outside cp1251 turns into '?', so without this round trip such an entry
        // could match a name it does not have.
        if (toUtf8(cp) != entry) continue;  // not a name the program could spell
        if (upper(cp) == wanted) matches.push_back(entry);
    }
    ::closedir(d);
    if (matches.empty()) return {};
    // readdir gives no fixed order; taking the smallest name makes the choice repeatable.
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string resolvePath(std::string_view dos) {
    if (dos.empty()) return {};

    bool absolute = false;
    if (dos.size() >= 2 && isSeparator(dos[0]) && isSeparator(dos[1])) {
        absolute = true;  // network prefix: from the root
    } else if (dos.size() >= 2 && dos[1] == ':' &&
               ((dos[0] >= 'A' && dos[0] <= 'Z') || (dos[0] >= 'a' && dos[0] <= 'z'))) {
        dos.remove_prefix(2);
        if (dos.empty()) return ".";  // "C:" alone: the working directory
    }
    // dos cannot be empty here, because both ways to an empty view have already returned.
    if (isSeparator(dos[0])) absolute = true;
    const bool trailing = isSeparator(dos.back());

    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < dos.size()) {
        while (i < dos.size() && isSeparator(dos[i])) ++i;
        std::size_t j = i;
        while (j < dos.size() && !isSeparator(dos[j])) ++j;
        if (j > i) names.push_back(toUtf8(dos.substr(i, j - i)));
        i = j;
    }

    std::string result = absolute ? "/" : "";
    bool matching = true;  // every name so far exists
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        std::string next = result + name;
        if (matching && name != "." && name != ".." && !exists(next)) {
            const std::string found = findNoCase(result, name);
            if (found.empty())
                matching = false;
            else
                next = result + found;
        }
        result = std::move(next);
        if (k + 1 < names.size() || trailing) result += '/';
    }
    return result;
}

std::string toDosPath(std::string_view linuxPath) {
    std::string s = fromUtf8(linuxPath);
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

}  // namespace rt
