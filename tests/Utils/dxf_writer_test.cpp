// Writing DXF: the records built from CAD figures (lines, arcs, polylines with bulges, points,
// texts), the exact text of the writer, and drawings that read back to the same figures.

#include "dxf_test_support.h"

#include "Utils/dxf_export.h"
#include "Utils/dxf_import.h"
#include "Utils/dxf_layer_info.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace geo = usrcl::geometric;
using cutils::TComposite2Prim;
using cutils::TGeometricDatasComposite;

constexpr double kPi = 3.14159265358979323846;

// A straight corner is an arc of radius 0, so chains need just one vertex type. Two corners in a
// row make a straight edge.
geo::arc2<double> corner(double x, double y) {
    return geo::arc2<double>(geo::dpoint2(x, y), 0.0, 0.0, 0.0);
}
// Angles are in radians and their order gives the direction: from 0 to pi/2 runs
// counter-clockwise, from pi/2 to 0 clockwise.
geo::arc2<double> arc(double cx, double cy, double r, double a0, double a1) {
    return geo::arc2<double>(geo::dpoint2(cx, cy), r, a0, a1);
}

// Pairs each figure with a closed flag of its own, which is separate from the closed state inside
// a chain, so callers set both for a closed chain. The first member is always 0 here.
TGeometricDatasComposite group(const std::string& name,
                               const std::vector<std::pair<TComposite2Prim, bool>>& figures) {
    TGeometricDatasComposite out(name);
    for (const auto& [figure, closed] : figures)
        out.figures.emplace_back(0, closed, figure);
    return out;
}

TComposite2Prim chain(const std::vector<geo::arc2<double>>& vertices, bool closed = false) {
    return TComposite2Prim(geo::dpolyarc2(vertices.begin(), vertices.end(), closed, false, false));
}

// Puts all figures on one layer "L". A figure holds only the index of its font, so texts need
// `fonts`; the other kinds can leave the list empty.
cutils::Tdxf_basis exported(const std::vector<std::pair<TComposite2Prim, bool>>& figures,
                            const std::vector<std::string>& fonts = {}) {
    cutils::Tdxf_basis document;
    cutils::MakeDXFEntities(document, {group("L", figures)}, fonts);
    return document;
}

TEST(DxfExport, OneEdgeChainsBecomeLinesAndArcs) {
    const auto line = exported({{chain({corner(0, 0), corner(2, 1)}), false}});
    ASSERT_EQ(line.entities.entities.size(), 1u);
    const auto& l = dxf_test::entity<cutils::TdxfEntityLine>(line, 0);
    EXPECT_EQ(l.layer, "L");
    EXPECT_EQ(l.line_type, "CONTINUOUS");
    EXPECT_EQ(l.colour, "0");
    EXPECT_EQ(l.end.x, 2);
    EXPECT_EQ(l.end.z, 0);

    // A chain whose two points coincide has no length and must give no entity, not a LINE of
    // length zero.
    EXPECT_TRUE(exported({{chain({corner(1, 1), corner(1, 1)}), false}}).entities.entities.empty());

    // Input is in radians with a direction; the expected ARC is in degrees and runs
    // counter-clockwise from start to end. The clockwise sweep from pi/2 to -pi/2 therefore swaps
    // its ends and gives 270 to 90, the same as the last case. A full circle stays 0 to 360 and
    // does not shrink to 0 to 0.
    struct ArcCase {
        double a0, a1;
        double start, end;
    } arcs[] = {{0, kPi / 2, 0, 90},
                {0, 2 * kPi, 0, 360},
                {kPi / 2, -kPi / 2, 270, 90},
                {-kPi / 2, kPi / 2, 270, 90}};
    for (const ArcCase& c : arcs) {
        const auto document = exported({{chain({arc(1, 2, 3, c.a0, c.a1)}), false}});
        ASSERT_EQ(document.entities.entities.size(), 1u);
        const auto& a = dxf_test::entity<cutils::TdxfEntityArc>(document, 0);
        EXPECT_NEAR(a.start_angle, c.start, 1e-9) << c.a0 << " " << c.a1;
        EXPECT_NEAR(a.end_angle, c.end, 1e-9) << c.a0 << " " << c.a1;
        EXPECT_EQ(a.radius, 3.0f);
    }
}

