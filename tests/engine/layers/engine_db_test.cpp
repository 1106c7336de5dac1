// The engine database: project names, the current project, walks over live projects, and projects
// releasing everything they own.

#include "engine/layers/engine_db.h"

#include "engine/base/status.h"
#include "engine/layers/layer_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests work on the one database behind db(), made anew for each of them. Projects belong to
// that database, so pointers from named() must not be used after prj_delete, db_reset or db_term.
class EngineDbTest : public ::testing::Test {
protected:
    void SetUp() override { db_init(); }
    void TearDown() override { db_term(); }

    // Passes the name on as it is, null included, and the database may change it to keep names
    // apart. Tests therefore compare prj_name of the result, not the name they gave.
    static prj_t* named(const char* name) {
        prj_t* project = nullptr;
        EXPECT_EQ(prj_new_named(db(), name, &project), 0);
        return project;
    }

    static std::vector<std::string> walk_forward() {
        std::vector<std::string> names;
        for (prj_t* p = prj_first(db()); p; p = prj_next(p))
            names.emplace_back(prj_name(p));
        return names;
    }

    static std::vector<std::string> walk_backward() {
        std::vector<std::string> names;
        for (prj_t* p = prj_last(db()); p; p = prj_prev(p))
            names.emplace_back(prj_name(p));
        return names;
    }
};

TEST_F(EngineDbTest, EmptyNamesAreNumberedByTheProjectCount) {
    // The number is the project count before the new one joins: 0 for the first, 1 for the second.
    EXPECT_STREQ(prj_name(named("")), "root[0]");
    EXPECT_STREQ(prj_name(named(nullptr)), "root[1]");
    EXPECT_EQ(db()->count, 2);
}

TEST_F(EngineDbTest, TakenNamesGetTheFirstFreeCounterIgnoringLetterCase) {
    named("BOARD");
    EXPECT_STREQ(prj_name(named("Board")), "Board(1)");
    // "board" meets "BOARD", and "board(1)" meets "Board(1)" from the line before, so the counter
    // stops at 2. The letters of the requested name are kept as given.
    EXPECT_STREQ(prj_name(named("board")), "board(2)");
    // A counted name that is itself taken moves the counter on.
    named("Panel(1)");
    // Only the whole name is compared: "Panel(1)" does not take "Panel".
    EXPECT_STREQ(prj_name(named("Panel")), "Panel");
    EXPECT_STREQ(prj_name(named("panel")), "panel(2)");
}

TEST_F(EngineDbTest, FindComparesNamesWithoutCaseAndSkipsDeletedProjects) {
    prj_t* top = named("Top");
    prj_t* found = nullptr;
    ASSERT_EQ(prj_find(db(), "TOP", &found), 0);
    EXPECT_EQ(found, top);
    // The flag alone hides the project from prj_find; it stays linked in the list until prj_delete
    // takes it out.
    top->flags |= PRJ_DELETED;
    // found still points at top from the first search, so the null below shows that a search
    // without a match clears it and yet returns 0.
    ASSERT_EQ(prj_find(db(), "top", &found), 0);
    EXPECT_EQ(found, nullptr);
    ASSERT_EQ(prj_find(db(), "none", &found), 0);
    EXPECT_EQ(found, nullptr);
}

TEST_F(EngineDbTest, CurrentProjectIsMadeOnceOnAnEmptyList) {
    EXPECT_EQ(db()->count, 0);
    // Reading the field makes nothing, whereas prj_current below creates a project when there is
    // none to choose.
    EXPECT_EQ(db()->current, nullptr);
    prj_t* first = prj_current();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(prj_name(first), "root[0]");
    EXPECT_EQ(prj_current(), first);
    EXPECT_EQ(db()->count, 1);
}

TEST_F(EngineDbTest, CurrentProjectAfterDeletionIsTheLastLiveOne) {
    prj_t* a = named("a");
    prj_t* b = named("b");
    prj_t* c = named("c");
    ASSERT_EQ(prj_set_current(db(), c), 0);
    EXPECT_EQ(prj_current(), c);

    ASSERT_EQ(prj_delete(db(), c), 0);
    // Deleting the current project leaves no current one. The next prj_current call picks the
    // replacement, not prj_delete.
    EXPECT_EQ(db()->current, nullptr);
    EXPECT_EQ(db()->count, 2);
    // The tail is marked deleted, so the walk back takes the one before it.
    b->flags |= PRJ_DELETED;
    EXPECT_EQ(prj_current(), a);

    ASSERT_EQ(prj_delete(db(), a), 0);
    // Only b is left and it is marked deleted, so there is no live project to fall back on and a
    // new one is made. The count is 1 at that moment, which gives root[1].
    prj_t* made = prj_current();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, b);
    // The deleted-marked project still counts for the number of the new name.
    EXPECT_STREQ(prj_name(made), "root[1]");
}

