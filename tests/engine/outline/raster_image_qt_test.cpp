// The pictures the raster export writes, opened by Qt's image reader: every pixel matches the
// painted raster.
#include "engine/outline/raster_image.h"
#include "support/temp_dir.h"
#include "tests/engine/outline/raster_image_painting.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// The ASSERT lines return from this helper only, not from the test that called it, so after a
// failed size check the caller goes on with its next kind. Checking sizes first keeps pixel()
// inside the image.
void expect_same_pixels(const QImage& image, const PaintedPicture& p) {
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), p.width());
    ASSERT_EQ(image.height(), p.height());
    int32_t wrong = 0;
    for (int32_t y = 0; y < p.height(); ++y)
        for (int32_t x = 0; x < p.width(); ++x) {
            // Image rows count from the top, the raster's from the bottom: in a picture 200 rows
            // high, y = 0 is read from image row 199. A grey below 128 counts as a set cell.
            bool dark = qGray(image.pixel(x, p.height() - 1 - y)) < 128;
            wrong += dark != p.set(x, y) ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(RasterImageQt, BitmapsOfOneAndEightBitsShowTheRaster) {
    PaintedPicture p;
    testing_support::TempDir dir;
    for (int32_t kind : {RIMG_BMP_1BIT, RIMG_BMP_8BIT}) {
        std::string path = dir.file("picture" + std::to_string(kind) + ".bmp");
        ASSERT_EQ(rimg_export(&p.grid, path.c_str(), 0, kind), 0);
        QImage image(QString::fromStdString(path));
        expect_same_pixels(image, p);
    }
}

TEST(RasterImageQt, TiffOpensWhereQtReadsTiff) {
    // Qt reads TIFF through an optional plugin, so its absence skips the test instead of failing
    // it.
    if (!QImageReader::supportedImageFormats().contains("tiff"))
        GTEST_SKIP() << "this Qt has no TIFF reader; the headers are checked by engine_tests";
    PaintedPicture p;
    testing_support::TempDir dir;
    for (int32_t kind : {RIMG_TIFF_T6, RIMG_TIFF_T4}) {
        std::string path = dir.file("picture" + std::to_string(kind) + ".tif");
        ASSERT_EQ(rimg_export(&p.grid, path.c_str(), 0, kind), 0);
        expect_same_pixels(QImage(QString::fromStdString(path)), p);
    }
}

} // namespace
