// Aperture-set files: apertures and custom shapes written and read back, the section rules of
// the reader, the registry file, and the statuses of files that cannot be read or written.

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/loop.h"
#include "engine/element/path.h"
#include "engine/element/sflash.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/aptfiles_file.h"
#include "engine/layers/aptio.h"
#include "engine/layers/cshapes_file.h"
#include "engine/layers/iap_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using testing_support::file_contents;
using testing_support::TempDir;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete on return. Binary mode keeps each "\n" as one byte. An existing file is replaced,
// which lets loops reuse one path.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A list with names that need the text-field code, and a custom shape of every item form: a
// round flash at a point, a flash along a path, and a closed clear path.
void fill_sample(apt_list_t* list) {
    aptcontent_init(list);
    // Commas separate the fields of an aperture line, so the comma in this name, and the blanks
    // and quotes in the next, would break the line if they were written as they stand.
    apt_list_put_sizes(list, 10, APT_ROUND, 0.254, 0, "pad, top");
    apt_list_put_sizes(list, 11, APT_RECTANGLE, 1.5, 0.5, "a b \"c\"");
    // The aperture is stored before its shape exists and knows it only by name. The pointer is set
    // by the linking step at the end.
    apt_list_put_custom(list, 12, APT_CUSTOM, 2, 2, "my shape", "my shape", nullptr);
    shape_t* shape = nullptr;
    EXPECT_EQ(0, shapes_add(&list->shapes, "my shape", &shape));
    shape->id = 4;
    const pt_t centre{0.5, 0};
    EXPECT_EQ(0, shape_add_round_flash(shape, SHAPE_DARK, &centre, 0.25));
    elem_t path{};
    EXPECT_EQ(0, epath_elem_init(&path));
    line_t a{{0, 0}, {1, 0}};
    line_t b{{1, 0}, {1, 1}};
    const elem_t pa{ELEM_LINE, &a};
    const elem_t pb{ELEM_LINE, &b};
    // The two sides meet at (1, 0), so they form one connected path for the pen to follow.
    EXPECT_EQ(0, epath_append(&path, &pa));
    EXPECT_EQ(0, epath_append(&path, &pb));
    apt_t pen{};
    pen.type = APT_ROUND;
    pen.size[0] = 0.1;
    EXPECT_EQ(0, shape_add_flash(shape, SHAPE_DARK, &pen, &path));
    // The path is freed while the shape lives on, and its two lines are locals of this function,
    // so the flash item must not depend on either.
    EXPECT_EQ(0, epath_elem_free(&path));
    // The box call below names no item: its sides go to the path opened here, and the closing call
    // ends that same path. The three calls have to stay in this order.
    EXPECT_EQ(0, shape_add_path(shape, SHAPE_CLEAR, nullptr));
    EXPECT_EQ(0, shape_path_add_box_xy(shape, -0.5, -0.5, 0.5, 0.5));
    EXPECT_EQ(0, shape_close_path(shape));
    // Linking goes last because it matches shape names, and "my shape" has to be in the list by
    // then.
    aptcontent_link_shapes(list);
}

