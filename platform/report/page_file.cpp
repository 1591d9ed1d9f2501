/*
 * Stores a page as a compact byte string and reads it back. The layout is a magic, width, height
 * and orientation, then tagged records for fonts and items, and an end tag; numbers are
 * little-endian whatever the machine. encodePage and decodePage must list the same fields in the
 * same order, since records carry no length of their own. Writer only appends, while Reader
 * remembers the first failure, so decodePage can read a whole record before it checks.
 */
#include "platform/report/page_file.h"

#include "platform/report/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace rt {

namespace {

// These values are stored in the files, so renumbering them makes existing page files unreadable.
enum Tag : std::uint8_t { kEnd = 0, kFont = 1, kText = 2, kLine = 3, kBox = 4, kImage = 5 };
constexpr std::string_view kMagic = "QPG1";

class Writer {
public:
    std::string out;
    void u8(unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
    // Low byte first: 0x1234 is written as 34 12.
    void u16(unsigned v) {
        const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
        out.append(b, 2);
    }
    void u32(std::uint32_t v) {
        const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
        out.append(b, 4);
    }
    // Negative numbers keep their bit pattern: -1 becomes four FF bytes and Reader::i32 turns it
    // back into -1.
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    void str(std::string_view s) {
        // The length has 16 bits, so longer strings are cut to 65535 bytes; the stored length then
        // still matches the bytes that follow.
        const std::size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
        u16(static_cast<unsigned>(n));
        out.append(s.substr(0, n));
    }
};

// Reads from a view, so the bytes must outlive it. After a failed read, ok() stays false and
// number reads return 0.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ >= b_.size(); }
    unsigned u8() {
        if (pos_ >= b_.size()) return fail();
        return static_cast<unsigned char>(b_[pos_++]);
    }
    // The low byte is read in its own statement because the operands of | have no fixed order of
    // evaluation.
    unsigned u16() { const unsigned lo = u8(); return lo | (u8() << 8); }
    std::uint32_t u32() { const std::uint32_t lo = u16(); return lo | (std::uint32_t{u16()} << 16); }
    int i32() { return static_cast<int>(u32()); }
    std::string bytes(std::size_t n) {
        // Compares with what is left instead of adding n to pos_, which could overflow; pos_ never
        // exceeds the size. The check also precedes the allocation, so a false huge length costs
        // no memory.
        if (n > b_.size() - pos_) { fail(); return {}; }
        std::string r(b_.substr(pos_, n));
        pos_ += n;
        return r;
    }
    std::string str() { return bytes(u16()); }

private:
    // Jumping to the end makes later number reads fail too, so a broken record cannot resume in
    // the middle.
    unsigned fail() { ok_ = false; pos_ = b_.size(); return 0; }
    std::string_view b_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Larger files are not taken for page files (a page embeds its images).
constexpr long long kMaxPageFileBytes = 1ll << 30;

}  // namespace

// Returns the index of an equal font or appends a new one. Indexes already given out stay valid
// because fonts are only added at the end here.
int PageData::fontIndex(const ReportFont& f) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == f) return static_cast<int>(i);
    fonts.push_back(f);
    return static_cast<int>(fonts.size() - 1);
}

std::string encodePage(const PageData& page) {
    Writer w;
    // A first guess at the size that saves reallocations; the string still grows past it.
    w.out.reserve(256 + page.items.size() * 40);
    w.out.append(kMagic);
    w.i32(page.width);
    w.i32(page.height);
    w.u8(static_cast<unsigned>(page.orientation));
    // Fonts go before the items: the decoder refuses a text whose font it has not read yet.
    for (const ReportFont& f : page.fonts) {
        w.u8(kFont);
        w.str(f.name);
        // Sizes are kept in hundredths of a point: 10.5 is stored as 1050, and 10.256 comes back
        // as 10.26.
        w.i32(static_cast<int>(std::lround(f.size * 100)));
        // One bit for each style, so bold with underline is 1 + 4 = 5.
        w.u8((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0));
        w.u32(f.color);
    }
    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<PageText>(&item)) {
            w.u8(kText);
            w.u16(static_cast<unsigned>(t->font));
            w.i32(t->x);
            w.i32(t->baseline);
            w.i32(t->boxLeft);
            w.i32(t->boxWidth);
            w.u8(static_cast<unsigned>(t->align));
            w.u8(t->cut ? 1 : 0);
            w.str(t->text);
        } else if (const auto* l = std::get_if<PageLine>(&item)) {
            w.u8(kLine);
            w.i32(l->x1), w.i32(l->y1), w.i32(l->x2), w.i32(l->y2);
            w.i32(l->width);
            w.u32(l->color);
        } else if (const auto* b = std::get_if<PageBox>(&item)) {
            w.u8(kBox);
            w.i32(b->x), w.i32(b->y), w.i32(b->w), w.i32(b->h);
            w.i32(b->border);
            w.u32(b->borderColor);
            w.u8(b->filled ? 1 : 0);
            w.u32(b->fill);
        } else if (const auto* im = std::get_if<PageImage>(&item)) {
            w.u8(kImage);
            w.i32(im->x), w.i32(im->y), w.i32(im->w), w.i32(im->h);
            w.u8(im->embedded ? 1 : 0);
            // Image data needs a 32-bit length, as it can be far longer than the 65535 bytes str
            // allows.
            w.u32(static_cast<std::uint32_t>(im->data.size()));
            w.out.append(im->data);
        }
    }
    // The end tag lets the decoder tell a complete page from one cut off between two records.
    w.u8(kEnd);
    // A member of a local object is not moved on return by itself; without the move the whole page
    // would be copied.
    return std::move(w.out);
}

