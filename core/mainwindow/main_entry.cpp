/*
 * Starts the frame with the four steps the program really uses.
 */
#include "core/login/login_state.h"
#include "core/mainwindow/main_window.h"
#include "core/params/get_constants.h"

namespace core {

void Main() {
    Main(MainSteps{Get_Constants, Splash, Verify_Password, _About});
}

}  // namespace core
