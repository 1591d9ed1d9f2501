#pragma once
// The face without a display, for tests and for programs run without a screen.
//
// It keeps what the user typed into each entry (until the program shows the control's
// variable again) and answers message boxes, popups and dialogs from queues of expected
// answers that the test fills beforehand. A box with no answer queued is a failure (reported
// through onFailure with its text) and is answered with its default button; a popup or a
// dialog with none is answered "nothing chosen". The answer kLeaveShown leaves a box or a
// popup shown, unanswered, until the test answers it (answerShown) or its thread is
// cancelled (the box is then withdrawn). A window's client area is its own width and height,
// taken at opening and whenever the program sets its size (no Sized follows); a test that
// sizes the window reports the new client area through face::clientSize. Drawing surfaces
// are recorded: the display list each shows, how often it was painted, and its pointer.

#include "platform/window/face.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class HeadlessFace : public WindowFace {
public:
    static constexpr int kLeaveShown = -1;
    struct Answer {
        int button = 0;  // or kLeaveShown
        std::string expected;  // a part of the text the box must show (empty: any)
    };

    void openWindow(Window& w) override;
    void closeWindow(Window& w) override;
    void windowChanged(Window& w, unsigned what) override;
    void controlAdded(Window& w, const Control& c) override;
    void controlChanged(Window& w, const Control& c, unsigned what) override;
    void controlRemoved(Window& w, int number) override;
    std::string typedText(const Window& w, const Control& c) override;
    void focus(Window& w, const Control& c) override;
    TextSelection selection(const Window& w, const Control& c) override;
    void beep() override { ++beeps; }
    void showMessage(const MessageRequest& m, ReplyTo to) override;
    void showPopup(const PopupMenu& m, ReplyTo to) override;
    void showFileDialog(const FileRequest& r, ReplyTo to) override;
    void showPrinterSetup(ReplyTo to) override;
    void showFontDialog(const FontRequest& r, ReplyTo to) override;
    void showColourDialog(const ColourRequest& r, ReplyTo to) override;
    void withdraw(ReplyTo to) override;
    void openUrl(const std::string& address) override { openedUrls.push_back(address); }
    // The window becomes the active one, as the desktop tells it (GainFocus).
    void activate(Window& w) override;

    // What the user types into a control (kept until the control shows its variable again).
    void setTyped(int windowId, int control, std::string text);

    // Where the user puts the text cursor and selection of a control (kept until the program
    // places the cursor with select); without one, as WindowFace::selection.
    void setSelection(int windowId, int control, TextSelection s);

    // Answers the oldest box or popup left shown; false when none is.
    bool answerShown(int value);

    struct ShownSurface {
        std::shared_ptr<const PageData> drawing;
        int paints = 0;  // the display lists shown, the first at opening included
        PointerShape pointer = PointerShape::Arrow;
    };
    // What a surface of an open window shows (null: no such surface).
    const ShownSurface* surface(int windowId, int control) const;

    std::deque<Answer> answers;
    std::deque<int> popupAnswers;  // item numbers (0: none), or kLeaveShown
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<bool> printerAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<std::optional<Colour>> colourAnswers;

    std::vector<MessageRequest> shownMessages;
    std::vector<std::string> shownPopups;  // item texts of each popup, '|' between them
    std::vector<FileRequest> shownDialogs;
    std::vector<FontRequest> shownFontDialogs;
    std::vector<ColourRequest> shownColourDialogs;
    std::vector<std::string> openedUrls;  // addresses handed to the desktop
    std::vector<int> activated;           // windows the program made active, by id
    int beeps = 0;
    std::map<int, int> focusOf;  // window id -> control
    std::vector<ReplyTo> shownNow;  // boxes and popups left shown, oldest first

    std::function<void(const std::string& utf8)> onFailure;

private:
    void fail(const std::string& what);
    void showSurface(const Window& w, const Control& c, unsigned what);
    std::map<int, std::map<int, std::string>> typed_;
    std::map<int, std::map<int, TextSelection>> selections_;
    std::map<int, std::map<int, ShownSurface>> surfaces_;
};

}  // namespace rt
