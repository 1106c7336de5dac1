// The project file: a project built from a corpus board layer, with arrays, shapes, apertures,
// drill lists, view and memos, written and read back to the same engine state; damaged files
// (every cut of a small project, an item that does not parse, a missing file) leave the engine's
// projects as they were.
#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/commands/commands.h"
#include "engine/element/apt_record.h"
#include "engine/gerber/gbr_load.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/colour_table.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_contours.h"
#include "engine/layers/layer_drills.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/setf_section.h"
#include "engine/project/group_nesting.h"
#include "engine/project/project_file.h"
#include "engine/project/project_layers.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_all(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, engine_init()); }
    void TearDown() override { engine_term(); }

    std::string saved(const std::string& name) {
        const std::string path = dir.file(name);
        EXPECT_EQ(pfile_save(path.c_str()), 0);
        return read_all(path);
    }

    // Layer 3: two flashes and a draw in a shape drawn by the root array and, three times over,
    // by an array of a step-and-repeat sub-group; layer 4 a drill layer with a tool.
    void build_small_project() {
        layer_t* layer = nullptr;
        ASSERT_EQ(layer_get_or_new(3, &layer), 0);
        EXPECT_EQ(0, layer_set_name(layer, "top copper"));
        apt_list_put_sizes(&layer_aptset(layer)->apts, 10, APT_ROUND, 0.5, 0, nullptr);
        apt_list_put_sizes(&layer_aptset(layer)->apts, 11, APT_RECTANGLE, 1, 2, nullptr);
        arr_t* array = nullptr;
        ASSERT_EQ(layer_new_array(layer, &array), 0);
        pt_t a{1, 2}, b{3.25, -1};
        line_t l{{0, 0}, {5, 5}};
        const elem_t flash_a{ELEM_POINT, &a}, flash_b{ELEM_POINT, &b}, draw{ELEM_LINE, &l};
        litem_t* item = nullptr;
        ASSERT_EQ(lshape_add_elem(array->shape, 10, &flash_a, &item), 0);
        ASSERT_EQ(lshape_add_elem(array->shape, 11, &flash_b, &item), 0);
        ASSERT_EQ(lshape_add_elem(array->shape, 10, &draw, &item), 0);
        arr_t* outer = nullptr;
        ASSERT_EQ(arr_new_with_sub(layer, layer_root_group(layer), &outer), 0);
        outer->nx = 3;
        outer->step_x = 20;
        arr_t* inner = nullptr;
        ASSERT_EQ(arr_new_in(layer, outer->sub, array->shape, &inner), 0);
        xform_set_rotation(&inner->xform, 1);
        layer_update_boxes(layer);

        layer_t* drill = nullptr;
        ASSERT_EQ(layer_get_or_new(4, &drill), 0);
        EXPECT_EQ(0, layer_set_kind(drill, LAYER_KIND_DRILL));
        dtool_t* tool = nullptr;
        ASSERT_EQ(layer_tool_of_size_or_add(drill, 0.8, &tool), 0);
        arr_t* holes = nullptr;
        ASSERT_EQ(layer_new_array(drill, &holes), 0);
        ASSERT_EQ(lshape_add_elem(holes->shape, tool->id, &flash_a, &item), 0);
        layer_update_boxes(drill);

        prj_t* project = prj_current();
        ASSERT_EQ(prj_set_name(project, "Board \"A\" 1"), 0);
        project->current_layer = 3;
        project->current_dcode = 11;
        EXPECT_EQ(0, view_push(box_t{0, 0, 10, 10}));
        EXPECT_EQ(0, view_push(box_t{1, 1, 5, 5}));
        EXPECT_EQ(0, view_back());
        memo_t* memo = nullptr;
        ASSERT_EQ(memo_get(&project->memos, "notes", &memo), 0);
        EXPECT_EQ(0, memo_set_text(memo, "two words"));
        EXPECT_EQ(0, memo_add_line(memo, "first line"));
        EXPECT_EQ(0, memo_add_line(memo, ""));
        EXPECT_EQ(date_now(&memo->stamp), 0);
        colour_entry_t* colours = nullptr;
        EXPECT_EQ(0, colours_entry(&project->colour_tables, 3, &colours));
        EXPECT_EQ(0, colours_entry(&project->colour_tables, 1, &colours));
    }

    testing_support::TempDir dir;
};

} // namespace

