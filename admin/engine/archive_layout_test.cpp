#include "admin/engine/archive_layout.h"

#include <gtest/gtest.h>

namespace admin::engine {
namespace {

std::string image(std::size_t n, char c) { return std::string(n, c); }

TEST(ArchiveLayout, TheHeaderSitsAtOffsetOneBetweenBlanks) {
    const std::string header = image(kHeaderImage, 'h');
    const std::string blob = headerBlob(header);
    ASSERT_EQ(blob.size(), 1204u);
    EXPECT_EQ(blob[0], ' ');
    EXPECT_EQ(blob.substr(1, kHeaderImage), header);
    EXPECT_EQ(blob.substr(1189), std::string(15, ' '));
    EXPECT_EQ(headerOf(blob), header);
    EXPECT_EQ(headerOf(blob.substr(0, 1188)), std::nullopt);
}

TEST(ArchiveLayout, LinesTakeFiftyByteSlotsAndATrailingBlank) {
    struct Case {
        const char* what;
        std::size_t lines;
    } cases[] = {{"no lines", 0}, {"one line", 1}, {"three lines", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> images;
        for (std::size_t k = 0; k < c.lines; ++k) images.push_back(image(kLineImage, static_cast<char>('a' + k)));
        const std::string blob = linesBlob(images);
        ASSERT_EQ(blob.size(), c.lines * 50 + 1);
        EXPECT_EQ(blob.back(), ' ');
        for (std::size_t k = 1; k <= c.lines; ++k) {
            EXPECT_EQ(blob.substr((k - 1) * 50, 34), images[k - 1]);  // offsets 0, 50, 100
            EXPECT_EQ(blob.substr((k - 1) * 50 + 34, 16), std::string(16, ' '));
            EXPECT_EQ(lineOf(blob, k), images[k - 1]);
        }
        EXPECT_EQ(lineOf(blob, c.lines + 1), std::nullopt);
        EXPECT_EQ(lineOf(blob, 0), std::nullopt);
    }
}

}  // namespace
}  // namespace admin::engine
