/*
 * Exercises the password functions without a window or a file: the shape of the protected text,
 * the check against both stored forms, and the choice between keeping and replacing a stored
 * value. The salt is random, so the tests compare values and run checks instead of expecting a
 * fixed digest text.
 */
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

// The same password twice must give different texts; only a repeated salt, one of 64^4 =
// 16,777,216, would make them equal.
TEST(Password, EachProtectionHasItsOwnSalt) {
    EXPECT_NE(core::protectPassword("secret"), core::protectPassword("secret"));
}

TEST(Password, PasswordsStoredAsTypedStillWork) {
    struct Row {
        const char* typed;
        const char* stored;
        bool ok;
    };
    // Both sides lose trailing blanks, so "1234" matches a value padded to 20 characters, but a
    // leading or extra character still counts. The last row has the right length and mark and
    // misses the protected form only because of '!'.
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

// The write rule of the user forms: what the field holds against what was read.
TEST(Password, TheStoredValueFollowsTheWriteRule) {
    const std::string stored = core::protectPassword("старый"_cp);
    const std::string other = core::protectPassword("другой"_cp);
    struct Row {
        const char* what;
        std::string field, read;
        bool kept;             // the read value stored byte for byte
        std::string checksAs;  // the typed password the stored value accepts (when not kept)
    };
    // Only the first row is kept, because field and read are equal and protected. A protected text
    // that differs from what was read counts as a typed password and is hashed again, so checksAs
    // is that text itself.
    const Row rows[] = {
        {"a protected value left as read", stored, stored, true, {}},
        {"a new password typed over a protected one", "новый", stored, false, "новый"},
        {"a legacy value left as read is protected", "1234                ", "1234                ", false, "1234"},
        {"another user's protected value typed in looks like a digest", other, stored, false, other},
        {"a digest typed over a legacy value", other, "1234", false, other},
        {"a blank password", "                    ", stored, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string out = core::passwordToStore(r.field, r.read);
        EXPECT_TRUE(core::isProtectedPassword(out));
        if (r.kept) {
            EXPECT_EQ(out, r.read);
            continue;
        }
        EXPECT_NE(out, r.field);
        EXPECT_TRUE(core::checkPassword(r.checksAs, out));
        // One extra leading character must be enough to fail.
        EXPECT_FALSE(core::checkPassword("x" + r.checksAs, out));
    }
}

TEST(Password, ARewrittenPasswordTakesANewSalt) {
    const std::string stored = core::protectPassword("секрет"_cp);
    const std::string again = core::passwordToStore("секрет"_cp, stored + "x");  // not as read
    // Characters 2 to 5 are the salt, right after the two-character mark.
    EXPECT_NE(again.substr(2, 4), stored.substr(2, 4));
    EXPECT_TRUE(core::checkPassword("секрет"_cp, again));
    EXPECT_FALSE(core::checkPassword("СЕКРЕТ"_cp, again));
}

}  // namespace