TEST_F(ProjectFileTest, ASmallProjectReadsBackToTheSameState) {
    build_small_project();
    const std::string first = saved("first.kq2");
    const std::string path = dir.file("first.kq2");
    ASSERT_EQ(pfile_load(path.c_str()), 0);
    EXPECT_EQ(saved("second.kq2"), first);

    prj_t* project = prj_current();
    EXPECT_STREQ(prj_name(project), "Board \"A\" 1");
    EXPECT_EQ(project->current_dcode, 11);
    EXPECT_EQ(project->view.count, 1);
    EXPECT_EQ(project->view.newest, 2);
    ASSERT_EQ(project->memos.count, 1);
    EXPECT_EQ(project->memos.head->lines.count, 2);
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(3, &layer));
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->attr.aptset, nullptr);
    // The sub-group's array draws the very shape the root array draws.
    arr_t* root_array = layer_first_array(layer);
    arr_t* outer = root_array->next;
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outer->sub, nullptr);
    EXPECT_EQ(outer->sub->head->shape, root_array->shape);
    EXPECT_EQ(outer->sub->owner, outer);
    box_t extent{};
    EXPECT_EQ(0, layer_extent(layer, &extent));
    // The shape reaches y 5.25 (the draw's end with the round aperture); turned a quarter that
    // is x 2, and the sub-group repeats it to x 42.
    EXPECT_NEAR(extent.xmax, 42, 1e-6);
    layer_t* drill = nullptr;
    EXPECT_EQ(0, layer_find(4, &drill));
    ASSERT_NE(drill, nullptr);
    EXPECT_STREQ(layer_drill_list_name(drill), "Default");
}

TEST_F(ProjectFileTest, ACorpusLayerReadsBackToTheSameState) {
    const std::string board =
        std::string(QX_CORPUS_DIR) + "/kicad/ecc83-pp/rs274x/ecc83-pp-F_SilkS.gbr";
    if (!std::filesystem::exists(board))
        GTEST_SKIP() << "corpus file missing: " << board;
    gbr_load_req_t request;
    EXPECT_EQ(0, gbr_load_req_init(&request));
    request.source = board.c_str();
    request.layer = 7;
    ASSERT_EQ(gbr_load_274x(&request), 0);
    layer_t* layer = layer_last();
    ASSERT_NE(layer, nullptr);
    const int32_t number = layer->number;
    const int32_t items = lshape_list_count_items(&layer->shapes);
    ASSERT_GT(items, 100);
    box_t before{};
    EXPECT_EQ(0, layer_extent(layer, &before));

    const std::string first = saved("board.kq2");
    const std::string path = dir.file("board.kq2");
    ASSERT_EQ(pfile_load(path.c_str()), 0);
    EXPECT_EQ(saved("again.kq2"), first);
    layer_t* read = layer_last();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->number, number);
    EXPECT_EQ(lshape_list_count_items(&read->shapes), items);
    box_t after{};
    EXPECT_EQ(0, layer_extent(read, &after));
    EXPECT_NEAR(after.xmin, before.xmin, 1e-6);
    EXPECT_NEAR(after.ymax, before.ymax, 1e-6);
    EXPECT_EQ(read->attr.aptset->apts.count > 0, true);
}

TEST_F(ProjectFileTest, EveryCutOfAFileLeavesTheProjectsAsTheyWere) {
    build_small_project();
    const std::string whole = saved("whole.kq2");
    ASSERT_GT(whole.size(), 100u);
    const prj_t* head = db()->head;
    const int32_t count = db()->count;
    // Every length that loses more than the final line end. Each cut is a new file: rewriting
    // one file thousands of times makes the file system flush it each time.
    for (size_t length = 0; length + 1 < whole.size(); ++length) {
        const std::string cut = dir.file("cut" + std::to_string(length) + ".kq2");
        write_all(cut, whole.substr(0, length));
        ASSERT_NE(pfile_load(cut.c_str()), 0) << "cut at " << length;
        ASSERT_EQ(db()->head, head);
        ASSERT_EQ(db()->count, count);
        std::filesystem::remove(cut);
    }
    EXPECT_EQ(saved("after.kq2"), whole);
}

