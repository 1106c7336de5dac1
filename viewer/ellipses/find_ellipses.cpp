#include "viewer/ellipses/find_ellipses.h"
#include "usrcl/math/pi.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using usrcl::math::kPi;

// The local copper level is a grey closing of the picture made this many times smaller: it lifts
// every spot narrower than the kernel (about 70 pixels of the picture) to the copper around it.
constexpr int kCopperShrink = 4;
constexpr int kCopperKernel = 17;

// A spot's area is measured in a disc around it (radius 1.25 semi-axes plus 3 pixels, enough for
// a blurred edge), its shape in a tighter disc (1.5 pixels beyond 1.25 semi-axes: the second
// moments weigh the noise of far pixels heavily), its copper level in the ring outside.
double inner_radius(double semiAxis) {
    return 1.25 * semiAxis + 3.0;
}
double shape_radius(double semiAxis) {
    return 1.25 * semiAxis + 1.5;
}
double ring_width(double semiAxis) {
    return std::max(4.0, 0.35 * semiAxis);
}

// Holes of this diameter (pixels) and more show their floor in their middle.
constexpr double kFloorDiameter = 16.0;

// The picture made `factor` times smaller, each side at least one pixel: a side shorter than
// half the factor would shrink to none, which OpenCV refuses. Other pictures are resized by the
// factor itself, which gives them the same pixels as a size computed from it would not.
cv::Mat shrunk(const cv::Mat& picture, int factor) {
    const double scale = 1.0 / factor;
    cv::Mat small;
    const cv::Size by_scale(cvRound(picture.cols * scale), cvRound(picture.rows * scale));
    if (by_scale.width >= 1 && by_scale.height >= 1)
        cv::resize(picture, small, cv::Size(), scale, scale, cv::INTER_AREA);
    else
        cv::resize(picture, small,
                   cv::Size(std::max(1, by_scale.width), std::max(1, by_scale.height)), 0, 0,
                   cv::INTER_AREA);
    return small;
}

// Copper level about the spot's centre as a quadratic surface, which follows a light that falls
// off towards the picture's corners also across a large hole.
struct CopperSurface {
    cv::Vec6d c;
    double at(double dx, double dy) const {
        return c[0] + c[1] * dx + c[2] * dy + c[3] * dx * dx + c[4] * dx * dy + c[5] * dy * dy;
    }
};

// Least squares over the ring's pixels; nullopt when they do not span the surface. Offsets are
// scaled by the ring's radius so the equations stay well conditioned for large holes.
class SurfaceFit {
public:
    explicit SurfaceFit(double radius) : unit_(1.0 / std::max(1.0, radius)) {}
    void add(double dx, double dy, double value) {
        const double u = dx * unit_, v = dy * unit_;
        const double t[6] = {1.0, u, v, u * u, u * v, v * v};
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j)
                m_(i, j) += t[i] * t[j];
            v_(i) += t[i] * value;
        }
    }
    std::optional<CopperSurface> solve() const {
        cv::Vec6d x;
        if (m_(0, 0) < 24 || !cv::solve(m_, v_, x, cv::DECOMP_LU))
            return std::nullopt;
        const double u = unit_, u2 = unit_ * unit_;
        return CopperSurface{cv::Vec6d(x[0], x[1] * u, x[2] * u, x[3] * u2, x[4] * u2, x[5] * u2)};
    }

private:
    double unit_;
    cv::Matx66d m_ = cv::Matx66d::zeros();
    cv::Vec6d v_ = cv::Vec6d::all(0);
};

// Weighted moments of a spot's darkness about its seed centre.
struct DarknessMoments {
    double s0 = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    void add(double dx, double dy, double w) {
        s0 += w;
        sx += w * dx;
        sy += w * dy;
        sxx += w * dx * dx;
        syy += w * dy * dy;
        sxy += w * dx * dy;
    }
};

// A spot as seeded: its contour's label, fitted centre and semi-axes.
struct Seed {
    int label;
    cv::Point2d centre;
    double semiMajor;
    double semiMinor;
};

// The pixels around a seed, split into the disc that is measured and the ring that gives the
// copper level; pixels of other spots are left out of both.
class SpotWindow {
public:
    SpotWindow(const cv::Mat& grey, const cv::Mat& labels, const Seed& seed)
        : grey_(grey), labels_(labels), seed_(seed), inner_(inner_radius(seed.semiMajor)),
          outer_(inner_ + ring_width(seed.semiMajor)), shape_(shape_radius(seed.semiMajor)) {}

    double outer_radius() const { return outer_; }

    bool inside_picture() const {
        return seed_.centre.x - inner_ >= 0 && seed_.centre.y - inner_ >= 0 &&
               seed_.centre.x + inner_ <= grey_.cols - 1 &&
               seed_.centre.y + inner_ <= grey_.rows - 1;
    }

