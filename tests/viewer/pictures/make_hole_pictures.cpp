// Makes the synthetic camera pictures of the ellipse search's tests and bench: dark drilled holes
// on bright copper as a camera on the machine's head sees them, with blur, noise, uneven light
// and the board holder's edge, and a list of the true ellipses ("holes.txt": file name, centre x,
// centre y, larger and smaller diameter in pixels, angle in degrees, one hole a line).
//
//   make_hole_pictures FOLDER           the small test set (640 x 480)
//   make_hole_pictures FOLDER --large   pictures of 1280 x 720 for the bench
//
// Everything comes from fixed seeds, so a run makes the same pictures again.

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Hole {
    double xMm, yMm; // centre, millimetres from the picture's top left corner
    double diameterMm;
    double ratio; // larger over smaller diameter (a hole seen slightly at an angle)
    double angleDeg;
};

struct Scene {
    std::string file;
    int width, height;
    double mmPerPixel;
    double blurSigma;  // pixels
    double noiseSigma; // grey levels
    double lightFall;  // how much darker the corners are than the middle, 0..1
    bool holder;       // the holder's dark edge in the left part of the picture
    std::vector<Hole> holes;
    unsigned seed;
};

double light(const Scene& s, double x, double y) {
    const double dx = (x - s.width / 2.0) / s.width, dy = (y - s.height / 2.0) / s.height;
    return 1.0 - s.lightFall * 2.0 * (dx * dx + dy * dy) + 0.12 * s.lightFall * (x / s.width - 0.5);
}

// The holder: a dark band whose edge runs slightly slanted near the left side.
bool in_holder(const Scene& s, double x, double y) {
    return s.holder && x < 0.12 * s.width + 0.05 * y;
}

constexpr double kCopper = 205, kHoleFloor = 32, kHolder = 78;
constexpr int kSamples = 4; // per pixel and axis, for the coverage of a hole's edge

double hole_coverage(const Hole& h, double a, double b, double cx, double cy, int x, int y) {
    const double c = std::cos(h.angleDeg * kPi / 180), s = std::sin(h.angleDeg * kPi / 180);
    int inside = 0;
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            const double px = x + (i + 0.5) / kSamples - 0.5 - cx;
            const double py = y + (j + 0.5) / kSamples - 0.5 - cy;
            const double u = c * px + s * py, v = -s * px + c * py;
            if ((u * u) / (a * a) + (v * v) / (b * b) <= 1.0)
                ++inside;
        }
    return inside / double(kSamples * kSamples);
}

void render(const Scene& s, const std::string& folder, std::ofstream& truth) {
    std::mt19937 random(s.seed);
    std::normal_distribution<double> texture(0.0, 4.0);
    cv::Mat picture(s.height, s.width, CV_64F);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            picture.at<double>(y, x) =
                (in_holder(s, x, y) ? kHolder : kCopper + texture(random)) * light(s, x, y);
    for (const Hole& h : s.holes) {
        const double cx = h.xMm / s.mmPerPixel, cy = h.yMm / s.mmPerPixel;
        const double b = h.diameterMm / s.mmPerPixel / 2, a = b * h.ratio;
        const int x0 = static_cast<int>(cx - a - 2), x1 = static_cast<int>(cx + a + 2);
        const int y0 = static_cast<int>(cy - a - 2), y1 = static_cast<int>(cy + a + 2);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double cover = hole_coverage(h, a, b, cx, cy, x, y);
                double& p = picture.at<double>(y, x);
                p = p * (1 - cover) + kHoleFloor * light(s, x, y) * cover;
            }
        char line[256];
        std::snprintf(line, sizeof line, "%s %.4f %.4f %.4f %.4f %.2f\n", s.file.c_str(), cx, cy,
                      2 * a, 2 * b, h.angleDeg);
        truth << line;
    }
    if (s.blurSigma > 0)
        cv::GaussianBlur(picture, picture, cv::Size(), s.blurSigma);
    std::normal_distribution<double> noise(0.0, s.noiseSigma);
    cv::Mat grey(s.height, s.width, CV_8UC3);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const double v = picture.at<double>(y, x);
            // Copper is reddish: the colour channels differ, the grey the search sees is close to
            // v.
            auto channel = [&](double f) {
                return cv::saturate_cast<uchar>(v * f + noise(random));
            };
            grey.at<cv::Vec3b>(y, x) = cv::Vec3b(channel(0.86), channel(1.0), channel(1.08));
        }
    cv::imwrite(folder + "/" + s.file, grey, {cv::IMWRITE_JPEG_QUALITY, 90});
}