TEST(DxfExport, LongerChainsBecomePolylinesWithBulges) {
    // A bulge is the tangent of a quarter of the sweep. A quarter circle sweeps pi/2, which gives
    // tan(pi/8), about 0.4142. A half circle gives 1 and the three-quarter arc below tan(3 pi/8),
    // about 2.414.
    const float quarter = static_cast<float>(std::tan(kPi / 8));
    struct Vertex {
        double x, y;
        bool has_bulge;
        float bulge;
    };
    // An arc becomes a vertex at its start that carries the bulge, followed by a plain vertex at
    // its end; a clockwise arc has a negative bulge. The last point is written once more where a
    // chain ends in an arc, and a closed rectangle repeats its first corner, so four corners give
    // five vertices.
    struct Case {
        const char* what;
        TComposite2Prim figure;
        bool closed;
        std::vector<Vertex> vertices;
    } cases[] = {
        {"rectangle",
         chain({corner(0, 0), corner(2, 0), corner(2, 1), corner(0, 1)}, true),
         true,
         {{0, 0, false, 0},
          {2, 0, false, 0},
          {2, 1, false, 0},
          {0, 1, false, 0},
          {0, 0, false, 0}}},
        {"counter-clockwise arc",
         chain({corner(2, 0), arc(0, 0, 1, 0, kPi / 2), corner(0, 2)}),
         false,
         {{2, 0, false, 0}, {1, 0, true, quarter}, {0, 1, false, 0}, {0, 2, false, 0}}},
        {"clockwise arc",
         chain({corner(0, 2), arc(0, 0, 1, kPi / 2, 0), corner(2, 0)}),
         false,
         {{0, 2, false, 0}, {0, 1, true, -quarter}, {1, 0, false, 0}, {2, 0, false, 0}}},
        {"half circle at the end",
         chain({corner(-3, 0), arc(0, 0, 1, kPi, 2 * kPi)}),
         false,
         {{-3, 0, false, 0}, {-1, 0, true, 1.0f}, {1, 0, false, 0}, {1, 0, false, 0}}},
        {"major arc",
         chain({corner(0, -3), arc(0, 0, 1, -kPi / 2, kPi)}),
         false,
         {{0, -3, false, 0},
          {0, -1, true, static_cast<float>(std::tan(3 * kPi / 8))},
          {-1, 0, false, 0},
          {-1, 0, false, 0}}},
    };
    for (const Case& c : cases) {
        const auto document = exported({{c.figure, c.closed}});
        ASSERT_EQ(document.entities.entities.size(), 1u) << c.what;
        const auto& polyline = dxf_test::entity<cutils::TdxfEntityPolyline>(document, 0);
        // The repeated corner does not replace the closed flag: a closed figure has both.
        EXPECT_EQ(polyline.flags, c.closed ? 1 : 0) << c.what;
        // Has to be an assertion, because the loop below moves an iterator over one list while it
        // walks the other.
        ASSERT_EQ(polyline.vertices.size(), c.vertices.size()) << c.what;
        auto it = polyline.vertices.begin();
        for (const Vertex& v : c.vertices) {
            EXPECT_NEAR(it->position.x, v.x, 1e-12) << c.what;
            EXPECT_NEAR(it->position.y, v.y, 1e-12) << c.what;
            EXPECT_EQ(it->has_bulge, v.has_bulge) << c.what;
            if (v.has_bulge) {
                // The tolerance is wider than for positions because a bulge is held in single
                // precision.
                EXPECT_NEAR(it->bulge, v.bulge, 1e-6) << c.what;
            }
            ++it;
        }
    }
}

