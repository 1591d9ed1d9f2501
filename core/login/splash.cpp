// Splash: the title window shown before the main frame. It has no caption and no timer and
// keeps no position; a left or right click anywhere closes it, a left click on the support
// line first opens the support page.

#include "core/login/login_state.h"
#include "core/login/login_windows.h"
#include "core/login/version.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/window/open_url.h"
#include "platform/window/window.h"

namespace core {

using namespace rt::literals;

std::string supportAddress() {
    return rt::getProfileString(kIniFile, "Поддержка"_cp, "Адрес"_cp, kSupportAddress);
}

void Splash() {
    namespace C = SplashControl;
    rt::Window w(rt::WindowKind::Dialog);
    w.image(C::Picture, "SPLASH.BMP");
    w.prompt(C::Title, "Программа учета продаж"_cp);
    w.prompt(C::VersionPrompt, "Версия"_cp);
    w.sameRow();
    w.prompt(C::Version, kVersionText);
    w.prompt(C::BuildPrompt, "Сборка"_cp);
    w.sameRow();
    w.prompt(C::Build, buildNumberText());
    w.prompt(C::Notice1, "© Квелт. Все права защищены."_cp);
    w.prompt(C::Notice2, "Программа охраняется законом об авторском праве."_cp);
    const std::string address = supportAddress();
    w.prompt(C::Support, "Посетите страничку поддержки"_cp).tooltip = address;
    w.alert(0, rt::Key::MouseLeft);
    w.alert(0, rt::Key::MouseRight);
    w.open();
    w.setTimer(0);
    while (auto ev = w.accept()) {
        if (ev->event != rt::Ev::AlertKey || (ev->key != rt::Key::MouseLeft && ev->key != rt::Key::MouseRight))
            continue;
        if (ev->key == rt::Key::MouseLeft && ev->control == C::Support && !rt::openUrl(address)) rt::beep();
        w.close();
    }
}

}  // namespace core
