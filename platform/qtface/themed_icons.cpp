/*
 * Turns the name of an icon file into a picture for the Qt face. themedIconName reduces a file
 * name to its bare form and looks it up in kIcons, then, when nothing matches, among the state
 * buttons of kStateIcons. themedIcon offers the name it gets to drawnIcon first and asks the
 * desktop theme only when nothing is drawn. What the theme answers depends on the search paths and
 * theme names that useIconTheme sets, so that call belongs before the first lookup.
 */
#include "platform/qtface/themed_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace rt {

namespace {

// Both views refer to string literals, so a name handed out of the table stays valid after the
// caller's own file name is gone.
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
    // the designer's toolbar
    Entry{"OPEN.ICO", "document-open"},
    Entry{"NEWFILE.ICO", "document-new"},
    Entry{"SAVE.ICO", "document-save"},
    Entry{"CUT.ICO", "edit-cut"},
    Entry{"COPY.ICO", "edit-copy"},
    Entry{"PASTE.ICO", "edit-paste"},
};

// The designer's alignment and border buttons: a letter (A alignment, L border), the state
// (1 normal, 2 pressed, 3 disabled: one picture, the face shows the state) and the side.
struct StateEntry {
    // Kept in upper case: stateIconName raises the file's first letter before comparing, but not
    // this one.
    char group;
    std::string_view side, themed;
};

// The align-vertical- and format-border-set- names are also the keys of drawnIcon, which tests the
// prefix and takes the word after the last dash as the variant. A new variant needs a branch there
// too, otherwise it is drawn like "top".
constexpr std::array kStateIcons{
    StateEntry{'A', "LEFT", "format-justify-left"},
    StateEntry{'A', "CENTER", "format-justify-center"},
    StateEntry{'A', "RIGHT", "format-justify-right"},
    StateEntry{'A', "BOTH", "format-justify-fill"},
    StateEntry{'A', "TOP", "align-vertical-top"},
    StateEntry{'A', "MIDDLE", "align-vertical-center"},
    StateEntry{'A', "BOTTOM", "align-vertical-bottom"},
    StateEntry{'A', "SPREAD", "align-vertical-spread"},
    StateEntry{'L', "LEFT", "format-border-set-left"},
    StateEntry{'L', "RIGHT", "format-border-set-right"},
    StateEntry{'L', "TOP", "format-border-set-top"},
    StateEntry{'L', "BOTTOM", "format-border-set-bottom"},
};

// The sizes are compared first because std::equal gets no end for b and would read past a shorter
// one. The casts keep bytes above 127 from reaching std::tolower as negative values, which is
// undefined.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view stateIconName(std::string_view file) {
    constexpr std::string_view ext = ".ICO";
    // The length test comes first: it makes file[1] and the substr calls below valid for short and
    // empty names.
    if (file.size() < 2 + ext.size() || file[1] < '1' || file[1] > '3' ||
        !sameName(file.substr(file.size() - ext.size()), ext))
        return {};
    // A1LEFT.ICO has 10 characters, so 10 - 2 - 4 = 4 are taken from index 2: LEFT. The digit
    // plays no further part, which gives the three states one picture.
    const std::string_view side = file.substr(2, file.size() - 2 - ext.size());
    for (const StateEntry& e : kStateIcons)
        if (std::toupper(static_cast<unsigned char>(file[0])) == e.group && sameName(e.side, side)) return e.themed;
    return {};
}

