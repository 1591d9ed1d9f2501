#pragma once
// Inner parts of the settings-file functions: the parsed text of one file, its cache and the
// crash-safe write. Used by profile.cpp and its tests only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt::profile {

struct Line {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::size_t begin = 0;       // first byte of the line
    std::size_t end = 0;         // end of its content (before CR LF, LF or CR)
    std::size_t next = 0;        // first byte of the next line
    std::string name;            // section or key name, blanks trimmed, as written
    std::string upperName;       // the same in upper case, for matching
    std::size_t valueBegin = 0;  // Key: first byte of the value after "=" and its blanks
};

struct Text {
    std::string bytes;
    std::vector<Line> lines;
    std::string eol;  // the file's line end: "\r\n", "\n" or "\r"

    static Text parse(std::string bytes);
    std::string_view content(const Line& l) const {
        return std::string_view(bytes).substr(l.begin, l.end - l.begin);
    }
    std::string_view value(const Line& l) const;
    // Index of the first section named so, or -1.
    long findSection(std::string_view upperName) const;
    // One past the section's last line: the next section's line or lines.size().
    std::size_t sectionEnd(std::size_t section) const;
    // Index of the first key named so within the section, or -1.
    long findKey(std::size_t section, std::string_view upperName) const;
};

// The file's text as last read or written, or nullptr when the file cannot be read. Served
// from the cache while the file's identity, size and times are unchanged.
std::shared_ptr<const Text> load(const std::string& path);

// Replaces the file with bytes through a flushed temporary file in the same folder and a
// rename; on failure the old file stays and the temporary file is removed.
bool store(const std::string& path, std::string bytes);

// Drops every cached file (tests).
void forgetCache();

}  // namespace rt::profile
