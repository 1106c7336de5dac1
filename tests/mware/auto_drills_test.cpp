// The automatic drill assignment: the tool each hole takes from the drill board's table, the
// hits and large-hole circles it makes, the sources it hands back, and the corpus's drill files
// taken as drill artwork: every hole becomes a hit at its place with the tool the rule gives.

#include "mware/auto_drills.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/nc_drill.h"
#include "Utils/utils_math.h"
#include "platform/system_info.h"
#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
namespace geo = usrcl::geometric;
using figure = mware::db_cad2::figure_type;

constexpr double kMillimetresPerInch = 25.39998628;
constexpr double kFullTurn = 2.0 * 3.14159265358979323846;

std::vector<cutils::TAperture> circles(const std::vector<double>& diameters) {
    std::vector<cutils::TAperture> table;
    for (const double d : diameters) {
        cutils::TAperture aperture;
        aperture.number = static_cast<int>(table.size()) + 1;
        aperture.kind = cutils::apCircle;
        aperture.size1 = d;
        table.push_back(aperture);
    }
    return table;
}

TEST(DrillToolChoice, TheRuleOfTolerancesThenTheLargestSmallerTool) {
    // Unsorted, with an unused slot (diameter 0) and two tools of the same diameter.
    const std::vector<mware::drill_tool> tools =
        mware::sorted_drill_tools(circles({1.0, 0.0, 0.6, 3.0, 0.8, 1.0}));
    ASSERT_EQ(tools.size(), 5u);
    EXPECT_EQ(tools[0].aperture, 2);
    EXPECT_EQ(tools[2].aperture, 0) << "equal diameters keep their table order";
    EXPECT_EQ(tools[3].aperture, 5);

    const struct {
        double hole, minus, plus;
        int aperture;
        const char* why;
    } cases[] = {
        {0.8, 0.03, 0.03, 4, "exact diameter"},
        {0.77, 0.03, 0.03, 4, "smaller by the lower tolerance, on the boundary"},
        {0.83, 0.03, 0.03, 4, "larger by the upper tolerance, on the boundary"},
        {0.76, 0.03, 0.03, 2, "just outside: the largest tool smaller than the hole"},
        {0.9, 0.03, 0.03, 4, "between tools: the largest smaller one"},
        {0.97, 0.03, 0.03, 0, "the first of two equal tools"},
        {0.3, 0.03, 0.03, 2, "smaller than every tool: the smallest"},
        {5.0, 0.03, 0.03, 3, "larger than every tool: the largest"},
        {0.7, 0.2, 0.0, 4, "lower tolerance alone: the next larger tool"},
        {0.7, 0.0, 0.2, 2, "upper tolerance alone"},
        {1.27, 0.03, 0.03, 5, "no window: the last of the smaller tools in sorted order"},
    };
    for (const auto& c : cases) {
        const std::size_t chosen = mware::choose_drill_tool(tools, c.hole, c.minus, c.plus);
        EXPECT_EQ(tools[chosen].aperture, c.aperture) << c.why << " (hole " << c.hole << ")";
    }
    // A tolerance typed to the hundredth takes the hole on its boundary whatever the rounding.
    const std::vector<mware::drill_tool> near = mware::sorted_drill_tools(circles({1.2, 1.3}));
    EXPECT_EQ(near[mware::choose_drill_tool(near, 1.27, 0.03, 0.03)].diameter, 1.3);
}