TEST_F(ProjectFileTest, DamagedAndMissingFilesChangeNothing) {
    build_small_project();
    const std::string whole = saved("whole.kq2");
    const prj_t* head = db()->head;
    std::string damaged = whole;
    const size_t item = damaged.find("1000:");
    ASSERT_NE(item, std::string::npos);
    damaged.insert(item + 5, "@@");
    const std::string path = dir.file("damaged.kq2");
    write_all(path, damaged);
    EXPECT_EQ(pfile_load(path.c_str()), PFILE_DAMAGED);
    EXPECT_EQ(pfile_load(dir.file("missing.kq2").c_str()), 0xF001);
    EXPECT_EQ(db()->head, head);
    EXPECT_EQ(saved("after.kq2"), whole);
}

TEST_F(ProjectFileTest, TheCurrentProjectIsChosenByNameWithoutCase) {
    prj_t* first = nullptr;
    prj_t* second = nullptr;
    ASSERT_EQ(prj_new_named(db(), "Alpha", &first), 0);
    ASSERT_EQ(prj_new_named(db(), "Beta", &second), 0);
    ASSERT_EQ(prj_set_current(db(), second), 0);
    std::string text = saved("two.kq2");
    const size_t name = text.find("Beta");
    text.replace(name, 4, "BETA"); // the current project's name, as another writer might case it
    const std::string path = dir.file("two.kq2");
    write_all(path, text);
    ASSERT_EQ(pfile_load(path.c_str()), 0);
    EXPECT_EQ(db()->count, 2);
    EXPECT_STREQ(prj_name(prj_current()), "Beta");
}

// Two projects whose names differ only in letter case: a file names the current project, and a
// reader takes the first project of that name. Either one current, the file reads back with the
// same one current and saves again to the same file.
TEST_F(ProjectFileTest, ProjectsNamedAlikeKeepTheirCurrentOneThroughASave) {
    for (const int current : {0, 1}) {
        SCOPED_TRACE(current);
        db_reset();
        prj_t* projects[2] = {};
        ASSERT_EQ(prj_new_named(db(), "Board", &projects[0]), 0);
        ASSERT_EQ(prj_new_named(db(), "BOARD", &projects[1]), 0);
        ASSERT_EQ(prj_set_current(db(), projects[current]), 0);
        const std::string once = saved("once.kq2");
        ASSERT_EQ(pfile_load(dir.file("once.kq2").c_str()), 0);
        ASSERT_EQ(db()->count, 2);
        EXPECT_EQ(prj_current(), current == 0 ? prj_first(db()) : prj_last(db()));
        EXPECT_EQ(saved("twice.kq2"), once);
    }
}

TEST_F(ProjectFileTest, AFreeGroupKeepsTheGroupsBelowItsArraysThroughASave) {
    layer_t* layer = nullptr;
    ASSERT_EQ(layer_get_or_new(3, &layer), 0);
    arr_group_t* loose = nullptr;
    ASSERT_EQ(arr_group_new_named(&layer->free_groups, "loose", &loose), 0);
    arr_t* outer = nullptr;
    ASSERT_EQ(arr_new_with_sub(layer, loose, &outer), 0);
    outer->nx = 2;
    arr_t* inner = nullptr;
    ASSERT_EQ(arr_new_with_sub(layer, outer->sub, &inner), 0);
    const std::string once = saved("once.kq2");
    ASSERT_EQ(pfile_load(dir.file("once.kq2").c_str()), 0);
    ASSERT_EQ(layer_get_or_new(3, &layer), 0);
    ASSERT_NE(layer->free_groups.head, nullptr);
    const arr_t* read_outer = layer->free_groups.head->head;
    ASSERT_NE(read_outer, nullptr);
    ASSERT_NE(read_outer->sub, nullptr);
    EXPECT_NE(read_outer->sub->head, nullptr);
    EXPECT_EQ(saved("twice.kq2"), once);
}

TEST_F(ProjectFileTest, ASaveThatCannotBeMadeKeepsTheOldFile) {
    build_small_project();
    EXPECT_EQ(pfile_save(dir.file("no/such/folder/x.kq2").c_str()), 0xF00A);
    const std::string path = dir.file("kept.kq2");
    write_all(path, "old");
    EXPECT_EQ(pfile_save(path.c_str()), 0);
    EXPECT_NE(read_all(path), "old");
}

