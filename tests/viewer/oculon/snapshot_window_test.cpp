#include "viewer/snapshot_window.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLocale>

#include <gtest/gtest.h>

namespace oculon {
namespace {

QImage grey_picture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    return picture;
}

TEST(SnapshotWindow, OpensAtMost1024By768AndGrowsOnlyToThePicture) {
    SnapshotWindow window;
    window.SetSource(grey_picture(1280, 1024), MarkerShape{}, Qt::red,
                     QDateTime::currentDateTime());
    window.Prepare();
    EXPECT_EQ(window.size(), QSize(1024, 768));
    // The picture box spans the width; below it lie the 93 pixels of the controls.
    EXPECT_EQ(window.maximumSize(), QSize(1280, 1024 + 93));
}

// The time stamp's box in each corner: 2 pixels in from the left or top, 6 from the right or
// bottom less the text's size, the box the text plus 4.
TEST(SnapshotWindow, TheTimeStampSitsInTheChosenCorner) {
    const QDateTime time(QDate(2026, 12, 28), QTime(10, 5, 9));
    SnapshotWindow window;
    window.SetSource(grey_picture(640, 480), MarkerShape{}, Qt::red, time);
    window.SetColours(Qt::white, QColor(0, 0, 255));
    window.SetMarkerOn(false);
    const QString text =
        QLocale::system().toString(time.date(), QLocale::ShortFormat) + time.toString(" hh:mm:ss");
    const QFontMetrics metrics(window.font());
    const int cx = metrics.horizontalAdvance(text), cy = metrics.height();
    const QPoint corners[4] = {
        {2, 2}, {2, 480 - cy - 6}, {640 - cx - 6, 2}, {640 - cx - 6, 480 - cy - 6}};
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        window.SetTimeStampCorner(corner);
        window.RenderSnapshot();
        const QImage& shown = window.Shown();
        const QPoint at = corners[corner];
        EXPECT_EQ(shown.pixelColor(at), QColor(0, 0, 255));
        EXPECT_EQ(shown.pixelColor(at + QPoint(cx + 3, cy + 3)), QColor(0, 0, 255));
        EXPECT_EQ(shown.pixelColor(at + QPoint(cx + 4, cy + 4)), QColor(128, 128, 128));
        EXPECT_EQ(shown.pixelColor(at - QPoint(1, 1)), QColor(128, 128, 128));
    }
    // The marker, when ticked, is drawn into the shown picture too.
    window.SetMarkerOn(true);
    window.RenderSnapshot();
    EXPECT_EQ(window.Shown().pixelColor(320, 100), QColor(Qt::red));
}

} // namespace
} // namespace oculon
