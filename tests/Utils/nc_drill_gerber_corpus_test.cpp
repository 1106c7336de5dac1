// Drill files against the artwork of the same board: the plated holes of the corpus's KiCad
// boards lie on the centres of flashes of the board's copper layers (pads and vias), within
// 1 um; only pads whose drill KiCad offsets from the pad's centre hold their hole elsewhere
// inside the pad.

#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"
#include "Utils/nc_drill.h"

#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr double kTolerance = 0.001;

// Flash centres by micrometre cell, for lookups of nearby centres, and each flash with the
// distance its pad reaches from its centre.
class FlashCentres {
public:
    void add(const cutils::TDrillPoint& p, double reach) {
        cells_[cell(p)].push_back(p);
        pads_.emplace_back(p, reach);
    }
    bool empty() const { return cells_.empty(); }

    bool inside_a_pad(const cutils::TDrillPoint& p) const {
        for (const auto& [centre, reach] : pads_) {
            if (std::hypot(p.x() - centre.x(), p.y() - centre.y()) < reach)
                return true;
        }
        return false;
    }

    bool has_near(const cutils::TDrillPoint& p) const {
        const auto [cx, cy] = cell(p);
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto found = cells_.find({cx + dx, cy + dy});
                if (found == cells_.end())
                    continue;
                for (const cutils::TDrillPoint& q : found->second) {
                    if (std::hypot(p.x() - q.x(), p.y() - q.y()) <= kTolerance)
                        return true;
                }
            }
        }
        return false;
    }

private:
    static std::pair<long long, long long> cell(const cutils::TDrillPoint& p) {
        return {std::llround(std::floor(p.x() / kTolerance)),
                std::llround(std::floor(p.y() / kTolerance))};
    }
    std::map<std::pair<long long, long long>, std::vector<cutils::TDrillPoint>> cells_;
    std::vector<std::pair<cutils::TDrillPoint, double>> pads_;
};

// How far an aperture's pad reaches from its centre: half its diagonal, or the farthest point
// of its evaluated outlines.
double reach_of(const cutils::TAperture& aperture) {
    double reach = std::hypot(aperture.size1, aperture.size2) / 2;
    for (const auto& polygon : aperture.polygons) {
        for (const auto& point : polygon.points)
            reach = std::max(reach, std::hypot(point.x, point.y) + point.radius);
    }
    return reach;
}

void add_flashes(const fs::path& file, FlashCentres& centres) {
    cutils::TGerber274x gerber;
    ASSERT_TRUE(gerber.LoadFromFile(file.string())) << file;
    gerber.ConvertGData();
    std::vector<cutils::TGeometricDatasComposite> layers;
    std::vector<cutils::TRegionPair> pairs;
    gerber.BuildGeometry(cutils::MillimetreFactor(gerber.Param().inch), layers, pairs, false);
    for (const auto& layer : layers) {
        for (const auto& figure : layer.figures) {
            if (figure.third.kind() != cutils::TComposite2Prim::kFlash)
                continue;
            const auto index = static_cast<std::size_t>(figure.first);
            ASSERT_LT(index, gerber.Apertures().size()) << file;
            centres.add(figure.third.flash().point, reach_of(gerber.Apertures()[index]));
        }
    }
}

std::vector<cutils::TDrillPoint> plated_holes(const fs::path& file) {
    cutils::TNCDrill drill;
    std::string ignored;
    EXPECT_TRUE(drill.LoadFromFile(file.string(), ignored)) << file;
    drill.ConvertCoordinates(); // millimetres, decimal numbers
    std::vector<cutils::TDrillPoint> holes;
    drill.GetHitPositions(1.0, holes);
    return holes;
}

TEST(NCDrillGerberCorpus, HolesLieOnFlashesOfTheCopperLayers) {
    const fs::path corpus = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "corpus not found at " << corpus;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    std::size_t holes = 0;
    std::size_t on_centres = 0;
    for (const auto& board : fs::directory_iterator(corpus)) {
        const fs::path drills = board.path() / "drill_mm_decimal";
        const fs::path artwork = board.path() / "rs274x";
        if (!fs::is_directory(drills) || !fs::is_directory(artwork))
            continue;
        FlashCentres centres;
        for (const auto& file : fs::directory_iterator(artwork)) {
            const std::string name = file.path().filename().string();
            if (name.find("_Cu.") != std::string::npos)
                add_flashes(file.path(), centres);
        }
        ASSERT_FALSE(centres.empty()) << board.path();
        for (const auto& file : fs::directory_iterator(drills)) {
            if (file.path().filename().string().find("-PTH") == std::string::npos)
                continue;
            for (const cutils::TDrillPoint& hole : plated_holes(file.path())) {
                ++holes;
                if (centres.has_near(hole)) {
                    ++on_centres;
                    continue;
                }
                EXPECT_TRUE(centres.inside_a_pad(hole))
                    << file.path() << ": no pad at " << hole.x() << ", " << hole.y();
            }
        }
    }
    EXPECT_GT(holes, 1000u);
    // The offset drills are few: 27 holes of one board.
    EXPECT_GE(on_centres, holes - 27) << on_centres << " of " << holes;
}

} // namespace