// A document with a drawing board of the given kind, its layer "Pads", a second layer "Large",
// and a drill board with its layer "Holes".
class AutoDrills : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    }
    // An empty document again, for the next case of a table.
    void Reset() {
        db.ClearSelectedGeoms();
        db.ResetDocument(props);
        source_layers.clear();
        drill_layers.clear();
    }

    int AddBoard(const std::string& name, int kind, const std::vector<double>& tools,
                 std::vector<int>& layers, std::vector<std::string> layer_names) {
        int board = 0;
        db.AddArtworkBoard(circles(tools), cutils::TGerber274Param(), {}, name, kind, props, board);
        for (const std::string& layer_name : layer_names) {
            int handle = 0;
            db.AddLayerToBoard(board, layer_name, handle, props);
            layers.push_back(handle);
        }
        return board;
    }

    void Build(int source_kind, const std::vector<double>& pads,
               const std::vector<double>& drill_tools) {
        source = AddBoard("Artwork", source_kind, pads, source_layers, {"Pads", "Large"});
        drill = AddBoard("Drill", mware::tbDrill, drill_tools, drill_layers, {"Old", "Holes"});
    }

    void Mark(int board, int layer, mware::TCadLayerType kind) {
        for (mware::Prop_Board& b : props.boards)
            for (mware::Prop_Layer& l : b.layer_props)
                if (b.handle == board && l.handle == layer)
                    l.layer_type = kind;
        db.ApplyProps(props);
    }

    void Add(int layer, const figure& f, int pen = -1) {
        std::list<mware::db_cad2::pattern_type> one;
        if (pen < 0)
            one.emplace_back(f, mware::Prop_Pattern());
        else
            one.emplace_back(f, static_cast<std::uint32_t>(pen), mware::Prop_Pattern());
        ASSERT_TRUE(db.RegisterLayerPatterns(source, layer, one, false));
    }

    static figure Flash(double x, double y) {
        return figure(figure::flush_type(geo::dpoint2(x, y), 0.0, false));
    }
    static figure Circle(double x, double y, double r, bool negative = false) {
        return figure(figure::polyarc_type(geo::darc2(geo::dpoint2(x, y), r, 0.0, kFullTurn), true,
                                           true, negative));
    }
    static figure Square(double x, double y, double side) {
        figure::polyarc_type::arcs_type corners;
        for (const auto& [dx, dy] : {std::pair{0., 0.}, {side, 0.}, {side, side}, {0., side}})
            corners.push_back(geo::darc2(geo::dpoint2(x + dx, y + dy), 0.0, 0.0, 0.0));
        return figure(figure::polyarc_type(corners, true, true, false));
    }

    std::vector<const mware::db_cad2::pattern_type*> Live(int board, int layer) const {
        std::vector<const mware::db_cad2::pattern_type*> out;
        const auto found = mware::find_layer(db.main_model, board, layer);
        for (const auto& p : found.layer->patterns())
            if (mware::is_live(p.prop()))
                out.push_back(&p);
        return out;
    }

    mware::mware_basis db;
    mware::TProp_Cad props;
    int source = 0, drill = 0;
    std::vector<int> source_layers, drill_layers;
};

TEST_F(AutoDrills, HolesBecomeHitsAndLargeHolesCirclesAndTheSourcesAreHandedBack) {
    // Pens: 0.8 and 1.0 circles; a square pad pen is no hole.
    Build(mware::tbGerberArtwork, {0.8, 1.0}, {0.6, 1.0, 0.8});
    const int pads = source_layers[0], large = source_layers[1];
    Add(pads, Flash(1, 1), 0);          // 0.8 -> tool 0.8 (aperture 2)
    Add(pads, Flash(2, 1), 1);          // 1.0 -> tool 1.0 (aperture 1)
    Add(pads, Circle(3, 1, 1.5));       // 3.0 exactly: drilled with the largest smaller tool
    Add(pads, Circle(4, 1, 1.6));       // 3.2: a circle of the large-hole layer
    Add(pads, Circle(5, 1, 0.5, true)); // clear: no hole
    Add(pads, Square(6, 1, 1));         // a closed figure on artwork: stays
    Add(pads, Flash(7, 1));             // a flash without pen: stays
    Mark(source, pads, mware::tcDrillSource);
    Mark(source, large, mware::tcLargeHoleTarget);

    // The command's undo step: the assignment and the deletion of the sources it hands back.
    db.UndoStart();
    ASSERT_EQ(mware::MakeAutoDrills(db, 0.03, 0.03, 3.0, true, props), 0);
    const std::size_t handed_back = db.selected_geoms.size();
    EXPECT_TRUE(db.DeleteListedGeoms(false));
    db.ClearSelectedGeoms();
    db.UndoStop();

    const auto hits = Live(drill, drill_layers[1]);
    ASSERT_EQ(hits.size(), 3u);
    const struct {
        double x;
        unsigned pen;
    } expected[] = {{1, 2}, {2, 1}, {3, 1}};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const auto* flash = boost::get<figure::flush_type>(&hits[i]->figure().variant);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->point, geo::dpoint2(expected[i].x, 1));
        EXPECT_EQ(hits[i]->pen_index(), expected[i].pen);
        EXPECT_FALSE(hits[i]->without_pen());
    }
    EXPECT_TRUE(Live(drill, drill_layers[0]).empty()) << "hits go to the drill board's last layer";

    const auto circles_added = Live(source, large);
    ASSERT_EQ(circles_added.size(), 1u);
    const auto* chain = boost::get<figure::polyarc_type>(&circles_added[0]->figure().variant);
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->closed && chain->filled && !chain->negative);
    EXPECT_EQ(chain->arcs.front().center, geo::dpoint2(4, 1));
    EXPECT_DOUBLE_EQ(chain->arcs.front().radius, 1.6);

    // The four converted sources were handed back; deleting them leaves the three others.
    EXPECT_EQ(handed_back, 4u);
    EXPECT_EQ(Live(source, pads).size(), 3u);

    // One undo takes the whole assignment back.
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_TRUE(Live(drill, drill_layers[1]).empty());
    EXPECT_TRUE(Live(source, large).empty());
    EXPECT_EQ(Live(source, pads).size(), 7u);
}

