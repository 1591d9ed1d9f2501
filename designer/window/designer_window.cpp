/*
 * Runs the report designer as a window with its own event loop, in the thread that calls
 * runDesignerWindow. The loop turns menu, mouse and key events into calls on the Designer model,
 * and most handlers end in refresh(), which brings menus, toolbar, captions, drawing and property
 * box back in step with it. Edits live in the model and reach the caller's document when a save is
 * asked for. One designer runs at a time; the host's windows are surveyed and covered before it
 * opens and restored when it ends, however it ends.
 */
#include "designer/window/designer_window.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <string>

#include "core/mainwindow/frame_actions.h"
#include "core/names/messages.h"
#include "core/service_globals.h"
#include "core/standard_message.h"
#include "designer/dialogs/band_properties.h"
#include "designer/dialogs/frame_commands.h"
#include "designer/dialogs/report_properties.h"
#include "designer/dictionary/design_names.h"
#include "designer/dictionary/dictionary_tree.h"
#include "designer/model/designer.h"
#include "designer/model/designer_settings.h"
#include "designer/model/designer_texts.h"
#include "designer/print/layout_printout.h"
#include "designer/propertybox/property_box_host.h"
#include "designer/surface/surface_painter.h"
#include "designer/window/host_windows.h"
#include "platform/fs/dos_path.h"
#include "platform/text/charcase.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "reportengine/file/boxed_messages.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/frame_defaults.h"

namespace designer {

namespace {

using namespace rt;
namespace re = reportengine;

// These numbers are control ids and at the same time the keys of their captions, since build()
// passes text(i) beside i. A changed number must therefore be changed in the texts as well.
constexpr int kNew = 2, kOpen = 3, kSave = 4, kSaveAs = 5, kExit = 10, kMetric = 33;
constexpr int kPrint = 6, kPrinterSetup = 7;
constexpr int kToolOpen = 40, kToolNew = 41, kToolSave = 42, kToolPrint = 43;
// The buttons of the alignment and border groups lie in this range; command() sends the whole
// range to the model's toolClick.
constexpr int kFirstRegion = 49, kLastRegion = 71;

std::string text(int control) { return std::string(controlText(control)); }

// Gives the part after the last slash of either kind, in capitals: "C:\forms\nakl.rpt" becomes
// "NAKL.RPT". An empty path, or one that ends in a slash, gives an empty string.
std::string fileNameFromPath(std::string_view path) {
    const std::string clipped = rt::clip(path).empty() ? std::string() : std::string(rt::clip(path));
    const std::size_t slash = clipped.find_last_of("\\/");
    return rt::upper(slash == std::string::npos ? clipped : clipped.substr(slash + 1));
}

// One session of the designer. The constructor loads the options and builds the controls, run()
// handles events until the window closes, and the caller reads defaultFrame() afterwards. While
// the model waits for a target band, commands are ignored and the mouse and keys serve to pick a
// band or leave the wait.
class DesignerWindow {
public:
    DesignerWindow(re::ReportDocument& doc, std::string_view dictionary, bool hostFrame)
        : doc_(doc), model_(doc.report), names_(doc.report), w_(WindowKind::Child, designerCaption(doc)),
          hostFrame_(hostFrame) {
        model_.dictionaryHead() = dictionaryHead(dictionary);
        const DesignerOptions o = loadDesignerOptions();
        showPropertyBox_ = o.showPropertyBox ? 1 : 0;
        // A global shared with the report engine, which is why runDesignerWindow sets it back to 0
        // at the end.
        re::ShowMaskFlag = o.showMask ? 1 : 0;
        metric_ = re::MetricUnits;
        re::LoadDefaults(model_.defaultFrame(), re::MetricUnits);
        // A document that arrives with unsaved changes must still bring up the question on
        // closing.
        model_.setModified(doc.MODIFIEDFLAG);
        build();
    }

