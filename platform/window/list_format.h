#pragma once
// The column format of list boxes and drop lists, one text for all columns:
//
//     "160L(2)~Поставщик~@s40@"        one column, 160 wide, left aligned, indent 2
//     "80L(2)|M~Тип товара~C@s40@"     right border, resizable, heading centred
//     "50R(1)~Цена~@n10.2@/40L~Ед~@s6@" two-line rows: '/' ends the first line
//     "[40L@d6@30L@t1@]~Создание~"      a group of columns under one heading
//
// A column: width, alignment (L left, R right, C centre, D decimal) with an optional
// indent in brackets (may be negative), then in any order: modifiers, the heading between
// tildes (optionally followed by its own alignment and indent), the picture between '@'.
// Modifiers: '|' right border, 'M' resizable, '_' underline, '/' the next column starts a
// new line of the row, 'F' fixed (does not scroll), '*' colours, 'I' icon, 'J' transparent
// icon, 'Y' cell style, 'T' tree, 'Z(n)' column style n, 'P' tooltip per cell.
// Columns follow each other with nothing between them. A group is '[' columns ']' with
// modifiers and a heading of its own.
//
// Queue fields per column: the value, then 4 colour fields for '*' (text, background,
// selected text, selected background), one icon field for 'I' or 'J', one level field for
// 'T', one style field for 'Y', one tip field for 'P', in that order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class ColumnAlign { Left, Right, Centre, Decimal };

struct ListColumn {
    int width = 0;
    ColumnAlign align = ColumnAlign::Left;
    int indent = 0;
    std::string heading;  // cp1251
    ColumnAlign headingAlign = ColumnAlign::Left;
    int headingIndent = 0;
    std::string picture;  // without the '@' around it; empty: shown as it is
    bool rightBorder = false;
    bool resizable = false;
    bool underline = false;
    bool lineBreak = false;  // the next column starts a new line of the row
    bool fixed = false;
    bool colours = false;
    bool icon = false;
    bool transparentIcon = false;
    bool cellStyle = false;
    bool tree = false;
    bool tip = false;
    int style = 0;  // Z(n)
    int group = 0;  // 1-based index into ListFormat::groups, 0: none
    int line = 1;   // line of the row the column is on (1 unless '/' came before)

    int fieldCount() const;  // queue fields this column takes
};

struct ListGroup {
    std::string heading;
    ColumnAlign headingAlign = ColumnAlign::Left;
    int headingIndent = 0;
    bool rightBorder = false;
    int first = 0, last = 0;  // 0-based column indices, inclusive
};

struct ListFormat {
    std::vector<ListColumn> columns;
    std::vector<ListGroup> groups;

    int lines() const;        // lines per row
    int fieldCount() const;   // queue fields per row
    // Index of the first queue field of column i.
    int firstField(std::size_t i) const;

    // nullopt when the text does not follow the form above (an empty text gives no columns).
    static std::optional<ListFormat> parse(std::string_view text);
};

}  // namespace rt
