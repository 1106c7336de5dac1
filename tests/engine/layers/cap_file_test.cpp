/*
 * Loads aperture files from the fixture folder or from text written on the spot, and compares the
 * apertures, outlines and saved text with figures worked out by hand. cap_file_load goes through
 * the current table, which is state shared between tests, puts the apertures and their shapes into
 * the fixture's list and leaves that table empty. Other tests stop halfway, calling cap_parse,
 * cap_read_file, cap_entry_shape or cap_save_file on a table of their own, which they clear
 * themselves. Lengths in a file count in units of AP_UNIT micrometres, while tables and apertures
 * hold millimetres: 254 at unit 1 becomes 0.254.
 */
#include "engine/layers/cap_apertures.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/cap_table.h"

#include "engine/base/status.h"
#include "engine/element/elem_area.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/sflash.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_list.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using testing_support::file_contents;
using testing_support::TempDir;

constexpr double kPi = 3.14159265358979323846;

std::string fixture(const std::string& name) {
    return std::string(QX_TEST_DATA_DIR) + "/layers/cap_data/" + name;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away. Binary mode keeps "\n" as one byte on every platform. A failed open is not
// reported here; it would show up in the test that reads the file.
void write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The area of a shape's paths: dark paths count, clear ones take away.
double path_area(const shape_t* shape) {
    double sum = 0;
    for (const shape_item_t* it = shape->head; it; it = it->next) {
        // Flashes add nothing to the sum, so a shape that mixes flashes and paths gets the area of
        // its paths alone.
        if (it->type != SITEM_PATH)
            continue;
        double a = 0;
        EXPECT_EQ(0, loop_area(static_cast<const loop_t*>(it->data), 1e-6, &a));
        // loop_area is positive for clockwise clear paths too, so the sign has to come from the
        // polarity and not from the direction of the loop. Overlaps are not resolved: the sum
        // equals the visible area only where dark paths lie apart and clear ones lie wholly on
        // dark.
        sum += it->polarity == SHAPE_DARK ? a : -a;
    }
    return sum;
}

int32_t count_items(const shape_t* shape, int32_t type) {
    int32_t n = 0;
    for (const shape_item_t* it = shape->head; it; it = it->next)
        n += it->type == type ? 1 : 0;
    return n;
}

// An aperture list filled by the loader, released with its shapes when the test ends.
class CapFile : public ::testing::Test {
protected:
    void SetUp() override { err_clear(); }
    void TearDown() override { EXPECT_EQ(0, aptcontent_clear(&list)); }
    // The ASSERT leaves only this helper when it fails, and the calling test runs on. Tests
    // therefore still check the list or the aperture they need after a load.
    void load(const std::string& path) {
        ASSERT_EQ(cap_file_load(path.c_str(), &list), ST_OK);
        EXPECT_EQ(cap_current()->count, 0); // the current table is left empty
    }
    // Gives a pointer into the list's own node, good until the list is cleared. An absent code is
    // not an error for apt_list_find: it returns 0 and leaves the node null, which is how tests
    // ask whether a code was refused.
    const apt_t* apt(int32_t dcode) const {
        apt_node_t* node = nullptr;
        EXPECT_EQ(0, apt_list_find(&list, dcode, &node));
        return node ? &node->apt : nullptr;
    }

    // Zeroed memory serves as a valid empty list, so SetUp needs no call to initialise it.
    apt_list_t list{};
    TempDir dir;
};

// The mark is a full line of sixteen '#', the same line that cap_save_file puts first. A missing
// file and a null path simply answer 0, so callers can ask about a path without checking it
// beforehand.
TEST_F(CapFile, RecognisedByItsFirstLine) {
    EXPECT_EQ(cap_is_file(fixture("all_kinds.cap").c_str()), 1);
    EXPECT_EQ(cap_is_file(fixture("unit_and_case.cap").c_str()), 1);
    EXPECT_EQ(cap_is_file(fixture("not_marked.cap").c_str()), 0); // fifteen '#' only
    EXPECT_EQ(cap_is_file(dir.file("missing.cap").c_str()), 0);
    EXPECT_EQ(cap_is_file(nullptr), 0);
}

// One expected row for an aperture without a shape. s0 and s1 are compared with size[0] and
// size[1]; kinds with a single dimension expect 0 in the second, and the laser codes expect 0 in
// both.
struct PlainCase {
    int32_t dcode;
    int32_t type;
    double s0, s1;
};

TEST_F(CapFile, EveryKindBecomesItsAperture) {
    load(fixture("all_kinds.cap"));
    // Twelve entries: the five plain ones below and the seven that need a shape of their own.
    EXPECT_EQ(list.count, 12);
    for (const PlainCase& c :
         {PlainCase{10, APT_ROUND, 0.254, 0}, PlainCase{11, APT_SQUARE, 0.5, 0},
          PlainCase{12, APT_RECTANGLE, 0.5, 0.2}, PlainCase{19, APT_LASER_ON, 0, 0},
          PlainCase{20, APT_LASER_OFF, 0, 0}}) {
        const apt_t* a = apt(c.dcode);
        ASSERT_NE(a, nullptr) << c.dcode;
        EXPECT_EQ(a->type, c.type) << c.dcode;
        EXPECT_NEAR(a->size[0], c.s0, 1e-12) << c.dcode;
        EXPECT_NEAR(a->size[1], c.s1, 1e-12) << c.dcode;
        EXPECT_EQ(a->shape, nullptr);
    }
    // A shape's name is "$$", the kind and the D code run together, so "$$Thermal115" is THERMAL1
    // at D code 15, not a kind numbered 115. This array and codes run in parallel and must be
    // changed together.
    const char* names[] = {"$$Cutsqr13",   "$$Cutrnd14",   "$$Thermal115", "$$Thermal216",
                           "$$Thermal317", "$$Thermal418", "$$Custom21"};
    const int32_t codes[] = {13, 14, 15, 16, 17, 18, 21};
    EXPECT_EQ(list.shapes.count, 7);
    for (int i = 0; i < 7; ++i) {
        const apt_t* a = apt(codes[i]);
        ASSERT_NE(a, nullptr) << codes[i];
        EXPECT_EQ(a->type, APT_CUSTOM);
        EXPECT_STREQ(a->shape_name, names[i]);
        EXPECT_STREQ(a->name, names[i]);
        ASSERT_NE(a->shape, nullptr);
        EXPECT_STREQ(a->shape->name, names[i]);
    }
}

TEST_F(CapFile, CutCornerSquareOutline) {
    load(fixture("all_kinds.cap"));
    const apt_t* a = apt(13); // side 1, cut 0.2
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->size[0], 1.0, 1e-12);
    EXPECT_NEAR(a->size[1], 1.0, 1e-12);
    const shape_t* s = a->shape;
    ASSERT_EQ(s->count, 1);
    ASSERT_EQ(s->head->type, SITEM_PATH);
    EXPECT_EQ(s->head->polarity, SHAPE_DARK);
    const auto* loop = static_cast<const loop_t*>(s->head->data);
    // Four shortened sides and four corner cuts.
    EXPECT_EQ(loop->count, 8);
    // Each cut takes off a right triangle with legs of 0.2, which is 0.2 * 0.2 / 2 = 0.02, so the
    // area left is 0.92.
    EXPECT_NEAR(path_area(s), 1.0 - 4 * 0.02, 1e-9);
    EXPECT_EQ(loop_orientation(loop), 1); // dark paths run counter-clockwise
}