    // The first refresh comes after both windows are shown and before the first event, so the
    // surface has a drawing from the start. The loop ends when accept() yields no further event; a
    // refused close keeps it going.
    void run() {
        w_.open();
        box_.show();
        refresh();
        while (auto e = w_.accept()) {
            switch (e->event) {
            case Ev::Accepted: command(e->control); break;
            case Ev::MouseDown: mouseDown(*e); break;
            case Ev::MouseMove: mouseMove(*e); break;
            case Ev::MouseUp: mouseUp(*e); break;
            case Ev::DoubleClick: properties(); break;
            case Ev::AlertKey: key(e->key); break;
            case Ev::CloseRequest: closeRequest(); break;
            case Ev::CloseDown: closeDown(); break;
            // Whatever is not handled above is passed to the property box, with callbacks through
            // which it can have the surface painted or hand a key to key().
            default: box_.event(*e, [this] { paint(); }, [this](int k) { key(k); }); break;
            }
        }
        // Tells the caller whether changes are still unsaved, for example after No was answered to
        // the question on closing.
        doc_.MODIFIEDFLAG = model_.modified();
    }

    const ReportFrame& defaultFrame() { return model_.defaultFrame(); }

private:
    // The second argument is the number of the parent menu, 0 for the menu bar: menu 12 hangs
    // under 11, and items 13 to 20 under 12 are the eight band types. Numbers, texts and the cases
    // in command() have to stay in step.
    void build() {
        w_.menu(1, 0, text(1));
        for (int i = 2; i <= 10; ++i) w_.menuItem(i, 1, text(i));
        w_.menu(11, 0, text(11));
        w_.menu(12, 11, text(12));
        for (int i = 13; i <= 20; ++i) w_.menuItem(i, 12, text(i));
        w_.menuItem(21, 11, text(21));
        w_.menuItem(22, 11, text(22));
        w_.menu(23, 0, text(23));
        for (int i = 24; i <= 29; ++i) w_.menuItem(i, 23, text(i));
        w_.menu(30, 0, text(30));
        // The three check items are bound to variables, so the value is already switched when
        // command() hears of the click.
        w_.menuCheck(31, 30, text(31), bind(showPropertyBox_));
        w_.menuCheck(32, 30, text(32), bind(re::ShowMaskFlag));
        w_.menuCheck(kMetric, 30, text(kMetric), bind(metric_));
        w_.menuItem(34, 30, text(34));
        w_.menu(35, 0, text(35));
        for (int i = 36; i <= 38; ++i) w_.menuItem(i, 35, text(i));

        const char* icons[] = {"OPEN.ICO", "NEWFILE.ICO", "SAVE.ICO", "PRINT.ICO", "CUT.ICO", "COPY.ICO", "PASTE.ICO",
                               "FONT.ICO"};
        for (int i = 40; i <= 47; ++i) w_.toolButton(i, icons[i - 40], text(i));
        w_.toolSeparator();
        for (ToolButtonGroup* g : {&model_.alignH(), &model_.alignV(), &model_.borders()}) {
            // These buttons start with one of their pictures and no text. The picture and the
            // pressed state that fit the selection come with showToolGroups.
            for (const auto& b : g->buttons()) w_.toolButton(b.region, b.pictures[2], {}).checkable = true;
            w_.toolSeparator();
        }
        w_.toolButton(72, "FILLCOLR.ICO", text(72));
        w_.toolButton(73, "BORDCOLR.ICO", text(73));

        const Report& r = model_.report();
        // With hover on, moves arrive without a button held down, and pointTo() needs those to
        // change the pointer over a grip.
        w_.surface(kSurfaceControl, int(surfaceWidth(r)), int(surfaceHeight(r))).hover = true;
        // Keys listed here come back as AlertKey events and end in key(). Function keys count on
        // from F1, so F1 + 5 is F6 and F1 + 3 is F4.
        for (int k : {Key::Tab, Key::Shift | Key::Tab, Key::Ctrl | Key::Tab, Key::Ctrl | Key::Shift | Key::Tab,
                      Key::Ctrl | (Key::F1 + 5), Key::Ctrl | Key::Shift | (Key::F1 + 5), Key::Ctrl | Key::Up,
                      Key::Ctrl | Key::Down, Key::Ctrl | Key::Left, Key::Ctrl | Key::Right, Key::Enter, Key::Esc,
                      Key::Ctrl | (Key::F1 + 3), Key::F1})
            w_.alert(0, k);  // Esc and Ctrl+F4 among them: they never close the designer
    }