namespace {

// The host's poll callback asking to cancel whatever runs.
void cancel_on_poll() {
    sig_cancel_set(SIG_CANCEL);
}

// Installs the cancelling poll for one scope; the engine's state is put back afterwards.
struct CancellingHost {
    CancellingHost() {
        sig_set_poll(cancel_on_poll);
        sig_set_poll_interval(0);
    }
    ~CancellingHost() {
        sig_set_poll(nullptr);
        sig_reset();
    }
};

} // namespace

TEST_F(ProjectFileTest, ACancelledSaveOrLoadChangesNeitherTheFileNorTheProjects) {
    build_small_project();
    const std::string path = dir.file("kept.kq2");
    const std::string whole = saved("kept.kq2");
    const prj_t* head = db()->head;
    {
        CancellingHost host;
        EXPECT_EQ(pfile_save(path.c_str()), 1);
        EXPECT_EQ(read_all(path), whole);
        EXPECT_EQ(pfile_load(path.c_str()), -3);
    }
    EXPECT_EQ(db()->head, head);
    EXPECT_EQ(saved("after.kq2"), whole);
}

TEST_F(ProjectFileTest, AProjectSectionReadsIntoTheCurrentProject) {
    build_small_project();
    const std::string path = dir.file("root.kq2");
    saved("root.kq2");
    db_reset();
    setf_t* file = nullptr;
    ASSERT_EQ(setf_open(path.c_str(), "r", &file), 0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(setf_find(file, 4, "kq2-root"), 0);
    EXPECT_EQ(prj_read_root_cur(file), 0);
    (void)setf_close(file);
    prj_t* project = prj_current();
    EXPECT_EQ(db()->count, 1);
    EXPECT_STREQ(prj_name(project), "Board \"A\" 1");
    EXPECT_EQ(project->current_dcode, 11);
    EXPECT_EQ(layer_total(), 2);
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(3, &layer));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(lshape_list_count_items(&layer->shapes), 3);
}

// Whatever allocation fails while a project section is read, the read either reports it or
// gives the project its saved name: a name is never dropped in silence.
TEST_F(ProjectFileTest, AProjectNameThatCannotBeStoredIsReported) {
    build_small_project();
    const std::string path = dir.file("root.kq2");
    saved("root.kq2");
    bool reached_end = false;
    for (int32_t n = 1; n < 100000 && !reached_end; ++n) {
        db_reset();
        sig_reset(); // a failure of the last round may have stopped the read as a cancel
        prj_t* project = prj_current();
        ASSERT_NE(project, nullptr);
        setf_t* file = nullptr;
        ASSERT_EQ(setf_open(path.c_str(), "r", &file), 0);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(setf_find(file, 4, "kq2-root"), 0);
        mem_fail_nth(n);
        const int32_t status = pfile_read_project(file, project);
        reached_end = mem_fail_counted() < n; // no allocation failed: every fault was tried
        mem_fail_nth(0);
        mem_ok_set();
        (void)setf_close(file); // read only
        if (status == 0) {
            EXPECT_STREQ(prj_name(project), "Board \"A\" 1") << "allocation " << n;
        }
    }
    EXPECT_TRUE(reached_end);
}