TEST(DxfExport, PointsCirclesAndTexts) {
    // The font index 1 picks the second name of the list, so the style has to come out as
    // "Gothic".
    const geo::text2<double> styled(geo::dpoint2(1, 2), "A1", 2.5, 1.5, 1, 30, 0, 2, 1,
                                    geo::dpoint2(3, 4), 0);
    // A font index of -1 names no font, and this text is left out of the drawing.
    const geo::text2<double> unstyled(geo::dpoint2(1, 2), "B", 2.5, 1.5, -1, 0, 0, 0, 0,
                                      geo::dpoint2(1, 2), 0);
    const auto document =
        exported({{TComposite2Prim(geo::dflush2(geo::dpoint2(5, 6), 0, false)), false},
                  {TComposite2Prim(geo::dcircle2(geo::dpoint2(1, 1), 0.1, true, false)), true},
                  {TComposite2Prim(geo::dcircle2(geo::dpoint2(7, 8), 0.0, true, false)), false},
                  {TComposite2Prim(styled), false},
                  {TComposite2Prim(unstyled), false}},
                 {"Roman", "Gothic"});
    // Five figures give four entities: the text without a font is missing, and the circle of
    // radius 0 has become a POINT at its centre.
    ASSERT_EQ(document.entities.entities.size(), 4u);
    EXPECT_EQ(dxf_test::entity<cutils::TdxfEntityPoint>(document, 0).position.x, 5);
    // The circle keeps its radius as given, narrowed to single precision, and does not turn into a
    // diameter.
    EXPECT_EQ(dxf_test::entity<cutils::TdxfEntityCircle>(document, 1).radius, 0.1f);
    EXPECT_EQ(dxf_test::entity<cutils::TdxfEntityPoint>(document, 2).position.y, 8);
    const auto& text = dxf_test::entity<cutils::TdxfEntityText>(document, 3);
    EXPECT_EQ(text.style, "Gothic");
    EXPECT_EQ(text.rotation, 30);
    EXPECT_EQ(text.h_justification, 1);
    EXPECT_EQ(text.v_justification, 2);
    EXPECT_EQ(text.align_point.x, 3);
}

// Everything that stands before the entities in a written drawing. Only the content of the LAYER
// table varies: `layers` must begin with its group 70, the number of layers, and go on with one
// record for each. Lines end in carriage return and line feed.
std::string fixed_start(const std::string& layers) {
    return "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1006\r\n  "
           "0\r\nENDSEC\r\n"
           "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLTYPE\r\n 70\r\n     1\r\n"
           "  0\r\nLTYPE\r\n  2\r\nCONTINUOUS\r\n 70\r\n    64\r\n  3\r\nSolid line\r\n"
           " 72\r\n    65\r\n 73\r\n     0\r\n 40\r\n0.0\r\n  0\r\nENDTAB\r\n"
           "  0\r\nTABLE\r\n  2\r\nLAYER\r\n" +
           layers + "  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
}