TEST_F(EngineDbTest, WalksSkipDeletedProjectsBothWays) {
    named("a");
    named("b")->flags |= PRJ_DELETED;
    named("c");
    EXPECT_EQ(walk_forward(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(walk_backward(), (std::vector<std::string>{"c", "a"}));
}

TEST_F(EngineDbTest, NewProjectHasTheDefaultSelectionAndEmptyParts) {
    prj_t* project = prj_current();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->current_layer, 1);
    EXPECT_EQ(project->current_dcode, 10);
    EXPECT_EQ(project->current_tool, 1);
    // The calls without a project argument work on the current project, so each must give the
    // address of that project's own part.
    EXPECT_EQ(layer_table(), &project->layers);
    EXPECT_EQ(prj_aptsets(), &project->aptsets);
    EXPECT_EQ(prj_drill_lists(), &project->drill_lists);
    EXPECT_EQ(prj_colour_tables(), &project->colour_tables);
    EXPECT_EQ(layer_total(), 0);
}

TEST_F(EngineDbTest, FirstLayerOperationAfterInitMakesRootZero) {
    int32_t vacant = 0;
    // Nothing has asked for a project yet: layer_vacant itself brings the current project into
    // being, and in its empty layer table the first vacant number is 1.
    ASSERT_EQ(layer_vacant(&vacant), 0);
    EXPECT_EQ(vacant, 1);
    ASSERT_NE(db()->current, nullptr);
    EXPECT_STREQ(prj_name(db()->current), "root[0]");
}

// A project with layers that refer to its registries, a colour table and a renamed twin: the
// sanitizer build shows that deleting, resetting and terminating leak nothing.
TEST_F(EngineDbTest, ProjectsReleaseEverythingTheyOwn) {
    // The two rounds end differently: the first resets and deletes its project, the second leaves
    // a full one for db_reset to release.
    for (int round = 0; round < 2; ++round) {
        prj_t* project = named("full");
        ASSERT_EQ(prj_set_current(db(), project), 0);
        aptfile_t* set = nullptr;
        ASSERT_EQ(aptfile_new(prj_aptsets(), "top", &set), 0);
        drlfile_t* drills = nullptr;
        ASSERT_EQ(drlfiles_new(prj_drill_lists(), &drills), 0);
        ASSERT_EQ(drlfile_set_path(drills, "/data/holes.idr"), 0);
        colour_entry_t* colour = nullptr;
        ASSERT_EQ(colours_entry(prj_colour_tables(), 3, &colour), 0);
        for (int32_t n = 1; n <= 3; ++n) {
            layer_t* layer = nullptr;
            ASSERT_EQ(layer_get_or_new(n, &layer), 0);
            // All three layers point at one aperture set and one drill list that the project's
            // registries made. Releasing a layer must not free them, or the same record would be
            // freed three times.
            layer->attr.aptset = set;
            layer->attr.drills = drills;
            ASSERT_EQ(layer_set_name(layer, "copper"), 0);
            ASSERT_EQ(layer_set_keyed_value(layer, 4, 7), 0);
        }
        ASSERT_EQ(prj_set_name(project, "renamed"), 0);
        EXPECT_STREQ(prj_name(project), "renamed");
        if (round == 0) {
            // A reset empties the project's parts but keeps the project itself in the list and
            // current, so it can still be deleted afterwards.
            ASSERT_EQ(prj_reset(project), 0);
            EXPECT_EQ(project->layers.count, 0);
            EXPECT_EQ(project->aptsets.count, 0);
            EXPECT_EQ(prj_current(), project);
            ASSERT_EQ(prj_delete(db(), project), 0);
        }
    }
    db_reset();
    EXPECT_EQ(db()->count, 0);
    EXPECT_EQ(db()->current, nullptr);
    // One more project is left in place so that db_init is seen to start from an empty list even
    // when the database is in use.
    named("again");
    db_init();
    EXPECT_EQ(db()->count, 0);
}

TEST_F(EngineDbTest, BadArgumentsAreRefused) {
    prj_t* out = nullptr;
    EXPECT_EQ(prj_new(nullptr, &out), ST_BAD_ARG);
    EXPECT_EQ(prj_new(db(), nullptr), ST_BAD_ARG);
    EXPECT_EQ(prj_new_named(nullptr, "x", &out), ST_BAD_ARG);
    EXPECT_EQ(prj_find(db(), "x", nullptr), ST_BAD_ARG);
    EXPECT_EQ(prj_set_current(db(), nullptr), ST_BAD_ARG);
    EXPECT_EQ(prj_delete(db(), nullptr), ST_BAD_ARG);
    EXPECT_EQ(prj_set_name(nullptr, "x"), ST_BAD_ARG);
    EXPECT_EQ(prj_destroy(nullptr), ST_BAD_ARG);
    prj_free(nullptr); // null is let go of as nothing
}

TEST_F(EngineDbTest, DeletingAProjectOfNoListIsRefusedAndChangesNothing) {
    prj_t* kept = named("kept");
    // This project lives on the stack and was never linked, so prj_delete must find out that it is
    // not in the list before it touches any links or frees anything.
    prj_t stray{};
    ASSERT_EQ(prj_init(&stray), 0);
    EXPECT_EQ(prj_delete(db(), &stray), ST_BAD_ARG);
    EXPECT_EQ(db()->count, 1);
    EXPECT_EQ(db()->head, kept);
    EXPECT_EQ(db()->tail, kept);
    // The refused delete released nothing, so the test still has to. prj_destroy fits a record on
    // the stack because it lets go of the contents only.
    EXPECT_EQ(prj_destroy(&stray), 0);
}

} // namespace
