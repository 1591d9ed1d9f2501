#pragma once
// Page files: one generated page as a display list.
//
// Everything is positioned in dots (units.h) from the top-left corner of the paper. Items
// are drawn in list order, so earlier items lie behind later ones.
//
// File format (all integers little-endian; "str" is a u16 byte count and cp1251 bytes):
//   "QPG1"  i32 paper width  i32 paper height  u8 orientation (0 portrait, 1 landscape)
//   then items, each a u8 tag and its fields:
//     1 font   str face  i32 size in 1/100 pt  u8 style (1 bold, 2 italic, 4 underline)
//              u32 colour 0xRRGGBB. Fonts are numbered from 0 in the order they appear.
//     2 text   u16 font  i32 x  i32 baseline  i32 box left  i32 box width  u8 align
//              u8 flags (1 cut to the box width)  str text
//     3 line   i32 x1 y1 x2 y2  i32 pen width  u32 colour
//     4 box    i32 x y w h  i32 border width (0 none)  u32 border colour  u8 filled
//              u32 fill colour
//     5 image  i32 x y w h  u8 source (0 file path, 1 embedded bytes)  u32 length  bytes
//   0 ends the file.
// A text item is one laid-out line: x is where its first character starts, computed from
// the box and the alignment when the page was made. The box and the alignment are kept so
// that a later change of the text (the page-count patch) lays the line out again.

#include "platform/report/report_font.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

enum class Orientation : std::uint8_t { Portrait = 0, Landscape = 1 };
enum class Align : std::uint8_t { Left = 0, Center = 1, Right = 2 };

struct PageText {
    int font = 0;
    int x = 0;
    int baseline = 0;
    int boxLeft = 0;
    int boxWidth = 0;  // 0: no box (the text stands at boxLeft)
    Align align = Align::Left;
    bool cut = false;  // characters past the box width were dropped when laid out
    std::string text;
    bool operator==(const PageText&) const = default;
};

struct PageLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 0;  // pen width in dots; 0 is the thinnest line of the device
    Rgb color = kBlack;
    bool operator==(const PageLine&) const = default;
};

struct PageBox {
    int x = 0, y = 0, w = 0, h = 0;
    int border = 0;  // pen width; 0 no border
    Rgb borderColor = kBlack;
    bool filled = false;
    Rgb fill = kWhite;
    bool operator==(const PageBox&) const = default;
};

struct PageImage {
    int x = 0, y = 0, w = 0, h = 0;
    bool embedded = false;
    std::string data;  // the file path, or the image file's bytes
    bool operator==(const PageImage&) const = default;
};

using PageItem = std::variant<PageText, PageLine, PageBox, PageImage>;

struct PageData {
    int width = 0;  // paper, in dots, as the page stands (landscape: the long side)
    int height = 0;
    Orientation orientation = Orientation::Portrait;
    std::vector<ReportFont> fonts;
    std::vector<PageItem> items;

    // The number of fonts[] equal to f, added when new.
    int fontIndex(const ReportFont& f);
    bool operator==(const PageData&) const = default;
};

// Writes the page; false when the file cannot be written.
bool writePageFile(const std::string& path, const PageData& page);
std::string encodePage(const PageData& page);

// nullopt when the file cannot be read or is not a well-formed page file; a pipe, a device or
// a folder is never read, and reading never waits.
std::optional<PageData> readPageFile(const std::string& path);
std::optional<PageData> decodePage(std::string_view bytes);

}  // namespace rt
