// The document's layers as DXF groups: the layer names by type and copper side, each figure
// kind as its flat figure, and a whole document with hidden and user layers left out, read back
// from the written text.
#include "mware/dxf_export_groups.h"

#include "database_fixture.h"

#include <map>

namespace {

using namespace db_test;
using cutils::TComposite2Prim;

TEST(DXFLayerName, FollowsTheCamNamesAndTheCopperSides) {
    struct Row {
        const char* name;
        mware::TCadLayerType type;
        const char* expected;
    };
    const Row rows[] = {
        {"Isolation", 6, "Mill_Top"},
        {"x", 10, "Drill"},
        {"Cut", 13, "Supp_Bottom"},
        {"Top", 0, "Pattern_Top"},
        {"ﾊﾟﾀｰﾝ(表)", 1, "Pattern_Top"},
        {"Bottom", 2, "Pattern_Bottom"},
        {"ﾊﾟﾀｰﾝ(裏)", 5, "Pattern_Bottom"},
        // A later entry of the table overrides the CAM name of the layer's own type.
        {"Top", 6, "Pattern_Top"},
        {"Bottom", 12, "Pattern_Bottom"},
        // The last entry is the layer's own type: its CAM name stays.
        {"Top", 13, "Supp_Bottom"},
        {"a.b.c", 0, "a_b_c"},
        {"1.2.3.4.5.6.7.8.9.10", 4, "1_2_3_4_5_6_7_8_9.10"},
        {"F.Cu", 6, "Mill_Top"},
        {"plain", 19, "plain"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(mware::DXFLayerName(row.name, row.type), row.expected)
            << row.name << " type " << row.type;
}

class DXFExportGroups : public database_fixture {
protected:
    // The flat figures of one pattern with the given closed flag in its state word.
    cutils::TGeometricDatasComposite figures_of(const figure& f, bool closed) {
        mware::Prop_Pattern prop;
        if (closed)
            prop.state |= mware::psClosed;
        const pattern p(f, prop);
        cutils::TGeometricDatasComposite group("L");
        mware::AppendDXFFigures(p, group);
        return group;
    }

    static figure arc_chain(double a0, double a1) {
        chain::arcs_type vertices;
        vertices.push_back(geo::arc2<double>(point(1, 2), 3.0, a0, a1));
        return figure(chain(vertices, false, false, false));
    }
};

TEST_F(DXFExportGroups, EachFigureKindBecomesItsFlatFigure) {
    struct Row {
        const char* what;
        figure f;
        bool closed_state;
        std::int32_t kind;  // of the one flat figure, or kNone for none
        bool closed_flag;   // the figure's closed flag in the group
        double radius = -1; // a circle's radius where checked
    };
    const double turn = 6.283185307179586;
    const Row rows[] = {
        {"flash", flash(4, 5), false, TComposite2Prim::kCircle, true, 0.0},
        {"text", text(1, 1, "R1"), false, TComposite2Prim::kText, true},
        {"circle figure", circle(0, 0, 2.5), false, TComposite2Prim::kCircle, true, 2.5},
        {"whole arc 0 to a full turn", arc_chain(0, turn), false, TComposite2Prim::kCircle, true,
         3.0},
        {"whole arc the other way", arc_chain(turn, 0), false, TComposite2Prim::kCircle, true,
         3.0},
        {"full turn from 0.1", arc_chain(0.1, 0.1 + turn), false, TComposite2Prim::kChain, false},
        {"part arc, closed state", arc_chain(0, 1), true, TComposite2Prim::kChain, true},
        {"line", corners({point(0, 0), point(5, 0)}, false, false), false,
         TComposite2Prim::kChain, false},
        {"closed rectangle",
         corners({point(0, 0), point(5, 0), point(5, 5), point(0, 5)}, true, true), true,
         TComposite2Prim::kChain, true},
    };
    for (const Row& row : rows) {
        const auto group = figures_of(row.f, row.closed_state);
        ASSERT_EQ(group.figures.size(), 1u) << row.what;
        const auto& item = group.figures.front();
        EXPECT_EQ(item.first, 0) << row.what;
        EXPECT_EQ(item.third.kind(), row.kind) << row.what;
        EXPECT_EQ(item.second, row.closed_flag) << row.what;
        if (row.radius >= 0) {
            EXPECT_DOUBLE_EQ(item.third.circle().radius, row.radius) << row.what;
        }
    }
    EXPECT_DOUBLE_EQ(figures_of(flash(4, 5), false).figures[0].third.circle().center.x(), 4.0);
    EXPECT_EQ(figures_of(text(1, 1, "R1"), false).figures[0].third.text().text(), "R1");
}

TEST_F(DXFExportGroups, AGroupGivesEveryChainOfItsMembers) {
    figure::group_type members;
    members.push_back(corners({point(0, 0), point(1, 0), point(1, 1)}, true, false));
    members.push_back(corners({point(2, 0), point(3, 0), point(3, 1)}, true, false));
    const auto group = figures_of(figure(members), true);
    ASSERT_EQ(group.figures.size(), 2u);
    EXPECT_EQ(group.figures[1].third.chain().arcs.front().center.x(), 2.0);
}

TEST_F(DXFExportGroups, VisibleLayersButUserLayersAreWrittenAndReadBack) {
    // Artwork: "Top" made a copper layer (type 0), "Bottom" hidden; a user layer with a figure;
    // Drill: "Holes" of the drill type.
    const int artwork = props.boards[0].handle;
    const int top = props.boards[0].layer_props[0].handle;
    const int bottom = props.boards[0].layer_props[1].handle;
    const int user = add_layer(artwork, "notes");
    const int drill = props.boards[1].handle;
    const int holes = props.boards[1].layer_props[0].handle;
    add(artwork, top, corners({point(0, 0), point(10, 0)}, false, false), 0);
    add(artwork, top, flash(3, 4), 0);
    add(artwork, top, circle(5, 5, 1), 0);
    add(artwork, top, corners({point(0, 0), point(4, 0), point(4, 4), point(0, 4)}, true, true),
        0);
    add(artwork, bottom, circle(1, 1, 1));
    add(artwork, user, circle(1, 1, 1));
    add(drill, holes, flash(7, 8));
    add(drill, holes, flash(9, 8));

    mware::TProp_Cad shown;
    db.CollectProps(shown);
    shown.boards[0].layer_props[0].layer_type = 0;
    shown.boards[0].layer_props[1].layer_type = 0;
    shown.boards[0].layer_props[1].visible = false;
    shown.boards[0].layer_props[2].layer_type = mware::tcUser;
    shown.boards[1].layer_props[0].layer_type = mware::tcDrill;

    cutils::Tdxf_basis out;
    mware::BuildDXFExport(db, shown, {"Standard"}, out);
    cutils::Tdxf_basis back;
    std::string trace;
    ASSERT_TRUE(back.dxf_in_bytes(out.dxf_text(), trace, nullptr)) << trace;

    std::vector<std::string> layer_names;
    for (const auto& record : back.tables.layer.records)
        layer_names.push_back(record.name);
    EXPECT_EQ(layer_names, (std::vector<std::string>{"Pattern_Top", "Drill"}));
    std::map<std::string, std::vector<std::int32_t>> kinds;
    for (const auto& entity : back.entities.entities)
        kinds[entity->layer].push_back(entity->entity_code);
    using C = cutils::TdxfEntityCode;
    EXPECT_EQ(kinds["Pattern_Top"],
              (std::vector<std::int32_t>{C::dxfLine, C::dxfPoint, C::dxfCircle, C::dxfPolyline}));
    EXPECT_EQ(kinds["Drill"], (std::vector<std::int32_t>{C::dxfPoint, C::dxfPoint}));
    EXPECT_EQ(kinds.size(), 2u);
}

TEST_F(DXFExportGroups, TwoLayersOfOneNameGiveTwoRecords) {
    mware::TProp_Cad shown;
    db.CollectProps(shown);
    // Named other than the copper sides, both take the CAM name of their type.
    shown.boards[0].layer_props[0].name = "Isolation 1";
    shown.boards[0].layer_props[1].name = "Isolation 2";
    shown.boards[0].layer_props[0].layer_type = 6;
    shown.boards[0].layer_props[1].layer_type = 6;
    shown.boards[1].layer_props[0].visible = false;
    add(props.boards[0].handle, props.boards[0].layer_props[1].handle, circle(1, 1, 1));
    cutils::Tdxf_basis out;
    mware::BuildDXFExport(db, shown, {}, out);
    ASSERT_EQ(out.tables.layer.records.size(), 2u);
    EXPECT_EQ(out.tables.layer.records[0].name, "Mill_Top");
    EXPECT_EQ(out.tables.layer.records[1].name, "Mill_Top");
    ASSERT_EQ(out.entities.entities.size(), 1u);
    EXPECT_EQ(out.entities.entities.front()->layer, "Mill_Top");
}

} // namespace