    // Menus, toolbar, grips and surface in step with the model.
    void refresh() {
        const CommandState s = model_.commandState();
        // Walks the ids from BandNew to FramePaste as one unbroken run, so a command placed
        // between them is enabled and disabled here as well.
        for (int c = Cmd::BandNew; c <= Cmd::FramePaste; ++c) w_.setEnabled(c, s.on(c));
        for (int c : {Cmd::ToolCut, Cmd::ToolCopy, Cmd::ToolPaste, Cmd::ToolFont, Cmd::ToolFillColor,
                      Cmd::ToolBorderColor})
            w_.setEnabled(c, s.on(c));
        showToolGroups(model_.refreshToolGroups());
        // Built from the model's report, since a changed name or type stands there before it is
        // saved to the document.
        const std::string caption = designerCaption(model_.report(), doc_.FILENAME.view());
        w_.setCaption(caption);
        names_.sync(model_.report(), model_.tree());
        // the host's frame names the report too, until the designer gives its title back
        if (Window* frame = hostFrame_ ? frameWindow() : nullptr; frame && frame->caption() != caption)
            frame->setCaption(caption);
        paint();
        box_.follow();
    }

    // The group buttons' pictures, and their pressed and disabled states as the face shows them.
    void showToolGroups(const std::vector<ToolButtonGroup::Change>& changes) {
        // A change names its button by a number one below the control's own, hence the + 1.
        for (const auto& change : changes) w_.setIcon(change.image + 1, change.picture);
        for (ToolButtonGroup* g : {&model_.alignH(), &model_.alignV(), &model_.borders()})
            for (const auto& b : g->buttons()) {
                // One flag says enabled and the other disabled, so equal values mean the button is
                // out of step: enabled and b.disabled both true leads to setEnabled(false).
                // Setting states just on a difference spares needless updates, as this runs on
                // every refresh.
                if (w_.enabled(b.region) == b.disabled) w_.setEnabled(b.region, !b.disabled);
                const bool pressed = b.shown == ToolButtonGroup::Picture::Pressed;
                if (w_.checked(b.region) != pressed) w_.setChecked(b.region, pressed);
            }
    }

    void paint() {
        // Paints the whole surface into a fresh page and swaps it in, so a drawing already handed
        // to the window is not altered while somebody may be reading it. The same units go to the
        // rulers and to the font measure; if they differed, texts would break at other places than
        // on the ruler's scale.
        auto page = std::make_shared<PageData>(paintSurface(model_, units(), fontMetricsText(units()), re::ShowMaskFlag != 0));
        w_.setDrawing(kSurfaceControl, std::move(page));
    }

    // Reduces the bound check value to exactly 0 or 1, as the painter and the printout expect.
    rt::Byte units() const { return metric_ != 0 ? 1 : 0; }


    // Serves both Enter and a double click. With nothing selected no dialog opens.
    void properties() {
        if (model_.inTargetMode()) return;
        if (model_.selectedType() == Selected::Band) EditBandProperties(model_);
        else if (model_.selectedType() == Selected::Frames) EditFrameProperties(model_);
        refresh();
    }