TEST(IapFile, WrittenListReadsBackWithItsShapesAndWritesTheSameText) {
    TempDir dir;
    apt_list_t list{};
    fill_sample(&list);
    const std::string path = dir.file("set.gap");
    ASSERT_EQ(iap_save(path.c_str(), &list), 0);
    EXPECT_EQ(iap_is_file(path.c_str()), 1);

    apt_list_t back{};
    aptcontent_init(&back);
    // D99 is not in the saved list, so the equality check below fails if reading adds to the old
    // contents instead of replacing them.
    apt_list_put_sizes(&back, 99, APT_SQUARE, 1, 0, "replaced");
    ASSERT_EQ(iap_load(path.c_str(), &back), 0);
    EXPECT_EQ(aptcontent_equal(&list, &back), 1);
    EXPECT_STREQ(back.head->apt.name, "pad, top");
    EXPECT_STREQ(back.head->next->apt.name, "a b \"c\"");
    ASSERT_EQ(back.shapes.count, 1);
    const shape_t* shape = back.shapes.head;
    EXPECT_STREQ(shape->name, "my shape");
    EXPECT_EQ(shape->id, 4);
    EXPECT_EQ(shape->count, list.shapes.head->count);
    EXPECT_EQ(back.tail->apt.shape, shape); // linked by name
    // The box is not empty after reading, so the extent of the shape is available without another
    // step by the caller.
    EXPECT_GT(shape->box.xmax - shape->box.xmin, 0.0);

    const std::string again = dir.file("again.gap");
    ASSERT_EQ(iap_save(again.c_str(), &back), 0);
    // Comparing the bytes also catches a change in order or number format between two writes of
    // equal lists.
    EXPECT_EQ(file_contents(again), file_contents(path));
    EXPECT_EQ(0, aptcontent_clear(&list));
    EXPECT_EQ(0, aptcontent_clear(&back));
}

TEST(IapFile, SectionRulesOfTheReader) {
    TempDir dir;
    // A 110 line fills the aperture opened by the 100 line before it, so on its own it makes none
    // and the count is 0. A repeated D code is kept twice, giving 2. The last two texts lack the
    // closing "1" line and are still read without an error.
    const struct {
        const char* what;
        const char* text;
        int32_t count;
    } cases[] = {
        {"only aperture lines", "0\t:iap_file\t(\n110\t:1,0.5,0,0,0,0,0,-,,\n1\t:iap_file\t)\n", 0},
        {"a D code twice", "0\t:iap_file\t(\n100\t:10\n110\t:1,0.5\n100\t:10\n110\t:2,0.5\n", 2},
        {"comments and unknown keys", "; note\n0\t:iap_file\t(\n150\t:x\n100\t:10\n110\t:1,0.5\n",
         1},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file("case.gap");
        write_file(path, c.text);
        apt_list_t list{};
        // Each case starts from an empty list, so its count comes from its own text alone.
        aptcontent_init(&list);
        EXPECT_EQ(iap_load(path.c_str(), &list), 0) << c.what;
        EXPECT_EQ(list.count, c.count) << c.what;
        EXPECT_EQ(0, aptcontent_clear(&list));
    }
}

TEST(IapFile, CustomApertureWithoutItsShapeKeepsNoShape) {
    TempDir dir;
    apt_list_t list{};
    aptcontent_init(&list);
    // The aperture refers to a shape called "lost" that no shape in the list carries.
    apt_list_put_custom(&list, 10, APT_CUSTOM, 1, 1, nullptr, "lost", nullptr);
    shape_t* unnamed = nullptr;
    EXPECT_EQ(0, shapes_new(&list.shapes, &unnamed)); // a shape without a name is not written
    const pt_t origin{0, 0};
    EXPECT_EQ(0, shape_add_round_flash(unnamed, SHAPE_DARK, &origin, 1));
    const std::string path = dir.file("lost.gap");
    ASSERT_EQ(iap_save(path.c_str(), &list), 0);
    apt_list_t back{};
    aptcontent_init(&back);
    EXPECT_EQ(0, iap_load(path.c_str(), &back));
    ASSERT_EQ(back.count, 1);
    // The name survives the round trip although the pointer stays null, so the broken reference is
    // still visible to the caller and is no read error.
    EXPECT_STREQ(back.head->apt.shape_name, "lost");
    EXPECT_EQ(back.head->apt.shape, nullptr);
    // The unnamed shape had an item, so it is the missing name, not emptiness, that keeps it out
    // of the file.
    EXPECT_EQ(back.shapes.count, 0);
    EXPECT_EQ(0, aptcontent_clear(&list));
    EXPECT_EQ(0, aptcontent_clear(&back));
}

