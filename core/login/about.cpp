// _About: the window of "О программе...".

#include "core/framework/procedure.h"
#include "core/login/login_state.h"
#include "core/login/login_windows.h"
#include "core/login/version.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;

namespace {

// A dialog with fixed texts only; it binds no fields and changes no data.
class About : public Procedure {
public:
    // The name is also the settings section for the window's position. The list of data files is
    // empty.
    About() : Procedure("_About", {}) { setWindowKind(rt::WindowKind::Dialog); }

private:
    void layout(rt::Window& w) override {
        namespace C = AboutControl;
        w.setCaption("О программе"_cp);
        w.image(C::Picture, "ABOUT.BMP");
        w.prompt(C::Title, "Программа учета оптовых продаж"_cp);
        w.prompt(C::VersionPrompt, "Версия"_cp);
        w.sameRow();
        w.prompt(C::Version, kVersionText);
        w.prompt(C::BuiltPrompt, "Компиляция:"_cp);
        w.sameRow();
        // The compiler fills in both macros when it compiles this very file, so a build that
        // reuses its old object keeps the earlier stamp.
        w.prompt(C::Built, buildStamp(__DATE__, __TIME__));
        w.prompt(C::BuildPrompt, "Номер сборки:"_cp);
        w.sameRow();
        w.prompt(C::Build, buildNumberText());
        w.prompt(C::Notice1, "© Квелт."_cp);
        w.prompt(C::Notice2, "Все права защищены."_cp);
        w.newRow();
        button(C::Ok, "ОК"_cp, [this] { window().close(); }).isDefault = true;
    }
};

}  // namespace

// Returns once the window is closed; there is no result to pass on.
void _About() {
    callProcedure<About>(Request::None);
}

}  // namespace core
