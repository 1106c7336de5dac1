// The RS-274X load into engine layers: arrays by polarity and step-and-repeat, D codes renumbered
// when a file redefines them, regions closed and split into their contours, knock-outs, and the
// file's arcs; and the save of such layers with its header, polarity and repeat blocks.

#include "engine/base/messages.h"
#include "engine/base/status.h"
#include "engine/commands/commands.h"
#include "engine/element/elem_records.h"
#include "engine/element/etext.h"
#include "engine/element/loop.h"
#include "engine/gerber/gbr_apt_check.h"
#include "engine/gerber/gbr_load.h"
#include "engine/gerber/gbr_save.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_counts.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/msg_log.h"
#include "engine/merge/mrg2.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class GerberLoad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, engine_init()); }
    void TearDown() override { engine_term(); }

    // The layer made by loading the text as an RS-274X file.
    layer_t* load(const std::string& text, int32_t number = 5) {
        const std::string path = dir.file("board" + std::to_string(++files) + ".gbr");
        std::ofstream(path, std::ios::binary) << text;
        gbr_load_req_t request;
        EXPECT_EQ(0, gbr_load_req_init(&request));
        request.source = path.c_str();
        request.layer = number;
        request.zero_draw = 0;
        request.region_opt_a = request.region_accept = request.region_opt_b = 0;
        EXPECT_EQ(gbr_load_274x(&request), 0);
        return layer_last();
    }

    std::vector<arr_t*> root_arrays(layer_t* layer) {
        std::vector<arr_t*> arrays;
        for (arr_t* a = arr_group_first(layer_root_group(layer)); a; a = arr_next(a))
            arrays.push_back(a);
        return arrays;
    }

    std::vector<litem_t*> items(arr_t* array) {
        std::vector<litem_t*> list;
        for (litem_t* i = array && array->shape ? lshape_first(array->shape) : nullptr; i;
             i = litem_next(i))
            list.push_back(i);
        return list;
    }

    bool logged(int32_t number) {
        msg_log_entry_t* entry = nullptr;
        return msg_log_find(msg_log_of(prj_current()), "vrk/274x", number, nullptr, &entry) == 0 &&
               entry;
    }

    std::string saved_text(int32_t number, const gbr_format_t* format = nullptr) {
        const std::string path = dir.file("saved.gbr");
        EXPECT_EQ(gbr_save_274x(number, path.c_str(), format, nullptr), GBR_SAVE_OK);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempDir dir;
    int files = 0;
};