TEST_F(AutoDrills, RefusalsChangeNothing) {
    const struct {
        std::vector<double> drill_tools;
        bool mark_source;
        int result;
    } cases[] = {
        {{0.8}, false, 1},
        {{}, true, 2},
        {{0.0, 0.0}, true, 2},
    };
    for (const auto& c : cases) {
        Reset();
        Build(mware::tbGerberArtwork, {0.8}, c.drill_tools);
        Add(source_layers[0], Flash(1, 1), 0);
        if (c.mark_source)
            Mark(source, source_layers[0], mware::tcDrillSource);
        EXPECT_EQ(mware::MakeAutoDrills(db, 0.03, 0.03, 3.0, true, props), c.result);
        EXPECT_TRUE(Live(drill, drill_layers[1]).empty());
        EXPECT_TRUE(db.selected_geoms.empty());
    }
}

TEST_F(AutoDrills, OnDrillArtworkOtherClosedFiguresGoToTheLargeHoleLayer) {
    Build(mware::tbDrillArtwork, {0.8}, {0.8});
    Add(source_layers[0], Square(6, 1, 1));
    Add(source_layers[0], Flash(1, 1), 0);
    Mark(source, source_layers[0], mware::tcDrillSource);
    // The first source mark counts; both columns on one layer make it a source.
    Mark(source, source_layers[1], mware::tcDrillSource);
    ASSERT_EQ(mware::MakeAutoDrills(db, 0.03, 0.03, 3.0, true, props), 0);
    EXPECT_EQ(Live(drill, drill_layers[1]).size(), 1u);
    EXPECT_EQ(db.selected_geoms.size(), 1u) << "without a large-hole layer the square stays";

    Mark(source, source_layers[1], mware::tcLargeHoleTarget);
    db.ClearSelectedGeoms();
    ASSERT_EQ(mware::MakeAutoDrills(db, 0.03, 0.03, 3.0, true, props), 0);
    EXPECT_EQ(Live(source, source_layers[1]).size(), 1u);
    EXPECT_EQ(db.selected_geoms.size(), 2u);
}

// The corpus's drill files as drill artwork (a board of kind 8 as the drill load makes it).
struct DrillForm {
    const char* folder;
    int integer_digits, decimal_digits, zero_omission;
    bool inch;
};

struct Hole {
    geo::dpoint2 centre;
    double diameter;
};

int load_drill_artwork(mware::mware_basis& db, mware::TProp_Cad& props, const fs::path& file,
                       const DrillForm& form, std::vector<Hole>& holes) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    cutils::TNCDrill data;
    std::string ignored;
    EXPECT_TRUE(data.LoadFromFile(file.string(), ignored)) << file;
    cutils::TDrillParam param = data.Param();
    if (param.zero_omission == 0)
        param.zero_omission = form.zero_omission;
    param.x_int_digits = param.y_int_digits = form.integer_digits;
    param.x_dec_digits = param.y_dec_digits = form.decimal_digits;
    data.SetParam(param);
    const double scale = form.inch ? kMillimetresPerInch : 1.0;
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<cutils::TAperture> tools;
    EXPECT_TRUE(data.MakeDrillLayer(scale, lists, false, true, tools));
    for (cutils::TAperture& tool : tools)
        tool.size1 *= scale; // board tables are in millimetres
    for (const auto& f : lists.at(0).figures)
        holes.push_back({f.third.flash().point, tools.at(static_cast<std::size_t>(f.first)).size1});
    int board = 0;
    db.AddArtworkBoard(tools, param, {}, file.string(), mware::tbDrillArtwork, props, board);
    if (!holes.empty()) {
        EXPECT_TRUE(db.LoadArtworkLayers(lists, {}, board, props, nullptr));
    }
    return board;
}

