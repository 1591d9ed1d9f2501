#pragma once
// A control of a window, as the model keeps it and the faces show it.
//
// Controls are addressed by their number (positive, unique per window; menu entries and
// toolbar buttons too). Separators of menus and toolbars get negative numbers of their own.
// The fields may be set directly until the window is open; afterwards use the Window setters,
// which tell the face.

#include "platform/picture/picture.h"
#include "platform/window/binding.h"
#include "platform/window/list_format.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct PageData;  // platform/report/page_file.h: a surface's display list

enum class ControlType {
    Prompt,
    Entry,      // one line, through its picture; readOnly for the read-only entry
    Text,       // several lines
    Button,
    Check,
    RadioGroup,  // its options are Radio controls inside it
    Radio,
    DropList,
    Combo,
    Spin,
    List,
    Sheet,  // its tabs are Tab controls inside it
    Tab,
    Group,
    Image,
    Progress,
    Surface,   // a drawing surface: a display list and the mouse (Window::surface)
    Menu,      // a menu of the frame's menu bar, or a submenu (parent: a Menu)
    MenuItem,  // an entry; a check entry when checkable
    ToolButton,
    Separator,  // in a menu or the toolbar
};

// The mouse pointer over a drawing surface.
enum class PointerShape { Arrow, Cross, Move, SizeHorizontal, SizeVertical, SizeDiagonal, SizeAntiDiagonal };

// Colours: 0xBBGGRR; kNoColour leaves the face's own.
inline constexpr long kNoColour = -1;

// One cell of a list row as shown.
struct ListCell {
    ListCell() = default;
    explicit ListCell(std::string t) : text(std::move(t)) {}
    std::string text;
    long fg = kNoColour, bg = kNoColour, selectedFg = kNoColour, selectedBg = kNoColour;
    int icon = 0;   // 1-based index into the control's icon list, 0 none
    int level = 0;  // tree level
    int style = 0;
    std::string tip;
};

// The text cursor and selection of an entry or text box: the cursor before character `start`
// (1-based) and the characters start .. end - 1 selected (end == start: none selected).
struct TextSelection {
    int start = 1, end = 1;
    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// The rows a list box or drop list shows (1-based rows, 0-based columns).
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual std::size_t count() const = 0;
    virtual ListCell cell(std::size_t row, std::size_t column) const = 0;
};

struct Control {
    int number = 0;
    ControlType type = ControlType::Prompt;
    int parent = 0;  // 0: the window; else a Group, Sheet, Tab, RadioGroup or Menu
    int row = 0, column = 0;  // logical place in its parent (rows from 0; column 0 or 1)

    std::string text;  // caption, or what an entry shows now (cp1251)
    std::string tooltip;
    std::string icon;  // icon or image file name
    std::string helpLine;
    std::string shortcut;  // menu entries: the key shown, e.g. "Ctrl+X"
    bool enabled = true;
    bool hidden = false;
    bool readOnly = false;
    bool password = false;     // an entry that hides what is typed
    bool fixedPitch = false;   // shown in the face's fixed-pitch font (set before the window opens)
    bool isDefault = false;    // default button
    bool checkable = false;    // menu check entry; toolbar button shown pressed while checked
    bool checked = false;      // check box, menu check entry
    long fg = kNoColour, bg = kNoColour;
    int x = 0, y = 0, width = 0, height = 0;  // as the program set them (the face lays out)
    // Stands at x, y, width, height in its container (the window's units) and takes no
    // logical row; made so while the window's setPlacing(true) holds.
    bool placed = false;
    int cursor = 0;  // an entry's text cursor from the last select (1-based; 0: where the face puts it)

    Binding binding;
    std::string pictureText;
    std::optional<Picture> picture;
    std::string trueValue = "1", falseValue = "0";  // check box
    std::string value;                              // radio option

    // Lists, drop lists, combos.
    ListFormat format;
    std::shared_ptr<RowSource> rows;
    std::vector<std::string> icons;  // list icon files
    int selected = 0;  // list/drop row, sheet's tab index (1-based), radio group's option number
    int visibleRows = 0;
    int thumb = 0;           // 0..100
    bool immediate = true;   // list: scroll events at the edges of the loaded rows
    bool reportsEdits = false;  // entry, text box: Ev::Edited on every change the user makes
    int lines = 0;           // text box lines

    // Spin boxes and progress bars.
    Decimal low = 0, high = 100, step = 1;
    int progress = 0;

    // Drawing surfaces: the display list (null: nothing drawn), the content's point at the
    // control's top left, the pointer over it, and moves reported with no button held too.
    std::shared_ptr<const PageData> drawing;
    int scrollX = 0, scrollY = 0;
    PointerShape pointer = PointerShape::Arrow;
    bool hover = false;

    bool isContainer() const;
    bool acceptsInput() const;  // takes part in the accept-all pass
    std::size_t rowCount() const { return rows ? rows->count() : 0; }
    // Scroll bar of a list: shown only while the rows fill it.
    bool scrollBarShown() const { return visibleRows > 0 && rowCount() >= static_cast<std::size_t>(visibleRows); }
};

// What changed, for WindowFace::controlChanged / windowChanged.
namespace Changed {
inline constexpr unsigned Text = 1;
inline constexpr unsigned Enabled = 2;
inline constexpr unsigned Hidden = 4;
inline constexpr unsigned Value = 8;  // checked, selected, shown value, progress
inline constexpr unsigned Rows = 16;  // a list's rows; a spin box's bounds
inline constexpr unsigned Tooltip = 32;
inline constexpr unsigned Colour = 64;
inline constexpr unsigned Geometry = 128;
inline constexpr unsigned Thumb = 256;
inline constexpr unsigned Icon = 512;
inline constexpr unsigned Drawing = 1024;  // a surface's display list: paint it again
inline constexpr unsigned Scroll = 2048;   // a surface's scroll offset
// Window only (and Cursor: a surface's pointer).
inline constexpr unsigned Caption = 0x1000;
inline constexpr unsigned State = 0x2000;  // maximized, minimized
inline constexpr unsigned Cursor = 0x4000;
inline constexpr unsigned Status = 0x8000;
inline constexpr unsigned Timer = 0x10000;
// With Geometry: the place as given, not fitted into the work area (a place the window had).
inline constexpr unsigned Unfitted = 0x20000;
inline constexpr unsigned All = 0xFFFFFFFF;
}  // namespace Changed

}  // namespace rt
