/*
 * Shows the pages of a report before printing, either as a grid of fitted cells or as one enlarged
 * page, and answers whether to print. Preview holds the current page, the grid size and the view
 * mode; commands change these and then call display, which redraws the images, the page box and
 * the status line. Grid cells and the single image never stand side by side: each display routine
 * removes the other's controls. The proportions of the first page are used for the whole list.
 */
#include "printing/preview.h"

#include "core/framework/procedure_codes.h"
#include "platform/report/page_render.h"
#include "platform/text/cp1251.h"
#include "platform/window/dialogs.h"
#include "platform/window/window.h"

#include <algorithm>
#include <array>

namespace printing {

using namespace rt::literals;
using namespace preview;

namespace {

// The three tables are indexed by the numeric value of ViewMode, and the menu items and popup
// answers are turned into modes by the same order, so a new mode needs its place in each of them.
constexpr std::array<std::string_view, 7> kModeNames = {
    "По высоте"_cp, "По ширине"_cp, "50%"_cp, "75%"_cp, "100%"_cp, "200%"_cp, "300%"_cp};
constexpr std::array<std::string_view, 7> kModeItems = {
    "По &высоте"_cp, "По &ширине"_cp, "&50 %"_cp, "&75 %"_cp, "&100 %"_cp, "&200 %"_cp, "&300 %"_cp};
// The first two modes take their size from the window; their zeros are not used for drawing.
constexpr std::array<double, 7> kModeScales = {0, 0, 0.5, 0.75, 1, 2, 3};

constexpr int kMaxPerAxis = 10;
constexpr int kGap = 3;
constexpr int kBottomMargin = 18;  // below the fitted cells
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr int kMinimumWidth = 315;
// A sheet of 210 x 297 mm at 96 dots per inch: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 =
// 1122.5, rounded up.
constexpr QSize kA4At96{794, 1123};

long clampTo(long v, long low, long high) {
    // Raising the upper bound to the lower keeps std::clamp defined when the list is empty:
    // clampTo(5, 1, 0) gives 1.
    return std::clamp(v, low, std::max(low, high));
}

class Preview {
public:
    explicit Preview(const rt::PageList& pages)
        : pages_(pages), count_(static_cast<long>(pages.size())), w_(rt::WindowKind::Child,
                                                                     "Просмотр документа перед печатью"_cp) {}

    rt::Long run();

private:
    void build();
    void display();
    void displayFitted();
    void displaySingle();
    void removeCells();
    void setMode(ViewMode m) {
        mode_ = m;
        display();
    }
    void next();
    void previous();
    // Page numbers count from 1 and list positions from 0; n must lie between 1 and count_.
    const std::string& page(long n) const { return pages_[static_cast<std::size_t>(n - 1)]; }
    // The room of the placed pages: the client area once the face reported it, else the window.
    int clientWidth() const {
        return w_.clientWidth() > 0 ? w_.clientWidth() : w_.width() > 0 ? w_.width() : kDefaultWidth;
    }
    int clientHeight() const {
        return w_.clientHeight() > 0 ? w_.clientHeight() : w_.height() > 0 ? w_.height() : kDefaultHeight;
    }

