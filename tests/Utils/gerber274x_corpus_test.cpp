// The reader and the conversion over the corpus: every Gerber file reads without a crash, the
// figures agree with counts taken from the file text by a separate scanner, each X2 twin gives
// the same figures as its plain file, and written layers read back the same.

#include "gerber_figures.h"
#include "gerber_test_support.h"

#include "Utils/gerber274x.h"

#include "platform/file_io.h"
#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using gerber_test::Geometry;

// What a plain reading of the file text finds: flashes (D03), draw chains (runs of D01
// outside regions), region contours with at least one D01, and the coordinate extents.
struct TextCounts {
    std::size_t flashes = 0;
    std::size_t chains = 0;
    std::size_t contours = 0;
    // Stays false until a coordinate is seen; the extents below mean nothing before that.
    bool any = false;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// Coordinates are whole numbers with an implied decimal point: 1500000 with 6 decimals is 1.5.
double decode(const std::string& digits, int decimals) {
    return std::strtod(digits.c_str(), nullptr) / std::pow(10.0, decimals);
}

// Splits the text into blocks ended by an asterisk and keeps just enough state to tell where a
// figure begins. It shares no parsing code with the reader under test, so an error in one is not
// repeated in the other.
TextCounts count_text(const std::string& text) {
    TextCounts c;
    int decimals = 6;
    std::string block;
    // in_chain and contour_open mean that a figure has already been counted and further D01 blocks
    // merely extend it.
    bool parameter = false, in_region = false, in_chain = false, contour_open = false;
    double x = 0, y = 0;
    for (char ch : text) {
        if (ch == '%') {
            // A percent sign both opens and closes a parameter section, so one flag that flips is
            // enough.
            parameter = !parameter;
            continue;
        }
        if (ch == '\n' || ch == '\r')
            continue;
        if (ch != '*') {
            block += ch;
            continue;
        }
        // The empty G04 branch below matters: comment text may contain X, Y or D and would
        // otherwise be read as coordinates.
        if (parameter) {
            // In FSLAX46Y46 the second character after X is the number of decimals, here 6. The
            // same number is used for Y.
            if (block.rfind("FS", 0) == 0)
                decimals = block[block.find('X') + 2] - '0';
            // A change of polarity ends the running chain, because the draws that follow belong to
            // a different figure.
            if (block.rfind("LP", 0) == 0)
                in_chain = false;
        } else if (block.rfind("G04", 0) == 0) {
        } else if (block == "G36") {
            in_region = true;
            in_chain = contour_open = false;
        } else if (block == "G37") {
            in_region = contour_open = false;
        } else if (block[0] == 'D' && block.size() > 2 && std::atoi(block.c_str() + 1) >= 10) {
            // Codes from D10 up select an aperture, which ends the chain; D01 to D03 are
            // operations and are handled below.
            in_chain = false;
        } else {
            const std::size_t xp = block.find('X'), yp = block.find('Y'), dp = block.find('D');
            const auto value = [&](std::size_t p) {
                std::size_t e = p + 1;
                while (e < block.size() && (std::isdigit(block[e]) || block[e] == '-'))
                    ++e;
                return decode(block.substr(p + 1, e - p - 1), decimals);
            };
            // Coordinates are modal: an axis missing from the block keeps its last value, so x and
            // y live outside the loop.
            if (xp != std::string::npos)
                x = value(xp);
            if (yp != std::string::npos)
                y = value(yp);
            if (xp != std::string::npos || yp != std::string::npos) {
                // The first point sets both ends of the box; starting from zero would wrongly pull
                // the origin in. Moves with D02 widen the box just as draws and flashes do.
                if (!c.any) {
                    c.min_x = c.max_x = x;
                    c.min_y = c.max_y = y;
                    c.any = true;
                }
                c.min_x = std::min(c.min_x, x);
                c.max_x = std::max(c.max_x, x);
                c.min_y = std::min(c.min_y, y);
                c.max_y = std::max(c.max_y, y);
            }
            // A block without a D code can move the position and the box but counts no figure.
            const std::string op = dp == std::string::npos ? "" : block.substr(dp);
            if (op == "D03") {
                ++c.flashes;
                in_chain = false;
            } else if (op == "D02") {
                in_chain = contour_open = false;
            } else if (op == "D01") {
                // A contour counts at its first D01 and not at the D02 before it, so a contour
                // made of moves alone is left out.
                if (in_region && !contour_open) {
                    ++c.contours;
                    contour_open = true;
                } else if (!in_region && !in_chain) {
                    ++c.chains;
                    in_chain = true;
                }
            }
        }
        block.clear();
    }
    return c;
}

// A folder that does not exist gives an empty list. Directory iteration has no fixed order, so
// sorting makes every run visit the files alike.
std::vector<fs::path> files_under(const fs::path& folder) {
    std::vector<fs::path> out;
    if (fs::is_directory(folder))
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file())
                out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<fs::path> kicad_files(const char* kind) {
    std::vector<fs::path> out;
    // Keeps files whose immediate folder is named kind, as in kicad/carte_test/rs274x.
    for (const fs::path& p : files_under(fs::path(QX_CORPUS_DIR) / "kicad"))
        if (p.parent_path().filename() == kind)
            out.push_back(p);
    return out;
}

// The figures hold indices into the aperture list of set, so the two are kept together.
struct Loaded {
    bool read = false;
    bool converted = false;
    cutils::TGerber274x set;
    Geometry geometry;
};

void load(const fs::path& path, Loaded& out) {
    // The services object is declared before the scope that installs it and is therefore destroyed
    // after it. The scripted services stay in force for both reading and conversion.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    out.read = out.set.LoadFromFile(path.string());
    // A runtime_error from the conversion is recorded for the caller to judge; any other exception
    // type still fails the test.
    try {
        out.geometry = gerber_test::convert(out.set);
        out.converted = true;
    } catch (const std::runtime_error&) {
        out.converted = false;
    }
}

class GerberCorpus : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so a machine without the
    // corpus reports skipped tests instead of failures.
    void SetUp() override {
        if (!fs::is_directory(fs::path(QX_CORPUS_DIR) / "kicad"))
            GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    }
};

