#include "app/view_document_image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace view {

namespace {

// How far from a whole pixel a pan may be and still move pixels: far below what changes the
// pixel a figure's corner falls on, except where it lies exactly half way between two.
constexpr double kPixelTolerance = 1e-6;

bool same_scale(const Usrvcl::trsm2& a, const Usrvcl::trsm2& b) {
    auto near = [](double u, double v) { return std::fabs(u - v) <= 1e-12 * std::fabs(v); };
    return a.angle == b.angle && near(a.s.x(), b.s.x()) && near(a.s.y(), b.s.y());
}

// The rows and columns of image that (dx, dy) leaves uncovered: up to two strips.
int uncovered_strips(const QSize& size, int dx, int dy, QRect strips[2]) {
    int n = 0;
    if (dx > 0)
        strips[n++] = QRect(0, 0, dx, size.height());
    else if (dx < 0)
        strips[n++] = QRect(size.width() + dx, 0, -dx, size.height());
    const int x0 = dx > 0 ? dx : 0;
    const int width = size.width() - std::abs(dx);
    if (dy > 0)
        strips[n++] = QRect(x0, 0, width, dy);
    else if (dy < 0)
        strips[n++] = QRect(x0, size.height() + dy, width, -dy);
    return n;
}

} // namespace

void ScrollImage(QImage& image, int dx, int dy) {
    const int w = image.width(), h = image.height();
    if (std::abs(dx) >= w || std::abs(dy) >= h || (dx == 0 && dy == 0))
        return;
    const int depth = image.depth() / 8;
    const int x0 = std::max(0, dx), columns = w - std::abs(dx);
    const std::size_t bytes = static_cast<std::size_t>(columns) * depth;
    uchar* bits = image.bits();
    const qsizetype line = image.bytesPerLine();
    // Rows are copied away from the side they move to, so no row is read after it was written.
    const int first = dy > 0 ? h - 1 - dy : -dy;
    const int step = dy > 0 ? -1 : 1;
    for (int y = first, rows = h - std::abs(dy); rows > 0; --rows, y += step) {
        const int to = y + dy;
        std::memmove(bits + to * line + x0 * depth, bits + y * line + (x0 - dx) * depth, bytes);
    }
}

bool DocumentImage::PanShift(const Usrvcl::trsm2& t, int& dx, int& dy) const {
    if (!same_scale(t, t_))
        return false;
    const double fx = t.t.x() - t_.t.x() - moved_x_;
    const double fy = t.t.y() - t_.t.y() - moved_y_;
    const double rx = std::round(fx), ry = std::round(fy);
    if (std::fabs(fx - rx) > kPixelTolerance || std::fabs(fy - ry) > kPixelTolerance)
        return false;
    if (std::fabs(rx) >= image_.width() || std::fabs(ry) >= image_.height())
        return false;
    dx = static_cast<int>(rx);
    dy = static_cast<int>(ry);
    return true;
}

bool DocumentImage::Move(int dx, int dy, const AreaDrawer& draw) {
    ScrollImage(image_, dx, dy);
    moved_x_ += dx;
    moved_y_ += dy;
    QRect strips[2];
    const int n = uncovered_strips(image_.size(), dx, dy, strips);
    for (int i = 0; i < n; ++i)
        if (!strips[i].isEmpty() && !draw(image_, strips[i]))
            return false;
    return true;
}

bool DocumentImage::Update(const Usrvcl::trsm2& t, const QSize& size, std::uint64_t key,
                           const AreaDrawer& draw) {
    int dx = 0, dy = 0;
    if (valid_ && key == key_ && image_.size() == size && PanShift(t, dx, dy)) {
        if (dx == 0 && dy == 0) {
            last_step_ = DocumentImageStep::kept;
            return true;
        }
        last_step_ = DocumentImageStep::moved;
        valid_ = Move(dx, dy, draw);
        return valid_;
    }
    if (image_.size() != size)
        image_ = QImage(size, QImage::Format_RGB32);
    last_step_ = DocumentImageStep::drawn;
    t_ = t;
    moved_x_ = moved_y_ = 0;
    key_ = key;
    valid_ = draw(image_, QRect(QPoint(0, 0), size));
    return valid_;
}

void DocumentImage::Forget() {
    valid_ = false;
    image_ = QImage();
}

} // namespace view
