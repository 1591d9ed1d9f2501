#include "core/login/password.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace {

using namespace rt::literals;

TEST(Password, ProtectedFormFitsTheFieldAndChecks) {
    const std::string typed = std::string("Пароль 1"_cp);
    const std::string stored = core::protectPassword(typed);
    EXPECT_EQ(stored.size(), 20u);
    EXPECT_TRUE(core::isProtectedPassword(stored));
    EXPECT_EQ(stored.find(typed), std::string::npos);
    EXPECT_TRUE(core::checkPassword(typed, stored));
    EXPECT_TRUE(core::checkPassword(typed + "   ", stored + ""));  // trailing blanks do not count
    EXPECT_FALSE(core::checkPassword("Пароль 2"_cp, stored));
    EXPECT_FALSE(core::checkPassword("пароль 1"_cp, stored));  // case counts
    EXPECT_FALSE(core::checkPassword("", stored));
}

TEST(Password, EachProtectionHasItsOwnSalt) {
    EXPECT_NE(core::protectPassword("secret"), core::protectPassword("secret"));
}

TEST(Password, PasswordsStoredAsTypedStillWork) {
    struct Row {
        const char* typed;
        const char* stored;
        bool ok;
    };
    const Row rows[] = {
        {"1234", "1234                ", true},
        {"1234  ", "1234", true},
        {"1234", "12345", false},
        {"", "                    ", true},   // an empty password stored as blanks
        {"$q", "$q", true},                   // too short to be the protected form
        {"x", "$q!!!!abcdefghijklmn", false}, // not the alphabet: compared as typed
    };
    for (const Row& r : rows) {
        EXPECT_EQ(core::checkPassword(r.typed, r.stored), r.ok) << r.typed << " / " << r.stored;
    }
}

}  // namespace