// Whatever allocation fails during a whole load, the load either reports it and leaves the
// engine's projects as they were, or gives the engine the saved project under its saved name.
// Want of memory also asks the progress to cancel; with the progress switched off nothing sees
// that request, so the load must tell the failure itself.
TEST_F(ProjectFileTest, AProjectThatCannotBeStoredFailsTheWholeLoad) {
    build_small_project();
    const std::string path = dir.file("whole.kq2");
    saved("whole.kq2");
    for (const bool progress_on : {true, false}) {
        SCOPED_TRACE(progress_on ? "progress on" : "progress off");
        // Switched back on however the round ends, and reset then: while progress is off the
        // loop's sig_reset is not heard, so a cancel that a refused block raised would stay for
        // whatever runs next.
        const struct Switch {
            explicit Switch(bool on) {
                if (!on)
                    sig_switch_off();
            }
            ~Switch() {
                sig_switch_on();
                sig_reset();
            }
        } progress(progress_on);
        bool reached_end = false;
        bool told = false;
        for (int32_t n = 1; n < 100000 && !reached_end; ++n) {
            const prj_t* head = db()->head;
            mem_fail_nth(n);
            const int32_t status = pfile_load(path.c_str());
            reached_end = mem_fail_counted() < n; // no allocation failed: every fault was tried
            mem_fail_nth(0);
            mem_ok_set();
            sig_reset(); // a failure may have stopped the load as a cancel
            told = told || status == ST_NO_MEMORY;
            if (status == 0) {
                ASSERT_EQ(db()->count, 1) << "allocation " << n;
                EXPECT_STREQ(prj_name(prj_current()), "Board \"A\" 1") << "allocation " << n;
            } else {
                EXPECT_EQ(db()->head, head) << "allocation " << n;
            }
        }
        EXPECT_TRUE(reached_end);
        EXPECT_TRUE(told); // the project and its name are among the allocations
    }
}

// An array whose shape index names no shape of its layer draws nothing. Saved, it must not
// take on the shape the saved file numbers with that index, or the board changes on each load.
TEST_F(ProjectFileTest, AnArrayOfAShapeThatIsNotThereDrawsNothingAfterEveryLoad) {
    build_small_project();
    std::string text = saved("dangling.kq2");
    // Layer 3's shape gets index 4 and the root array follows it; the sub-group's array keeps
    // index 0, which no shape has now.
    const size_t shape = text.find("\t:kq2-shapes\t(");
    ASSERT_NE(shape, std::string::npos);
    const size_t shape_index = text.find("\n110\t:0\n", shape);
    ASSERT_NE(shape_index, std::string::npos);
    text.replace(shape_index, 8, "\n110\t:4\n");
    const size_t root_index = text.find("\n310\t:0\n");
    ASSERT_LT(root_index, shape);
    text.replace(root_index, 8, "\n310\t:4\n");
    const std::string path = dir.file("dangling.kq2");
    write_all(path, text);

    const auto inner_array = [] {
        layer_t* layer = nullptr;
        EXPECT_EQ(0, layer_find(3, &layer));
        arr_t* root_array = layer ? layer_first_array(layer) : nullptr;
        EXPECT_NE(root_array, nullptr);
        EXPECT_NE(root_array ? root_array->shape : nullptr, nullptr);
        arr_t* outer = root_array ? root_array->next : nullptr;
        return outer && outer->sub ? outer->sub->head : nullptr;
    };
    ASSERT_EQ(pfile_load(path.c_str()), 0);
    ASSERT_NE(inner_array(), nullptr);
    EXPECT_EQ(inner_array()->shape, nullptr);
    const std::string first = saved("first.kq2");
    ASSERT_EQ(pfile_load(dir.file("first.kq2").c_str()), 0);
    ASSERT_NE(inner_array(), nullptr);
    EXPECT_EQ(inner_array()->shape, nullptr);
    EXPECT_EQ(saved("second.kq2"), first);
}