    // Held by reference, so the list has to outlive the preview and keep its entries while the
    // window is open.
    const rt::PageList& pages_;
    long count_;
    rt::Window w_;
    rt::Long current_ = 1;
    rt::Long across_ = 1, down_ = 1;
    // The toolbar boxes are bound to these copies, so an entry can be clamped before it reaches
    // the values in effect.
    rt::Long pageEntry_ = 1, acrossEntry_ = 1, downEntry_ = 1;
    // Pages in the present grid, 0 in the single view. The zero also switches off the test for
    // clicks on cells and the page range in the status line.
    long perView_ = 0;
    ViewMode mode_ = ViewMode::Fitted;
    int naturalWidth_ = kA4At96.width(), naturalHeight_ = kA4At96.height();
    double aspect_ = 1;
    int cellsAcross_ = 0, cellsDown_ = 0;  // the cells now made; 0: none
    bool single_ = false;
    bool print_ = false;
};

void Preview::build() {
    w_.menu(kFileMenu, 0, "&Файл"_cp);
    w_.menuItem(kPrint, kFileMenu, "&Печать"_cp, "Печать документа"_cp);
    w_.menuItem(kExit, kFileMenu, "Вы&ход"_cp, "Выход без печати документа"_cp);
    w_.menu(kViewMenu, 0, "&Вид"_cp);
    w_.menuItem(kNext, kViewMenu, "&Следующая страница"_cp,
                "Просмотр следующ(ей/их) страниц(ы) документа"_cp);
    w_.menuItem(kPrevious, kViewMenu, "&Предыдущая страница"_cp,
                "Просмотр предыдущ(ей/их) страниц(ы) документа"_cp);
    w_.menuItem(kJump, kViewMenu, "П&ерейти на стр."_cp, "Переход на указанную страницу документа"_cp);
    w_.menuItem(kChange, kViewMenu, "&Изменить"_cp, "Поменять число одновременно отображаемых страниц"_cp);
    w_.menu(kScaleMenu, kViewMenu, "&Масштаб"_cp);
    for (std::size_t i = 0; i < kModeItems.size(); ++i)
        w_.menuItem(kModeItem + static_cast<int>(i), kScaleMenu, kModeItems[i]);
    for (int n : {kPrint, kExit, kNext, kPrevious, kJump, kChange})
        w_.at(n).tooltip = w_.at(n).helpLine;

    w_.toolButton(kToolPrint, "print.ico", "Печать документа"_cp);
    w_.toolButton(kToolExit, "exit.ico", "Выход без печати документа"_cp);
    w_.toolButton(kToolScale, "zoom.ico", "Масштаб представления страницы"_cp);

    w_.prompt(kPagePrompt, "&Страница:"_cp);
    rt::Control& pageSpin = w_.spin(kPage, rt::bind(pageEntry_), 1, count_ > 0 ? count_ : 1, 1);
    pageSpin.tooltip = std::string("Укажите номер страницы от 1 до "_cp) + std::to_string(count_);
    w_.sameRow();
    w_.prompt(kAcrossPrompt, "По &горизонтали:"_cp);
    w_.spin(kAcross, rt::bind(acrossEntry_), 1, kMaxPerAxis, 1).tooltip = "Укажите число страниц по горизонтали"_cp;
    w_.sameRow();
    w_.prompt(kDownPrompt, "По &вертикали:"_cp);
    w_.spin(kDown, rt::bind(downEntry_), 1, kMaxPerAxis, 1).tooltip = "Укажите число страниц по вертикали"_cp;

    // With one page or none there is nowhere to move. The scale menu lies under the disabled view
    // menu, but the scale button on the toolbar still works.
    if (count_ <= 1) {
        w_.at(kViewMenu).enabled = false;
        for (int n : {kPage, kAcross, kDown}) w_.at(n).enabled = false;
    }
    w_.setStatusZones({0, 140, 80});
    w_.setMinimumSize(kMinimumWidth, 0);
    w_.setSize(kDefaultWidth, kDefaultHeight);
    // Registered for the window itself, so they arrive in run with control 0.
    w_.alert(0, rt::Key::PgDn);
    w_.alert(0, rt::Key::PgUp);
}

void Preview::removeCells() {
    // Counts by the cells actually made, as across_ and down_ may already hold the new grid size.
    for (int k = 0; k < cellsAcross_ * cellsDown_; ++k) w_.remove(kCell + k);
    cellsAcross_ = cellsDown_ = 0;
}

void Preview::displayFitted() {
    if (single_) {
        w_.remove(kSingle);
        single_ = false;
    }
    // The cells are rebuilt only when the shape of the grid changes; otherwise they just get new
    // pictures. After the single view the made counts are 0, so the test is true and the grid
    // comes back.
    if (cellsAcross_ != across_ || cellsDown_ != down_) {
        removeCells();
        w_.setPlacing(true);  // the cells stand at their computed geometry
        for (int k = 0; k < across_ * down_; ++k) {
            w_.image(kCell + k, "");
            w_.alert(kCell + k, rt::Key::MouseLeft);
        }
        w_.setPlacing(false);
        cellsAcross_ = across_;
        cellsDown_ = down_;
    }
    perView_ = across_ * down_;
    const CellSize size = fittedCellSize(clientWidth(), clientHeight(), across_, down_, aspect_);
    for (int row = 0; row < down_; ++row)
        for (int col = 0; col < across_; ++col) {
            // Cells are filled row by row: with three across, row 1 and column 2 give k = 5, which
            // shows page 9 when the current page is 4.
            const int k = row * across_ + col;
            const int n = kCell + k;
            w_.setGeometry(n, 1 + col * (size.width + kGap), 1 + row * (size.height + kGap), size.width,
                           size.height);
            const long shown = current_ + k;
            // Cells past the last page are hidden, not removed, so they can be used again after
            // moving back.
            if (shown > count_) {
                w_.setHidden(n, true);
            } else {
                w_.setIcon(n, page(shown));
                w_.setHidden(n, false);
            }
        }
    if (count_ > 1) {
        w_.setEnabled(kPrevious, current_ != 1);
        // Same condition as in next(): of five pages shown two at a time, it is on at page 3 and
        // off at page 4.
        w_.setEnabled(kNext, count_ >= current_ + perView_);
    }
}

void Preview::displaySingle() {
    removeCells();
    perView_ = 0;
    if (!single_) {
        w_.setPlacing(true);
        w_.image(kSingle, page(current_));
        w_.setPlacing(false);
        w_.alert(kSingle, rt::Key::MouseLeft);
        single_ = true;
    }
    // Needed for an image that already exists, where only the page has changed.
    w_.setIcon(kSingle, page(current_));
    if (mode_ == ViewMode::Width) {
        const int width = clientWidth();
        // Multiplied before dividing, in a wider type, so that neither the fraction nor the range
        // is lost early: 1123 * 800 / 794 gives 1131.
        w_.setGeometry(kSingle, 1, 1, width, static_cast<int>(static_cast<long long>(naturalHeight_) * width / naturalWidth_));
    } else {
        const double scale = viewModeScale(mode_);
        w_.setGeometry(kSingle, 1, 1, static_cast<int>(naturalWidth_ * scale), static_cast<int>(naturalHeight_ * scale));
    }
    if (count_ > 1) {
        w_.setEnabled(kPrevious, current_ > 1);
        w_.setEnabled(kNext, current_ < count_);
    }
}

void Preview::display() {
    // For an empty list no image is made, and the status line reads page 1 of 0.
    if (count_ == 0)
        perView_ = 0;
    else if (mode_ == ViewMode::Fitted)
        displayFitted();
    else
        displaySingle();
    // Moves made by key, menu or click must show in the page box too.
    pageEntry_ = current_;
    w_.display(kPage);
    w_.setStatusText(2, pageStatus(current_, count_, perView_));
    w_.setStatusText(3, viewModeName(mode_));
}

// The fitted view moves by a whole grid and stays put when no page would follow: five pages shown
// two at a time go 1, 3, 5. The check is repeated here because the PgDn key does not pass through
// the menu item that display disables.
void Preview::next() {
    if (mode_ == ViewMode::Fitted) {
        if (current_ + perView_ > count_) return;
        current_ += perView_;
    } else {
        if (current_ >= count_) return;
        ++current_;
    }
    display();
}

void Preview::previous() {
    if (mode_ == ViewMode::Fitted) {
        // Stops at page 1 even when less than a full grid lies before: from page 2 with four per
        // view it goes to 1, not to -2.
        current_ = std::max<rt::Long>(1, current_ - static_cast<rt::Long>(perView_));
    } else {
        if (current_ <= 1) return;
        --current_;
    }
    display();
}

rt::Long Preview::run() {
    // Without a readable first page the A4 size stays. The positive width also keeps the division
    // below from dividing by zero.
    if (count_ > 0)
        if (auto natural = rt::pageFileNaturalSize(pages_[0]); natural && natural->width() > 0) {
            naturalWidth_ = natural->width();
            naturalHeight_ = natural->height();
        }
    aspect_ = static_cast<double>(naturalHeight_) / naturalWidth_;
    build();
    w_.open();
    display();

    while (auto ev = w_.accept()) {
        switch (ev->event) {
        // The fitted and full width views depend on the client area, so they are computed again.
        case rt::Ev::Sized:
            display();
            break;
        case rt::Ev::AlertKey:
            if (ev->control == 0 && ev->key == rt::Key::PgDn) next();
            if (ev->control == 0 && ev->key == rt::Key::PgUp) previous();
            if (ev->key == rt::Key::MouseLeft && ev->control == kSingle) setMode(ViewMode::Fitted);
            if (ev->key == rt::Key::MouseLeft && ev->control >= kCell && ev->control < kCell + perView_) {
                // The offset of the clicked cell is the distance to its page: the third cell of a
                // grid starting at page 4 opens page 6. A click on the single image leads back to
                // the grid, starting at that page.
                current_ += ev->control - kCell;
                setMode(ViewMode::Width);
            }
            break;
        case rt::Ev::Accepted:
            switch (ev->control) {
            case kPrint:
            case kToolPrint:
                print_ = true;
                w_.close();
                break;
            case kExit:
            case kToolExit:
                w_.close();
                break;
            case kNext:
                next();
                break;
            case kPrevious:
                previous();
                break;
            case kJump:
                // Cancelling returns the page passed in, so no separate case is needed.
                current_ = View_Report_Jump(current_, static_cast<rt::Long>(count_));
                display();
                break;
            case kChange:
                // The dialog edits the values in effect directly, so the toolbar copies have to be
                // brought into line afterwards.
                View_Report_Pages(across_, down_);
                acrossEntry_ = across_;
                downEntry_ = down_;
                w_.display(kAcross);
                w_.display(kDown);
                display();
                break;
            case kToolScale: {
                const int chosen = rt::popup(scalePopupText(mode_));
                // Answers count from 1 in the order of kModeNames; anything outside 1 to 7 leaves
                // the mode alone.
                if (chosen >= 1 && chosen <= 7) setMode(static_cast<ViewMode>(chosen - 1));
                break;
            }
            case kPage:
                current_ = static_cast<rt::Long>(clampTo(pageEntry_, 1, count_));
                display();
                break;
            case kAcross:
            case kDown: {
                rt::Long& entry = ev->control == kAcross ? acrossEntry_ : downEntry_;
                rt::Long& value = ev->control == kAcross ? across_ : down_;
                entry = static_cast<rt::Long>(clampTo(entry, 1, kMaxPerAxis));
                w_.display(ev->control);
                // A new grid size returns to the grid view, while confirming the old number does
                // not leave an enlarged page.
                if (entry != value) {
                    value = entry;
                    mode_ = ViewMode::Fitted;
                }
                display();
                break;
            }
            default:
                if (ev->control >= kModeItem && ev->control < kModeItem + 7)
                    setMode(static_cast<ViewMode>(ev->control - kModeItem));
                break;
            }
            break;
        default:
            break;
        }
    }
    // Only the two print commands give 1; leaving by the exit commands or the close box gives 2.
    return print_ ? 1 : 2;
}

}  // namespace

std::string_view viewModeName(ViewMode mode) {
    return kModeNames[static_cast<std::size_t>(mode)];
}

double viewModeScale(ViewMode mode) {
    return kModeScales[static_cast<std::size_t>(mode)];
}

// Finds the largest cell with the given height to width ratio that fits the grid; across and down
// must be at least 1. For 800 x 600, two across, one down and a ratio of 1123 / 794, the room per
// cell is (800 - 5) / 2 = 397 by 600 - 18 - 2 = 580. That is taller than the page needs, so the
// height becomes 561. With one across the room is 798 by 580, and the width shrinks to 410.
CellSize fittedCellSize(int clientWidth, int clientHeight, int across, int down, double aspect) {
    CellSize s;
    s.width = (clientWidth - (across * kGap - 1)) / across;
    s.height = (clientHeight - kBottomMargin - (down * kGap - 1)) / down;
    // Leaves before the division by the width when the window is too small for the grid.
    if (s.width <= 0 || s.height <= 0) return {std::max(s.width, 0), std::max(s.height, 0)};
    if (aspect > static_cast<double>(s.height) / s.width)
        s.width = static_cast<int>(s.height / aspect);
    else
        s.height = static_cast<int>(s.width * aspect);
    return s;
}

std::string pageStatus(long current, long count, long perView) {
    std::string s{"Стр. "_cp};
    s += std::to_string(current);
    // The range ends at the last page: page 5 of 7 with four per view reads 5-7, and the last page
    // alone is shown without a range.
    if (perView >= 2 && current != count) s += "-" + std::to_string(std::min(current + perView - 1, count));
    s += " из "_cp;
    s += std::to_string(count);
    return s;
}

std::string scalePopupText(ViewMode active) {
    std::string s;
    for (std::size_t i = 0; i < kModeNames.size(); ++i) {
        // Adds a separator after the first entry; the sign before each name marks the active mode
        // with a plus. With the first mode active the text starts "+По высоте|-|-По ширине|-50%".
        if (i == 1) s += "|-";
        if (i > 0) s += "|";
        s += static_cast<std::size_t>(active) == i ? "+" : "-";
        s += kModeNames[i];
    }
    return s;
}

rt::Long View_Report(const rt::PageList& pages) {
    Preview p(pages);
    // The answer is left in ResponseCode as well as returned.
    core::ResponseCode() = p.run();
    return core::ResponseCode();
}

rt::Long View_Report_Jump(rt::Long current, rt::Long count) {
    // The box works on a copy, and result changes only on OK, so cancelling or closing the window
    // gives back the page passed in.
    rt::Long entered = current;
    rt::Window w(rt::WindowKind::Dialog, "Переход на заданную страницу"_cp);
    w.prompt(jump::kPagePrompt, "&Стр.:"_cp);
    w.spin(jump::kPage, rt::bind(entered), 1, count > 0 ? count : 1, 1).tooltip = "Укажите страницу документа"_cp;
    w.button(jump::kOk, "&OK"_cp).tooltip = "Переход на указанную страницу"_cp;
    w.at(jump::kOk).isDefault = true;
    w.button(jump::kCancel, "&Отменить"_cp).tooltip = "Отмена перехода"_cp;
    w.open();
    rt::Long result = current;
    while (auto ev = w.accept()) {
        if (ev->event != rt::Ev::Accepted) continue;
        if (ev->control == jump::kOk) {
            // Takes over a number that was typed but not yet accepted when OK is pressed.
            w.update(jump::kPage);
            result = static_cast<rt::Long>(clampTo(entered, 1, count));
            w.close();
        } else if (ev->control == jump::kCancel) {
            w.close();
        }
    }
    return result;
}

// The boxes are bound to the caller's variables and there is no cancel: a number accepted before
// the window is closed stays in force.
void View_Report_Pages(rt::Long& across, rt::Long& down) {
    rt::Window w(rt::WindowKind::Dialog, "Смена представления"_cp);
    w.group(pages_window::kGroup, "Показать страниц"_cp);
    w.into(pages_window::kGroup);
    w.prompt(pages_window::kAcrossPrompt, "По горизонтали"_cp);
    w.spin(pages_window::kAcross, rt::bind(across), 1, kMaxPerAxis, 1);
    w.prompt(pages_window::kDownPrompt, "По вертикали"_cp);
    w.spin(pages_window::kDown, rt::bind(down), 1, kMaxPerAxis, 1);
    w.into(0);
    w.button(pages_window::kOk, "&OK"_cp).isDefault = true;
    w.open();
    while (auto ev = w.accept()) {
        if (ev->event != rt::Ev::Accepted) continue;
        if (ev->control == pages_window::kAcross || ev->control == pages_window::kDown) {
            rt::Long& v = ev->control == pages_window::kAcross ? across : down;
            v = static_cast<rt::Long>(clampTo(v, 1, kMaxPerAxis));
            w.display(ev->control);
        } else if (ev->control == pages_window::kOk) {
            w.update();
            w.close();
        }
    }
    // Covers numbers that reach the variables through update on OK, without passing the clamp in
    // the loop.
    across = static_cast<rt::Long>(clampTo(across, 1, kMaxPerAxis));
    down = static_cast<rt::Long>(clampTo(down, 1, kMaxPerAxis));
}

}  // namespace printing