// Pictures the desktop themes mostly lack (the theme would answer with a cousin's), drawn: lines
// of text at the top, middle or bottom of a sheet (or spread over it); a sheet with one side drawn.
QIcon drawnIcon(std::string_view name) {
    // Any other name gets a null icon, which themedIcon takes as the sign to ask the theme.
    const bool vertical = name.starts_with("align-vertical-"), border = name.starts_with("format-border-set-");
    if (!vertical && !border) return {};
    const std::string_view where = name.substr(name.rfind('-') + 1);
    QIcon icon;
    // One pixmap for each size, so that QIcon can pick a near one instead of scaling a single
    // picture.
    for (const int size : {16, 22, 32}) {
        QPixmap p(size, size);
        // A new QPixmap holds undefined pixels; without this the margin around the sheet would
        // show them.
        p.fill(Qt::transparent);
        QPainter painter(&p);
        // The sheet is a square of side w inside a margin m: size 22 gives m = 2 and w = 18, so it
        // covers pixels 2 to 19.
        const int m = size / 8, w = size - 2 * m;
        const QColor ink(0x2e, 0x34, 0x36);
        painter.fillRect(m, m, w, w, Qt::white);  // a sheet
        if (vertical) {
            painter.setPen(QPen(QColor(0x88, 0x8a, 0x85), 1));
            // A one-pixel pen covers one pixel more than the width given to drawRect, so w - 1
            // keeps the outline on the sheet's outermost pixels.
            painter.drawRect(m, m, w - 1, w - 1);
            const int line = std::max(2, size / 8), gap = line;
            const int block = 3 * line + 2 * gap;
            int y = m + 2;
            if (where == "center") y = m + (w - block) / 2;
            if (where == "bottom") y = m + w - 2 - block;
            // For "spread" the step leaves two pixels free below the last line as above the first:
            // at size 22 it is (18 - 4 - 2) / 2 = 6, the lines start at 4, 10 and 16, and the last
            // ends at 17 on a sheet ending at 19.
            const int step = where == "spread" ? (w - 4 - line) / 2 : line + gap;
            // The middle line is a quarter of the sheet shorter, so the three read as text: 12, 8
            // and 12 pixels at size 22.
            for (int i = 0; i < 3; ++i) painter.fillRect(m + 3, y + i * step, w - 6 - (i == 1 ? w / 4 : 0), line, ink);
        } else {
            painter.setPen(QPen(QColor(0x88, 0x8a, 0x85), 1, Qt::DotLine));
            painter.drawRect(m, m, w - 1, w - 1);
            const int t = std::max(2, size / 8);
            // The top side is the default, and the tests below replace it for the other three. The
            // bar is filled after the dotted outline so that it covers the dots on its side.
            QRect side(m, m, w, t);
            if (where == "bottom") side = QRect(m, m + w - t, w, t);
            if (where == "left") side = QRect(m, m, t, w);
            if (where == "right") side = QRect(m + w - t, m, t, w);
            painter.fillRect(side, ink);
        }
        // The painter would otherwise stay active on p until the end of the loop body, while the
        // icon takes the pixmap.
        painter.end();
        icon.addPixmap(p);
    }
    return icon;
}

}  // namespace

// Either slash ends a directory part, and the '~' is looked for only after that is gone:
// "icons\~insert.ico" becomes "insert.ico" and gives "list-add". The result is empty when neither
// table knows the name.
std::string_view themedIconName(std::string_view file) {
    if (const auto slash = file.find_last_of("\\/"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    if (!file.empty() && file.front() == '~') file.remove_prefix(1);
    for (const Entry& e : kIcons)
        if (sameName(e.file, file)) return e.themed;
    return stateIconName(file);
}

QIcon themedIcon(std::string_view file) {
    const std::string_view name = themedIconName(file);
    if (name.empty()) return {};
    // Drawn pictures go before the theme, since a theme without the exact icon may answer with a
    // more general one.
    if (QIcon drawn = drawnIcon(name); !drawn.isNull()) return drawn;
    // The size is passed because a string_view does not promise a closing zero.
    return QIcon::fromTheme(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QIcon messageIcon(Icon icon) {
    switch (icon) {
    case Icon::Exclamation: return QIcon::fromTheme("dialog-warning");
    // The second icon is used when the theme has no dialog-question.
    case Icon::Question: return QIcon::fromTheme("dialog-question", QIcon::fromTheme("help-browser"));
    case Icon::Stop: return QIcon::fromTheme("dialog-error");
    case Icon::Information: return QIcon::fromTheme("dialog-information");
    default: return {};
    }
}

std::vector<std::string_view> themedIconFiles() {
    std::vector<std::string_view> out;
    for (const Entry& e : kIcons) out.push_back(e.file);
    // The views returned below point into these strings, so they are static: built on the first
    // call and kept until the program ends. Twelve entries in three states make 36 names.
    static const std::vector<std::string> states = [] {
        std::vector<std::string> names;
        // The braces in std::string{e.group, state} make a string of the two characters, "A1";
        // parentheses would take 'A' as a count and give 65 times '1'.
        for (const StateEntry& e : kStateIcons)
            for (const char state : {'1', '2', '3'}) names.push_back(std::string{e.group, state} + std::string(e.side) + ".ICO");
        return names;
    }();
    out.insert(out.end(), states.begin(), states.end());
    return out;
}

void useIconTheme() {
    // Every platform finds the desktop's themes, also one that names none of its own.
    QStringList paths = QIcon::themeSearchPaths();
    // Directories already in the list are skipped and new ones go to the end, so the existing
    // paths keep their precedence and a second call adds nothing.
    for (const QString& dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                        QStandardPaths::LocateDirectory))
        if (!paths.contains(dir)) paths << dir;
    if (!paths.contains("/usr/share/icons")) paths << "/usr/share/icons";
    // Paths and theme name are set only when they differ, so repeated calls do not make Qt start
    // its theme over.
    if (paths != QIcon::themeSearchPaths()) QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName() != "Tango") QIcon::setThemeName("Tango");
    QIcon::setFallbackThemeName("Adwaita");
}

}  // namespace rt
