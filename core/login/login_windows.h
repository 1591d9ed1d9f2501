#pragma once
// Control numbers of the splash, the login, the first-administrator window and About, and
// the support page the splash opens.

#include <string>
#include <string_view>

namespace core {

namespace SplashControl {
inline constexpr int Picture = 1, Title = 2, VersionPrompt = 3, Version = 4, BuildPrompt = 5,
                     Build = 6, Notice1 = 7, Notice2 = 8, Support = 9;
}

namespace LoginControl {
inline constexpr int NamePrompt = 1, Names = 2, PasswordPrompt = 3, Password = 4, Ok = 5;
}

namespace FirstAdminControl {
inline constexpr int Hint = 1, NamePrompt = 2, Name = 3, PasswordPrompt = 4, Password = 5,
                     AgainPrompt = 6, Again = 7, Create = 8, Cancel = 9;
}

namespace AboutControl {
inline constexpr int Picture = 1, Title = 2, VersionPrompt = 3, Version = 4, BuiltPrompt = 5,
                     Built = 6, BuildPrompt = 7, Build = 8, Notice1 = 9, Notice2 = 10, Ok = 11;
}

// The support page: .\quelt.ini, section [Поддержка], key Адрес; kSupportAddress when missing.
inline constexpr std::string_view kSupportAddress = "https://quelt.example/support";
std::string supportAddress();

}  // namespace core