TEST(CshapesFile, StandAloneShapeFileRoundTrips) {
    TempDir dir;
    apt_list_t list{};
    fill_sample(&list);
    const std::string path = dir.file("shapes.txt");
    ASSERT_EQ(cshapes_save(path.c_str(), &list.shapes), 0);
    shapes_t back{};
    ASSERT_EQ(cshapes_load(path.c_str(), &back), 0);
    ASSERT_EQ(back.count, 1);
    EXPECT_EQ(back.head->count, list.shapes.head->count);
    // Items keep the order in which fill_sample added them: round flash, flash along a path, clear
    // path. The second is therefore the path flash and the tail is the clear one.
    const shape_item_t* path_flash = back.head->head->next;
    ASSERT_EQ(path_flash->type, SITEM_FLASH);
    // The comparison is exact: 0.1 has to come back from the text as the same double.
    EXPECT_EQ(static_cast<const sflash_t*>(path_flash->data)->apt.size[0], 0.1);
    EXPECT_EQ(back.head->tail->polarity, SHAPE_CLEAR);
    EXPECT_EQ(0, aptcontent_clear(&list));
    // The shapes stand alone here, outside an aperture list, so they are released one by one. The
    // next pointer is read first because the node is gone after shape_free.
    for (shape_t* s = back.head; s;) {
        shape_t* next = s->next;
        shape_free(s);
        s = next;
    }
}

TEST(CshapesFile, PathItemFollowedDirectlyByAFlashIsClosed) {
    // Two sides of a square as a dark path item; a flash follows with or without a new item
    // line, as a single flash or as a flash along a path. Either way the path item is closed.
    const char* const flashes[] = {"210\t:1|0.0,0.0\n", "220\t:(\n230\t:1|0.0,0.0\n240\t:)\n"};
    TempDir dir;
    const std::string path = dir.file("shapes.txt");
    // Two item lines times two flash forms give four files, all expected to read alike.
    for (const char* item_line : {"120\t:1\n", ""}) {
        for (const char* flash : flashes) {
            const std::string what = std::string(item_line) + flash;
            // The sides run (0,0) to (1,0) to (1,1) and stop there. Closing adds the side back to
            // (0,0), so the path counts 3 sides although the file holds 2.
            write_file(path, std::string("0\t:custom_file\t(\n100\t:s\n110\t:1\n120\t:2\n"
                                         "300\t:2|0.0,0.0,1.0,0.0\n300\t:2|1.0,0.0,1.0,1.0\n") +
                                 item_line + "200\t:1,0.1,0,0,0,0,0,-,,\n" + flash +
                                 "1\t:custom_file\t)\n");
            shapes_t shapes{};
            ASSERT_EQ(cshapes_load(path.c_str(), &shapes), 0) << what;
            ASSERT_EQ(shapes.count, 1) << what;
            const shape_item_t* first = shapes.head->head;
            ASSERT_EQ(first->type, SITEM_PATH) << what;
            EXPECT_EQ(static_cast<const loop_t*>(first->data)->count, 3) << what; // side added
            // One path and one flash: the extra item line must not leave an empty item between
            // them.
            EXPECT_EQ(shapes.head->count, 2) << what;
            EXPECT_EQ(shapes.head->tail->type, SITEM_FLASH) << what;
            shape_free(shapes.head);
        }
    }
}