TEST_F(CapFile, ThermalAndCutRoundOutlines) {
    load(fixture("all_kinds.cap"));
    // Round thermal: outer 2, inner 1, four gaps of 0.3 on the axes.
    const shape_t* t1 = apt(15)->shape;
    EXPECT_EQ(count_items(t1, SITEM_PATH), 4);
    // The ring less four strips of half width 0.15 across it.
    const auto half_strip = [](double r, double h) {
        return h * std::sqrt(r * r - h * h) + r * r * std::asin(h / r);
    };
    const double ring = kPi * (1.0 - 0.25);
    // The four strips may be subtracted one by one because they meet only within 0.15 of each
    // axis, well inside the inner radius of 0.5. The result is about 2.3562 - 0.6046 = 1.7516.
    EXPECT_NEAR(path_area(t1), ring - 4 * (half_strip(1.0, 0.15) - half_strip(0.5, 0.15)), 1e-5);
    // The gaps lie on the axes, so the box ends where they cut the outer circle.
    EXPECT_NEAR(apt(15)->size[0], 2 * std::sqrt(1 - 0.15 * 0.15), 1e-6);
    EXPECT_NEAR(apt(15)->size[1], 2 * std::sqrt(1 - 0.15 * 0.15), 1e-6);
    // Offset square thermal and square thermal: four pieces inside the 2 x 2 square.
    for (int32_t code : {16, 17}) {
        const shape_t* s = apt(code)->shape;
        EXPECT_EQ(count_items(s, SITEM_PATH), 4) << code;
        // The upper bound is the 2 x 2 square less a 1 x 1 opening, so the gaps must have removed
        // something. The lower bound catches pieces that are lost or collapsed.
        EXPECT_LT(path_area(s), 4.0 - 1.0) << code;
        EXPECT_GT(path_area(s), 1.0) << code;
        EXPECT_NEAR(apt(code)->size[0], 2.0, 1e-6) << code;
    }
    // Round thermal with a square hole.
    EXPECT_EQ(count_items(apt(18)->shape, SITEM_PATH), 4);
    EXPECT_LT(path_area(apt(18)->shape), kPi - 1.0);
    // Cut round: a disc of diameter 2 cut 0.3 deep on the right and 0.4 on the left.
    const apt_t* crnd = apt(14);
    EXPECT_EQ(count_items(crnd->shape, SITEM_PATH), 1);
    // The disc now runs from x = -0.6 to x = 0.7. It is 1.3 wide, but the size is 1.4 because it
    // has to cover the shape symmetrically about the origin.
    EXPECT_NEAR(crnd->size[0], 2 * 0.7, 1e-6); // the larger of |xmin| and |xmax|, twice
    EXPECT_NEAR(crnd->size[1], 2.0, 1e-6);
    // Circular segment of a unit disc beyond a chord at distance d, acos(d) - d * sqrt(1 - d * d).
    // A cut 0.3 deep puts the chord at 0.7 and removes about 0.2955; one 0.4 deep puts it at 0.6
    // and removes about 0.4473.
    const double segment_03 = std::acos(0.7) - 0.7 * std::sqrt(1 - 0.49);
    const double segment_04 = std::acos(0.6) - 0.6 * std::sqrt(1 - 0.36);
    EXPECT_NEAR(path_area(crnd->shape), kPi - segment_03 - segment_04, 1e-3);
}