TEST(DxfWriter, TextOfTheVersionWritten) {
    cutils::Tdxf_basis empty;
    // Even an empty document is written with its header, its tables and an empty ENTITIES section;
    // the layer count is then 0.
    EXPECT_EQ(empty.dxf_text(), fixed_start(" 70\r\n0\r\n") + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");

    cutils::Tdxf_basis document;
    // Only the name of this layer reaches the file. The expected text has flags 0, colour 7 and
    // CONTINUOUS, whatever the layer information says.
    cutils::AddDXFLayerInfos(document, {cutils::TDXFLayerInfo("L 1", 3, 5, "DASHED", false)});
    cutils::TdxfEntityLine line;
    line.entityline_in("L 1", 0, 0, 1.5, -2);
    document.entities.add_entity(line);
    cutils::TdxfEntityPolyline polyline;
    cutils::TutilsPath path;
    path.closed = true;
    // One quarter arc of radius 1 around the origin, from angle 0 to pi/2. It is written as (1, 0)
    // with a bulge and then (0, 1) twice, as for other paths that end in an arc.
    path.vertices = {cutils::TutilsVertex(0, 0, 0, kPi / 2, 1, false)};
    polyline.entitypolyline_in("L 1", path);
    document.entities.add_entity(polyline);
    cutils::TdxfEntitySolid solid; // not a kind of the version written
    document.entities.add_entity(solid);
    // The bulge 0.414213567972 differs from tan(pi/8) in the ninth decimal, because the single
    // precision value is printed with twelve. The SOLID leaves no trace: ENDSEC follows directly
    // on the SEQEND of the polyline.
    const std::string expected =
        fixed_start(" 70\r\n1\r\n  0\r\nLAYER\r\n  2\r\nL 1\r\n 70\r\n0\r\n 62\r\n7\r\n"
                    "  6\r\nCONTINUOUS\r\n") +
        "  0\r\nLINE\r\n  8\r\nL 1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     0\r\n"
        " 10\r\n0.000000000000\r\n 20\r\n0.000000000000\r\n 30\r\n0.000000000000\r\n"
        " 11\r\n1.500000000000\r\n 21\r\n-2.000000000000\r\n 31\r\n0.000000000000\r\n"
        "  0\r\nPOLYLINE\r\n  8\r\nL 1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     0\r\n 66\r\n     1\r\n"
        " 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 70\r\n1\r\n"
        "  0\r\nVERTEX\r\n  8\r\nL 1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     0\r\n"
        " 10\r\n1.000000000000\r\n 20\r\n0.000000000000\r\n 30\r\n0.000000000000\r\n"
        " 42\r\n0.414213567972\r\n"
        "  0\r\nVERTEX\r\n  8\r\nL 1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     0\r\n"
        " 10\r\n0.000000000000\r\n 20\r\n1.000000000000\r\n 30\r\n0.000000000000\r\n"
        "  0\r\nVERTEX\r\n  8\r\nL 1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     0\r\n"
        " 10\r\n0.000000000000\r\n 20\r\n1.000000000000\r\n 30\r\n0.000000000000\r\n"
        "  0\r\nSEQEND\r\n  8\r\nL 1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     0\r\n"
        "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    // The whole text is compared, so any change to the padding of codes, the number of decimals or
    // the order of groups shows up here.
    EXPECT_EQ(document.dxf_text(), expected);
}

TEST(DxfWriter, FileThatCannotBeWrittenIsReported) {
    cutils::Tdxf_basis document;
    // The folder does not exist, and the writer has to report this by returning false. The same
    // document then goes to a temporary folder, which shows that the path alone made the
    // difference.
    EXPECT_FALSE(document.dxf_out("/nonexistent/folder/out.dxf"));
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/out.dxf";
    ASSERT_TRUE(document.dxf_out(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The edges of every chain, each as text (lines and arcs with their ends in no particular
// order, arcs with their middle point), sorted, per layer; flashes as points.
std::multiset<std::string> edge_texts(const std::vector<TGeometricDatasComposite>& groups) {
    std::multiset<std::string> out;
    // Thousandths are coarse enough to absorb what a figure loses on its way through twelve
    // decimals and single precision bulges.
    const auto round = [](double v) { return std::llround(v * 1e3); };
    const auto point = [&](const geo::dpoint2& p) {
        return "(" + std::to_string(round(p.x())) + "," + std::to_string(round(p.y())) + ")";
    };
    for (const auto& group : groups) {
        for (const auto& figure : group.figures) {
            const TComposite2Prim& prim = figure.third;
            if (prim.kind() == TComposite2Prim::kFlash) {
                out.insert(group.name + " flash " + point(prim.flash().point));
                continue;
            }
            // Chains and flashes are compared here; figures of other kinds, such as texts, are
            // passed over.
            if (prim.kind() != TComposite2Prim::kChain)
                continue;
            geo::dedge_list edges;
            geo::edges(prim.chain(), 0.001, edges);
            for (const auto& edge : edges) {
                if (const auto* line = boost::get<geo::line2<double>>(&edge)) {
                    std::string a = point(line->point0()), b = point(line->point1());
                    // Drops straight edges whose ends round to the same point. The writer repeats
                    // the end of some chains, and without this the figures read back would have
                    // edges that the originals lack.
                    if (a == b)
                        continue;
                    // Putting the smaller end first makes an edge from (0,0) to (2,1) and its
                    // reverse give the same text, so a change of direction is no difference.
                    out.insert(group.name + " line " + std::min(a, b) + std::max(a, b));
                } else {
                    const auto& a = boost::get<geo::arc2<double>>(edge);
                    std::string p = point(a.point0()), q = point(a.point1());
                    // Centre, radius and ends do not fix an arc: a quarter and the three quarters
                    // that complete its circle share all of them. The middle point tells the two
                    // apart.
                    out.insert(group.name + " arc " + point(a.center) + " " +
                               std::to_string(round(a.radius)) + " " + std::min(p, q) +
                               std::max(p, q) + " " + point(a.point_at(0.5)));
                }
            }
        }
    }
    return out;
}

// Converts without any apertures, at the same factor 1.0 for originals and re-read drawings, so
// both sides of a comparison are treated alike.
std::vector<TGeometricDatasComposite> convert(cutils::Tdxf_basis& document) {
    std::vector<TGeometricDatasComposite> groups;
    std::vector<cutils::TAperture> apertures;
    cutils::ConvertDXFDocument(document, groups, 1.0, apertures);
    return groups;
}

// Figures written and read back: the same edges and points on the same layers.
std::vector<TGeometricDatasComposite> round_trip(const std::vector<TGeometricDatasComposite>& in,
                                                 std::string& text) {
    // Goes the full way: figures to entities, layers added, written as text, read into a second
    // document and converted back. Using a new document makes sure that nothing is left over from
    // the first.
    cutils::Tdxf_basis out;
    cutils::MakeDXFEntities(out, in, {});
    // One layer for each group, with only the name filled in. The count of layers read back is
    // checked against the number of groups below.
    std::vector<cutils::TDXFLayerInfo> layers;
    for (const auto& group : in) {
        layers.emplace_back();
        layers.back().name = group.name;
    }
    cutils::AddDXFLayerInfos(out, layers);
    // The written text goes out through the parameter, so the caller still holds it after the
    // comparison.
    text = out.dxf_text();
    cutils::Tdxf_basis back;
    std::string trace;
    EXPECT_TRUE(back.dxf_in_bytes(text, trace, nullptr));
    EXPECT_EQ(back.tables.layer.records.size(), in.size());
    return convert(back);
}

TEST(DxfWriter, FiguresReadBackTheSame) {
    // Layer A has the same arc drawn in both directions and polylines with left, right and major
    // arcs. Layer B adds a closed chain, a full circle and a flash. The two opposite arcs give
    // equal edge texts, and as the texts form a multiset both must come back.
    const std::vector<TGeometricDatasComposite> figures = {
        group("A", {{chain({corner(0, 0), corner(2, 1)}), false},
                    {chain({arc(1, 2, 3, 0.5, 2.5)}), false},
                    {chain({arc(1, 2, 3, 2.5, 0.5)}), false},
                    {chain({corner(2, 0), arc(0, 0, 1, 0, kPi / 2), corner(0, 2)}), false},
                    {chain({corner(0, 2), arc(0, 0, 1, kPi / 2, 0), corner(2, 0)}), false},
                    {chain({corner(0, -3), arc(0, 0, 1, -kPi / 2, kPi), corner(-3, 0)}), false}}),
        group("B",
              {{chain({corner(0, 0), corner(4, 0), arc(4, 1, 1, -kPi / 2, kPi / 2), corner(0, 2)},
                      true),
                true},
               {chain({arc(5, 5, 2, 0, 2 * kPi)}, true), true},
               {TComposite2Prim(geo::dflush2(geo::dpoint2(5, 6), 0, false)), false}}),
    };
    std::string text;
    EXPECT_EQ(edge_texts(round_trip(figures, text)), edge_texts(figures));
}

TEST(DxfWriter, CorpusDrawingsReadBackTheSame) {
    const std::filesystem::path folder = std::filesystem::path(QX_CORPUS_DIR) / "dxf";
    if (!std::filesystem::exists(folder / "board_AC1015.dxf"))
        GTEST_SKIP() << "no board drawings under " << folder;
    for (const char* name : {"board_AC1009.dxf", "board_AC1015.dxf", "grid_large_AC1015.dxf"}) {
        cutils::Tdxf_basis document;
        std::string trace;
        ASSERT_TRUE(document.dxf_in((folder / name).string(), trace, nullptr));
        // The comparison starts from the converted figures and not from the drawing: what the
        // first conversion leaves out is missing on both sides and cannot fail the test.
        const auto figures = convert(document);
        std::string text;
        // `figures` goes in by constant reference, so the same list can serve as the expected
        // side, whichever argument is evaluated first.
        EXPECT_EQ(edge_texts(round_trip(figures, text)), edge_texts(figures)) << name;
    }
}

// A second, independent reader (the distribution's python3-ezdxf) reads the written file and
// counts its layers and entities per kind; skipped where it is not installed.
TEST(DxfWriter, IndependentReaderAcceptsTheFile) {
    // A result other than 0 means that either the interpreter or the module is absent. Its output
    // is discarded, as only the exit status counts.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // One figure for each entity kind expected in the report: a single straight edge, a chain with
    // an arc in it, a flash and a single arc.
    const std::vector<TGeometricDatasComposite> figures = {
        group("A", {{chain({corner(0, 0), corner(2, 1)}), false},
                    {chain({corner(2, 0), arc(0, 0, 1, 0, kPi / 2), corner(0, 2)}), false},
                    {TComposite2Prim(geo::dflush2(geo::dpoint2(5, 6), 0, false)), false}}),
        group("B", {{chain({arc(1, 2, 3, 0.5, 2.5)}), false}})};
    cutils::Tdxf_basis document;
    cutils::MakeDXFEntities(document, figures, {});
    cutils::AddDXFLayerInfos(document, {cutils::TDXFLayerInfo("A", 0, 7, "", true),
                                        cutils::TDXFLayerInfo("B", 0, 7, "", true)});
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/written.dxf";
    ASSERT_TRUE(document.dxf_out(path));
    const std::string report = dir.path() + "/report.txt";
    // The script gets the drawing as its first argument and its output goes to the report file.
    // Layers '0' and 'Defpoints' are filtered out because the library can supply them itself, and
    // the names are sorted to make the text independent of order.
    const std::string command =
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print(doc.dxfversion, sorted(l.dxf.name for l in doc.layers if l.dxf.name not in ('0', 'Defpoints')))\n"
        "print(sorted(e.dxftype() for e in doc.modelspace()))\" " +
        path + " > " + report;
    // Fails when the script ends with an error, which includes the library refusing the drawing.
    // The report is only read after that.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(report);
    std::stringstream lines;
    lines << in.rdbuf();
    // The writer puts AC1006 into the header, and the library presents such a drawing as AC1009.
    // The entity list has one name per entity, so a figure that was lost or split would change it.
    EXPECT_EQ(lines.str(), "AC1009 ['A', 'B']\n['ARC', 'LINE', 'POINT', 'POLYLINE']\n");
}

} // namespace