// What an aperture file reads as is written so that it reads back the same: a flash whose
// element cannot be kept, a shape name cut by the line's size that needs more room quoted, and
// paths that a turn to their polarity's side would change: one with a part the turn cannot
// turn, one with an arc that has no sense until it is turned, one whose arc gives it the same
// side either way round, one whose ends the written decimals move apart; and numbers that
// round to zero from below.
TEST(IapFile, WhatIsReadWritesAFileThatReadsBackTheSame) {
    // The name has a blank, so it is written in quotes again, and these take room on a line whose
    // size already cut the name on reading.
    const std::string long_name(1100, 'n');
    // The text is a std::string because one case is joined with the long name at run time. These
    // lines have no tab between key and colon, unlike those of the other tests, and the reader
    // takes both forms. In the last case the path ends at 0.0025345 and 0.0025344, which round to
    // 0.002535 and 0.002534, so a gap of a ten-millionth grows to a millionth in the file.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a flash of a rectangle whose code the element model refuses",
         "0:iap_file\t(\n100:1\n2:iap_custom\t(\n100:s\n210:6|\n"
         "3:iap_custom\t)\n1:iap_file\t)\n"},
        {"a quoted shape name cut by the line's size",
         "0:iap_file\t(\n100:1\n2:iap_custom\t(\n100:\"a " + long_name + "\n"
         "300:2|0,0,1,0\n3:iap_custom\t)\n1:iap_file\t)\n"},
        {"a dark path with a box among its sides, drawn the way a clear one goes",
         "0:iap_file\t(\n100:1\n2:iap_custom\t(\n100:s\n110:1\n120:2\n300:14|9,0,0,0\n"
         "300:2|0,0,2,2\n300:2|2,2,9,0\n3:iap_custom\t)\n1:iap_file\t)\n"},
        {"a path with a whole arc whose sense is neither way round",
         "0:iap_file\t(\n100:1\n2:iap_custom\t(\n100:s\n120:2\n300:2|0,0,0,0\n"
         "300:3|0,0,0,0,0,0,0,2,2\n3:iap_custom\t)\n1:iap_file\t)\n"},
        {"a path with an arc whose ends are off its circle",
         "0:iap_file\t(\n100:1\n2:iap_custom\t(\n100:s\n120:2\n300:3|0,2,4,0,2,2,5,0,2,1\n"
         "300:2|4,0,0,2\n3:iap_custom\t)\n1:iap_file\t)\n"},
        {"a side whose end lies just below zero",
         "0:iap_file\t(\n100:1\n2:iap_custom\t(\n100:s\n120:2\n300:2|0,0,-0.0000001,1\n"
         "300:2|-0.0000001,1,1,1\n3:iap_custom\t)\n1:iap_file\t)\n"},
        {"an aperture size and angle just below zero",
         "0:iap_file\t(\n100:1\n110:0,-0.0000001,0.5,0,0,0,-0.0000001,-,,\n"
         "2:iap_custom\t(\n100:s\n120:1\n200:1,-0.0000001,0,0,0,0,-0.0000001,-,,\n210:1|0,0\n"
         "3:iap_custom\t)\n1:iap_file\t)\n"},
        {"a path whose ends, closer than a millionth, are written a millionth apart",
         "0:iap_file\t(\n100:1\n2:iap_custom\t(\n100:s\n120:2\n300:2|0,0.0025345,1,0\n"
         "300:2|1,0,1,1\n300:2|1,1,0,0.0025344\n3:iap_custom\t)\n1:iap_file\t)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the files of an earlier case from being compared by
        // mistake.
        TempDir dir;
        const std::string in = dir.file("in.apt");
        const std::string once = dir.file("once.iap");
        const std::string twice = dir.file("twice.iap");
        write_file(in, c.text);
        apt_list_t first{};
        // Here 1 means that the file was read, whereas iap_load reports success as 0.
        ASSERT_EQ(aptio_load(in.c_str(), &first), 1);
        ASSERT_EQ(aptio_save(once.c_str(), &first), 0);
        apt_list_t back{};
        ASSERT_EQ(aptio_load(once.c_str(), &back), 1);
        ASSERT_EQ(aptio_save(twice.c_str(), &back), 0);
        // The input itself is not compared, because reading may change it, for example by cutting
        // the long name. What must hold is that the first written form is stable when it is read
        // and written again.
        EXPECT_EQ(file_contents(twice), file_contents(once));
        EXPECT_EQ(0, aptcontent_clear(&first));
        EXPECT_EQ(0, aptcontent_clear(&back));
    }
}