    enum Zone { Shape, Area, Ring };

    // Calls visit(dx, dy, grey value, zone) for each pixel of the window.
    template <class Visit> void for_each(Visit visit) const {
        const int x0 = std::max(0, static_cast<int>(std::floor(seed_.centre.x - outer_)));
        const int x1 =
            std::min(grey_.cols - 1, static_cast<int>(std::ceil(seed_.centre.x + outer_)));
        const int y0 = std::max(0, static_cast<int>(std::floor(seed_.centre.y - outer_)));
        const int y1 =
            std::min(grey_.rows - 1, static_cast<int>(std::ceil(seed_.centre.y + outer_)));
        const double inner2 = inner_ * inner_;
        const double outer2 = outer_ * outer_;
        const double shape2 = shape_ * shape_;
        for (int y = y0; y <= y1; ++y) {
            const auto* row = grey_.ptr<uchar>(y);
            const auto* label = labels_.ptr<int>(y);
            const double dy = y - seed_.centre.y;
            for (int x = x0; x <= x1; ++x) {
                if (label[x] != 0 && label[x] != seed_.label)
                    continue;
                const double dx = x - seed_.centre.x;
                const double d2 = dx * dx + dy * dy;
                if (d2 <= outer2)
                    visit(dx, dy, row[x], d2 <= shape2 ? Shape : d2 <= inner2 ? Area : Ring);
            }
        }
    }

