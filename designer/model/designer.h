#pragma once
// The report designer's editing state without a window: the report being edited, the
// selection (frames, or one band), the frame clipboard and the default frame, the drag of
// frames and bands by the mouse, the band insertion with its target mode, the totals part of
// the dictionary, the modified flag and the state of every command. The window only maps its
// mouse, keyboard and menu events to these operations and paints what they leave.
//
// Frames are named by their band and their place on it; their order across the report (band
// by band) is the order in which a click finds them, the older frame first.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "designer/model/band_order.h"
#include "designer/model/frame_align.h"
#include "designer/model/surface_geometry.h"
#include "designer/model/tool_button_group.h"
#include "designer/model/totals_tree.h"
#include "reportengine/model/level_queue.h"

namespace designer {

enum class Selected : rt::Byte { Nothing = 0, Frames = 1, Band = 2 };

// A mouse press: the left button unless `right`; Ctrl counts with the left button only.
struct Click {
    bool ctrl = false;
    bool right = false;
};

enum class TabKey { Next, Previous, NextBand, PreviousBand };

// A message the window shows for an operation: a stop message, or a question (Yes and
// Cancel, Yes the default) whose answer the operation waits for.
struct Notice {
    enum class Kind { Stop, Question } kind = Kind::Stop;
    std::string text;
    std::string caption;
    bool beep = false;
    friend bool operator==(const Notice&, const Notice&) = default;
};

// Control numbers of the designer window's commands.
namespace Cmd {
inline constexpr int BandNew = 12, BandTypeFirst = 13, BandProperties = 21, BandDelete = 22;
inline constexpr int FrameCreate = 24, FrameProperties = 25, FrameDelete = 26, FrameCut = 27, FrameCopy = 28,
                     FramePaste = 29;
inline constexpr int ToolCut = 44, ToolCopy = 45, ToolPaste = 46, ToolFont = 47, ToolFillColor = 72,
                     ToolBorderColor = 73;
inline constexpr int Last = 73;
}  // namespace Cmd

struct CommandState {
    std::array<bool, Cmd::Last + 1> enabled{};  // by control number; 0 unused
    bool groups = false;                        // the alignment and border buttons
    bool spreadV = false;                       // the vertical spread button (word wrap on)
    rt::Byte alignH = 0, alignV = 0;            // the current frame's alignments
    std::array<rt::Byte, 4> borders{};          // left, right, top, bottom
    bool on(int control) const { return control > 0 && control <= Cmd::Last && enabled[control]; }
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

class Designer {
public:
    explicit Designer(Report report = {});

    // An empty layout or an opened report: nothing selected, the totals folders of its groups.
    void open(Report report);
    const Report& report() const { return report_; }
    // The report as it is saved: its variables from the dictionary with RESETON counted.
    Report toSave() const;
    const TotalsTree& tree() const { return tree_; }
    TotalsTree& tree() { return tree_; }

    // The dictionary tree above the report's own part (the data source's rows, the built-in
    // variables, the standard lists: designer/dictionary/dictionary_tree.h), its folders' state
    // kept while the designer runs, whatever report it opens; and the row the dictionary window
    // was left on.
    reportengine::LevelQueue& dictionaryHead() { return dictionaryHead_; }
    rt::Long& savedChoice() { return savedChoice_; }

    bool modified() const { return modified_; }
    void setModified(bool on = true) { modified_ = on; }

    // Selection
    Selected selectedType() const { return selected_; }
    const std::vector<FrameRef>& selection() const { return selection_; }
    std::optional<std::size_t> currentBand() const { return band_; }
    std::optional<FrameRef> currentFrame() const;
    // The current frame, to be edited in place (the property box); null when none is.
    ReportFrame* currentFrameForEdit();
    // The box the grips stand on: the current frame's, or the selected band's rectangle.
    std::optional<Box> gripsBox() const;
    void selectAt(rt::Long x, rt::Long y, Click click = {});
    void clearSelection();
    void selectNothing();  // neither frames nor a band
    void tab(TabKey key);

    // Frames
    ReportFrame& defaultFrame() { return default_; }
    bool clipboardEmpty() const { return !clipboard_; }
    // A new frame on the current band, at the point or at the band's corner; false when no
    // band that holds frames is current.
    bool newFrame(std::optional<std::pair<rt::Long, rt::Long>> at = std::nullopt);
    bool pasteFrame(std::optional<std::pair<rt::Long, rt::Long>> at = std::nullopt);
    void copyFrame();
    // Cut copies the current frame; both remove every selected frame.
    void cutFrames();
    void deleteFrames();
    void nudge(rt::Long dx, rt::Long dy);
    // False: a join that does not fit, nothing moved (beep).
    bool align(AlignOp op);
    // A frame's properties, font or colours written back, a band's or the report's font
    // chosen: the report is modified.
    void setFrame(FrameRef f, const ReportFrame& value);
    void setBandFont(std::size_t band, const ReportFont& font);
    void setReportFont(const ReportFont& font);