TEST_F(CapFile, CustomBodyShape) {
    load(fixture("all_kinds.cap"));
    const apt_t* a = apt(21);
    const shape_t* s = a->shape;
    // The items stay in the order of the body. That order matters because a clear item takes away
    // from what comes before it, so the test walks the list with next instead of searching by
    // type.
    ASSERT_EQ(s->count, 3);
    // The line of width 0.1 from (0, 0) to (5, 0) with square ends reaching 0.05 beyond.
    const shape_item_t* line = s->head;
    EXPECT_EQ(line->type, SITEM_PATH);
    EXPECT_EQ(line->polarity, SHAPE_DARK);
    box_t box{};
    EXPECT_EQ(0, loop_box(static_cast<const loop_t*>(line->data), &box));
    expect_box(box, -0.05, -0.05, 5.05, 0.05, "line", 1e-9);
    // The clear filled circle: a round flash of diameter 1.
    const shape_item_t* circle = line->next;
    ASSERT_EQ(circle->type, SITEM_FLASH);
    EXPECT_EQ(circle->polarity, SHAPE_CLEAR);
    const auto* flash = static_cast<const sflash_t*>(circle->data);
    EXPECT_EQ(flash->apt.type, APT_ROUND);
    EXPECT_NEAR(flash->apt.size[0], 1.0, 1e-12);
    // The loop: a quarter disc of radius 1 as one path of three pieces.
    const shape_item_t* loop = circle->next;
    ASSERT_EQ(loop->type, SITEM_PATH);
    EXPECT_EQ(static_cast<const loop_t*>(loop->data)->count, 3);
    double area = 0;
    EXPECT_EQ(0, loop_area(static_cast<const loop_t*>(loop->data), 1e-6, &area));
    EXPECT_NEAR(area, kPi / 4, 1e-4);
    // Sized by the shape's box about the origin: x up to 5.05, y up to 1.
    EXPECT_NEAR(a->size[0], 10.1, 1e-9);
    EXPECT_NEAR(a->size[1], 2.0, 1e-9);
}