// A closed loop of lines through the points, in their order.
void add_polygon_loop(loops_t* loops, const std::vector<pt_t>& points, uint32_t flags = 0) {
    loop_t* loop = nullptr;
    ASSERT_EQ(loops_add(loops, &loop), 0);
    for (size_t k = 0; k < points.size(); ++k) {
        line_t line{points[k], points[(k + 1) % points.size()]};
        elem_t e{ELEM_LINE, &line};
        ASSERT_EQ(loop_add_seg(loop, &e, nullptr), 0);
    }
    loop->flags |= LOOP_CLOSED | flags;
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

const char* const kHeader = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*";

TEST_F(GerberLoad, EveryChangeOfPolarityStartsAnArray) {
    layer_t* layer =
        load(std::string(kHeader) +
             "%LPD*%X0Y0D03*%LPD*%X10000Y0D03*%LPC*%X20000Y0D03*%LPD*%X30000Y0D03*M02*");
    const std::vector<arr_t*> arrays = root_arrays(layer);
    ASSERT_EQ(arrays.size(), 3u);
    EXPECT_FALSE(arr_has_flag(arrays[0], ARR_CLEAR));
    EXPECT_TRUE(arr_has_flag(arrays[1], ARR_CLEAR));
    EXPECT_FALSE(arr_has_flag(arrays[2], ARR_CLEAR));
    EXPECT_EQ(items(arrays[0]).size(), 2u);
}

// The load measures its shapes once at its end instead of item by item: every shape's box is
// then what measuring it gives (its apertures' reach included), and an item added afterwards
// widens it again as for any shape.
TEST_F(GerberLoad, EveryShapeIsMeasuredOnceTheLoadEnds) {
    struct case_t {
        const char* name;
        std::string data;
        box_t all; // the union of the shape boxes
    };
    const case_t cases[] = {
        {"flashes", "X0Y0D03*X30000Y10000D03*M02*", {-0.05, -0.05, 3.05, 1.05}},
        {"draws and a clear region",
         "X0Y0D02*X20000Y0D01*X20000Y20000D01*%LPC*%G36*X5000Y5000D02*X15000Y5000D01*"
         "X15000Y15000D01*X5000Y5000D01*G37*%LPD*%X40000Y0D03*M02*",
         {-0.05, -0.05, 4.05, 2.05}},
        {"a repeated block",
         "%SRX2Y1I5.0J0*%X0Y0D03*X10000Y0D03*%SR*%M02*",
         {-0.05, -0.05, 1.05, 0.05}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        layer_t* layer = load(std::string(kHeader) + c.data);
        ASSERT_NE(layer, nullptr);
        box_t all{};
        bool has = false;
        for (lshape_t* s = layer->shapes.head; s; s = s->next) {
            EXPECT_FALSE(s->box_later);
            if (!lshape_first(s))
                continue;
            box_t measured{};
            ASSERT_EQ(0, lshape_box(s, 1, &measured));
            EXPECT_EQ(s->box.xmin, measured.xmin);
            EXPECT_EQ(s->box.ymin, measured.ymin);
            EXPECT_EQ(s->box.xmax, measured.xmax);
            EXPECT_EQ(s->box.ymax, measured.ymax);
            if (!has)
                all = s->box;
            all = {std::fmin(all.xmin, s->box.xmin), std::fmin(all.ymin, s->box.ymin),
                   std::fmax(all.xmax, s->box.xmax), std::fmax(all.ymax, s->box.ymax)};
            has = true;
        }
        ASSERT_TRUE(has);
        EXPECT_NEAR(all.xmin, c.all.xmin, 1e-9);
        EXPECT_NEAR(all.ymin, c.all.ymin, 1e-9);
        EXPECT_NEAR(all.xmax, c.all.xmax, 1e-9);
        EXPECT_NEAR(all.ymax, c.all.ymax, 1e-9);
        // A line added after the load reaches out of the box: the box grows with it.
        lshape_t* shape = layer->shapes.head;
        line_t far{{0, 0}, {50, 60}};
        const elem_t e{ELEM_LINE, &far};
        ASSERT_EQ(0, lshape_add_elem(shape, 10, &e, nullptr));
        EXPECT_GE(shape->box.xmax, 50.0);
        EXPECT_GE(shape->box.ymax, 60.0);
        ASSERT_EQ(0, layer_delete(layer));
    }
}

// The layer's counts of points, lines and arcs are those of a walk over every item's
// primitives, whatever form the load stored each item in (single elements, joined tracks of
// lines and arcs as compact paths, circles, regions).
TEST_F(GerberLoad, PrimitiveCountsAreThoseOfAWalkOverEveryItem) {
    struct case_t {
        const char* name;
        std::string data;
    };
    const case_t cases[] = {
        {"flashes and a lone draw", "X0Y0D03*X10000Y0D03*X0Y0D02*X0Y10000D01*M02*"},
        {"a joined track of lines", "X0Y0D02*X10000Y0D01*X10000Y10000D01*X20000Y10000D01*M02*"},
        {"lines and arcs joined", "G75*X0Y0D02*X10000Y0D01*G03X20000Y0I5000J0D01*G01X30000Y0D01*"
                                  "G02X40000Y0I5000J0D01*M02*"},
        {"a whole circle", "G75*X10000Y0D02*G03X10000Y0I-10000J0D01*M02*"},
        {"a region beside draws", "G36*X0Y0D02*X10000Y0D01*X10000Y10000D01*X0Y0D01*G37*"
                                  "X20000Y0D02*X30000Y0D01*X20000Y0D03*M02*"},
    };
    int32_t paths = 0; // compact paths among the items
    int32_t arcs = 0;
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        layer_t* layer = load(std::string(kHeader) + c.data);
        ASSERT_NE(layer, nullptr);
        layer_counts_t walked{};
        for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
            for (litem_t* item = lshape_first(s); item; item = litem_next(item)) {
                if (litem_is_region(item)) {
                    ++walked.dark_regions;
                    continue;
                }
                paths += gitem_kind(item->item.code) == GI_IPATH;
                gitem_iter_t it;
                for (elem_t* e = gitem_first_prim(&item->item, &it); e; e = gitem_next_prim(&it)) {
                    const uint32_t kind = elem_kind(e->flags);
                    walked.points += kind == ELEM_POINT;
                    walked.lines += kind == ELEM_LINE;
                    walked.arcs += kind == ELEM_ARC || kind == ELEM_CIRCLE;
                }
            }
        layer_counts_t counted{};
        ASSERT_EQ(0, layer_count_prims(layer, &counted));
        EXPECT_GT(counted.points + counted.lines + counted.arcs, 0);
        EXPECT_EQ(counted.points, walked.points);
        EXPECT_EQ(counted.lines, walked.lines);
        EXPECT_EQ(counted.arcs, walked.arcs);
        EXPECT_EQ(counted.dark_regions, walked.dark_regions);
        arcs += counted.arcs;
        ASSERT_EQ(0, layer_delete(layer));
    }
    EXPECT_GT(paths, 0);
    EXPECT_GT(arcs, 0);
}

TEST_F(GerberLoad, StepAndRepeatInInchAndRepeatedBlocksKeepTheirArray) {
    layer_t* layer = load("%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*%SRX3Y2I5.0J4.0*%X0Y0D03*"
                          "%SRX3Y2I5.0J4.0*%X1000Y0D03*%SRX2Y1*%%SR*%X0Y0D03*M02*");
    const std::vector<arr_t*> arrays = root_arrays(layer);
    ASSERT_EQ(arrays.size(), 2u);
    EXPECT_EQ(arrays[0]->nx, 3);
    EXPECT_EQ(arrays[0]->ny, 2);
    EXPECT_NEAR(arrays[0]->step_x, 127.0, 1e-9);
    EXPECT_NEAR(arrays[0]->step_y, 101.6, 1e-9);
    EXPECT_EQ(items(arrays[0]).size(), 2u);
    EXPECT_EQ(arrays[1]->nx, 1); // SRX2Y1 without steps was refused, SR reset
    EXPECT_TRUE(logged(70));
}

TEST_F(GerberLoad, RepeatWithMirrorHoldsRepeatOutsideAndMirrorInside) {
    layer_t* layer = load(std::string(kHeader) + "%SRX3Y2I1J1*%%MIA1B0*%X0Y0D03*M02*");
    const std::vector<arr_t*> arrays = root_arrays(layer);
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_TRUE(arr_has_flag(arrays[0], ARR_REPEAT_OUTER));
    EXPECT_EQ(arrays[0]->nx, 3);
    ASSERT_NE(arrays[0]->sub, nullptr);
    arr_t* inner = arr_group_first(arrays[0]->sub);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(arr_has_flag(inner, ARR_REPEAT_INNER));
    EXPECT_TRUE(xform_mirror_x(&inner->xform));
    EXPECT_FALSE(xform_mirror_y(&inner->xform));
    EXPECT_EQ(items(inner).size(), 1u);
}

TEST_F(GerberLoad, ARedefinedApertureGetsANumberOfItsOwn) {
    layer_t* layer = load(std::string(kHeader) +
                          "X0Y0D03*%ADD10C,0.3*%D10*X10000Y0D03*%ADD10C,0.1*%D10*X0Y0D03*M02*");
    const std::vector<litem_t*> list = items(root_arrays(layer)[0]);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->dcode, 10);
    EXPECT_EQ(list[1]->dcode, 901);
    EXPECT_EQ(list[2]->dcode, 10); // equal to the first definition: that one is reused
    apt_t* apt = nullptr;
    EXPECT_EQ(0, apt_list_find_apt(&layer->attr.aptset->apts, 901, &apt));
    ASSERT_NE(apt, nullptr);
    EXPECT_NEAR(apt->size[0], 0.3, 1e-9);
}