    // Handles menu and toolbar, and also some choices of the popup menu. Cases that break go on to
    // the refresh at the end; those that return have done their own updating or must not have any.
    void command(int c) {
        if (model_.inTargetMode()) return;
        if (c >= kFirstRegion && c <= kLastRegion) {
            std::vector<ToolButtonGroup::Change> changes;
            // False means the click changed nothing, so there is nothing to paint.
            if (!model_.toolClick(c, changes)) return;
            showToolGroups(changes);
            paint();
            return;
        }
        if (c >= Cmd::BandTypeFirst && c < Cmd::BandTypeFirst + 8) {
            // The band types start at 1, so the first menu item, with an offset of 0, becomes type
            // 1. The new band may need a click on a target band first, and then the model stays in
            // target mode until mouseDown() finishes it.
            tell(model_.newBand(static_cast<re::BandType>(c - Cmd::BandTypeFirst + 1)));
            afterBand();
            return;
        }
        switch (c) {
        case kNew: case kToolNew: newReport(); break;
        case kOpen: case kToolOpen: openFile(); break;
        case kSave: case kToolSave: save(false); break;
        case kSaveAs: save(true); break;
        // Posted instead of called, so that the exit takes the same way through the event loop as
        // closing the window.
        case kExit: w_.post(Ev::CloseRequest); return;
        case Cmd::BandDelete:
            // The model asks through this callback before it deletes; Cancel returns false. A
            // notice that comes back is shown by tell().
            tell(model_.deleteBand([](const Notice& n) {
                return message(n.text, n.caption, Icon::Question, Button::Yes | Button::Cancel, Button::Yes) ==
                       Button::Yes;
            }));
            break;
        case Cmd::FrameCreate: model_.newFrame(); break;
        case Cmd::FrameDelete: model_.deleteFrames(); break;
        case Cmd::FrameCut: case Cmd::ToolCut: model_.cutFrames(); break;
        case Cmd::FrameCopy: case Cmd::ToolCopy: model_.copyFrame(); break;
        case Cmd::FramePaste: case Cmd::ToolPaste: model_.pasteFrame(); break;
        case kMetric:
            // The check item has already switched metric_. This stores the choice, and the refresh
            // below repaints the rulers in the new units.
            saveMetricUnits(metric_ != 0);
            break;
        case 31: box_.toggled(); break;
        case 32: break;  // the frames are painted again, with or without their pictures' samples
        case 36: core::runFrameAction(core::FrameAction::HelpContents); break;
        case 37: core::runFrameAction(core::FrameAction::HelpSearch); break;
        case 38: core::runFrameAction(core::FrameAction::HelpOnHelp); break;
        case kPrint: case kToolPrint:
            // Prints with the units and the sample setting the surface has at this moment, so the
            // paper matches the screen.
            printLayout(model_.report(), units(), re::ShowMaskFlag != 0);
            model_.selectNothing();
            break;
        case kPrinterSetup: rt::printerSetup(); break;
        case 8: EditProperties(model_, units() != 0); break;
        case Cmd::BandProperties: EditBandProperties(model_); break;
        case Cmd::FrameProperties: EditFrameProperties(model_); break;
        case 34: EditDefaultFrame(model_); break;
        case 9: ChooseFont(model_, true); break;
        case Cmd::ToolFont: ChooseFont(model_); break;
        case Cmd::ToolFillColor: ChooseFillColor(model_); break;
        case Cmd::ToolBorderColor: ChooseBorderColor(model_); break;
        default: break;
        }
        refresh();
    }

    // Shared by the menu command and the click on a target band, because either of them can
    // complete a new band. The dialog opens if the model asks for it, and the refresh follows so
    // that it includes what was entered there.
    void afterBand() {
        if (model_.takeBandPropertiesRequest()) EditBandProperties(model_);
        refresh();
    }

    // An empty notice means there is nothing to report, so results of model calls can be passed in
    // directly.
    void tell(const std::optional<Notice>& n) {
        if (!n) return;
        if (n->beep) beep();
        message(n->text, n->caption, Icon::Stop);
    }

    Click clickOf(const WindowEvent& e) const {
        // The event's key holds the mouse button and the modifier keys in one number, so the
        // modifiers are masked out before the button is compared.
        return {.ctrl = (e.key & Key::Ctrl) != 0, .right = (e.key & ~Key::Modifiers) == Key::MouseRight};
    }