    // Mouse drags. A press selects and arms a drag (a grip of the current box, or a selected
    // frame or band rectangle as a whole); moves with the left button drag; the release drops.
    void press(rt::Long x, rt::Long y, Click click = {});
    void dragTo(rt::Long x, rt::Long y, bool leftDown = true);
    void release(rt::Long x, rt::Long y);
    int draggingMode() const { return dragMode_; }
    // The boxes being dragged, as they stand now.
    std::vector<Box> dragBoxes() const;

    // Bands. A group type waits for its target band (target mode); the others go in at once.
    // A notice when the band cannot be added.
    std::optional<Notice> newBand(BandType type);
    BandType targetMode() const { return target_; }
    bool inTargetMode() const { return static_cast<int>(target_) != 0; }
    bool overTarget(rt::Long x, rt::Long y) const;
    // A left click in target mode: the band placed, or the notice (target mode goes on).
    std::optional<Notice> clickTarget(rt::Long x, rt::Long y);
    void leaveTargetMode() { target_ = BandType{}; }
    // A new Group Break asks for its properties; the window takes the request.
    bool takeBandPropertiesRequest();
    // Deletes the selected band; `confirm` answers the question about the group's totals.
    // The refusal's notice, if any.
    std::optional<Notice> deleteBand(const std::function<bool(const Notice&)>& confirm);
    void renameGroup(std::size_t band);  // after its properties changed its expression
    // The band dialog's save: the band takes the print condition, page rules and trailing text
    // of `edited`, a Group Break's folder its new expression; the report is modified.
    void setBandProperties(std::size_t band, const ReportBand& edited);
    // The report dialog's save: title, filter, orientation, paper and margins of `edited`.
    void setReportProperties(const Report& edited);

    CommandState commandState() const;

    // The toolbar's alignment and border groups, bound to the current frame.
    ToolButtonGroup& alignH() { return alignH_; }
    ToolButtonGroup& alignV() { return alignV_; }
    ToolButtonGroup& borders() { return borders_; }
    // Sets the groups from the command state; the pictures to change.
    std::vector<ToolButtonGroup::Change> refreshToolGroups();
    // A click on a group's region: the current frame takes the group's values. False on a
    // disabled button.
    bool toolClick(int region, std::vector<ToolButtonGroup::Change>& changes);

private:
    struct FrameDrag {
        FrameRef frame;
        BoxDrag drag;
        Box now;
    };
    struct BandDrag {
        std::size_t band = 0;
        BoxDrag drag;
        Box now;
        ClampArea area;
        rt::Long minW = kMinFrameSize, minH = kMinFrameSize;
    };

    void select(FrameRef f);
    std::vector<FrameRef> allFrames() const;
    bool placeFrame(const ReportFrame& from, std::optional<std::pair<rt::Long, rt::Long>> at);
    void removeFrames(std::vector<FrameRef> frames);
    void insert(BandType type, std::optional<std::size_t> target);
    std::optional<std::size_t> bandAt(rt::Long x, rt::Long y) const;
    bool dropTargetAt(rt::Long x, rt::Long y) const;
    void beginDrag();
    void endFrameDrag(bool dropped);
    void endBandDrag(bool dropped);

    Report report_;
    TotalsTree tree_;
    reportengine::LevelQueue dictionaryHead_;
    rt::Long savedChoice_ = 0;
    bool modified_ = false;
    Selected selected_ = Selected::Nothing;
    std::vector<FrameRef> selection_;
    std::optional<std::size_t> band_;
    ReportFrame default_;
    std::optional<ReportFrame> clipboard_;
    BandType target_{};
    bool bandPropertiesRequest_ = false;

    // the armed or running drag
    bool armed_ = false;
    int armedGrip_ = kWholeBox;
    rt::Long downX_ = 0, downY_ = 0, lastX_ = 0, lastY_ = 0;
    int dragMode_ = 0;
    std::vector<FrameDrag> frameDrags_;
    std::optional<BandDrag> bandDrag_;

    ToolButtonGroup alignH_{false}, alignV_{false}, borders_{true};
};

}  // namespace designer