    // Median grey of the spot's middle (0.3 of its smaller semi-axis, at least one pixel: the
    // blurred edge must not reach it).
    double hole_level() const {
        const double r = std::max(1.0, 0.3 * seed_.semiMinor);
        std::vector<uchar> values;
        for_each([&](double dx, double dy, uchar value, Zone) {
            if (dx * dx + dy * dy <= r * r)
                values.push_back(value);
        });
        if (values.empty())
            return 255.0;
        auto middle = values.begin() + values.size() / 2;
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

private:
    const cv::Mat& grey_;
    const cv::Mat& labels_;
    Seed seed_;
    double inner_;
    double outer_;
    double shape_;
};

// A measured spot and how dark its middle is against its copper (grey over grey).
struct Measured {
    ellipse_t ellipse;
    double holeRatio;
};

// Centre, diameters and angle from the darkness of the pixels around a seed; nullopt when the
// spot is not dark enough below its copper or has no measurable area. Light falls on copper and
// hole alike, so a pixel's darkness is taken against the copper surface there: weight 0 on copper,
// 1 on the hole's floor, whose ratio to the copper is the spot's own unless one is given.
std::optional<Measured> measure(const cv::Mat& grey, const cv::Mat& labels, const Seed& seed,
                                int contrast, std::optional<double> givenRatio) {
    const SpotWindow window(grey, labels, seed);
    if (!window.inside_picture())
        return std::nullopt;
    SurfaceFit fit(window.outer_radius());
    window.for_each([&](double dx, double dy, uchar value, SpotWindow::Zone zone) {
        if (zone == SpotWindow::Ring)
            fit.add(dx, dy, value);
    });
    const std::optional<CopperSurface> copper = fit.solve();
    if (!copper || copper->at(0, 0) <= 0)
        return std::nullopt;
    const double hole = window.hole_level();
    if (copper->at(0, 0) - hole < contrast)
        return std::nullopt;
    const double ownRatio = hole / copper->at(0, 0);
    const double depth = 1.0 - givenRatio.value_or(ownRatio);

    DarknessMoments m, shape;
    window.for_each([&](double dx, double dy, uchar value, SpotWindow::Zone zone) {
        if (zone == SpotWindow::Ring)
            return;
        const double level = std::max(1.0, copper->at(dx, dy));
        const double w = (level - value) / (level * depth);
        m.add(dx, dy, w);
        if (zone == SpotWindow::Shape)
            shape.add(dx, dy, w);
    });
    if (m.s0 <= 0 || shape.s0 <= 0)
        return std::nullopt;
    const double mx = m.sx / m.s0, my = m.sy / m.s0;
    const double sx = shape.sx / shape.s0, sy = shape.sy / shape.s0;
    const double cxx = shape.sxx / shape.s0 - sx * sx;
    const double cyy = shape.syy / shape.s0 - sy * sy;
    const double cxy = shape.sxy / shape.s0 - sx * sy;
    const double half = std::hypot(0.5 * (cxx - cyy), cxy);
    const double major = 0.5 * (cxx + cyy) + half;
    const double minor = 0.5 * (cxx + cyy) - half;
    if (minor <= 0)
        return std::nullopt;

    // The area fixes the size, the second moments only the ratio: blur widens both axes'
    // moments alike and so would overstate small holes measured by the moments alone.
    const double ratio = std::sqrt(major / minor);
    const double a = std::sqrt(m.s0 * ratio / kPi);
    const double b = std::sqrt(m.s0 / (ratio * kPi));
    double angle = 0.5 * std::atan2(2.0 * cxy, cxx - cyy);
    ellipse_t e{};
    e.x = seed.centre.x + mx;
    e.y = seed.centre.y + my;
    e.angle = std::fmod(angle * 180.0 / kPi + 180.0, 180.0);
    e.maxDiameter = 2 * a;
    e.minDiameter = 2 * b;
    const cv::Point2d u(std::cos(angle) * a, std::sin(angle) * a);
    const cv::Point2d v(-std::sin(angle) * b, std::cos(angle) * b);
    const cv::Point2d c(e.x, e.y);
    const cv::Point2d corners[4] = {c + u - v, c + u + v, c - u + v, c - u - v};
    for (int i = 0; i < 4; ++i) {
        e.corners[2 * i] = corners[i].x;
        e.corners[2 * i + 1] = corners[i].y;
    }
    return Measured{e, ownRatio};
}

// A seed measured twice: the second time about the first's centre and size, so the ring lies
// evenly around the spot.
std::optional<Measured> measure_refined(const cv::Mat& grey, const cv::Mat& labels,
                                        const Seed& seed, int contrast,
                                        std::optional<double> givenRatio) {
    std::optional<Measured> first = measure(grey, labels, seed, contrast, givenRatio);
    if (!first)
        return std::nullopt;
    const ellipse_t& e = first->ellipse;
    const Seed refined{seed.label, cv::Point2d(e.x, e.y), e.maxDiameter / 2, e.minDiameter / 2};
    return measure(grey, labels, refined, contrast, givenRatio);
}

// The light over the whole picture as a quadratic surface a + bx + cy + dx² + exy + fy², fitted
// on a shrunken picture to the bright pixels only: each round leaves out what lies well below the
// last fit (holes, the holder), so the surface follows the copper and its uneven light.
cv::Mat copper_light(const cv::Mat& smooth) {
    constexpr int kShrink = 8;
    constexpr int kRounds = 4;
    constexpr double kBelow = 20.0;
    const cv::Mat small = shrunk(smooth, kShrink);
    const double cx = small.cols / 2.0, cy = small.rows / 2.0;
    // The first round takes every pixel.
    CopperSurface surface{cv::Vec6d(255.0, 0, 0, 0, 0, 0)};
    for (int round = 0; round < kRounds; ++round) {
        SurfaceFit fit(std::max(cx, cy));
        for (int y = 0; y < small.rows; ++y)
            for (int x = 0; x < small.cols; ++x) {
                const double value = small.at<uchar>(y, x);
                if (round == 0 || value >= surface.at(x - cx, y - cy) - kBelow)
                    fit.add(x - cx, y - cy, value);
            }
        const std::optional<CopperSurface> next = fit.solve();
        if (!next)
            break;
        surface = *next;
    }
    cv::Mat light(small.size(), CV_8U);
    for (int y = 0; y < small.rows; ++y)
        for (int x = 0; x < small.cols; ++x)
            light.at<uchar>(y, x) = cv::saturate_cast<uchar>(surface.at(x - cx, y - cy));
    cv::Mat full;
    cv::resize(light, full, smooth.size(), 0, 0, cv::INTER_LINEAR);
    return full;
}

// Pixels darker than the copper around them by half the least contrast. The copper level is the
// higher of two: a grey closing of the picture made smaller, which follows the copper closely
// but keeps holes wider than its kernel dark, and the light surface of the whole picture, which
// does not see holes at all.
cv::Mat dark_spots(const cv::Mat& grey, int contrast) {
    cv::Mat smooth;
    cv::GaussianBlur(grey, smooth, cv::Size(5, 5), 1.0);
    cv::Mat small = shrunk(smooth, kCopperShrink);
    cv::morphologyEx(
        small, small, cv::MORPH_CLOSE,
        cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(kCopperKernel, kCopperKernel)));
    cv::Mat copper;
    cv::resize(small, copper, grey.size(), 0, 0, cv::INTER_LINEAR);
    cv::max(copper, copper_light(smooth), copper);
    cv::Mat darkness;
    cv::subtract(copper, smooth, darkness);
    cv::Mat mask;
    cv::threshold(darkness, mask, contrast / 2.0, 255, cv::THRESH_BINARY);
    return mask;
}

bool touches_border(const cv::Rect& box, const cv::Size& size) {
    return box.x <= 0 || box.y <= 0 || box.x + box.width >= size.width ||
           box.y + box.height >= size.height;
}