    void mouseDown(const WindowEvent& e) {
        const Click click = clickOf(e);
        // Kept for the popup menu, whose New Frame and Paste put the frame where the button went
        // down.
        lastX_ = e.x, lastY_ = e.y;
        if (model_.inTargetMode()) {
            if (click.right) return;
            tell(model_.clickTarget(e.x, e.y));
            // A click that does not settle the matter leaves the model in target mode, and then
            // the cross pointer has to stay.
            if (!model_.inTargetMode()) w_.setPointer(kSurfaceControl, pointer_ = PointerShape::Arrow);
            afterBand();
            return;
        }
        // Press and refresh come before the popup, so the menu is chosen by what the right click
        // has just selected.
        model_.press(e.x, e.y, click);
        refresh();
        if (click.right) popupMenu();
    }

    void mouseMove(const WindowEvent& e) {
        if (model_.inTargetMode()) {
            const PointerShape shape = model_.overTarget(e.x, e.y) ? PointerShape::Cross : PointerShape::Arrow;
            if (shape != pointer_) w_.setPointer(kSurfaceControl, pointer_ = shape);
            return;
        }
        // Without a drag and without the left button a move changes nothing but the pointer, so
        // the model is not told.
        if (model_.draggingMode() == 0 && (e.key & ~Key::Modifiers) != Key::MouseLeft) {
            pointTo(e.x, e.y);
            return;
        }
        // The model also learns whether the left button is still down, as a drag may have lost its
        // release outside the surface.
        model_.dragTo(e.x, e.y, (e.key & ~Key::Modifiers) == Key::MouseLeft);
        // Paints without a full refresh: menus, captions and property box wait until mouseUp(),
        // which keeps the drag quick.
        if (model_.draggingMode() != 0) paint();
    }

    // The pointer over a grip of the current box shows the way it sizes.
    void pointTo(rt::Long x, rt::Long y) {
        // Grips are numbered 1 to 8, and 0 stands for none, which leaves the arrow. Opposite grips
        // are four apart and share a pointer: the odd numbers size diagonally, the even ones along
        // one axis.
        const auto box = model_.gripsBox();
        const int grip = box ? gripAt(*box, x, y) : 0;
        PointerShape shape = PointerShape::Arrow;
        if (grip == 1 || grip == 5) shape = PointerShape::SizeDiagonal;
        else if (grip == 3 || grip == 7) shape = PointerShape::SizeAntiDiagonal;
        else if (grip == 2 || grip == 6) shape = PointerShape::SizeHorizontal;
        else if (grip == 4 || grip == 8) shape = PointerShape::SizeVertical;
        if (shape != pointer_) w_.setPointer(kSurfaceControl, pointer_ = shape);
    }

    void mouseUp(const WindowEvent& e) {
        // The press was taken as the choice of a target, so there is no drag to release.
        if (model_.inTargetMode()) return;
        model_.release(e.x, e.y);
        refresh();
    }

    // Called for alert keys of the designer window and, through the callback in run(), for keys
    // handed on by the property box.
    void key(int k) {
        if (model_.inTargetMode()) {
            // Esc leaves the wait for a target band
            if (k == Key::Esc) {
                model_.leaveTargetMode();
                w_.setPointer(kSurfaceControl, pointer_ = PointerShape::Arrow);
            }
            return;
        }
        const int f6 = Key::F1 + 5;
        switch (k) {
        case Key::Tab: model_.tab(TabKey::Next); break;
        case Key::Shift | Key::Tab: model_.tab(TabKey::Previous); break;
        case Key::Ctrl | Key::Tab: model_.tab(TabKey::NextBand); break;
        case Key::Ctrl | Key::Shift | Key::Tab: model_.tab(TabKey::PreviousBand); break;
        // Ctrl with an arrow moves by a single unit.
        case Key::Ctrl | Key::Up: model_.nudge(0, -1); break;
        case Key::Ctrl | Key::Down: model_.nudge(0, 1); break;
        case Key::Ctrl | Key::Left: model_.nudge(-1, 0); break;
        case Key::Ctrl | Key::Right: model_.nudge(1, 0); break;
        case Key::Enter: properties(); break;
        case Key::F1: core::runFrameAction(core::FrameAction::HelpContents); break;
        // Ctrl+F6 does the same as Ctrl+Tab, and with Shift it goes back. Other alerted keys, Esc
        // and Ctrl+F4 among them, end here without any effect on the report.
        default:
            if (k == (Key::Ctrl | f6)) model_.tab(TabKey::NextBand);
            else if (k == (Key::Ctrl | Key::Shift | f6)) model_.tab(TabKey::PreviousBand);
            break;
        }
        refresh();
    }