std::optional<PageData> decodePage(std::string_view bytes) {
    // substr shortens itself to the input, so an input under four bytes simply fails to match.
    if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    Reader r(bytes.substr(kMagic.size()));
    PageData page;
    page.width = r.i32();
    page.height = r.i32();
    const unsigned orient = r.u8();
    // Checked before the cast, so no value outside the enumeration gets into a page.
    if (orient > 1) return std::nullopt;
    page.orientation = static_cast<Orientation>(orient);
    for (;;) {
        const unsigned tag = r.u8();
        // This must come before the end test: a failed read returns 0, which equals kEnd, and a
        // file cut short would pass as complete.
        if (!r.ok()) return std::nullopt;
        if (tag == kEnd) break;
        switch (tag) {
        case kFont: {
            ReportFont f;
            f.name = r.str();
            f.size = r.i32() / 100.0;
            const unsigned style = r.u8();
            f.bold = style & 1, f.italic = style & 2, f.underline = style & 4;
            f.color = r.u32();
            page.fonts.push_back(std::move(f));
            break;
        }
        case kText: {
            PageText t;
            t.font = static_cast<int>(r.u16());
            t.x = r.i32();
            t.baseline = r.i32();
            t.boxLeft = r.i32();
            t.boxWidth = r.i32();
            const unsigned align = r.u8();
            if (align > 2) return std::nullopt;
            t.align = static_cast<Align>(align);
            t.cut = r.u8() & 1;
            t.text = r.str();
            // The index must name a font already read; with two fonts, 0 and 1 are accepted and 2
            // is refused.
            if (t.font >= static_cast<int>(page.fonts.size())) return std::nullopt;
            page.items.push_back(std::move(t));
            break;
        }
        case kLine: {
            PageLine l;
            l.x1 = r.i32(), l.y1 = r.i32(), l.x2 = r.i32(), l.y2 = r.i32();
            l.width = r.i32();
            l.color = r.u32();
            page.items.push_back(l);
            break;
        }
        case kBox: {
            PageBox b;
            b.x = r.i32(), b.y = r.i32(), b.w = r.i32(), b.h = r.i32();
            b.border = r.i32();
            b.borderColor = r.u32();
            b.filled = r.u8() & 1;
            b.fill = r.u32();
            page.items.push_back(b);
            break;
        }
        case kImage: {
            PageImage im;
            im.x = r.i32(), im.y = r.i32(), im.w = r.i32(), im.h = r.i32();
            im.embedded = r.u8() & 1;
            // The length and then the data come from the same reader; a length beyond the
            // remaining bytes marks it failed and gives empty data.
            im.data = r.bytes(r.u32());
            page.items.push_back(std::move(im));
            break;
        }
        default:
            // A record does not say how long it is, so an unknown one cannot be skipped.
            return std::nullopt;
        }
        // One check covers the whole record. An item read in part may already be in the page, but
        // the page is dropped with it.
        if (!r.ok()) return std::nullopt;
    }
    // Bytes after the end tag are not looked at.
    return page;
}

bool writePageFile(const std::string& path, const PageData& page) {
    // One open, write and close: page files are temporary and never synced.
    const std::string bytes = encodePage(page);
    // An existing file is emptied first, and a new one can be read and written by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from done. An interrupted call is
    // repeated; any other error, or a count of 0, ends the loop and leaves done short.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Closing stands apart from the result so that the descriptor is released after a failed write
    // too. An error reported by close also counts as a failure.
    const bool closed = ::close(fd) == 0;
    return done == bytes.size() && closed;
}

std::optional<PageData> readPageFile(const std::string& path) {
    const std::string bytes = regularFileBytes(path, kMaxPageFileBytes);
    // An encoded page has at least its magic, so an empty result can only mean that there is no
    // page to decode.
    if (bytes.empty()) return std::nullopt;
    return decodePage(bytes);
}

}  // namespace rt