TEST_F(CapFile, UnitsLetterCaseAndRefusedCodes) {
    load(fixture("unit_and_case.cap"));
    const apt_t* round = apt(10); // 25 units of 10 micrometres
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->type, APT_ROUND);
    EXPECT_NEAR(round->size[0], 0.25, 1e-12);
    const apt_t* thermal = apt(11); // THERMAL12 reads as THERMAL1
    ASSERT_NE(thermal, nullptr);
    // The trailing 2 of the keyword is dropped before the name is built: kind Thermal1 and D code
    // 11 give "$$Thermal111".
    EXPECT_STREQ(thermal->shape_name, "$$Thermal111");
    EXPECT_EQ(apt(9), nullptr);  // D codes up to 9 never become apertures
    EXPECT_EQ(apt(12), nullptr); // unknown keyword
    ASSERT_NE(apt(13), nullptr); // FILL is BKFILL; the words after OVAL read on
    EXPECT_EQ(apt(13)->type, APT_LASER_ON);
    ASSERT_NE(apt(14), nullptr); // a missing number reads as 0
    EXPECT_EQ(apt(14)->size[0], 0.0);
}

// A file that is unmarked or absent loads as ST_OK with nothing added, so callers can't tell it
// from an empty one by the status. A file that breaks off keeps the entries and body items read up
// to that point.
TEST_F(CapFile, UnmarkedMissingAndTruncatedFiles) {
    load(fixture("not_marked.cap"));
    EXPECT_EQ(list.count, 0);
    load(dir.file("missing.cap"));
    EXPECT_EQ(list.count, 0);
    load(fixture("truncated.cap"));
    ASSERT_NE(apt(10), nullptr);
    ASSERT_NE(apt(21), nullptr); // the body read as far as it goes
    EXPECT_EQ(apt(21)->shape->count, 2);
    // A missing file alone is no error, as shown above, so this status comes from the null list.
    EXPECT_EQ(cap_file_load("x", nullptr), ST_BAD_ARG);
}

// Repeated D codes are neither merged nor refused: three entries make three apertures. The first
// keeps the plain name and later ones get _1, _2 and so on. A cut of 600 on a side of 1000 passes
// the half side of 500, yet its empty shape still takes up a name.
TEST_F(CapFile, ShapeNamesStayUnique) {
    write(dir.file("twice.cap"), std::string(CAP_FILE_MARK) +
                                     "\nNO 20 CUTSQR 1000 100 NO 20 CUTSQR 1000 600 NO 20 CUTSQR "
                                     "1000 100\n");
    load(dir.file("twice.cap"));
    ASSERT_EQ(list.count, 3);
    EXPECT_STREQ(list.head->apt.shape_name, "$$Cutsqr20");
    EXPECT_STREQ(list.head->next->apt.shape_name, "$$Cutsqr20_1");
    EXPECT_STREQ(list.tail->apt.shape_name, "$$Cutsqr20_2");
    EXPECT_EQ(list.head->next->apt.shape->count, 0); // a cut beyond half the side: no outline
}

// Converting the same entry twice must give two names, since the check for a free name looks at
// the shapes already in the list. Both shapes belong to the list and go with it in TearDown; the
// test frees only the table.
TEST_F(CapFile, ShapeNamesFoundInTheListItself) {
    cap_table_t table;
    EXPECT_EQ(0, cap_table_init(&table));
    ASSERT_EQ(cap_parse(&table, "NO 20 CUTSQR 1000 100 NO 20 ROUND 100"), ST_OK);
    shape_t* first = nullptr;
    shape_t* second = nullptr;
    ASSERT_EQ(cap_entry_shape(&list, table.head, &first), ST_OK);
    ASSERT_EQ(cap_entry_shape(&list, table.head, &second), ST_OK);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->name, "$$Cutsqr20");
    EXPECT_STREQ(second->name, "$$Cutsqr20_1");
    shape_t* none = nullptr;
    EXPECT_EQ(cap_entry_shape(&list, table.tail, &none), ST_OK); // a round has no shape
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(list.shapes.count, 2);
    EXPECT_EQ(0, cap_table_clear(&table));
}

