#include "camera_link/snapshot_answer.h"

#include "support/temp_dir.h"

#include "platform/file_io.h"

#include <gtest/gtest.h>

namespace camera_link {
namespace {

TEST(SnapshotAnswer, NumbersHaveSixDigitsAtMostAndNoTrailingZeros) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"},         {0.25, "0.25"},     {0.0254, "0.0254"},   {123.456789, "123.457"},
        {0.0001, "0.0001"}, {0.00001, "1e-05"}, {999999.0, "999999"}, {1234567.0, "1.23457e+06"},
        {-2.5, "-2.5"},     {0.0, "0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(format_answer_number(value), text) << value;
}

TEST(SnapshotAnswer, NothingFoundGivesFiveLinesEndedByCrLf) {
    EXPECT_EQ(format_snapshot_answer(SnapshotAnswer{10, 1.0, 0, {}}),
              "[Capture]\r\nPixel=10\r\nValue=1\r\nUnit=0\r\nEllipseCount=0\r\n");
}

TEST(SnapshotAnswer, EllipsesAreListedWithTheirKeysInOrder) {
    const SnapshotAnswer answer{1, 0.0254, 1, {{320.5, 240.25, 12.5, 120, 100}}};
    EXPECT_EQ(format_snapshot_answer(answer),
              "[Capture]\r\nPixel=1\r\nValue=0.0254\r\nUnit=1\r\nEllipseCount=1\r\n"
              "Ellipse0OX=320.5\r\nEllipse0OY=240.25\r\nEllipse0Angle=12.5\r\n"
              "Ellipse0MaxDiameter=120\r\nEllipse0MinDiameter=100\r\n");
}

TEST(SnapshotAnswer, LParamCarriesTenthsOfMillimetres) {
    const std::int64_t lParam = snapshot_lparam(20.0, 5.0);
    EXPECT_EQ(lParam, (200 << 16) | 50);
    EXPECT_DOUBLE_EQ(lparam_max_diameter(lParam), 20.0);
    EXPECT_DOUBLE_EQ(lparam_min_diameter(lParam), 5.0);
    // The settings' defaults: 4.1 and 0.1 mm; tenths are truncated.
    EXPECT_EQ(snapshot_lparam(4.1, 0.1), (41 << 16) | 1);
    EXPECT_EQ(snapshot_lparam(0.19, 0.0), (1 << 16) | 0);
    EXPECT_EQ(lparam_max_diameter(0), 0.0);
}

TEST(SnapshotAnswer, ReadsWhatIsWrittenAndDefaultsWhatIsMissing) {
    testing_support::TempDir dir;
    const SnapshotAnswer written{10, 1.0, 0, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}};
    platform::write_file_atomically(dir.file("a.txt"), format_snapshot_answer(written));
    SnapshotAnswer read;
    ASSERT_TRUE(read_snapshot_answer(dir.file("a.txt"), read));
    EXPECT_EQ(read.pixel, 10);
    ASSERT_EQ(read.ellipses.size(), 2u);
    EXPECT_EQ(read.ellipses[1].x, 6);
    EXPECT_EQ(read.ellipses[1].maxDiameter, 9);
    EXPECT_EQ(read.ellipses[1].minDiameter, 10);

    platform::write_file_atomically(dir.file("b.txt"), "[Capture]\nEllipseCount=1\n");
    ASSERT_TRUE(read_snapshot_answer(dir.file("b.txt"), read));
    EXPECT_EQ(read.pixel, 1);
    EXPECT_EQ(read.value, 1.0);
    ASSERT_EQ(read.ellipses.size(), 1u);
    EXPECT_EQ(read.ellipses[0].x, 0.0);
}

TEST(SnapshotAnswer, ADamagedAnswerIsUnreadableAndItsCountBounded) {
    testing_support::TempDir dir;
    SnapshotAnswer read;
    EXPECT_FALSE(read_snapshot_answer(dir.file("missing.txt"), read));
    platform::write_file_atomically(dir.file("bad.txt"), "[Capture]\r\nValue=one\r\n");
    EXPECT_FALSE(read_snapshot_answer(dir.file("bad.txt"), read));
    // The C library reads these as numbers; the head would be moved by them.
    for (const char* text : {"Value=inf", "Ellipse0OX=nan", "Ellipse0MinDiameter=-INF"}) {
        platform::write_file_atomically(dir.file("odd.txt"), std::string("[Capture]\r\n"
                                                                         "EllipseCount=1\r\n") +
                                                                 text + "\r\n");
        EXPECT_FALSE(read_snapshot_answer(dir.file("odd.txt"), read)) << text;
    }
    platform::write_file_atomically(dir.file("huge.txt"),
                                    "[Capture]\r\nEllipseCount=2000000000\r\n");
    ASSERT_TRUE(read_snapshot_answer(dir.file("huge.txt"), read));
    EXPECT_EQ(read.ellipses.size(), static_cast<size_t>(kMaxAnswerEllipses));
}

} // namespace
} // namespace camera_link
