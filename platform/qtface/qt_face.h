#pragma once
// The Qt face: the frame as a QMainWindow around a QMdiArea with menu bar, toolbar and status
// bar; children of the frame as QMdiSubWindow; dialogs as QDialog shown with show(); each
// control as its Qt widget, laid out by Qt layouts from the logical rows of the model (a
// prompt and its field share a grid row; button rows go to the right). Each prompt takes the
// field right after it in its row as its buddy, so its "&" marker is a mnemonic; a prompt
// with no field after it shows its text without the marker. Placed controls stand at their
// own x, y, width, height (pixels) in a plain canvas under their container's rows. Children
// and dialogs that have status zones show their own status bar under their rows. A sheet
// whose tabs hold no controls (a list's sort orders) shows only its tabs, right above the list
// it follows. A child or dialog takes its designed size, or the size its rows ask for when that
// is more.
//
// A new child cascades inside the frame's work area (which scrolls when a window is larger), a
// position the program gives is fitted into the area, and a window larger than it shrinks to
// it; a new dialog or frame is centred on the screen (a frame with no size is maximised), and a
// dialog is as wide as its caption. A click into a child that is not active activates it and
// acts; Enter and Esc go to the model (face::windowKey) unless alerted; a radio option's arrow
// keys move among the options without choosing one.
//
// Nothing here runs a nested event loop: message boxes, popup menus and file dialogs are
// shown and answer through signals (face::reply), while the program thread waits; a thread
// cancelled meanwhile takes its box away (withdraw). The printer setup chooses the current
// printer, or a PDF file to print into. When a box or a window goes, the window that had the
// keyboard before it (its opener) gets it back; a window that opens takes it.
//
// Lists report the whole rows that fit them after every resize (face::visibleRows), and
// every control that takes the focus from the user reports Selected. Controls added to an
// open window are laid out with the rest of their container, by the same rules.
//
// The face sets the Russian locale and Qt's Russian texts for its own dialogs and buttons.
//
// Construct after the QApplication (before any window opens); install with setWindowFace() and give the pump to
// rt::setEventPump().

#include "platform/window/face.h"

#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include <map>
#include <memory>

namespace rt {

class QtFace : public WindowFace {
public:
    QtFace();
    ~QtFace() override;

    void openWindow(Window& w) override;
    void closeWindow(Window& w) override;
    void windowChanged(Window& w, unsigned what) override;
    void controlAdded(Window& w, const Control& c) override;
    void controlChanged(Window& w, const Control& c, unsigned what) override;
    void controlRemoved(Window& w, int number) override;
    std::string typedText(const Window& w, const Control& c) override;
    void focus(Window& w, const Control& c) override;
    TextSelection selection(const Window& w, const Control& c) override;
    void activate(Window& w) override;
    void beep() override;
    void showMessage(const MessageRequest& m, ReplyTo to) override;
    void showPopup(const PopupMenu& m, ReplyTo to) override;
    void showFileDialog(const FileRequest& r, ReplyTo to) override;
    void showPrinterSetup(ReplyTo to) override;
    // Qt's font dialog inside one with the font's colour; Qt's colour dialog.
    void showFontDialog(const FontRequest& r, ReplyTo to) override;
    void showColourDialog(const ColourRequest& r, ReplyTo to) override;
    // Closes the box, popup or dialog shown for a thread that was cancelled meanwhile.
    void withdraw(ReplyTo to) override;
    // The desktop's handler (QDesktopServices), no shell.
    void openUrl(const std::string& address) override;
    std::string shownCaption(const Window& w) override;

    // The top-level widget of an open window (the QMainWindow, sub-window or dialog).
    QWidget* widgetOf(const Window& w) const;
    QWidget* controlWidget(const Window& w, int control) const;

    struct Native;

private:
    Native* native(const Window& w) const;
    // The id of the window that has the keyboard, or else the active one (0: none).
    int activeWindowId() const;
    // Once the events settle, the window becomes active again with the keyboard on focus (or
    // on the control the model has focused).
    void comeBack(int windowId, QPointer<QWidget> focus);
    void remember(ReplyTo to, QWidget* shown);
    std::map<int, std::unique_ptr<Native>> windows_;
    std::map<int, QPointer<QWidget>> shown_;  // boxes, popups and dialogs by reply token
    int keyboardLeft_ = 0;  // the window that last stopped taking input while it had the keyboard
    unsigned long focusCount_ = 0;  // the program's select() calls, to order them with come-backs
    // Closed windows: their openers and the widgets focused there, for a keyboard that comes back
    // to a window that closed meanwhile (it goes on to that one's opener).
    std::map<int, std::pair<int, QPointer<QWidget>>> gone_;
    std::unique_ptr<QObject> aliases_;  // keyboard aliases for every widget
    std::unique_ptr<QTranslator> translator_;  // Qt's own texts in Russian
};

}  // namespace rt