TEST_F(GerberCorpus, EveryFileReadsWithoutACrash) {
    std::vector<fs::path> all = kicad_files("rs274x");
    for (const fs::path& p : kicad_files("x2"))
        all.push_back(p);
    // Copied before the gerbv files are added, because only the files gathered so far are required
    // to read and convert.
    const std::vector<fs::path> kicad_count = all;
    for (const char* folder : {"gerbv/examples", "gerbv/test-inputs"})
        for (const fs::path& p : files_under(fs::path(QX_CORPUS_DIR) / folder))
            all.push_back(p);
    int read = 0;
    for (const fs::path& p : all) {
        Loaded l;
        load(p, l);
        // The gerbv files may be refused; they only have to come back without a crash and count
        // here when they succeed.
        read += l.read && l.converted;
    }
    for (const fs::path& p : kicad_count) {
        Loaded l;
        load(p, l);
        EXPECT_TRUE(l.read && l.converted) << p;
    }
    // Guards against an almost empty corpus, with which the loops would pass without testing much.
    EXPECT_GT(read, 100);
}

TEST_F(GerberCorpus, FiguresMatchTheFileText) {
    int layers = 0;
    for (const char* kind : {"rs274x", "x2"}) {
        for (const fs::path& p : kicad_files(kind)) {
            std::string text;
            ASSERT_TRUE(platform::read_file(p.string(), text));
            const TextCounts expected = count_text(text);
            Loaded l;
            load(p, l);
            ASSERT_TRUE(l.read && l.converted) << p;
            EXPECT_EQ(l.geometry.flashes(), expected.flashes) << p;
            EXPECT_EQ(l.geometry.chains(), expected.chains) << p;
            EXPECT_EQ(l.geometry.regions(), expected.contours) << p;
            double min_x, min_y, max_x, max_y;
            // The return value must agree on whether the file has any coordinate at all; the four
            // doubles are read only when it does.
            ASSERT_EQ(l.set.GetExtents(min_x, min_y, max_x, max_y), expected.any) << p;
            if (expected.any) {
                EXPECT_NEAR(min_x, expected.min_x, 1e-9) << p;
                EXPECT_NEAR(min_y, expected.min_y, 1e-9) << p;
                EXPECT_NEAR(max_x, expected.max_x, 1e-9) << p;
                EXPECT_NEAR(max_y, expected.max_y, 1e-9) << p;
            }
            ++layers;
        }
    }
    EXPECT_GT(layers, 80);
}

