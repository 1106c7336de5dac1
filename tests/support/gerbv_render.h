#pragma once

// Gerber files rendered by gerbv, the independent viewer, into pictures of one fixed window, and
// two such pictures compared pixel by pixel: how the engine's saved files look to another
// program. Needs the gerbv program on the PATH (gerbv_found tells).

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>

namespace testing_support {

// The window in inches (lower left corner, width and height) and the resolution.
struct gerbv_window_t {
    double x = 0;
    double y = 0;
    double width = 1;
    double height = 1;
    double dpi = 1000;
};

// A window around an extent in millimetres, with a margin of a tenth of its size on each side,
// at the given resolution, made coarser when the picture would be wider than `max_pixels`.
inline gerbv_window_t gerbv_window_around(double xmin, double ymin, double xmax, double ymax,
                                          double dpi, double max_pixels) {
    const double margin = 0.1 * std::max({xmax - xmin, ymax - ymin, 0.1});
    gerbv_window_t w;
    w.x = (xmin - margin) / 25.4;
    w.y = (ymin - margin) / 25.4;
    w.width = (xmax - xmin + 2 * margin) / 25.4;
    w.height = (ymax - ymin + 2 * margin) / 25.4;
    w.dpi = std::min(dpi, max_pixels / std::max(w.width, w.height));
    return w;
}

inline bool gerbv_found() {
    return !QStandardPaths::findExecutable("gerbv").isEmpty();
}

// The file rendered white on black into a PNG picture; a null picture when gerbv fails.
inline QImage gerbv_render(const std::string& gerber, const std::string& png,
                           const gerbv_window_t& w) {
    const QString number = QStringLiteral("%1x%2");
    QStringList arguments{"-x",
                          "png",
                          "-B",
                          "0",
                          "-b",
                          "#000000",
                          "-f",
                          "#FFFFFF",
                          "-D",
                          QString::number(w.dpi, 'f', 3),
                          "-O",
                          number.arg(w.x, 0, 'f', 6).arg(w.y, 0, 'f', 6),
                          "-W",
                          number.arg(w.width, 0, 'f', 6).arg(w.height, 0, 'f', 6),
                          "-o",
                          QString::fromStdString(png),
                          QString::fromStdString(gerber)};
    QProcess gerbv;
    gerbv.setProcessChannelMode(QProcess::MergedChannels);
    gerbv.start("gerbv", arguments);
    if (!gerbv.waitForFinished(-1) || gerbv.exitStatus() != QProcess::NormalExit ||
        gerbv.exitCode() != 0)
        return QImage();
    return QImage(QString::fromStdString(png));
}

// Pixels lit in either picture and the pixels lit in one of them only.
struct pixel_difference_t {
    long first = 0;
    long second = 0;
    long differing = 0;
    // The differing pixels as a share of the pixels the first picture lights (1 when it lights
    // none and the second does).
    double share() const {
        return first > 0 ? static_cast<double>(differing) / static_cast<double>(first)
                         : (differing > 0 ? 1.0 : 0.0);
    }
};

// Pictures of different sizes count every pixel of the larger as differing.
inline pixel_difference_t compare_pictures(const QImage& a, const QImage& b) {
    pixel_difference_t d;
    if (a.size() != b.size()) {
        d.differing = static_cast<long>(std::max(a.width() * a.height(), b.width() * b.height()));
        return d;
    }
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage y = b.convertToFormat(QImage::Format_Grayscale8);
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int col = 0; col < x.width(); ++col) {
            const bool lit_a = p[col] >= 128;
            const bool lit_b = q[col] >= 128;
            d.first += lit_a;
            d.second += lit_b;
            d.differing += lit_a != lit_b;
        }
    }
    return d;
}

} // namespace testing_support
