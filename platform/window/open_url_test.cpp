/*
 * Passes a table of addresses to openUrl and checks both its result and what reached the face.
 */
#include "platform/window/open_url.h"

#include "platform/window/headless_face.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OpenUrl, OnlyHttpAndHttpsAddressesGoToTheDesktop) {
    struct Row {
        const char* address;
        bool opens;
    };
    // The refused rows cover other schemes, a missing scheme or host, and blanks, quotes, line
    // breaks and '|' within an otherwise good address.
    const Row rows[] = {
        {"https://quelt.example/support", true},
        {"http://quelt.example", true},
        {"HTTPS://quelt.example/a?b=1#c", true},
        {"http://192.168.0.1:8080/", true},
        {"", false},
        {"quelt.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://quelt.example", false},
        {"https://", false},
        {"https:///path", false},
        {"http:quelt.example", false},
        {" https://quelt.example", false},
        {"https://quelt.example/a b", false},
        {"https://quelt.example/\"&calc", false},
        {"https://quelt.example/\r\ncmd", false},
        {"https://quelt.example|calc", false},
    };
    rt::HeadlessFace face;
    rt::setWindowFace(&face);
    std::vector<std::string> expected;
    for (const Row& r : rows) {
        EXPECT_EQ(rt::openUrl(r.address), r.opens) << r.address;
        if (r.opens) expected.push_back(r.address);
    }
    // Shows that refused addresses never reached the face and that the others arrived unchanged
    // and in order.
    EXPECT_EQ(face.openedUrls, expected);
    // The face is a local object, so it must be unset before it goes away.
    rt::setWindowFace(nullptr);
}

}  // namespace