using geo_arc = usrcl::geometric::darc2;

// The points of a figure in order, with the pen's first size, for comparing two readings.
// What identifies a figure within the files' resolution: kind, pen size and points. A long
// outline (a copper zone) is identified by its ends, its box and its arcs, because the two
// resolutions keep and merge different runs of nearly equal corners.
std::vector<double> signature(const cutils::TGerber274x& set, const cutils::TComposite2Triple& d) {
    // The layout is kind, pen, then positions. Entries 2 and 3 are the first point of the figure,
    // and the grid lookup in expect_same_figures depends on that.
    std::vector<double> s;
    s.push_back(d.third.kind());
    // Sizes are written with four decimals.
    s.push_back(d.first >= 0 ? std::round(set.Apertures()[d.first].size1 * 1e4) * 1e-9 : -1.0);
    if (d.third.kind() == cutils::TComposite2Prim::kFlash) {
        s.push_back(d.third.flash().point.x());
        s.push_back(d.third.flash().point.y());
        return s;
    }
    const auto& arcs = d.third.chain().arcs;
    // Up to eight elements are listed one by one. Beyond that, the number of corners may differ
    // between two equal outlines, and comparing element by element would fail.
    if (arcs.size() > 8) {
        // The box starts inside out, so the first centre replaces all four limits.
        double box[4] = {1e300, 1e300, -1e300, -1e300};
        std::vector<double> radii;
        for (const auto& a : arcs) {
            box[0] = std::min(box[0], a.center.x());
            box[1] = std::min(box[1], a.center.y());
            box[2] = std::max(box[2], a.center.x());
            box[3] = std::max(box[3], a.center.y());
            // A straight corner is stored as an element of radius 0 with the corner as its centre;
            // only real arcs add a radius, so their number and order must match as well.
            if (a.radius > 0)
                radii.push_back(a.radius);
        }
        s.insert(s.end(), {arcs.front().point0().x(), arcs.front().point0().y(),
                           arcs.back().point1().x(), arcs.back().point1().y()});
        s.insert(s.end(), box, box + 4);
        s.insert(s.end(), radii.begin(), radii.end());
        return s;
    }
    const geo_arc* previous = nullptr;
    for (const auto& a : arcs) {
        // A corner that repeats the last one kept adds nothing to the figure.
        if (previous && a.radius == 0.0 && previous->radius == 0.0 &&
            std::hypot(a.center.x() - previous->center.x(), a.center.y() - previous->center.y()) <
                3e-5)
            continue;
        // Advances only for corners that are kept, so small steps cannot add up unnoticed: with
        // steps of 2e-5 the first is dropped, but the second is 4e-5 from the last kept corner and
        // stays.
        previous = &a;
        s.push_back(a.center.x());
        s.push_back(a.center.y());
        s.push_back(a.radius);
    }
    return s;
}

// Looks at the first layer only; expect_same_figures makes sure that there is exactly one before
// calling this. The second member goes to the end of each signature and so has to match too.
std::vector<std::vector<double>> signatures(const Loaded& l) {
    std::vector<std::vector<double>> out;
    for (const auto& d : l.geometry.layers[0].figures) {
        out.push_back(signature(l.set, d));
        out.back().push_back(d.second);
    }
    return out;
}

// The tolerance is absolute and applies to each value separately; signatures of different length
// never match.
bool same(const std::vector<double>& a, const std::vector<double>& b, double tolerance) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

// Shows at most the first 12 values, so a failure message stays readable for figures with many
// corners.
std::string text_of(const std::vector<double>& s) {
    std::ostringstream out;
    for (std::size_t i = 0; i < s.size() && i < 12; ++i)
        out << s[i] << ' ';
    return out.str() + "(" + std::to_string(s.size()) + " values)";
}