    // Builds the menu as one string: "|" separates the items, "-" is a dividing line, "~" greys an
    // item and braces hold a submenu. rt::popup returns the number of the chosen item counted from
    // 1, or 0 when the menu is dismissed. Dividing lines do not count, so the case numbers depend
    // on the order of the texts.
    void popupMenu() {
        const auto t = [](DText id) { return std::string(designerText(id)); };
        const CommandState s = model_.commandState();
        const auto off = [](bool on) { return std::string(on ? "" : "~"); };
        switch (model_.selectedType()) {
        case Selected::Frames:
            if (model_.selection().size() >= 2) {
                std::string menu;
                // The 13 alignment texts must follow each other in DText from AlignLeft on, in the
                // order of AlignOp, since the chosen number is cast to AlignOp directly.
                for (int i = 0; i < 13; ++i)
                    menu += (i ? "|" : "") + t(static_cast<DText>(static_cast<int>(DText::AlignLeft) + i));
                if (const int chosen = rt::popup(menu)) {
                    if (!model_.align(static_cast<AlignOp>(chosen))) beep();
                }
            } else {
                const std::string menu = t(DText::PopupFrameProperties) + "|" + t(DText::PopupFrameFont) + "|-|" +
                                         t(DText::PopupFrameCut) + "|" + t(DText::PopupFrameCopy) + "|-|" +
                                         t(DText::PopupFrameDelete);
                switch (rt::popup(menu)) {
                case 1: EditFrameProperties(model_); break;
                case 2: ChooseFont(model_); break;
                case 3: model_.cutFrames(); break;
                case 4: model_.copyFrame(); break;
                case 5: model_.deleteFrames(); break;
                default: break;
                }
            }
            break;
        case Selected::Band: {
            const std::string menu = off(s.on(Cmd::FrameCreate)) + t(DText::PopupBandNewFrame) + "|-|" +
                                     off(s.on(Cmd::FramePaste)) + t(DText::PopupBandPasteFrame) + "|-|" +
                                     t(DText::PopupBandProperties) + "|" + off(s.on(Cmd::FrameCreate)) +
                                     t(DText::PopupBandFont) + "|-|" + off(s.on(Cmd::BandDelete)) +
                                     t(DText::PopupBandDelete);
            switch (rt::popup(menu)) {
            case 1: model_.newFrame(std::pair{lastX_, lastY_}); break;
            case 2: model_.pasteFrame(std::pair{lastX_, lastY_}); break;
            case 3: EditBandProperties(model_); break;
            case 4: ChooseFont(model_); break;
            // Goes through command() to get the same question and notices as the menu; that call
            // refreshes, hence the return.
            case 5: command(Cmd::BandDelete); return;
            default: break;
            }
            break;
        }
        case Selected::Nothing: {
            std::string menu = t(DText::PopupReportProperties) + "|" + t(DText::PopupReportFont) + "|" +
                               t(DText::PopupReportNewBand) + " {";
            // The eight band types fill a submenu whose heading is not counted, so they are
            // choices 3 to 10. Choice 5 becomes BandTypeFirst + 2, which command() turns into band
            // type 3.
            for (int i = 13; i <= 20; ++i) menu += (i > 13 ? "|" : "") + off(s.on(i)) + text(i);
            menu += "}";
            const int chosen = rt::popup(menu);
            if (chosen == 1) EditProperties(model_, units() != 0);
            else if (chosen == 2) ChooseFont(model_, true);
            else if (chosen >= 3) {
                command(Cmd::BandTypeFirst + chosen - 3);
                return;
            }
            break;
        }
        }
        refresh();
    }

