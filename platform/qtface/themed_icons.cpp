#include "platform/qtface/themed_icons.h"

#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace rt {

namespace {

struct Entry {
    std::string_view file, themed;
};

// What each icon file shows.
constexpr std::array kIcons{
    // the shared record buttons of the toolbar
    Entry{"INSERT.ICO", "list-add"},
    Entry{"EDIT.ICO", "accessories-text-editor"},
    Entry{"DELETE.ICO", "edit-delete"},
    Entry{"MARK.ICO", "edit-select-all"},
    Entry{"DITTO.ICO", "edit-paste"},
    Entry{"HELP.ICO", "help-browser"},
    // the document lists of the toolbar
    Entry{"Files10.ico", "go-down"},               // receipts: goods come in
    Entry{"Folder05.ico", "go-up"},                // sales: goods go out
    Entry{"Book04.ico", "accessories-calculator"}, // cash operations
    Entry{"Mail02b.ico", "x-office-spreadsheet"},  // invoices
    // list row marks: glyphs (the theme's symbolic pictures, as files of that name)
    Entry{"Yes.Ico", "emblem-ok-symbolic.symbolic"},
    Entry{"No.Ico", "window-close-symbolic.symbolic"},
    Entry{"Yes_No.Ico", "checkbox-mixed-symbolic.symbolic"},
    Entry{"BoxOn.Ico", "checkbox-checked-symbolic.symbolic"},
    Entry{"BoxOff.Ico", "checkbox-symbolic.symbolic"},
    // buttons of forms, pickers and the preview
    Entry{"LOOKUP.ICO", "edit-find"},
    Entry{"TYPE.ICO", "document-new"},
    Entry{"VCRNext.ico", "go-next"},
    Entry{"VCRPrior.ico", "go-previous"},
    Entry{"VCRDown.ico", "go-last"},
    Entry{"VCRUp.ico", "go-first"},
    Entry{"UP.ICO", "go-up"},
    Entry{"DOWN.ICO", "go-down"},
    Entry{"Print.Ico", "document-print"},
    Entry{"PRINTER.ICO", "printer"},
    Entry{"exit.ico", "system-log-out"},
    Entry{"zoom.ico", "system-search"},
    Entry{"WAIT.ICO", "appointment-new"},
    Entry{"CLIENTS.ICO", "system-users"},
    Entry{"Wizok.ico", "emblem-default"},  // post, run: done as shown
    Entry{"Cancel.ico", "process-stop"},
    // the designer's dialogs: name search, save and cancel
    Entry{"SEARCH.ICO", "edit-find"},
    Entry{"F_OK.ICO", "emblem-default"},
    Entry{"F_CANCEL.ICO", "process-stop"},
    // window icons of the cards and reports
    Entry{"CRDFLE12.ICO", "x-office-address-book"},
    Entry{"CLIP01.ICO", "x-office-document"},
    Entry{"CLIP07.ICO", "x-office-document"},
    Entry{"QUELT.ICO", "applications-office"},
    Entry{"RptRoot.Ico", "drive-harddisk"},       // the report managers' tree
    Entry{"RptFolder.Ico", "folder"},
    Entry{"RptFile.Ico", "x-office-document"},
    // the report designer's frame properties
    Entry{"SEARCH.ICO", "edit-find"},
    Entry{"MASK.ICO", "document-properties"},
    Entry{"FONT.ICO", "preferences-desktop-font"},
    Entry{"FILLCOLR.ICO", "applications-graphics"},
    Entry{"BORDCOLR.ICO", "preferences-desktop-theme"},
    Entry{"F_OK.ICO", "document-save"},
    Entry{"F_CANCEL.ICO", "process-stop"},
    // the designer's dictionary window and total editor
    Entry{"root.ico", "drive-harddisk"},
    Entry{"rel_.ico", "folder"},
    Entry{"rel_m_1.ico", "folder-remote"},
    Entry{"rel_1_m.ico", "folder-saved-search"},
    Entry{"field.ico", "text-x-generic"},
    Entry{"F_SELECT.ICO", "go-jump"},
    Entry{"F_INSERT.ICO", "list-add"},
    Entry{"F_EDIT.ICO", "accessories-text-editor"},
    Entry{"F_DELETE.ICO", "edit-delete"},
    Entry{"F_CUT.ICO", "edit-cut"},
    Entry{"F_COPY.ICO", "edit-copy"},
    Entry{"F_PASTE.ICO", "edit-paste"},
};

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view themedIconName(std::string_view file) {
    if (const auto slash = file.find_last_of("\\/"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    if (!file.empty() && file.front() == '~') file.remove_prefix(1);
    for (const Entry& e : kIcons)
        if (sameName(e.file, file)) return e.themed;
    return {};
}

QIcon themedIcon(std::string_view file) {
    const std::string_view name = themedIconName(file);
    if (name.empty()) return {};
    return QIcon::fromTheme(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QIcon messageIcon(Icon icon) {
    switch (icon) {
    case Icon::Exclamation: return QIcon::fromTheme("dialog-warning");
    case Icon::Question: return QIcon::fromTheme("dialog-question", QIcon::fromTheme("help-browser"));
    case Icon::Stop: return QIcon::fromTheme("dialog-error");
    case Icon::Information: return QIcon::fromTheme("dialog-information");
    default: return {};
    }
}

std::vector<std::string_view> themedIconFiles() {
    std::vector<std::string_view> out;
    for (const Entry& e : kIcons) out.push_back(e.file);
    return out;
}

void useIconTheme() {
    // Every platform finds the desktop's themes, also one that names none of its own.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                        QStandardPaths::LocateDirectory))
        if (!paths.contains(dir)) paths << dir;
    if (!paths.contains("/usr/share/icons")) paths << "/usr/share/icons";
    if (paths != QIcon::themeSearchPaths()) QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName() != "Tango") QIcon::setThemeName("Tango");
    QIcon::setFallbackThemeName("Adwaita");
}

}  // namespace rt
