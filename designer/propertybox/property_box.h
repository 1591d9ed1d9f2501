#pragma once
// The floating property box beside the designer: a small window without a caption bar, on a
// program thread of its own, that shows the current frame's contents and picture and copies
// every keystroke into the frame, asking the designer for a redraw at most every ten timer
// ticks. It talks to the designer only by posted events (property_box_rules.h) and keeps its
// position in the builder's settings (PropertyBoxXpos, PropertyBoxYpos).

#include <memory>

namespace designer {

class Designer;

namespace propertybox {

inline constexpr int kStrip = 2, kSheet = 3, kContentsTab = 4, kContents = 5, kSearch = 6, kPictureTab = 7,
                     kPicture = 8, kWizard = 9;

// What the designer shares with one box it started; the designer keeps it.
struct BoxLink {
    Designer* designer = nullptr;  // the report being edited; null once the designer has gone
    int designerWindow = 0;        // the target of the box's events
    int designerThread = 0;
    int boxThread = 0;
    int boxWindow = 0;             // the box's window while it is open
    bool ended = false;            // the box's thread has left its window
    bool closeAsked = false;       // switched off: the box closes
    bool closeDownAsked = false;   // the designer closes: the box keeps its place, closes and tells it
    int forwardedKey = 0;          // the key of the last ForwardKey event
};

// The box's thread procedure: runs until its window closes.
void PropertyBox(std::shared_ptr<BoxLink> link);

}  // namespace propertybox
}  // namespace designer