    // Save, or Save As; true when the report was written.
    bool save(bool as) {
        // The document takes over the model's report before it is written, whether or not the
        // writing then succeeds.
        doc_.report = model_.toSave();
        doc_.MODIFIEDFLAG = model_.modified();
        const auto messages = re::boxedFileMessages();
        const bool saved = as ? re::SaveAs(doc_, re::boxedSaveDialog(), messages)
                              : re::Save(doc_, re::boxedSaveDialog(), messages);
        // The mark of unsaved changes goes after a successful write; a cancelled or failed save
        // keeps it, so the question comes again on closing.
        if (saved) model_.setModified(false);
        refresh();
        return saved;
    }

    // The question before changes are dropped: false when the user keeps the report (Cancel,
    // or a save that did not happen).
    bool changesSettled() {
        // Nothing to lose, so no question is asked.
        if (!model_.modified()) return true;
        const int answer = message(fileNameFromPath(doc_.FILENAME.view()) + "  " +
                                       std::string(designerText(DText::SaveAndExitMessage)),
                                   std::string(designerText(DText::SaveAndExitCaption)), Icon::Question,
                                   Button::Yes | Button::No | Button::Cancel, Button::Yes);
        // No drops the changes, and Yes counts when save() really wrote the report. Cancel falls
        // through to false.
        return answer == Button::No || (answer == Button::Yes && save(false));
    }

    // Handles the close in stages. If the property box still has to close, this request is refused
    // and the next one gets past that point; then comes the question about changes. Refusing
    // leaves the event loop running with the report open.
    void closeRequest() {
        // a close leaves the wait for a target band and goes on as any other
        model_.leaveTargetMode();
        // the property box closes first and asks again
        if (box_.closeDown()) return w_.refuse();
        if (!changesSettled()) {
            w_.refuse();
            // The property box was closed on the way here, so it has to come back when the user
            // stays.
            box_.show();
            return;
        }
        // Reached when the close goes ahead. closeDown() stores the options before its question
        // instead.
        saveDesignerOptions({showPropertyBox_ != 0, re::ShowMaskFlag != 0});
    }

    // The frame asks the designer to close first: the options are kept, and the question
    // of a close follows; Cancel, or a save that did not happen, keeps the report open.
    void closeDown() {
        model_.leaveTargetMode();
        saveDesignerOptions({showPropertyBox_ != 0, re::ShowMaskFlag != 0});
        // There is no separate stage for the property box here, in contrast to closeRequest().
        if (!changesSettled()) w_.refuse();
    }

    // A new report of the same kind, paper and font.
    void newReport() {
        // Asked before anything is touched, so Cancel leaves both the document and the model as
        // they were.
        if (!changesSettled()) return;
        const Report& old = model_.report();
        Report r;
        r.REPORTTYPE = old.REPORTTYPE, r.LANDSCAPEFLAG = old.LANDSCAPEFLAG, r.FONT = old.FONT;
        r.PAPERWIDTH = old.PAPERWIDTH, r.PAPERHEIGHT = old.PAPERHEIGHT;
        r.REPORTNAME = designerText(DText::NewReport);
        doc_.report = r;
        // Name, partlyRead and stamp belong to the file being left. Clearing them cuts the new
        // report's tie to it.
        doc_.FILENAME = "";
        doc_.partlyRead = false;
        doc_.stamp.reset();
        model_.open(r);
    }