// Two readings of one layer give the same figures: in the same order, or (unordered) each
// figure of the first matching one of the second, found through a grid of their first point.
void expect_same_figures(const Loaded& a, const Loaded& b, double tolerance,
                         const std::string& what, bool ordered) {
    // ASSERT macros need a function returning void and leave only this function, so the calling
    // test carries on with its next file.
    ASSERT_EQ(a.geometry.layers.size(), 1u) << what;
    ASSERT_EQ(b.geometry.layers.size(), 1u) << what;
    const auto fa = signatures(a), fb = signatures(b);
    ASSERT_EQ(fa.size(), fb.size()) << what;
    // Maps a first point, rounded to hundredths, to the figures of b that start there. Several
    // figures may share a cell, hence a multimap.
    std::multimap<std::pair<long long, long long>, std::size_t> grid;
    const auto cell = [](const std::vector<double>& s) {
        return std::make_pair(std::llround(s[2] * 100), std::llround(s[3] * 100));
    };
    for (std::size_t k = 0; k < fb.size(); ++k)
        grid.emplace(cell(fb[k]), k);
    int differences = 0;
    // Stops after three mismatches, since one systematic difference would otherwise report every
    // figure.
    for (std::size_t k = 0; k < fa.size() && differences < 3; ++k) {
        bool found = false;
        if (ordered) {
            found = same(fa[k], fb[k], tolerance);
        } else {
            const auto c = cell(fa[k]);
            // Two nearly equal points can round into neighbouring cells: 0.004999 goes to cell 0
            // and 0.005001 to cell 1. Searching one cell to each side finds them, as the tolerance
            // is far smaller than a cell.
            for (long long dx = -1; dx <= 1 && !found; ++dx) {
                for (long long dy = -1; dy <= 1 && !found; ++dy) {
                    auto range = grid.equal_range({c.first + dx, c.second + dy});
                    for (auto it = range.first; it != range.second; ++it) {
                        if (same(fa[k], fb[it->second], tolerance)) {
                            // Each figure of b can be used once, so duplicates have to occur
                            // equally often in both readings. The iterator is invalid after the
                            // erase, which is why the loop is left at once.
                            grid.erase(it);
                            found = true;
                            break;
                        }
                    }
                }
            }
        }
        if (!found)
            ADD_FAILURE() << what << ": figure " << k << " " << text_of(fa[k]) << " has no match"
                          << (ordered ? " in " + text_of(fb[k]) : "");
        differences += !found;
    }
}

TEST_F(GerberCorpus, X2TwinGivesTheSameFigures) {
    std::map<std::string, fs::path> twins;
    for (const fs::path& p : kicad_files("x2"))
        twins[(p.parent_path().parent_path().filename() / p.stem()).string()] = p;
    int compared = 0;
    for (const fs::path& p : kicad_files("rs274x")) {
        const auto twin =
            twins.find((p.parent_path().parent_path().filename() / p.stem()).string());
        // A plain file without a twin is passed over; the count at the end makes sure that enough
        // pairs remain.
        if (twin == twins.end())
            continue;
        Loaded plain, x2;
        load(p, plain);
        load(twin->second, x2);
        // 4.5 against 4.6 digits: the plain file rounds to 0.00001 mm.
        expect_same_figures(plain, x2, 1.1e-5, p.string(), false);
        ++compared;
    }
    EXPECT_GT(compared, 40);
}

TEST_F(GerberCorpus, WrittenLayerReadsBackTheSame) {
    int written = 0;
    for (const fs::path& p : kicad_files("rs274x")) {
        Loaded original;
        load(p, original);
        ASSERT_TRUE(original.read && original.converted) << p;
        cutils::TGerber274x writer;
        cutils::TGerber274Param param = original.set.Param();
        // Five decimals match the resolution of the plain files, so writing costs at most a
        // rounding step within the tolerance used below.
        param.x_dec_digits = param.y_dec_digits = 5;
        writer.SetParam(param);
        // The figures refer to apertures by index, so the writer needs the same list in the same
        // order.
        writer.SetApertures(original.set.Apertures());
        writer.SetMacros(original.set.Macros());
        writer.SetLineData(gerber_test::paths_of(original.geometry.layers[0]), "");
        std::ostringstream out;
        ASSERT_EQ(writer.WriteLines(0, 0, out), 1);
        Loaded back;
        {
            // LoadFromBytes gets its own scripted services, as load does. A conversion error is
            // not caught here and fails the test, because a file just written has to convert.
            platform::ScriptedUserServices services;
            platform::ScopedUserServices scope(services);
            back.read = back.set.LoadFromBytes(out.str(), p.string());
            back.geometry = gerber_test::convert(back.set);
        }
        ASSERT_TRUE(back.read) << p;
        // Unlike the comparison of twins this one is ordered: writing must also preserve the
        // sequence of the figures, in which later ones may cover earlier ones.
        expect_same_figures(original, back, 1.1e-5, p.string(), true);
        ++written;
    }
    EXPECT_GT(written, 40);
}