TEST_F(CapFile, BadUnitsKeepTheDefault) {
    // Zero, negative, not a number, infinite and too large: such a unit is ignored without failing
    // the read, and the entry after it is still taken. With the unit left at 1, ROUND 254 comes
    // out as 0.254.
    for (const char* unit : {"0MICRON", "-5", "nan", "inf", "1e300"}) {
        write(dir.file("unit.cap"),
              std::string(CAP_FILE_MARK) + "\nAP_UNIT " + unit + "\nNO 10 ROUND 254\n");
        cap_table_t table;
        // Unlike cap_parse, cap_read_file is handed the table without a cap_table_init before it.
        EXPECT_EQ(0, cap_read_file(dir.file("unit.cap").c_str(), &table));
        EXPECT_EQ(table.unit, 1.0) << unit;
        ASSERT_EQ(table.count, 1);
        EXPECT_NEAR(static_cast<const double*>(table.head->params)[0], 0.254, 1e-12);
        EXPECT_EQ(0, cap_table_clear(&table));
    }
}

TEST_F(CapFile, WrittenAndReadBack) {
    cap_table_t table;
    ASSERT_EQ(cap_read_file(fixture("all_kinds.cap").c_str(), &table), ST_OK);
    ASSERT_EQ(table.count, 12);
    const std::string path = dir.file("out.cap");
    ASSERT_EQ(cap_save_file(path.c_str(), &table), ST_OK);
    const std::string text = file_contents(path);
    // rfind with position 0 can match only at the very start, so this tests that the text begins
    // with the header.
    EXPECT_EQ(text.rfind("################\nVersionNo.  V1.1\nAP_UNIT 1MICRON\n\n", 0), 0u);
    EXPECT_NE(text.find("No 10   ROUND      254\n"), std::string::npos) << text;
    EXPECT_NE(text.find("No 16   THERMAL2   2000 1000 300 100 0\n"), std::string::npos);
    // The keyword is padded to its column even when no values follow, so the trailing spaces are
    // part of the expected line.
    EXPECT_NE(text.find("No 19   BKFILL    \n"), std::string::npos);

    cap_table_t again;
    ASSERT_EQ(cap_read_file(path.c_str(), &again), ST_OK);
    ASSERT_EQ(again.count, table.count);
    // The loop ends with the shorter list, which is why the counts are asserted equal first.
    for (const cap_entry_t *a = table.head, *b = again.head; a && b; a = a->next, b = b->next) {
        EXPECT_EQ(a->dcode, b->dcode);
        EXPECT_EQ(a->kind, b->kind);
        // params is an untyped record; cap_value_count tells how many doubles can be read from it
        // for this kind.
        const int32_t n = cap_value_count(a->kind);
        for (int32_t i = 0; i < n; ++i)
            EXPECT_NEAR(static_cast<const double*>(a->params)[i],
                        static_cast<const double*>(b->params)[i], 1e-12)
                << a->dcode << " value " << i;
    }
    EXPECT_EQ(0, cap_table_clear(&table));
    EXPECT_EQ(0, cap_table_clear(&again));
}

TEST_F(CapFile, WritingInAnotherUnit) {
    cap_table_t table;
    EXPECT_EQ(0, cap_table_init(&table));
    table.unit = 10;
    double* d = cap_values_new(1);
    // The array passes to the table with cap_add, and the test doesn't free it.
    d[0] = 0.25;
    EXPECT_EQ(0, cap_add(&table, 10, CAP_ROUND, d));
    EXPECT_EQ(0, cap_add(&table, 11, CAP_CUSTOM, nullptr)); // no record: nothing to write
    const std::string path = dir.file("ten.cap");
    ASSERT_EQ(cap_save_file(path.c_str(), &table), ST_OK);
    // Comparing everything from AP_UNIT to the end also proves that D code 11 left no line behind.
    // The value is 0.25 mm = 250 micrometres, or 25 units of 10.
    EXPECT_EQ(file_contents(path).substr(file_contents(path).find("AP_UNIT")),
              "AP_UNIT 10MICRON\n\nNo 10   ROUND      25\n");
    // cap_save_file doesn't create folders, so an absent one fails at the open. A null table, in
    // contrast, counts as nothing to do.
    EXPECT_EQ(cap_save_file(dir.file("no/folder.cap").c_str(), &table), ST_WRITE_OPEN);
    EXPECT_EQ(cap_save_file(path.c_str(), nullptr), ST_OK);
    EXPECT_EQ(0, cap_table_clear(&table));
}