TEST(AptfilesFile, RegistryWithTwoSetsOfOneNameReadsBackWhole) {
    TempDir dir;
    aptfiles_t registry{};
    aptfile_t* set = nullptr;
    EXPECT_EQ(0, aptfile_add(&registry, &set));
    // str_dup gives each set a string of its own, so the two sets of one name share no storage.
    set->name = str_dup("top");
    fill_sample(&set->apts);
    aptfile_set_name2(set, "/data/my board/top.apt");
    // From here the variable points to the second set; the first is reached through the head of
    // the registry.
    EXPECT_EQ(0, aptfile_add(&registry, &set));
    set->name = str_dup("top"); // read files may hold duplicate names: both are kept
    apt_list_put_sizes(&set->apts, 20, APT_OBLONG, 1, 2, nullptr);

    const std::string path = dir.file("registry.txt");
    ASSERT_EQ(aptfiles_save(path.c_str(), &registry), 0);
    aptfiles_t back{};
    aptfiles_init(&back);
    EXPECT_EQ(0, aptfile_add(&back, &set)); // replaced by the read
    ASSERT_EQ(aptfiles_load(path.c_str(), &back), 0);
    // The set added before the read is gone: 2 sets, not 3.
    ASSERT_EQ(back.count, 2);
    EXPECT_STREQ(back.head->name, "top");
    EXPECT_STREQ(back.head->name2, "/data/my board/top.apt");
    EXPECT_EQ(aptcontent_equal(&back.head->apts, &registry.head->apts), 1);
    EXPECT_EQ(back.head->apts.shapes.count, 1);
    EXPECT_STREQ(back.tail->name, "top");
    // A second name that was never set comes back as null, not as an empty string.
    EXPECT_EQ(back.tail->name2, nullptr);
    EXPECT_EQ(aptcontent_equal(&back.tail->apts, &registry.tail->apts), 1);
    aptfiles_clear(&registry);
    aptfiles_clear(&back);
}

TEST(AptsetFiles, FilesThatCannotBeReadOrWritten) {
    TempDir dir;
    const std::string missing = dir.file("missing.gap");
    // The temporary folder is new and has no such subfolders, so the file cannot be created.
    const std::string unwritable = dir.file("no/such/folder/x.gap");
    apt_list_t list{};
    aptcontent_init(&list);
    apt_list_put_sizes(&list, 10, APT_ROUND, 1, 0, nullptr);
    // A file that cannot be opened is noticed before the list is emptied, so a failed read costs
    // the caller nothing, while a successful one replaces the contents.
    EXPECT_EQ(iap_load(missing.c_str(), &list), ST_READ_OPEN);
    EXPECT_EQ(list.count, 1); // left as it was
    EXPECT_EQ(iap_is_file(missing.c_str()), 0);
    // The same unwritable path gives different statuses: the aperture-set and registry writers
    // answer ST_BAD_ARG, the shape writer ST_FILE_OP. A caller that tells failures apart has to
    // know which writer it used.
    EXPECT_EQ(iap_save(unwritable.c_str(), &list), ST_BAD_ARG);
    EXPECT_EQ(cshapes_save(unwritable.c_str(), &list.shapes), ST_FILE_OP);
    aptfiles_t registry{};
    EXPECT_EQ(aptfiles_save(unwritable.c_str(), &registry), ST_BAD_ARG);
    EXPECT_EQ(aptfiles_load(missing.c_str(), &registry), ST_READ_OPEN);
    shapes_t shapes{};
    EXPECT_EQ(cshapes_load(missing.c_str(), &shapes), ST_READ_OPEN);
    // A null path is an error for reading, but saving to one counts as success and returns 0.
    EXPECT_EQ(iap_load(nullptr, &list), ST_BAD_ARG);
    EXPECT_EQ(iap_save(nullptr, &list), 0);
    EXPECT_EQ(0, aptcontent_clear(&list));
}

} // namespace