TEST_F(GerberCorpus, BoardOutlineHasTheHandMeasuredLengthAndBox) {
    Loaded l;
    load(fs::path(QX_CORPUS_DIR) / "kicad/carte_test/rs274x/carte_test-Edge_Cuts.gbr", l);
    ASSERT_TRUE(l.read);
    double length = 0, min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
    // Adds up distances between neighbouring corners within one chain only, so the jump from the
    // end of one piece to the start of the next is not measured.
    for (const auto* d : l.geometry.of_kind(1, false)) {
        const auto& arcs = d->third.chain().arcs;
        for (std::size_t k = 0; k < arcs.size(); ++k) {
            const auto p = arcs[k].center;
            min_x = std::min(min_x, p.x());
            max_x = std::max(max_x, p.x());
            min_y = std::min(min_y, p.y());
            max_y = std::max(max_y, p.y());
            if (k > 0)
                length +=
                    std::hypot(p.x() - arcs[k - 1].center.x(), p.y() - arcs[k - 1].center.y());
        }
    }
    // The outline is the rectangle 94.615 .. 196.215 by -135.89 .. -36.195, drawn in pieces.
    EXPECT_NEAR(length, 2 * (101.6 + 99.695), 1e-9);
    // The sides follow from these limits: 196.215 - 94.615 = 101.6 and 135.89 - 36.195 = 99.695, a
    // perimeter of 402.59.
    EXPECT_NEAR(min_x, 94.615, 1e-9);
    EXPECT_NEAR(max_x, 196.215, 1e-9);
    EXPECT_NEAR(min_y, -135.89, 1e-9);
    EXPECT_NEAR(max_y, -36.195, 1e-9);
}

} // namespace

namespace {

// Gives the area of the solid outline and leaves any hole out of account. Polygons and macros
// count as 0, so the function suits only layers made of the three shapes handled here.
double aperture_area(const cutils::TAperture& a) {
    const double pi = 3.141592653589793;
    switch (a.kind) {
    case cutils::apCircle:
        return pi * a.size1 * a.size1 / 4;
    case cutils::apRectangle:
        return a.size1 * a.size2;
    case cutils::apOblong: {
        // Rounding the four corners with radius r removes (4 - pi) * r * r from the rectangle.
        // With equal sides of 1.6 this leaves 2.56 - 0.549 = 2.011, the area of a circle of
        // diameter 1.6.
        const double r = std::min(a.size1, a.size2) / 2;
        return a.size1 * a.size2 - (4 - pi) * r * r;
    }
    default:
        return 0;
    }
}

TEST_F(GerberCorpus, PadOnlyLayerHasTheHandCountedArea) {
    Loaded l;
    load(fs::path(QX_CORPUS_DIR) / "kicad/ecc83-pp/rs274x/ecc83-pp-F_Mask.gbr", l);
    ASSERT_TRUE(l.read && l.converted);
    double area = 0;
    // Sums the pads one by one, so any overlap would count twice, just as in the hand count.
    for (const auto* f : l.geometry.of_kind(cutils::TComposite2Prim::kFlash, false))
        area += aperture_area(l.set.Apertures()[f->first]);
    // Counted in the file: one 2 x 2 square, one circle of 2, six of 1.6, four of 5.6, four
    // round oblongs of 1.6, four 3 x 3 squares, four circles of 3 and nine of 2.03.
    const double pi = 3.141592653589793;
    // Each circle enters as pi times its radius squared: diameter 5.6 gives 2.8 * 2.8 = 7.84, and
    // 2.03 gives 1.015 * 1.015 = 1.030225.
    const double expected = 4 + pi * 1 + 6 * pi * 0.64 + 4 * pi * 7.84 + 4 * pi * 0.64 + 4 * 9 +
                            4 * pi * 2.25 + 9 * pi * 1.030225;
    // The hand count adds up to 1 + 1 + 6 + 4 + 4 + 4 + 4 + 9 = 33 pads.
    EXPECT_EQ(l.geometry.flashes(), 33u);
    EXPECT_NEAR(area, expected, 1e-9);
}

} // namespace
