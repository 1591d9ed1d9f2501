// Settings files: any bytes read; a write that reports success reads back.

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"
#include "tools/fuzz/fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string path = fuzz::folder() + "/quelt.ini";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // The file is rewritten directly under the same path, so values cached from the previous input
    // would hide the new bytes.
    rt::profile::forgetCache();

    const std::vector<std::string> sections = rt::profileSections(path);
    for (const std::string& s : sections) {
        for (const std::string& k : rt::profileKeys(path, s)) {
            rt::getProfileString(path, s, k, "");
            rt::getProfileInt(path, s, k, 0);
        }
    }
    // Names and a value taken from the input itself.
    const std::string section = size > 2 ? bytes.substr(0, 2) : "A";
    // Input "abcdefghij" gives section "ab", key "cd" and value "efgh"; with six bytes the value
    // falls back to "v".
    const std::string key = size > 4 ? bytes.substr(2, 2) : "k";
    const std::string value = size > 8 ? bytes.substr(4, 4) : "v";
    if (rt::putProfileString(path, section, key, value)) {
        // Values read back without the blanks around them and without enclosing quotes.
        std::string_view expected = value;
        while (!expected.empty() && (expected.front() == ' ' || expected.front() == '\t')) expected.remove_prefix(1);
        while (!expected.empty() && (expected.back() == ' ' || expected.back() == '\t')) expected.remove_suffix(1);
        // Quotes come off after the blanks, and one pair only, so blanks inside the quotes stay. A
        // single quote character is too short to be a pair and is kept.
        if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"')
            expected = expected.substr(1, expected.size() - 2);
        // With a line break as the default, a key that was lost cannot pass for an empty value.
        if (rt::getProfileString(path, section, key, "\n") != expected) std::abort();
    }
    if (rt::putProfileString(path, "Main", "XPosit", "120") &&
        rt::getProfileInt(path, "Main", "XPosit", -1) != 120)
        std::abort();
    // Results are ignored here; the removals need only return.
    rt::removeProfileKey(path, section, key);
    rt::removeProfileSection(path, section);
    return 0;
}
