/*
 * Reads and edits settings files as parsed lines. A call resolves the file name, takes the shared
 * Text from profile::load and looks up the section, then the key within it, by trimmed upper-case
 * names. Readers copy the value or names out; writers build the bytes of the whole new file,
 * copying untouched ranges from the old text, and pass them to profile::store. The loaded Text is
 * const and may also sit in the cache, so an edit is made in a new string and not in place.
 */
#include "platform/profile/profile.h"

#include "platform/fs/dos_path.h"
#include "platform/profile/profile_file.h"
#include "platform/text/charcase.h"

#include <climits>

namespace rt {

namespace {

using profile::Line;
using profile::Text;

bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

// Names must be normalised here just as classify does for Line::upperName, because the lookups
// compare the two for plain equality.
std::string upperTrimmed(std::string_view s) {
    while (!s.empty() && isBlankChar(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlankChar(s.back())) s.remove_suffix(1);
    return upper(s);
}

// A line break inside a value would split it into further lines, which could then read as keys or
// sections.
bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Reads a whole number: optional sign, then at least one digit; the rest is ignored.
bool parseLong(std::string_view s, long& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size() || s[i] < '0' || s[i] > '9') return false;
    // Accumulate negatively so LONG_MIN reads too.
    long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const int d = s[i] - '0';
        // Tests v * 10 - d against LONG_MIN without overflowing. With a 64-bit long the limit ends
        // in 808: after the digits 922337203685477580, an 8 still fits and a 9 is refused.
        if (v < (LONG_MIN + d) / 10) return false;
        v = v * 10 - d;
    }
    if (!negative) {
        // The positive counterpart of LONG_MIN does not fit in a long.
        if (v == LONG_MIN) return false;
        v = -v;
    }
    out = v;
    return true;
}

// The text of t with lines [from, to) replaced by insert.
std::string splice(const Text& t, std::size_t from, std::size_t to, std::string_view insert) {
    // An index past the last line stands for the end of the bytes. Equal from and to insert
    // without removing anything.
    const std::size_t a = from < t.lines.size() ? t.lines[from].begin : t.bytes.size();
    const std::size_t b = to < t.lines.size() ? t.lines[to].begin : t.bytes.size();
    std::string out;
    out.reserve(t.bytes.size() + insert.size() + 2);
    out.append(t.bytes, 0, a);
    // A last line without a line end gets one before anything is added after it.
    if (!insert.empty() && a == t.bytes.size() && !t.lines.empty() &&
        t.lines.back().end == t.lines.back().next)
        out += t.eol;
    out += insert;
    out.append(t.bytes, b);
    return out;
}

// An empty path afterwards means that the name could not be resolved. Writers check it separately
// from a null text, since a file that does not exist yet still has a path to create.
std::shared_ptr<const Text> loadFile(std::string_view file, std::string& path) {
    path = resolvePath(file);
    if (path.empty()) return nullptr;
    return profile::load(path);
}

}  // namespace

bool isSafeProfileName(std::string_view name) {
    // Leading blanks are skipped first because the parser does so too: a key written as " ;x"
    // would read back as a comment.
    std::size_t lead = 0;
    while (lead < name.size() && isBlankChar(name[lead])) ++lead;
    if (lead == name.size() || name[lead] == ';') return false;
    return name.find_first_of("[]=\r\n") == std::string_view::npos;
}

std::string getProfileString(std::string_view file, std::string_view section,
                             std::string_view key, std::string_view defaultValue) {
    std::string path;
    const auto text = loadFile(file, path);
    if (!text) return std::string(defaultValue);
    const long s = text->findSection(upperTrimmed(section));
    if (s < 0) return std::string(defaultValue);
    const long k = text->findKey(static_cast<std::size_t>(s), upperTrimmed(key));
    if (k < 0) return std::string(defaultValue);
    // The view points into text, which stays alive until the value is copied out. Stripping quotes
    // needs two characters, since a lone quote mark is both front and back.
    std::string_view v = text->value(text->lines[static_cast<std::size_t>(k)]);
    // A value wholly in double quotes is read without them.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

long getProfileInt(std::string_view file, std::string_view section, std::string_view key,
                   long defaultValue) {
    // A key value is never a line break, so this marks a missing key.
    const std::string v = getProfileString(file, section, key, "\n");
    long n = 0;
    // The line break given as default has no digit, so a missing key fails in parseLong just as a
    // non-numeric value does.
    return parseLong(v, n) ? n : defaultValue;
}

bool putProfileString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value) {
    if (!isSafeProfileName(section) || !isSafeProfileName(key) || hasLineBreak(value))
        return false;
    std::string path;
    const auto loaded = loadFile(file, path);
    if (path.empty()) return false;
    const Text empty = Text::parse({});
    // Both candidates outlive the reference. The empty text has no lines and a line feed as its
    // line end, so a new file goes through the same code as an existing one.
    const Text& t = loaded ? *loaded : empty;

    const long s = t.findSection(upperTrimmed(section));
    std::string out;
    if (s < 0) {
        std::string add;
        add.append("[").append(section).append("]").append(t.eol);
        add.append(key).append("=").append(value).append(t.eol);
        out = splice(t, t.lines.size(), t.lines.size(), add);
    } else if (const long k = t.findKey(static_cast<std::size_t>(s), upperTrimmed(key)); k >= 0) {
        const Line& l = t.lines[static_cast<std::size_t>(k)];
        // Only the bytes from valueBegin to the end of the content are replaced: "Name = old" with
        // CR LF becomes "Name = new" with CR LF, keeping the spacing and the line end.
        out.append(t.bytes, 0, l.valueBegin).append(value).append(t.bytes, l.end);
    } else {
        // After the section's last non-blank line.
        std::size_t after = static_cast<std::size_t>(s);
        const std::size_t end = t.sectionEnd(after);
        for (std::size_t i = after + 1; i < end; ++i)
            if (!upperTrimmed(t.content(t.lines[i])).empty()) after = i;
        std::string add;
        add.append(key).append("=").append(value).append(t.eol);
        out = splice(t, after + 1, after + 1, add);
    }
    return profile::store(path, std::move(out));
}