TEST_F(CapFile, CurrentTableCanBeSetAndRestored) {
    cap_table_t own;
    EXPECT_EQ(0, cap_table_init(&own));
    // Only the pointer is kept, so own has to stay alive while it is current. Setting nullptr at
    // the end goes back to the built-in table before own leaves scope.
    cap_set_current(&own);
    EXPECT_EQ(cap_current(), &own);
    ASSERT_EQ(cap_read_current(fixture("all_kinds.cap").c_str()), ST_OK);
    EXPECT_EQ(own.count, 12);
    load(fixture("all_kinds.cap")); // the load releases what the current table held
    EXPECT_EQ(own.count, 0);
    cap_set_current(nullptr);
    EXPECT_EQ(cap_current(), cap_builtin());
}

// Word salads of the file's own vocabulary: whatever order the words come in, reading, turning
// into apertures and shapes, writing and reading back end without a fault.
TEST_F(CapFile, ScrambledFilesNeverFault) {
    // Besides keywords and braces the list holds awkward numbers: negatives, fractions, zero, and
    // 2147483648, which is one more than an int32_t can hold.
    const char* vocabulary[] = {"NO",       "No",      "20",     "-7",     "1000",   "2147483648",
                                "12.5",     "ROUND",   "LINE",   "CUTSQR", "CUTRND", "THERMAL2",
                                "THERMAL4", "FILL",    "CUSTOM", "FLASH",  "{",      "}",
                                "LINE*",    "PLIN",    "PLGN",   "PLGF",   "ARCE",   "CIRC",
                                "RECT",     "THR2",    "CRND",   "LLOP",   "RLOP",   "*",
                                "AP_UNIT",  "VERSION", "x",      "0",      "-0.5"};
    // The fixed seed repeats the same salads from run to run with one standard library. Another
    // library may turn the same generator output into different picks.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<size_t> pick(0, sizeof vocabulary / sizeof vocabulary[0] - 1);
    for (int round = 0; round < 100; ++round) {
        std::string text;
        for (int w = 0; w < 80; ++w)
            text += std::string(vocabulary[pick(random)]) + " ";
        cap_table_t table;
        EXPECT_EQ(0, cap_table_init(&table));
        ASSERT_EQ(cap_parse(&table, text.c_str()), ST_OK);
        for (const cap_entry_t* e = table.head; e; e = e->next)
            EXPECT_EQ(0, cap_entry_to_aperture(&list, e));
        const std::string path = dir.file("scrambled.cap");
        ASSERT_EQ(cap_save_file(path.c_str(), &table), ST_OK);
        cap_table_t again;
        ASSERT_EQ(cap_read_file(path.c_str(), &again), ST_OK);
        // Whatever the parser accepted must survive being written and read. The words are printed
        // on failure so that the round can be repeated by hand.
        EXPECT_EQ(again.count, table.count) << text;
        EXPECT_EQ(0, cap_table_clear(&again));
        EXPECT_EQ(0, cap_table_clear(&table));
        // Emptying the list here keeps shapes and their names from piling up over the rounds.
        // TearDown then clears an empty list, which is allowed.
        EXPECT_EQ(0, aptcontent_clear(&list));
    }
}

} // namespace

TEST(CapTable, EntriesInitEmptiesTheListAndKeepsTheUnit) {
    cap_table_t table;
    EXPECT_EQ(0, cap_table_init(&table));
    table.unit = 25.4;
    ASSERT_EQ(cap_add(&table, 10, CAP_CUSTOM, nullptr), ST_OK);
    ASSERT_EQ(cap_add(&table, 11, CAP_CUSTOM, nullptr), ST_OK);
    // The entries change hands first: cap_entries_init frees nothing.
    cap_table_t held = table;
    ASSERT_EQ(cap_entries_init(&table), ST_OK);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.head, nullptr);
    EXPECT_EQ(table.tail, nullptr);
    EXPECT_DOUBLE_EQ(table.unit, 25.4);
    EXPECT_EQ(held.count, 2);
    EXPECT_EQ(cap_table_clear(&held), ST_OK);
    EXPECT_EQ(cap_entries_init(nullptr), ST_BAD_ARG);
}