// The seed of a contour, or nullopt when its outline is plainly no hole: cut by the picture's
// edge, far too small or too large, or not filling its fitted ellipse (a holder's edge, a
// scratch).
std::optional<Seed> seed_of(const std::vector<cv::Point>& contour, int label, const cv::Size& size,
                            const EllipseSearch& search) {
    if (contour.size() < 5 || touches_border(cv::boundingRect(contour), size))
        return std::nullopt;
    const double area = cv::contourArea(contour);
    const double diameter = std::sqrt(4.0 * area / kPi);
    if (diameter < 0.5 * search.minDiameter || diameter > 1.5 * search.maxDiameter)
        return std::nullopt;
    const cv::RotatedRect fitted = cv::fitEllipse(contour);
    const double big = std::max(fitted.size.width, fitted.size.height);
    const double small = std::min(fitted.size.width, fitted.size.height);
    if (small <= 0 || big / small > 1.5 * search.maxAxisRatio)
        return std::nullopt;
    const double fill = area / (kPi / 4.0 * big * small);
    if (fill < 0.8 || fill > 1.2)
        return std::nullopt;
    return Seed{label, cv::Point2d(fitted.center.x, fitted.center.y), big / 2, small / 2};
}

bool accepted(const ellipse_t& e, const EllipseSearch& search) {
    return e.minDiameter >= search.minDiameter && e.maxDiameter <= search.maxDiameter &&
           e.maxDiameter <= search.maxAxisRatio * e.minDiameter;
}

} // namespace

std::vector<ellipse_t> find_ellipses(const cv::Mat& grey, const EllipseSearch& search,
                                     int capacity) {
    CV_Assert(grey.type() == CV_8UC1);
    if (grey.empty())
        return {};
    cv::Mat mask = dark_spots(grey, search.contrast);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    cv::Mat labels = cv::Mat::zeros(grey.size(), CV_32S);
    for (size_t i = 0; i < contours.size(); ++i)
        cv::drawContours(labels, contours, static_cast<int>(i),
                         cv::Scalar(static_cast<double>(i + 1)), cv::FILLED);

    std::vector<Seed> seeds;
    for (size_t i = 0; i < contours.size(); ++i)
        if (std::optional<Seed> seed =
                seed_of(contours[i], static_cast<int>(i + 1), grey.size(), search))
            seeds.push_back(*seed);

    // Small holes, blurred and softened by JPEG, never show their floor: they are measured with
    // the floor of the picture's larger holes (all show the same underlay), where there are any.
    std::vector<std::optional<Measured>> measured;
    std::vector<double> floors;
    for (const Seed& seed : seeds) {
        measured.push_back(measure_refined(grey, labels, seed, search.contrast, std::nullopt));
        if (measured.back() && measured.back()->ellipse.minDiameter >= kFloorDiameter)
            floors.push_back(measured.back()->holeRatio);
    }
    std::optional<double> floor;
    if (!floors.empty()) {
        std::nth_element(floors.begin(), floors.begin() + floors.size() / 2, floors.end());
        floor = floors[floors.size() / 2];
    }
    std::vector<ellipse_t> found;
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::optional<Measured> m = measured[i];
        if (m && floor && m->ellipse.minDiameter < kFloorDiameter)
            m = measure_refined(grey, labels, seeds[i], search.contrast, floor);
        if (m && accepted(m->ellipse, search))
            found.push_back(m->ellipse);
    }
    std::sort(found.begin(), found.end(), [](const ellipse_t& a, const ellipse_t& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    if (static_cast<int>(found.size()) > capacity)
        found.resize(static_cast<size_t>(std::max(0, capacity)));
    return found;
}

int FindEllipses(const char* path, int contrast, double maxAxisRatio, double minDiameter,
                 double maxDiameter, int capacity, ellipse_t* records, int* count) {
    if (count)
        *count = 0;
    if (!path || !records || !count || capacity < 0 || !(maxAxisRatio >= 1.0) ||
        !(minDiameter > 0) || !(maxDiameter >= minDiameter))
        return -1;
    cv::Mat grey;
    try {
        grey = cv::imread(path, cv::IMREAD_GRAYSCALE);
    } catch (const cv::Exception&) {
        return -1;
    }
    if (grey.empty())
        return -1;
    std::vector<ellipse_t> found;
    // The caller is an event handler of the viewer: a failure inside OpenCV ends this search,
    // never the program.
    try {
        found = find_ellipses(grey, EllipseSearch{contrast, maxAxisRatio, minDiameter, maxDiameter},
                              capacity);
    } catch (const cv::Exception&) {
        return -1;
    }
    std::copy(found.begin(), found.end(), records);
    *count = static_cast<int>(found.size());
    return 0;
}