bool putProfileInt(std::string_view file, std::string_view section, std::string_view key,
                   long value) {
    return putProfileString(file, section, key, std::to_string(value));
}

// Every key line of this name in the first matching section is dropped, not just the one a read
// would find; otherwise a later duplicate would take effect after the removal.
bool removeProfileKey(std::string_view file, std::string_view section, std::string_view key) {
    std::string path;
    const auto t = loadFile(file, path);
    if (!t) return true;
    const long s = t->findSection(upperTrimmed(section));
    if (s < 0) return true;
    const std::string wanted = upperTrimmed(key);
    std::string out;
    bool removed = false;
    const std::size_t end = t->sectionEnd(static_cast<std::size_t>(s));
    for (std::size_t i = 0; i < t->lines.size(); ++i) {
        const Line& l = t->lines[i];
        if (i > static_cast<std::size_t>(s) && i < end && l.kind == Line::Kind::Key &&
            l.upperName == wanted) {
            removed = true;
            continue;
        }
        // Copying up to next carries the original line end along, so mixed line ends survive.
        out.append(t->bytes, l.begin, l.next - l.begin);
    }
    // When nothing matched, the file is not rewritten.
    return !removed || profile::store(path, std::move(out));
}

bool removeProfileSection(std::string_view file, std::string_view section) {
    std::string path;
    const auto t = loadFile(file, path);
    if (!t) return true;
    const std::string wanted = upperTrimmed(section);
    std::string out;
    bool removed = false;
    bool inRemoved = false;
    for (const Line& l : t->lines) {
        // The flag changes only at section lines, so keys, comments and blank lines follow their
        // header. Lines before the first section stay, and repeated sections of the same name all
        // go.
        if (l.kind == Line::Kind::Section) inRemoved = l.upperName == wanted;
        if (inRemoved) {
            removed = true;
            continue;
        }
        out.append(t->bytes, l.begin, l.next - l.begin);
    }
    return !removed || profile::store(path, std::move(out));
}

namespace {
// Names in file order, each once (the first spelling of names equal without regard to case).
void addFirstSpelling(const Line& l, std::vector<std::string_view>& seen,
                      std::vector<std::string>& names) {
    for (std::string_view u : seen)
        if (u == l.upperName) return;
    // This stores a view of the Line's own string, so the caller must hold the Text for as long as
    // it uses seen.
    seen.push_back(l.upperName);
    names.push_back(l.name);
}
}  // namespace

std::vector<std::string> profileSections(std::string_view file) {
    std::vector<std::string> names;
    std::string path;
    const auto t = loadFile(file, path);
    if (!t) return names;
    std::vector<std::string_view> seen;
    for (const Line& l : t->lines)
        if (l.kind == Line::Kind::Section) addFirstSpelling(l, seen, names);
    return names;
}

// Keys come from the first section of that name, the same one getProfileString reads; keys under a
// repeated header are not listed.
std::vector<std::string> profileKeys(std::string_view file, std::string_view section) {
    std::vector<std::string> names;
    std::string path;
    const auto t = loadFile(file, path);
    if (!t) return names;
    const long s = t->findSection(upperTrimmed(section));
    if (s < 0) return names;
    std::vector<std::string_view> seen;
    const std::size_t end = t->sectionEnd(static_cast<std::size_t>(s));
    for (std::size_t i = static_cast<std::size_t>(s) + 1; i < end; ++i) {
        const Line& l = t->lines[i];
        if (l.kind == Line::Kind::Key) addFirstSpelling(l, seen, names);
    }
    return names;
}

}  // namespace rt
