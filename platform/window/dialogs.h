#pragma once
// File, directory, printer-setup, font and colour dialogs, and popup menus. Each is a wait,
// like a message box: the calling thread's windows take no input meanwhile, other threads run.

#include "platform/numeric/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct FileRequest {
    enum class Kind { Open, Save, Directory };
    Kind kind = Kind::Open;
    std::string title;    // cp1251
    std::string filter;   // "Отчеты|*.rpt|Все файлы|*.*": description and pattern pairs
    std::string initial;  // file or directory to start from
};

// The chosen file or directory (cp1251), or nullopt when cancelled.
std::optional<std::string> fileDialog(std::string_view title, std::string_view filter = {},
                                      std::string_view initial = {}, bool save = false);
std::optional<std::string> directoryDialog(std::string_view title, std::string_view initial = {});

// A colour as the program keeps it: 0x00BBGGRR (red in the low byte).
using Colour = Long;

// A font as the font dialog edits it. A blank name or a size of 0 shows the dialog's own
// default; a style of 0 is a regular weight.
struct FontChoice {
    std::string name;  // cp1251
    int size = 0;      // points
    Colour colour = 0;
    Long style = 0;    // the weight (100..900) with the bits of FontStyle
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

namespace FontStyle {
inline constexpr Long Regular = 400, Bold = 700, WeightMask = 0xFFF;
inline constexpr Long Italic = 0x1000, Underline = 0x2000, Strikeout = 0x4000;
}  // namespace FontStyle

struct FontRequest {
    std::string title;  // cp1251
    FontChoice initial;
};
struct ColourRequest {
    std::string title;  // cp1251
    Colour initial = 0;  // a negative one (no colour) shows white
};

// The chosen font or colour, or nullopt when cancelled.
std::optional<FontChoice> fontDialog(std::string_view title, const FontChoice& initial);
std::optional<Colour> colourDialog(std::string_view title, Colour initial);

// True when the user confirmed the printer setup.
bool printerSetup();

// Shows the popup menu described by text (popup_menu.h) at the mouse position and gives the
// number of the chosen item, or 0.
int popup(std::string_view text);

}  // namespace rt
