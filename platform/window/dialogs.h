#pragma once
// File, directory and printer-setup dialogs, and popup menus. Each is a wait, like a message
// box: the calling thread's windows take no input meanwhile, other threads run.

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

// True when the user confirmed the printer setup.
bool printerSetup();

// Shows the popup menu described by text (popup_menu.h) at the mouse position and gives the
// number of the chosen item, or 0.
int popup(std::string_view text);

}  // namespace rt
