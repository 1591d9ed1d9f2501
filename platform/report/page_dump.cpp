/*
 * Turns a decoded page into lines of text that can be compared and read. The page line comes
 * first, then the font table, then the items in their stored order, which text lines depend on
 * because they name a font by its index. dumpPageFile puts the page file reader in front, so
 * callers get text even for a bad file.
 */
#include "platform/report/page_dump.h"

#include "platform/report/units.h"
#include "platform/text/cp1251.h"

#include <cmath>
#include <cstdio>

namespace rt {

namespace {

// The mask keeps the low 24 bits, so the result has six digits and a set top byte does not show.
std::string color(Rgb c) {
    char b[16];
    std::snprintf(b, sizeof b, "#%06x", static_cast<unsigned>(c & 0xFFFFFF));
    return b;
}

// Escapes the quote and the backslash, so the closing quote stays unambiguous; other characters,
// line ends included, pass unchanged.
std::string quoted(std::string_view s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r.push_back('\\');
        r.push_back(c);
    }
    return r + '"';
}

// Up to six significant digits without trailing zeros: 10.0 gives 10 and 10.5 gives 10.5.
std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

const char* alignName(Align a) {
    switch (a) {
    case Align::Left: return "left";
    case Align::Center: return "center";
    case Align::Right: return "right";
    }
    // Reached only by a value outside the enumeration.
    return "left";
}

}  // namespace

std::string dumpPage(const PageData& p) {
    std::string out;
    // Millimetres are rounded to whole numbers, so the exact dots follow at the end of the line;
    // small size changes show only there.
    out += "page " + std::to_string(std::lround(dotsToMm(p.width))) + "x" +
           std::to_string(std::lround(dotsToMm(p.height))) + "mm " +
           (p.orientation == Orientation::Landscape ? "landscape " : "portrait ") +
           std::to_string(p.width) + "x" + std::to_string(p.height) + "\n";
    for (std::size_t i = 0; i < p.fonts.size(); ++i) {
        const ReportFont& f = p.fonts[i];
        out += "font " + std::to_string(i) + " " + quoted(f.name) + " " + num(f.size) + "pt";
        if (f.bold) out += " bold";
        if (f.italic) out += " italic";
        if (f.underline) out += " underline";
        out += " " + color(f.color) + "\n";
    }
    for (const PageItem& item : p.items) {
        // An item holds one of the four kinds, so at most one branch runs. Text passes through
        // toUtf8, while font names are written as they are.
        if (const auto* t = std::get_if<PageText>(&item)) {
            out += "text f" + std::to_string(t->font) + " x=" + std::to_string(t->x) +
                   " y=" + std::to_string(t->baseline) + " box=" + std::to_string(t->boxLeft) +
                   "+" + std::to_string(t->boxWidth) + " " + alignName(t->align) +
                   (t->cut ? " cut " : " ") + quoted(toUtf8(t->text)) + "\n";
        } else if (const auto* l = std::get_if<PageLine>(&item)) {
            out += "line " + std::to_string(l->x1) + "," + std::to_string(l->y1) + " " +
                   std::to_string(l->x2) + "," + std::to_string(l->y2) +
                   " w=" + std::to_string(l->width) + " " + color(l->color) + "\n";
        } else if (const auto* b = std::get_if<PageBox>(&item)) {
            out += "box " + std::to_string(b->x) + "," + std::to_string(b->y) + " " +
                   std::to_string(b->w) + "x" + std::to_string(b->h);
            // A border colour is left out when there is no border, so boxes that differ only in
            // that unused colour dump alike.
            if (b->border > 0) out += " border=" + std::to_string(b->border) + " " + color(b->borderColor);
            if (b->filled) out += " fill=" + color(b->fill);
            out += "\n";
        } else if (const auto* im = std::get_if<PageImage>(&item)) {
            // Embedded data appears only as its size: two images of equal length in the same place
            // dump alike.
            out += "image " + std::to_string(im->x) + "," + std::to_string(im->y) + " " +
                   std::to_string(im->w) + "x" + std::to_string(im->h) +
                   (im->embedded ? " embedded " + std::to_string(im->data.size()) + " bytes"
                                 : " file " + quoted(im->data)) + "\n";
        }
    }
    return out;
}

std::string dumpPageFile(const std::string& path) {
    const auto page = readPageFile(path);
    return page ? dumpPage(*page) : "unreadable page file\n";
}

}  // namespace rt
