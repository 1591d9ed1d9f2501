#pragma once
// A group of three-state picture buttons on the designer's toolbar: a radio group, where one
// button is pressed and the group's choice is its value, or independent buttons, each with
// its own pressed byte. The group keeps the values it shows; the designer sets them from the
// selected frame and reads them back after a click.

#include <string>
#include <vector>

#include "platform/numeric/types.h"

namespace designer {

class ToolButtonGroup {
public:
    enum class Picture { None = 0, Normal = 1, Pressed = 2, Disabled = 3 };

    struct Button {
        rt::Byte value = 0;
        int region = 0;
        int image = 0;
        std::string pictures[3];  // normal, pressed, disabled
        rt::Byte pressed = 0;
        bool disabled = true;
        Picture shown = Picture::None;
    };

    // A picture to put on an image control.
    struct Change {
        int image;
        std::string picture;
        friend bool operator==(const Change&, const Change&) = default;
    };

    explicit ToolButtonGroup(bool independent) : independent_(independent) {}

    void addButton(int region, int image, rt::Byte value, std::string normal, std::string pressed, std::string disabled);
    void enableAll();
    void disableAll();
    void setDisabled(std::size_t button, bool disabled);

    void setChoice(rt::Byte choice) { choice_ = choice; }  // radio group
    rt::Byte choice() const { return choice_; }
    void setPressed(std::size_t button, rt::Byte pressed);  // independent buttons
    rt::Byte pressed(std::size_t button) const { return buttons_[button].pressed; }

    // The pictures that differ from those shown (a radio group's enabled buttons take their
    // pressed state from the choice first).
    std::vector<Change> refresh();
    // A click on a region: false on a disabled button's, nothing done; true otherwise, the
    // pressed states and choice changed (for a region of the group) and the changed pictures
    // added to `changes`.
    bool take(int region, std::vector<Change>& changes);
    bool owns(int region) const;

    const std::vector<Button>& buttons() const { return buttons_; }

private:
    void show(Button& b, std::vector<Change>& changes);

    bool independent_;
    rt::Byte choice_ = 0;
    std::vector<Button> buttons_;
};

}  // namespace designer
