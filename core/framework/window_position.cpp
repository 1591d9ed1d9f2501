/*
 * Keeps a window's place, size and maximized state in a section of a profile file, written by one
 * function and applied by the other.
 */
#include "core/framework/window_position.h"

#include "platform/profile/profile.h"

namespace core {

void SaveWindowPosition(rt::Window& window, std::string_view file, std::string_view section) {
    const bool maximized = window.maximized();
    // Read after leaving the maximized state, so the numbers describe the normal window; the
    // window is left that way.
    if (maximized) window.setMaximized(false);
    // A minimized window writes nothing, so earlier values stay.
    if (window.minimized()) return;
    rt::putProfileString(file, section, "Maximize", maximized ? "Yes" : "No");
    rt::putProfileInt(file, section, "XPosit", window.x());
    rt::putProfileInt(file, section, "YPosit", window.y());
    rt::putProfileInt(file, section, "Width", window.width());
    rt::putProfileInt(file, section, "Height", window.height());
}

void RestoreWindowPosition(rt::Window& window, std::string_view file, std::string_view section) {
    const long x = rt::getProfileInt(file, section, "XPosit", 0);
    // 0 stands for no stored value, and then the maximized state is not applied either.
    if (x == 0) return;
    if (!window.maximized()) {
        const long y = rt::getProfileInt(file, section, "YPosit", 0);
        if (y != 0) {
            if (window.resizable()) {
                const long w = rt::getProfileInt(file, section, "Width", 0);
                const long h = rt::getProfileInt(file, section, "Height", 0);
                // A resizable window is moved just when both sizes are stored.
                if (w != 0 && h != 0) {
                    window.setPosition(static_cast<int>(x), static_cast<int>(y));
                    window.setSize(static_cast<int>(w), static_cast<int>(h));
                }
            } else {
                window.setPosition(static_cast<int>(x), static_cast<int>(y));
            }
        }
    }
    window.setMaximized(rt::getProfileString(file, section, "Maximize") == "Yes");
}

}  // namespace core