// A shape section read while memory runs out, with each block the read asks for refused in
// turn: a read that leaves an item out says so.
TEST_F(ProjectFileTest, AShapeReadThatCannotStoreAnItemFails) {
    lshape_t* written = nullptr;
    ASSERT_EQ(0, lshape_new(nullptr, &written));
    ASSERT_EQ(0, lshape_add_marker(written, 10, 1, 2));
    ASSERT_EQ(0, lshape_add_text(written, 11, 3, 4, "pad", nullptr));
    ASSERT_EQ(0, lshape_add_marker(written, 12, 5, 6));
    const int32_t items = lshape_item_count(written);
    const std::string path = dir.file("shape.kq2");
    // Written as a command would write it, whatever ran before: a cancel left standing would
    // stop the item lines.
    sig_reset();
    mem_ok_set();
    // Inside a list, as a project holds it: the list's end ends the shape's section.
    const int32_t saved_status = setf_save_file(path.c_str(), ST_WRITE, [&](setf_t* file) {
        setf_begin_section(file, 0, "kq2-shapess");
        const int32_t status = pfile_write_shape(file, written, 2, "kq2-shapes");
        setf_end_section(file, 0, "kq2-shapess");
        return status;
    });
    lshape_free(written);
    ASSERT_EQ(saved_status, 0);

    struct read_t {
        int32_t status = 0;
        int32_t blocks = 0; // asked of the system during the read
        int32_t items = 0;
    };
    // The section read with the n-th block refused (1 << 30: none is).
    const auto read = [&](int32_t n) {
        read_t r;
        setf_t* file = nullptr;
        lshape_t* shape = nullptr;
        EXPECT_EQ(0, setf_open(path.c_str(), "r", &file));
        EXPECT_EQ(0, lshape_new(nullptr, &shape));
        if (!file || !shape) {
            lshape_free(shape);
            return r;
        }
        EXPECT_EQ(0, setf_find(file, 2, "kq2-shapes"));
        // A refused block cancels the rest of the read it happened in and marks memory short
        // until the next command: the read starts as a command would, whatever ran before.
        sig_reset();
        mem_ok_set();
        mem_fail_nth(n);
        r.status = pfile_read_shape(file, shape, 2, "kq2-shapes");
        r.blocks = mem_fail_counted();
        mem_fail_nth(0);
        r.items = lshape_item_count(shape);
        lshape_free(shape);
        (void)setf_close(file); // only read
        return r;
    };
    const read_t whole = read(1 << 30);
    ASSERT_EQ(whole.status, 0);
    ASSERT_EQ(whole.items, items);
    bool lost = false;
    for (int32_t n = 1; n <= whole.blocks; ++n) {
        const read_t r = read(n);
        if (r.items < items) {
            lost = true;
            EXPECT_NE(r.status, 0) << "block " << n << " refused";
        }
    }
    EXPECT_TRUE(lost); // some refusal did leave an item out
}

namespace {

// A chain of groups `levels` deep below the layer's image array: the root group and one array
// with a sub-group in each group but the last. The deepest group is given back.
arr_group_t* nest_groups(layer_t* layer, int32_t levels) {
    arr_group_t* group = layer_root_group_get(layer);
    for (int32_t level = 1; level < levels; ++level) {
        arr_t* array = nullptr;
        EXPECT_EQ(arr_new_with_sub(layer, group, &array), 0);
        group = array->sub;
    }
    return group;
}

// An array of the group that shares the sub-group (written by its number, not owned).
void share(arr_group_t* group, arr_group_t* shared) {
    arr_t* array = nullptr;
    ASSERT_EQ(arr_new(group, &array), 0);
    array->flags |= ARR_SHARED_SUB;
    array->sub = shared;
}

// Undoes share() before anything walks the tree in memory.
void unshare(arr_group_t* group) {
    for (arr_t* a = group->head; a; a = a->next)
        if (a->flags & ARR_SHARED_SUB) {
            a->sub = nullptr;
            a->flags &= ~ARR_SHARED_SUB;
        }
}

} // namespace

TEST_F(ProjectFileTest, GroupsNestedAsDeepAsAllowedReadBack) {
    layer_t* layer = nullptr;
    ASSERT_EQ(layer_get_or_new(3, &layer), 0);
    nest_groups(layer, PFILE_MAX_GROUP_NESTING);
    const std::string once = saved("deep.kq2");
    ASSERT_EQ(pfile_load(dir.file("deep.kq2").c_str()), 0);
    EXPECT_EQ(saved("again.kq2"), once);
}

TEST_F(ProjectFileTest, GroupsNestedDeeperThanAllowedAreRefusedWithNothingChanged) {
    layer_t* layer = nullptr;
    ASSERT_EQ(layer_get_or_new(3, &layer), 0);
    nest_groups(layer, PFILE_MAX_GROUP_NESTING + 1);
    saved("deeper.kq2");
    const prj_t* head = db()->head;
    EXPECT_EQ(pfile_load(dir.file("deeper.kq2").c_str()), PFILE_TOO_DEEP);
    EXPECT_EQ(db()->head, head);
}