std::vector<Scene> small_scenes() {
    return {
        // 0.05 mm per pixel: the smallest hole is 7 pixels wide.
        {"holes_050.jpg",
         640,
         480,
         0.05,
         0.9,
         4.0,
         0.25,
         true,
         {{11.0, 6.0, 0.35, 1.0, 0},
          {16.0, 6.5, 0.5, 1.0, 0},
          {22.0, 7.0, 0.8, 1.0, 0},
          {12.0, 15.0, 1.0, 1.0, 0},
          {20.0, 16.0, 1.5, 1.08, 30},
          {27.0, 17.0, 3.0, 1.0, 0}},
         11},
        // 0.02 mm per pixel.
        {"holes_020.jpg",
         640,
         480,
         0.02,
         1.2,
         5.0,
         0.3,
         false,
         {{2.0, 2.0, 0.3, 1.0, 0},
          {5.0, 2.5, 0.6, 1.0, 0},
          {9.0, 3.0, 1.0, 1.1, 120},
          {4.0, 6.5, 2.0, 1.0, 0},
          {9.5, 7.0, 1.2, 1.0, 0}},
         12},
        // 0.01 mm per pixel: one large hole fills much of the picture.
        {"holes_010.jpg",
         640,
         480,
         0.01,
         1.5,
         5.0,
         0.35,
         true,
         {{3.6, 2.4, 3.0, 1.0, 0}, {5.9, 0.6, 0.4, 1.0, 0}, {5.9, 4.1, 0.6, 1.05, 60}},
         13},
        // 0.035 mm per pixel, strong uneven light and a wide blur.
        {"holes_035.jpg",
         640,
         480,
         0.035,
         1.8,
         6.0,
         0.5,
         true,
         {{7.0, 4.0, 0.4, 1.0, 0},
          {12.0, 4.0, 0.8, 1.0, 0},
          {18.0, 5.0, 1.2, 1.0, 0},
          {10.0, 11.0, 2.5, 1.0, 0},
          {18.0, 12.0, 0.6, 1.0, 0}},
         14},
        // Nothing but copper, the holder's edge and noise.
        {"no_holes.jpg", 640, 480, 0.03, 1.2, 6.0, 0.4, true, {}, 15},
    };
}

std::vector<Scene> large_scenes() {
    std::vector<Scene> scenes;
    const double scales[] = {0.01, 0.02, 0.03, 0.05};
    unsigned seed = 100;
    for (double scale : scales) {
        Scene s{"large_" + std::to_string(static_cast<int>(scale * 1000 + 0.5)) + ".jpg",
                1280,
                720,
                scale,
                1.2,
                5.0,
                0.35,
                true,
                {},
                seed++};
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> diameter(0.3, scale < 0.015 ? 1.5 : 3.0);
        // Holes on a grid of cells, each in the middle of its cell, clear of the holder.
        const double cell = 3.5 * 3.0 / scale > 360 ? 360 : 3.5 * 3.0 / scale;
        for (double y = cell / 2; y + cell / 2 <= 720; y += cell)
            for (double x = 0.12 * 1280 + 0.05 * 720 + cell / 2; x + cell / 2 <= 1280; x += cell) {
                const double d = std::min(diameter(random), cell * scale / 2.6);
                s.holes.push_back({x * scale, y * scale, d, 1.0, 0});
            }
        scenes.push_back(s);
    }
    return scenes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [--large]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const bool large = argc > 2 && std::strcmp(argv[2], "--large") == 0;
    std::ofstream truth(folder + "/holes.txt");
    if (!truth) {
        std::fprintf(stderr, "%s: cannot write holes.txt\n", folder.c_str());
        return 1;
    }
    truth << "# file x y max_diameter min_diameter angle (pixels, degrees)\n";
    for (const Scene& scene : large ? large_scenes() : small_scenes())
        render(scene, folder, truth);
    return truth ? 0 : 1;
}