    void openFile() {
        if (!changesSettled()) return;
        // The kind of report the designer was opened for; a file of another kind is adapted to it
        // further down.
        const std::string type = model_.report().REPORTTYPE.clip();
        const std::string folder = doc_.SEARCHPATH.clip();
        // An empty path and the two dot names need no checking. Any other folder is created when
        // it does not exist, so the dialog has a place to start in.
        if (!folder.empty() && folder != "." && folder != "..") {
            std::error_code ec;
            const std::filesystem::path p(rt::resolvePath(folder));
            // Both calls take an error code, so a bad path ends in the message below instead of an
            // exception.
            if (!std::filesystem::is_directory(p, ec) && !std::filesystem::create_directories(p, ec)) {
                message("Invalid path " + folder, {}, Icon::Stop);
                return;
            }
        }
        const auto chosen = rt::fileDialog(std::string(designerText(DText::OpenReportDialog)) + " \"" + type + "\"",
                                           std::string(designerText(DText::ReportFiles)) + "|*.rpt", folder);
        if (!chosen) return;
        // Read into a separate document, so a failed read leaves the current one as it is.
        re::ReportDocument next;
        next.FILENAME = *chosen;
        next.SEARCHPATH = doc_.SEARCHPATH;
        if (re::readDocument(next, re::boxedFileMessages(), re::MetricUnits) == re::ReadStatus::Failed) return;
        if (next.report.REPORTTYPE.clip() != type) {
            message(next.FILENAME.clip() + "  " + std::string(designerText(DText::ReportTypeMessage1)) + " \"" +
                        next.report.REPORTTYPE.clip() + "\" " + std::string(designerText(DText::ReportTypeMessage2)) +
                        " \"" + type + "\" ",
                    std::string(designerText(DText::ReportTypeCaption)), Icon::Exclamation);
            // kept under the kind the data source needs, and saved under a new name
            next.report.REPORTTYPE = type;
            // Without its name and stamp the converted report is no longer tied to the file it
            // came from, which keeps its own kind.
            next.FILENAME = "";
            next.stamp.reset();
        }
        // doc_ is a reference, so this replaces the caller's own document, and the model is then
        // opened on the new content.
        doc_ = std::move(next);
        model_.open(doc_.report);
    }

    // The caller's document, which must outlive this window.
    re::ReportDocument& doc_;
    Designer model_;
    DesignNames names_;
    Window w_;
    bool hostFrame_ = false;
    // Long because the menu's check items are bound to them. The constructor overwrites both
    // starting values.
    Long showPropertyBox_ = 1, metric_ = 1;
    // Built from model_, w_ and showPropertyBox_, so it must stay declared after them; members are
    // constructed in this order and destroyed in reverse.
    propertybox::PropertyBoxHost box_{model_, w_, showPropertyBox_};
    rt::Long lastX_ = 0, lastY_ = 0;
    // The pointer last set, compared before setPointer so that not every mouse move sets it again.
    PointerShape pointer_ = PointerShape::Arrow;
};

}  // namespace

std::string designerCaption(const re::ReportDocument& doc) { return designerCaption(doc.report, doc.FILENAME.view()); }

// Puts together the designer's title, the kind in quotes, the file name in brackets and the
// report's name. A report without a file shows empty brackets.
std::string designerCaption(const Report& report, std::string_view fileName) {
    return std::string(designerText(DText::ReportFormatter)) + " \"" + report.REPORTTYPE.clip() + "\" (" +
           fileNameFromPath(fileName) + ") - " + report.REPORTNAME.clip();
}

namespace {

// Number of the thread the designer runs in, 0 while there is none. It doubles as the lock against
// a second designer.
int runningThread = 0;

}  // namespace

int designerThread() { return runningThread; }

// Returns when the designer has closed. False means that one was already running and this call did
// nothing but beep; true means the designer ran, not that the report was saved.
bool runDesignerWindow(re::ReportDocument& doc, std::string_view dictionary) {
    if (runningThread != 0) {
        beep();
        return false;
    }
    runningThread = rt::currentThread();
    core::DesignerThread = runningThread;
    HostWindows host;
    // Puts everything back in its destructor, so this also happens when an exception leaves the
    // function. The window is declared later and is therefore destroyed first, before the host's
    // windows are restored.
    struct Done {
        HostWindows& host;
        ~Done() {
            host.restore();
            runningThread = 0;
            core::DesignerThread = 0;
            re::ShowMaskFlag = 0;  // outside the designer frames show their values
        }
    } done{host};
    // The survey comes before the designer's window exists and before the windows are covered. Its
    // frameThread() then decides whether the designer may write its caption on the host's frame.
    host.survey(runningThread);
    host.cover();
    DesignerWindow window(doc, dictionary, host.frameThread() != 0);
    window.run();
    // The frame defaults are changed in the model during the session and stored once, after the
    // loop has ended.
    re::SaveDefaults(window.defaultFrame());
    return true;
}

}  // namespace designer