TEST_F(ProjectFileTest, AFreeGroupNestedDeeperThanAllowedIsRefused) {
    layer_t* layer = nullptr;
    ASSERT_EQ(layer_get_or_new(3, &layer), 0);
    arr_group_t* group = nullptr;
    ASSERT_EQ(arr_group_new_named(&layer->free_groups, "loose", &group), 0);
    for (int32_t level = 1; level <= PFILE_MAX_GROUP_NESTING; ++level) {
        arr_t* array = nullptr;
        ASSERT_EQ(arr_new_with_sub(layer, group, &array), 0);
        group = array->sub;
    }
    saved("loose.kq2");
    EXPECT_EQ(pfile_load(dir.file("loose.kq2").c_str()), PFILE_TOO_DEEP);
}

// A group that shares the group it hangs below makes the tree endless; a tree whose groups each
// share the next one twice over doubles a walk's visits at every level.
TEST_F(ProjectFileTest, SharedGroupsThatLoopOrMultiplyAWalkAreRefused) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "doubling");
        ASSERT_EQ(0, db_clear_projects(db()));
        prj_t* project = nullptr;
        ASSERT_EQ(prj_new_named(db(), "p", &project), 0);
        ASSERT_EQ(prj_set_current(db(), project), 0);
        layer_t* layer = nullptr;
        ASSERT_EQ(layer_get_or_new(3, &layer), 0);
        std::vector<arr_group_t*> groups;
        if (loop) {
            groups.push_back(nest_groups(layer, 3));
            share(groups.back(), layer_root_group(layer));
        } else {
            arr_group_t* group = layer_root_group_get(layer);
            for (int32_t level = 1; level < 40; ++level) {
                arr_t* owner = nullptr;
                ASSERT_EQ(arr_new_with_sub(layer, group, &owner), 0);
                share(group, owner->sub);
                groups.push_back(group);
                group = owner->sub;
            }
        }
        saved("shared.kq2");
        for (arr_group_t* g : groups)
            unshare(g);
        const prj_t* head = db()->head;
        EXPECT_EQ(pfile_load(dir.file("shared.kq2").c_str()), PFILE_TOO_DEEP);
        EXPECT_EQ(db()->head, head);
    }
}

// The fuzzing find: an array of the root group shares the root group itself.
TEST_F(ProjectFileTest, ARootGroupSharedFromItsOwnArrayIsRefused) {
    const std::string path = dir.file("loop.kq2");
    write_all(path, "0:kq2_file\t(\n2:kq2-roots\n4:kq2-root\n6:kq2-layers\n8:kq2-layer\n"
                    "10:kq2-layer-array\n200:0\n10:kq2-layer-arrays_root\n12:kq2-layer-arrays\n"
                    "110:0\n14:kq2-layer-array\n200:0\n100:131072\n1:kq2_file\t)\n");
    EXPECT_EQ(pfile_load(path.c_str()), PFILE_TOO_DEEP);
}

// An array whose number names no group keeps no group through a save: the groups are numbered
// anew on saving, and the number it was read with would name another array's group then.
TEST_F(ProjectFileTest, AnArrayWithoutAGroupTakesNoneAfterASave) {
    const std::string path = dir.file("stale.kq2");
    write_all(path, "0:kq2_file\t(\n2:kq2-roots\n4:kq2-root\n6:kq2-layers\n8:kq2-layer\n100:3\n"
                    "10:kq2-layer-array\n200:0\n10:kq2-layer-arrays_root\n12:kq2-layer-arrays\n"
                    "110:0\n14:kq2-layer-array\n200:1\n14:kq2-layer-array\n200:7\n"
                    "12:kq2-layer-arrays\n110:7\n1:kq2_file\t)\n");
    const auto root_arrays = [] {
        layer_t* layer = nullptr;
        EXPECT_EQ(0, layer_find(3, &layer));
        arr_group_t* root = layer ? layer_root_group(layer) : nullptr;
        const arr_t* first = root ? root->head : nullptr;
        const arr_t* second = first ? first->next : nullptr;
        return std::make_pair(first, second);
    };
    ASSERT_EQ(pfile_load(path.c_str()), 0);
    for (const char* name : {"once.kq2", "twice.kq2"}) {
        SCOPED_TRACE(name);
        const auto [first, second] = root_arrays();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->sub, nullptr);
        EXPECT_NE(second->sub, nullptr);
        saved(name);
        ASSERT_EQ(pfile_load(dir.file(name).c_str()), 0);
    }
    EXPECT_EQ(read_all(dir.file("twice.kq2")), read_all(dir.file("once.kq2")));
}