TEST_F(GerberLoad, RegionsAreClosedAndSplitIntoTheirContours) {
    layer_t* layer =
        load(std::string(kHeader) + "G36*X0Y0D02*X10000Y0D01*X10000Y10000D01*X100Y0D01*"
                                    "X50000Y0D02*X60000Y0D01*X60000Y10000D01*X50000Y0D01*G37*M02*");
    const std::vector<litem_t*> list = items(root_arrays(layer)[0]);
    ASSERT_EQ(list.size(), 2u);
    // The first contour, which missed its start, was closed with a line; both are stored
    // counter-clockwise.
    const double areas[] = {0.495, 0.5};
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(litem_is_region(list[k]));
        EXPECT_EQ(list[k]->dcode, DCODE_REGION);
        double area = 0;
        EXPECT_EQ(0, litem_region_area(list[k], &area));
        EXPECT_NEAR(area, areas[k], 1e-6);
    }
}

// The region codes are found among blocks with and without other G codes: blocks without any
// G, and blocks whose G codes are others, leave the region as it is.
TEST_F(GerberLoad, RegionCodesAreFoundAmongBlocksWithAndWithoutOtherCodes) {
    struct case_t {
        const char* name;
        const char* body;
    };
    const case_t cases[] = {
        {"alone", "G36*X0Y0D02*X10000Y0D01*X10000Y10000D01*X0Y0D01*G37*"},
        {"among other G codes",
         "G01*G36*G01X0Y0D02*X10000Y0D01*G01X10000Y10000D01*G04 a note*X0Y0D01*G37*G01*"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        layer_t* layer = load(std::string(kHeader) + c.body + "X20000Y0D03*M02*");
        ASSERT_NE(layer, nullptr);
        int32_t regions = 0, others = 0;
        double area = 0;
        for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
            for (litem_t* it = lshape_first(s); it; it = litem_next(it)) {
                if (!litem_is_region(it)) {
                    ++others;
                    continue;
                }
                ++regions;
                EXPECT_EQ(0, litem_region_area(it, &area));
            }
        EXPECT_EQ(regions, 1);
        EXPECT_EQ(others, 1); // the flash after the region
        EXPECT_NEAR(area, 0.5, 1e-9);
        ASSERT_EQ(0, layer_delete(layer));
    }
}

// A file without parameters or drawings is taken for RS-274X data only when all its blocks are
// comments (G04, G4, also after blanks) or program stops (M0...); any other block refuses it.
TEST_F(GerberLoad, AFileOfCommentsAndStopsOnlyIsNoFault) {
    const struct {
        const char* text;
        int32_t status;
    } cases[] = {
        {"G04 a comment*G4 another*  G04 indented*M02*", 0},
        {"G04 one*M00*M02*", 0},
        {"G04 one*G01*M02*", ST_BAD_STATE},
        {"G75*M02*", ST_BAD_STATE},
        {"M1*M02*", ST_BAD_STATE},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file("blocks" + std::to_string(++files) + ".gbr");
        std::ofstream(path, std::ios::binary) << c.text;
        gbr_load_req_t request;
        ASSERT_EQ(0, gbr_load_req_init(&request));
        request.source = path.c_str();
        request.layer = 5;
        EXPECT_EQ(gbr_load_274x(&request), c.status) << c.text;
    }
}

// The aperture check after a load tells tracks by what they draw, joined tracks (stored as
// compact paths) and single draws alike: a slanted line with a square aperture, and lines or
// arcs that an aperture of another shape cannot draw, are reported with the D code.
TEST_F(GerberLoad, TheApertureCheckTellsWhatEachTrackDraws) {
    const struct {
        const char* body;
        int32_t code; // the message expected, 0 for none
    } cases[] = {
        {"D11*X0Y0D02*X10000Y10000D01*X20000Y0D01*", MSG_CHECK_APT_SQUARE_LINE},
        {"D11*X0Y0D02*X10000Y10000D01*", MSG_CHECK_APT_SQUARE_LINE},
        {"D12*X0Y0D02*X10000Y0D01*X10000Y10000D01*", MSG_CHECK_APT_CANNOT_DRAW},
        {"D11*X0Y0D02*X10000Y0D01*X10000Y10000D01*", 0},
        {"D10*X0Y0D02*X10000Y10000D01*X20000Y0D01*", 0},
        {"D11*G75*X0Y0D02*X10000Y0D01*G03X10000Y10000I0J5000D01*", MSG_CHECK_APT_CANNOT_DRAW},
        {"D10*G75*X0Y0D02*X10000Y0D01*G03X10000Y10000I0J5000D01*", 0},
        // Lone draws and flashes, each stored as one element.
        {"D12*X0Y0D02*X10000Y0D01*", MSG_CHECK_APT_CANNOT_DRAW},
        {"D11*X0Y0D02*X0Y10000D01*", 0},
        {"D12*X0Y0D03*X5000Y5000D03*", 0},
    };
    const std::string apertures = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%%ADD11R,0.1X0.1*%"
                                  "%ADD12O,0.1X0.2*%";
    for (const auto& c : cases) {
        layer_t* layer = load(apertures + c.body + "M02*");
        msg_list_t messages;
        msg_list_init(&messages);
        gbr_check_apertures(layer, &messages);
        int32_t found = 0;
        for (const msg_node_t* n = messages.head; n; n = n->next)
            found = n->code;
        EXPECT_EQ(found, c.code) << c.body;
        EXPECT_LE(messages.count, 1) << c.body;
        msg_list_clear(&messages);
    }
}

TEST_F(GerberLoad, ASelfCrossingRegionIsRepairedIntoLoopsThatDoNotCross) {
    layer_t* layer = load(std::string(kHeader) + "G36*X0Y0D02*X10000Y10000D01*X10000Y0D01*"
                                                 "X0Y10000D01*X0Y0D01*G37*M02*");
    const std::vector<litem_t*> list = items(root_arrays(layer)[0]);
    ASSERT_EQ(list.size(), 2u);
    for (litem_t* item : list) {
        EXPECT_TRUE(litem_is_region(item));
        double area = 0;
        EXPECT_EQ(0, litem_region_area(item, &area));
        EXPECT_NEAR(area, 0.25, 1e-6);
    }
}

TEST_F(GerberLoad, ARegionThatFoldsBackLosesItsSpike) {
    layer_t* layer = load(std::string(kHeader) + "G36*X0Y0D02*X20000Y0D01*X10000Y0D01*"
                                                 "X10000Y10000D01*X0Y0D01*G37*M02*");
    double total = 0;
    for (litem_t* item : items(root_arrays(layer)[0])) {
        double area = 0;
        EXPECT_EQ(0, litem_region_area(item, &area));
        total += area;
    }
    EXPECT_NEAR(total, 0.5, 1e-6);
}

TEST_F(GerberLoad, AFullCircleInARegionIsAFilledCircle) {
    layer_t* layer =
        load(std::string(kHeader) + "G36*G75*X10000Y0D02*G03X10000Y0I-10000J0D01*G37*M02*");
    const std::vector<litem_t*> list = items(root_arrays(layer)[0]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(litem_is_region(list[0]));
    double area = 0;
    EXPECT_EQ(0, litem_region_area(list[0], &area));
    EXPECT_NEAR(area, M_PI, 1e-3);
}

TEST_F(GerberLoad, AKnockOutBoxIsAClearFilledRectangle) {
    layer_t* layer = load(std::string(kHeader) + "X0Y0D03*%KOCX1.0Y2.0I3.0J4.0*%X0Y0D03*M02*");
    const std::vector<arr_t*> arrays = root_arrays(layer);
    ASSERT_EQ(arrays.size(), 3u);
    EXPECT_TRUE(arr_has_flag(arrays[1], ARR_CLEAR));
    const std::vector<litem_t*> list = items(arrays[1]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(litem_is_region(list[0]));
    double area = 0;
    EXPECT_EQ(0, litem_region_area(list[0], &area));
    EXPECT_NEAR(area, 12.0, 1e-6);
}

TEST_F(GerberLoad, TheFormatAndAperturesOfAnIncludeFileApply) {
    // The include file sits beside the main file and holds the header: 2.4 digits in inch.
    std::ofstream(dir.file("header.gbr"), std::ios::binary) << "%FSLAX24Y24*%%MOIN*%%ADD10C,0.05*%";
    layer_t* layer = load("%IFheader.gbr*%D10*X0Y0D02*X10000Y0D01*M02*");
    ASSERT_NE(layer, nullptr);
    box_t box{};
    ASSERT_EQ(layer_extent(layer, &box), 0);
    // A draw of 1 inch with a 0.05 inch round aperture.
    EXPECT_NEAR(box.xmin, -0.635, 1e-6);
    EXPECT_NEAR(box.xmax, 25.4 + 0.635, 1e-6);
}

TEST_F(GerberLoad, AperturesAndCoordinatesAreReadInTheUnitInForceWhereTheyStand) {
    // Each file flashes one aperture; the layer's extent in millimetres tells both the flash's
    // place and its aperture's size.
    const struct {
        const char* name;
        const char* text;
        double x0, x1; // millimetres
    } cases[] = {
        {"an inch aperture flashed at millimetres", "%MOIN*%%ADD10C,0.1*%%MOMM*%D10*X100000Y0D03*",
         10.0 - 1.27, 10.0 + 1.27},
        {"a millimetre aperture flashed at inches", "%MOMM*%%ADD11C,1*%%MOIN*%D11*X10000Y0D03*",
         25.4 - 0.5, 25.4 + 0.5},
        {"G70 turns the coordinates to inch", "%MOMM*%%ADD11C,1*%G70*D11*X10000Y0D03*", 24.9, 25.9},
        {"G71 back to millimetres", "%MOMM*%%ADD11C,1*%G70*G71*D11*X10000Y0D03*", 0.5, 1.5},
        {"a macro parameter read in millimetres in an inch file",
         "%MOIN*%%AMBOX*21,1,$1,$1,0,0,0*%%MOMM*%%ADD12BOX,2*%%MOIN*%D12*X10000Y0D03*", 24.4, 26.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layer_t* layer = load(std::string("%FSLAX24Y24*%") + c.text + "M02*");
        ASSERT_NE(layer, nullptr);
        box_t box{};
        ASSERT_EQ(layer_extent(layer, &box), 0);
        EXPECT_NEAR(box.xmin, c.x0, 1e-6);
        EXPECT_NEAR(box.xmax, c.x1, 1e-6);
    }
}

TEST_F(GerberLoad, AKnockOutByItsMarginCoversTheImageDrawnAfterItOnly) {
    // The knock-out's box is the smallest box around the image of the figures that follow it
    // up to the next KO (or the end of the file), widened by the margin: the 4 x 2 mm dark
    // region drawn before it is not part of it. The flashes use the 0.1 mm round aperture.
    const std::string region = "G36*X0Y0D02*X40000Y0D01*X40000Y20000D01*X0Y20000D01*X0Y0D01*G37*";
    const struct {
        const char* name;
        std::string data;
        double area; // of the clear box; 0 for no box at all
    } cases[] = {
        {"a flash after it", region + "%KOCK0.5*%X50000Y0D03*%KO*%", 1.1 * 1.1},
        {"a flash and a draw, the file's end closing it",
         region + "%KOCK0.5*%X50000Y0D03*X50000Y10000D02*X70000Y10000D01*", 3.1 * 2.1},
        {"the next KO closes it", region + "%KOCK0.5*%X50000Y0D03*%KO*%X90000Y0D03*", 1.1 * 1.1},
        {"nothing after it", region + "%KOCK0.5*%", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layer_t* layer = load(std::string(kHeader) + c.data + "M02*");
        ASSERT_NE(layer, nullptr);
        std::vector<litem_t*> clear_items;
        for (arr_t* array : root_arrays(layer))
            if (arr_has_flag(array, ARR_CLEAR))
                for (litem_t* item : items(array))
                    clear_items.push_back(item);
        if (c.area == 0.0) {
            EXPECT_TRUE(clear_items.empty());
            continue;
        }
        ASSERT_EQ(clear_items.size(), 1u);
        double area = 0;
        EXPECT_EQ(0, litem_region_area(clear_items[0], &area));
        EXPECT_NEAR(area, c.area, 1e-6);
    }
}

TEST_F(GerberLoad, AKnockOutAroundDrawingsFarOffTheOriginHoldsToTheUnitRange) {
    // 3000 mm either side: beyond what the knock-out box's 1e-6 mm units hold in 32 bits.
    layer_t* layer =
        load(std::string(kHeader) + "%KOCK0.5*%X-30000000Y0D02*X30000000Y0D01*%KO*%M02*");
    ASSERT_NE(layer, nullptr);
    const std::vector<arr_t*> arrays = root_arrays(layer);
    ASSERT_FALSE(arrays.empty());
    ASSERT_TRUE(arr_has_flag(arrays[0], ARR_CLEAR));
    const std::vector<litem_t*> list = items(arrays[0]);
    ASSERT_EQ(list.size(), 1u);
    double area = 0;
    EXPECT_EQ(0, litem_region_area(list[0], &area));
    // A proper rectangle over the whole range a layer's units hold (the margin cannot go beyond
    // it), and the draw's 0.1 mm stroke widened by the 0.5 mm margin across: not a wrapped box.
    const double width = (static_cast<double>(INT32_MAX) - INT32_MIN) / 1e6;
    EXPECT_NEAR(area, width * 1.1, 1e-6 * width);
}

// The first element of the first item of the first array.
elem_t* first_prim(layer_t* layer, gitem_iter_t* it) {
    arr_t* a = arr_group_first(layer_root_group(layer));
    return gitem_first_prim(&lshape_first(a->shape)->item, it);
}

// A single-quadrant arc from 100 to 30 degrees clockwise about (5, 5), radius 10: its quarter
// lies across the y axis, so the centre is not on the side of the start that the end's
// position alone would tell.
const char* const kQuadrantAcrossTheYAxis =
    "G74*X32635Y148481D02*G02X136603Y100000I17365J98481D01*";

TEST_F(GerberLoad, ArcsInBothQuadrantModes) {
    struct {
        const char* data;
        pt_t centre;
        int32_t dir;
    } cases[] = {
        {"G75*X0Y0D02*G02X100000Y0I50000J0D01*", {5, 0}, -1},
        {"G74*X0Y0D02*G03X10000Y10000I0J10000D01*", {0, 1}, 1},
        {"G74*X0Y0D02*G02X10000Y10000I10000J0D01*", {1, 0}, -1},
        // -30 to +30 degrees about the origin, radius 10: start and end share x.
        {"G74*X86603Y-50000D02*G03X86603Y50000I86603J50000D01*", {0, 0}, 1},
        {"G74*X86603Y50000D02*G02X86603Y-50000I86603J50000D01*", {0, 0}, -1},
        // 60 to 120 degrees: start and end share y.
        {"G74*X50000Y86603D02*G03X-50000Y86603I50000J86603D01*", {0, 0}, 1},
        {kQuadrantAcrossTheYAxis, {5, 5}, -1},
    };
    for (const auto& c : cases) {
        layer_t* layer = load(std::string(kHeader) + c.data + "M02*");
        gitem_iter_t it;
        elem_t* e = first_prim(layer, &it);
        ASSERT_NE(e, nullptr) << c.data;
        ASSERT_EQ(elem_kind(e->flags), ELEM_ARC) << c.data;
        const auto* arc = static_cast<const arc_t*>(e->data);
        EXPECT_NEAR(arc->centre.x, c.centre.x, 1e-6) << c.data;
        EXPECT_NEAR(arc->centre.y, c.centre.y, 1e-6) << c.data;
        EXPECT_EQ(arc->dir, c.dir) << c.data;
    }
    // Single quadrant from start to end through half a turn: no such arc, a straight draw.
    layer_t* layer = load(std::string(kHeader) + "G74*X0Y0D02*G02X100000Y0I50000J0D01*M02*");
    gitem_iter_t it;
    EXPECT_EQ(elem_kind(first_prim(layer, &it)->flags), ELEM_LINE);
}

// A circle of radius 3.209 about (3.543, 7.677) as four quarter arcs with unsigned offsets and
// no quadrant mode, as files of the time when the single quadrant was the default wrote them.
const char* const kQuartersWithoutMode = "X67520Y76770D02*G03X35430Y108860I32090D01*"
                                         "X3350Y76770J32090*X35430Y44690I32080*"
                                         "X67520Y76770J32080*";

// The centres of the arcs of the layer's first item.
std::vector<pt_t> arc_centres(layer_t* layer) {
    std::vector<pt_t> centres;
    arr_t* a = arr_group_first(layer_root_group(layer));
    gitem_iter_t it;
    for (elem_t* e = gitem_first_prim(&lshape_first(a->shape)->item, &it); e;
         e = gitem_next_prim(&it))
        if (elem_kind(e->flags) == ELEM_ARC)
            centres.push_back(static_cast<const arc_t*>(e->data)->centre);
    return centres;
}

TEST_F(GerberLoad, QuarterArcsOfAFileThatStatesNoQuadrantModeFitTheirCircle) {
    const std::vector<pt_t> centres =
        arc_centres(load(std::string(kHeader) + kQuartersWithoutMode + "M02*"));
    ASSERT_EQ(centres.size(), 4u);
    for (const pt_t& c : centres) {
        EXPECT_NEAR(c.x, 3.543, 1e-3);
        EXPECT_NEAR(c.y, 7.677, 1e-3);
    }
    // A file that says G75 means its offsets as they stand.
    const std::vector<pt_t> stated =
        arc_centres(load(std::string(kHeader) + "G75*" + kQuartersWithoutMode + "M02*"));
    ASSERT_FALSE(stated.empty());
    EXPECT_GT(stated[0].x, 5);
}

// A disc of radius 5 as four single-quadrant arcs from 45 to 135 degrees and on: each arc
// crosses an axis, so its ends share x or y.
const char* const kQuadrantDisc = "G36*G74*X35355Y-35355D02*G03X35355Y35355I35355J35355D01*"
                                  "X-35355Y35355I35355J35355D01*X-35355Y-35355I35355J35355D01*"
                                  "X35355Y-35355I35355J35355D01*G37*";
// Its radius as the ends' digits give it.
const double kQuadrantDiscArea = M_PI * 2 * 3.5355 * 3.5355;

double region_area_sum(const std::vector<litem_t*>& list) {
    double total = 0;
    for (litem_t* item : list) {
        double area = 0;
        EXPECT_TRUE(litem_is_region(item));
        EXPECT_EQ(0, litem_region_area(item, &area));
        total += area;
    }
    return total;
}

TEST_F(GerberLoad, ASingleQuadrantRegionOfArcsAcrossTheAxesIsADisc) {
    layer_t* layer = load(std::string(kHeader) + kQuadrantDisc + "M02*");
    const std::vector<litem_t*> list = items(root_arrays(layer)[0]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(region_area_sum(list), kQuadrantDiscArea, 1e-4);
}

TEST_F(GerberLoad, SingleQuadrantArcsAreSavedAsArcs) {
    load(std::string(kHeader) + kQuadrantAcrossTheYAxis + kQuadrantDisc + "M02*", 9);
    const std::string text = saved_text(9);
    EXPECT_EQ(text.find("G74"), std::string::npos);
    EXPECT_NE(text.find("G75"), std::string::npos);
    layer_t* again = load(text, 10);
    gitem_iter_t it;
    elem_t* e = first_prim(again, &it);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(elem_kind(e->flags), ELEM_ARC);
    const auto* arc = static_cast<const arc_t*>(e->data);
    EXPECT_NEAR(arc->centre.x, 5, 1e-3);
    EXPECT_NEAR(arc->centre.y, 5, 1e-3);
    EXPECT_EQ(arc->dir, -1);
    std::vector<litem_t*> regions;
    for (litem_t* item : items(root_arrays(again)[0]))
        if (litem_is_region(item))
            regions.push_back(item);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_NEAR(region_area_sum(regions), kQuadrantDiscArea, 1e-4);
}

TEST_F(GerberLoad, TheSaveWritesItsHeaderAndEachPolarityAndRepeatOnce) {
    load(std::string(kHeader) + "%SRX2Y1I5J0*%X0Y0D03*%LPC*%X1000Y0D03*%LPD*%X2000Y0D03*"
                                "X0Y0D02*X10000Y0D01*M02*",
         9);
    gbr_format_t format;
    EXPECT_EQ(0, gbr_format_init(&format));
    const std::string text = saved_text(9, &format);
    EXPECT_EQ(text.find("%FSLAX33Y33*%\n%MOMM*%\n%SFA1.000B1.000*%\n%MIA0B0*%\n%IPPOS*%\n"), 0u);
    EXPECT_EQ(text.find("%IR"), std::string::npos);
    EXPECT_NE(text.find("%ADD10C,0.1000*%"), std::string::npos);
    EXPECT_NE(text.find("%SRX2Y1I5.00000J0.00000*%"), std::string::npos);
    EXPECT_EQ(text.find("%SRX2Y1", text.find("%SRX2Y1") + 1), std::string::npos);
    EXPECT_EQ(text.find("%LPD*%"), text.find("%LPD*%", 0)); // first array: dark
    EXPECT_NE(text.find("%LPC*%"), std::string::npos);
    EXPECT_NE(text.find("X0D02*\nG01X1000D01*"), std::string::npos); // 3.3 digits, Y unchanged
    EXPECT_NE(text.rfind("M02*\n"), std::string::npos);
}

TEST_F(GerberLoad, InternalCodesAreWrittenWithTheirReplacements) {
    layer_t* layer = load(std::string(kHeader) + "X0Y0D03*X1000Y0D03*X2000Y0D03*M02*", 9);
    std::vector<litem_t*> list = items(root_arrays(layer)[0]);
    ASSERT_EQ(list.size(), 3u);
    list[0]->dcode = DCODE_REGION;
    list[1]->dcode = 9990050;
    list[2]->dcode = 9990100;
    const std::string text = saved_text(9);
    EXPECT_NE(text.find("D9001*"), std::string::npos);
    EXPECT_NE(text.find("D9002*"), std::string::npos);
    EXPECT_EQ(text.find("X2"), std::string::npos); // 9990100 and above: not written
}

TEST_F(GerberLoad, ThePlainSaveWritesNoParameters) {
    load(std::string(kHeader) + "G36*X0Y0D02*X10000Y0D01*X10000Y10000D01*X0Y0D01*G37*M02*", 9);
    const std::string path = dir.file("plain.gbr");
    gbr_format_t format;
    EXPECT_EQ(0, gbr_format_init(&format));
    ASSERT_EQ(gbr_save_plain(9, path.c_str(), &format), GBR_SAVE_OK);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find('%'), std::string::npos);
    EXPECT_NE(text.str().find("G36*"), std::string::npos);
    EXPECT_NE(text.str().find("G37*"), std::string::npos);
}

// A text is saved as its glyph outlines: a letter with a counter (a square ring) and a stroke
// overlapping it become one region whose area is the union minus the counter; an outline text
// writes its class-1 loops as regions and draws the others.
TEST_F(GerberLoad, TextsAreSavedAsTheirGlyphOutlines) {
    layer_t* layer = load(std::string(kHeader) + "X0Y0D03*M02*", 9);
    arr_t* array = root_arrays(layer)[0];
    ASSERT_EQ(0, litem_unlink(array->shape, items(array)[0]));

    etext_t text;
    EXPECT_EQ(0, etext_init(&text));
    ASSERT_EQ(etext_set_text(&text, "O"), 0);
    loops_t glyphs;
    EXPECT_EQ(0, loops_init(&glyphs));
    add_polygon_loop(&glyphs, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});          // counter-clockwise
    add_polygon_loop(&glyphs, {{3, 3}, {3, 7}, {7, 7}, {7, 3}}, LOOP_CLASS1); // the counter
    add_polygon_loop(&glyphs, {{8, 0}, {12, 0}, {12, 10}, {8, 10}});          // overlapping
    ASSERT_EQ(etext_set_glyphs(&text, &glyphs), 0);
    elem_t element{ELEM_TEXT, &text};
    ASSERT_EQ(lshape_add_elem(array->shape, 10, &element, nullptr), 0);

    const std::string merged = saved_text(9);
    EXPECT_EQ(occurrences(merged, "G36*"), 1u);
    EXPECT_EQ(occurrences(merged, "G37*"), 1u);
    const std::string path = dir.file("text.gbr");
    std::ofstream(path, std::ios::binary) << merged;
    gbr_load_req_t request;
    EXPECT_EQ(0, gbr_load_req_init(&request));
    request.source = path.c_str();
    request.layer = 10;
    request.region_opt_a = request.region_accept = request.region_opt_b = 0;
    ASSERT_EQ(gbr_load_274x(&request), 0);
    double area = 0;
    int32_t regions = 0;
    for (arr_t* a : root_arrays(layer_last()))
        for (litem_t* item : items(a))
            if (litem_is_region(item)) {
                double one = 0;
                EXPECT_EQ(litem_region_area(item, &one), 0);
                area += one;
                ++regions;
            }
    EXPECT_EQ(regions, 1);
    EXPECT_NEAR(area, 12.0 * 10.0 - 4.0 * 4.0, 1e-6);

    // The outline form: the counter as a region, the other two loops drawn.
    ASSERT_EQ(0, litem_unlink(array->shape, items(array)[0]));
    etext_set_outline_flag(&text);
    ASSERT_EQ(lshape_add_elem(array->shape, 10, &element, nullptr), 0);
    const std::string outlined = saved_text(9);
    EXPECT_EQ(occurrences(outlined, "G36*"), 1u);
    EXPECT_EQ(occurrences(outlined, "D02*"), 1u + 2u); // the region and the two drawn loops

    // Without glyph loops nothing is written for the text.
    ASSERT_EQ(0, litem_unlink(array->shape, items(array)[0]));
    etext_free_glyphs(&text);
    ASSERT_EQ(lshape_add_elem(array->shape, 10, &element, nullptr), 0);
    const std::string empty = saved_text(9);
    EXPECT_EQ(occurrences(empty, "G36*"), 0u);
    EXPECT_EQ(occurrences(empty, "D01*"), 0u);
    etext_clear(&text);
    EXPECT_EQ(0, loops_clear(&glyphs));
}

} // namespace