TEST_F(AutoDrills, CorpusDrillFilesBecomeHitsWithTheToolsTheRuleGives) {
    const fs::path folder = fs::path(QX_CORPUS_DIR) / "kicad/pic_programmer";
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    // The machine's tools, and the tool each of the board's drill sizes takes at +-0.03 mm.
    const std::vector<double> machine = {2.0, 0.6, 1.5, 0.8, 1.0, 1.2};
    const std::map<double, double> expected_tool = {
        {0.6, 0.6}, {0.75, 0.6}, {0.8, 0.8}, {0.9, 0.8}, {1.0, 1.0}, {1.1, 1.0},
        {1.2, 1.2}, {1.27, 1.2}, {1.3, 1.2}, {1.5, 1.5}, {2.0, 2.0}};
    const DrillForm forms[] = {{"drill_mm_decimal", 3, 3, 0, false},
                               {"drill_inch_keep_zeros", 2, 4, cutils::kLeadingZerosOmitted, true}};
    for (const DrillForm& form : forms) {
        for (const char* name : {"pic_programmer-PTH.drl", "pic_programmer-NPTH.drl"}) {
            SCOPED_TRACE(std::string(form.folder) + "/" + name);
            Reset();
            std::vector<Hole> holes;
            const int artwork =
                load_drill_artwork(db, props, folder / form.folder / name, form, holes);
            ASSERT_FALSE(holes.empty());
            std::vector<int> layers;
            const int drill_board = AddBoard("Drill", mware::tbDrill, machine, layers, {"Holes"});
            int large = 0;
            db.AddLayerToBoard(artwork, "Large", large, props);
            for (mware::Prop_Board& b : props.boards)
                if (b.handle == artwork)
                    b.layer_props.front().layer_type = mware::tcDrillSource;
            Mark(artwork, large, mware::tcLargeHoleTarget);

            ASSERT_EQ(mware::MakeAutoDrills(db, 0.03, 0.03, 3.0, true, props), 0);
            const auto hits = Live(drill_board, layers[0]);
            const auto circles_made = Live(artwork, large);
            std::size_t drilled = 0, too_large = 0;
            for (const Hole& hole : holes)
                ++(hole.diameter <= 3.0 ? drilled : too_large);
            ASSERT_EQ(hits.size(), drilled);
            ASSERT_EQ(circles_made.size(), too_large);
            EXPECT_EQ(db.selected_geoms.size(), holes.size());

            std::size_t hit = 0, circle = 0;
            for (const Hole& hole : holes) {
                if (hole.diameter > 3.0) {
                    const auto& arc =
                        boost::get<figure::polyarc_type>(circles_made[circle++]->figure().variant)
                            .arcs.front();
                    EXPECT_EQ(arc.center, hole.centre);
                    EXPECT_NEAR(arc.radius * 2, hole.diameter, 1e-9);
                    continue;
                }
                const auto* pattern = hits[hit++];
                EXPECT_EQ(boost::get<figure::flush_type>(pattern->figure().variant).point,
                          hole.centre);
                const double tool = machine.at(pattern->pen_index());
                const double nominal = std::round(hole.diameter * 100.0) / 100.0;
                const auto wanted = expected_tool.find(nominal);
                ASSERT_NE(wanted, expected_tool.end()) << "hole " << hole.diameter;
                EXPECT_EQ(tool, wanted->second) << "hole " << hole.diameter;
            }
        }
    }
}

TEST_F(AutoDrills, ADrillTableLikeTheFilesGivesEachHoleItsOwnDiameter) {
    const fs::path file =
        fs::path(QX_CORPUS_DIR) / "kicad/kit-dev-coldfire-xilinx_5213/drill_mm_decimal";
    if (!fs::is_directory(file))
        GTEST_SKIP() << "corpus board kit-dev-coldfire-xilinx_5213 not found under "
                     << QX_CORPUS_DIR;
    for (const auto& entry : fs::directory_iterator(file)) {
        SCOPED_TRACE(entry.path().filename().string());
        Reset();
        std::vector<Hole> holes;
        const DrillForm form{"drill_mm_decimal", 3, 3, 0, false};
        const int artwork = load_drill_artwork(db, props, entry.path(), form, holes);
        if (holes.empty())
            continue; // a file without holes (the board's empty NPTH file) makes no layer
        std::vector<double> table;
        for (const Hole& hole : holes)
            if (std::find(table.begin(), table.end(), hole.diameter) == table.end())
                table.push_back(hole.diameter);
        std::vector<int> layers;
        const int drill_board = AddBoard("Drill", mware::tbDrill, table, layers, {"Holes"});
        for (mware::Prop_Board& b : props.boards)
            if (b.handle == artwork)
                b.layer_props.front().layer_type = mware::tcDrillSource;
        db.ApplyProps(props);
        // No tolerance: only a tool of the hole's own diameter fits.
        ASSERT_EQ(mware::MakeAutoDrills(db, 0.0, 0.0, 100.0, false, props), 0);
        const auto hits = Live(drill_board, layers[0]);
        ASSERT_EQ(hits.size(), holes.size());
        for (std::size_t i = 0; i < holes.size(); ++i) {
            EXPECT_EQ(boost::get<figure::flush_type>(hits[i]->figure().variant).point,
                      holes[i].centre);
            EXPECT_EQ(table.at(hits[i]->pen_index()), holes[i].diameter);
        }
        EXPECT_TRUE(db.selected_geoms.empty()) << "no sources handed back without the switch";
    }
}

} // namespace
