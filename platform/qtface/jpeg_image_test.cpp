/*
 * Tests the JPEG decoder on pictures encoded in memory, so no sample files are needed.
 * encodeTwoColours makes a picture with a known colour in each half; one test checks size and
 * colours after decoding, the other feeds in data that is no JPEG, cut short or empty.
 */
#include "platform/qtface/jpeg_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// A small JPEG picture: the left half red, the right half blue.
QByteArray encodeTwoColours(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves the whole picture, as the colours change only across it. At width 32, pixels
    // 0 to 15 are red and 16 to 31 blue.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        row[static_cast<std::size_t>(x) * 3 + 0] = left ? 255 : 0;
        row[static_cast<std::size_t>(x) * 3 + 1] = 0;
        row[static_cast<std::size_t>(x) * 3 + 2] = left ? 0 : 255;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // QByteArray copies the bytes, so the buffer jpeg_mem_dest allocated can be freed right after.
    QByteArray data(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    std::free(out);
    return data;
}

TEST(Jpeg, DecodesThePictureWithItsColours) {
    const QImage image = rt::decodeJpeg(encodeTwoColours(32, 16));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 32);
    EXPECT_EQ(image.height(), 16);
    // Both points lie well away from the border at 16, and the limits are loose because JPEG is
    // lossy.
    const QColor left = image.pixelColor(4, 8), right = image.pixelColor(28, 8);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
}

TEST(Jpeg, RefusesWhatIsNotAJpegPicture) {
    EXPECT_TRUE(rt::decodeJpeg(QByteArray("BM not a jpeg at all")).isNull());
    QByteArray cut = encodeTwoColours(16, 16);
    cut.truncate(cut.size() / 3);
    // A cut picture decodes partially or not at all, but never crashes.
    (void)rt::decodeJpeg(cut);
    EXPECT_TRUE(rt::decodeJpeg(QByteArray()).isNull());
}

}  // namespace
