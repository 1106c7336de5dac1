// The engine's settings record: what the engine set-up leaves in it, the whole-record
// operations, the snapshot and its restore, and the application kind.

#include "engine/layers/engine_settings.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/commands/commands.h"
#include "engine/layers/engine_settings_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The null name is part of the defaults, so this check also shows that an earlier name is no
// longer held.
void expect_default_utils(const setup_utils_t& utils) {
    EXPECT_DOUBLE_EQ(utils.step_a, 0.001);
    EXPECT_DOUBLE_EQ(utils.step_b, 0.000001);
    EXPECT_EQ(utils.name, nullptr);
    EXPECT_EQ(utils.mode, 1);
    EXPECT_DOUBLE_EQ(utils.tolerances.line_tol, 0.0001);
    EXPECT_DOUBLE_EQ(utils.tolerances.arc_tol, 0.005);
    EXPECT_DOUBLE_EQ(utils.tolerances.circle_tol, 0.001);
    EXPECT_DOUBLE_EQ(utils.tolerances.arc_piece_max, 0.0);
    EXPECT_DOUBLE_EQ(utils.distance, 0.02);
    EXPECT_EQ(utils.layer, -1);
    EXPECT_EQ(utils.switch_320, 1);
    EXPECT_DOUBLE_EQ(utils.value_330, 0.001);
    EXPECT_DOUBLE_EQ(utils.value_400, 0.01);
    EXPECT_DOUBLE_EQ(utils.value_410, 0.1);
}

void expect_defaults(const setup_t& root) {
    EXPECT_EQ(root.auto_.first_layer, 900);
    EXPECT_EQ(root.auto_.number_110, 900);
    EXPECT_EQ(root.auto_.number_120, 900);
    EXPECT_EQ(root.auto_.number_130, 900);
    EXPECT_DOUBLE_EQ(root.options.scmask.value_a, 0.03);
    EXPECT_DOUBLE_EQ(root.options.scmask.value_b, 90.0);
    EXPECT_DOUBLE_EQ(root.options.loopmask.value_a, 0.03);
    EXPECT_EQ(root.options.loopmask.count, 1);
    EXPECT_DOUBLE_EQ(root.options.loopmask.value_b, 2.0);
    expect_default_utils(root.utils);
}

// Changes a value in every section and gives the utils name.
void change_all(setup_t* root, const char* name) {
    // These numbers differ from the defaults 900, 1 and 0.02, so a check can tell a changed record
    // from a fresh one.
    root->auto_.first_layer = 1200;
    root->options.loopmask.count = 7;
    root->utils.distance = 0.5;
    // The old name goes first; overwriting the pointer would leak it. The root must therefore hold
    // a null name or one it owns before change_all is called.
    setup_utils_release(&root->utils);
    root->utils.name = str_dup(name);
}

// Every test starts from a fresh set-up and leaves the engine as a set-up leaves it.
class EngineSettings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, engine_init()); }
    void TearDown() override {
        // The kind has to be put back by hand: a later engine_init keeps the kind it finds, so a
        // test that changed it would otherwise affect the next ones.
        app_kind_set(app_kind_place(), APP_KIND_CONTORA_II);
        ASSERT_EQ(0, engine_init());
    }
};

TEST_F(EngineSettings, SetUpLeavesEverySectionAtItsDefaults) {
    change_all(setup_root(), "before");
    // A second set-up without a terminate lets go of the name (checked by ASan).
    ASSERT_EQ(0, engine_init());
    expect_defaults(*setup_root());
    // The section calls without an argument return addresses inside the one root record, so
    // writing through them changes the engine's settings directly.
    EXPECT_EQ(setup_auto(), &setup_root()->auto_);
    EXPECT_EQ(setup_options(), &setup_root()->options);
    EXPECT_EQ(setup_utils(), &setup_root()->utils);
    EXPECT_EQ(setup_scmask(), &setup_root()->options.scmask);
    EXPECT_EQ(setup_loopmask(), &setup_root()->options.loopmask);
}

TEST_F(EngineSettings, TerminateReleasesTheTextsAndKeepsTheValues) {
    change_all(setup_root(), "held");
    // Only the owned text is let go of and its pointer set to null. The numbers stay at their
    // changed values until the next set-up.
    engine_term();
    EXPECT_EQ(setup_utils()->name, nullptr);
    EXPECT_EQ(setup_auto()->first_layer, 1200);
}

TEST_F(EngineSettings, SectionsOfAGivenRoot) {
    setup_t root{};
    EXPECT_EQ(setup_auto_of(&root), &root.auto_);
    EXPECT_EQ(setup_options_of(&root), &root.options);
    EXPECT_EQ(setup_utils_of(&root), &root.utils);
    // A null root must give null, not the small offset that taking a member's address from it
    // would produce.
    EXPECT_EQ(setup_auto_of(nullptr), nullptr);
    EXPECT_EQ(setup_options_of(nullptr), nullptr);
    EXPECT_EQ(setup_utils_of(nullptr), nullptr);
}

TEST_F(EngineSettings, NullRecords) {
    EXPECT_EQ(setup_auto_reset(nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_auto_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_utils_reset(nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_utils_init(nullptr), ST_BAD_ARG);
    // The option records have nothing to report.
    EXPECT_EQ(setup_options_reset(nullptr), ST_OK);
    EXPECT_EQ(setup_scmask_init(nullptr), ST_OK);
    EXPECT_EQ(setup_loopmask_reset(nullptr), ST_OK);
    setup_auto_defaults(nullptr); // null does nothing, and does not crash
    setup_utils_release(nullptr);
    // The whole-record operations do nothing for a null root, and do not crash.
    setup_defaults_all(nullptr);
    setup_init_all(nullptr);
    setup_release_all(nullptr);
    // The source comes first, as a reference, and the target second as a pointer, so only the
    // target can be null.
    setup_assign_all(*setup_root(), nullptr);
}

TEST_F(EngineSettings, WholeRecordOperations) {
    setup_t root{};
    setup_init_all(&root);
    expect_defaults(root);
    change_all(&root, "mine");

    // Zeroed before the assignment, so the target holds a null name and not a stray pointer when
    // setup_assign_all writes to it.
    setup_t copy{};
    setup_assign_all(root, &copy);
    EXPECT_EQ(copy.auto_.first_layer, 1200);
    EXPECT_EQ(copy.options.loopmask.count, 7);
    EXPECT_DOUBLE_EQ(copy.utils.distance, 0.5);
    ASSERT_NE(copy.utils.name, nullptr);
    EXPECT_NE(copy.utils.name, root.utils.name); // a copy of its own
    EXPECT_STREQ(copy.utils.name, "mine");

    // The reset drops the name of root. The copy must still read "mine" afterwards, which it could
    // not do if both shared one text. It also leaves root with nothing to release.
    setup_reset_all(&root);
    expect_defaults(root);
    EXPECT_STREQ(copy.utils.name, "mine");
    setup_release_all(&copy);
    EXPECT_EQ(copy.utils.name, nullptr);
}

TEST_F(EngineSettings, AssignOntoItselfKeepsTheName) {
    setup_t root{};
    setup_defaults_all(&root);
    change_all(&root, "same");
    // Source and target are the same record here, so letting go of the target's name before
    // copying the source's would lose the text.
    setup_assign_all(root, &root);
    ASSERT_NE(root.utils.name, nullptr);
    EXPECT_STREQ(root.utils.name, "same");
    setup_release_all(&root);
}

TEST_F(EngineSettings, SnapshotAndRestore) {
    change_all(setup_root(), "saved");
    setup_snapshot();
    setup_snapshot(); // taken again: the first copy is let go of (checked by ASan)
    change_all(setup_root(), "changed");
    // Both change_all calls write the same numbers, so this value and the name are what tell the
    // saved record from the changed one: 90.0 and "saved" must come back.
    setup_root()->options.scmask.value_b = 45.0;

    setup_restore();
    EXPECT_EQ(setup_auto()->first_layer, 1200);
    EXPECT_EQ(setup_options()->loopmask.count, 7);
    EXPECT_DOUBLE_EQ(setup_options()->scmask.value_b, 90.0);
    ASSERT_NE(setup_utils()->name, nullptr);
    EXPECT_STREQ(setup_utils()->name, "saved");
}

TEST_F(EngineSettings, RestoreWithoutASnapshotGivesTheDefaults) {
    change_all(setup_root(), "x");
    setup_snapshot();
    // The first restore hands the saved record back and leaves no snapshot behind. The second one
    // then falls back to the defaults, where the name is null again, and so "y" has to be released
    // on the way.
    setup_restore();
    change_all(setup_root(), "y");
    setup_restore(); // the snapshot was used up
    expect_defaults(*setup_root());
}

TEST(AppKind, NamesOfTheKinds) {
    const struct {
        int32_t kind;
        const char* name;
        const char* ident;
    } cases[] = {
        {0, "Contora II", "Contora_II"},
        {1, "Plotscope", "Plotscope"},
        {2, "unknown", "unknown"},
        {-1, "unknown", "unknown"},
    };
    // Any number outside 0 and 1, negative ones included, must give the text "unknown" and not
    // null, so the result can be printed without a check.
    for (const auto& c : cases) {
        EXPECT_STREQ(app_kind_name(c.kind), c.name) << c.kind;
        EXPECT_STREQ(app_kind_ident(c.kind), c.ident) << c.kind;
    }
}

TEST_F(EngineSettings, OnlyTheFirstSetUpChoosesTheKind) {
    // The fixture has already run engine_init, so at least one set-up has been counted whatever
    // order the tests run in.
    EXPECT_GE(app_kind_setups(), 1);
    app_kind_set(app_kind_place(), APP_KIND_PLOTSCOPE);
    const int32_t setups = app_kind_setups();
    ASSERT_EQ(0, engine_init());
    EXPECT_EQ(app_kind_setups(), setups + 1);
    EXPECT_EQ(app_kind_get(app_kind_place()), APP_KIND_PLOTSCOPE);
    EXPECT_STREQ(app_kind_name_cur(), "Plotscope");
    EXPECT_STREQ(app_kind_ident_cur(), "Plotscope");

    // The value comes first and the place second, the reverse of app_kind_set. Nothing checks the
    // range here: 5 is stored and read as "unknown".
    app_kind_assign(5, app_kind_place());
    EXPECT_STREQ(app_kind_name_cur(), "unknown");
}

TEST_F(EngineSettings, AKindPlaceOfItsOwn) {
    int32_t place = 9;
    app_kind_assign(1, &place);
    EXPECT_EQ(app_kind_get(&place), 1);
    // The place is new to the engine, but the set-ups already counted in this process decide, and
    // the fixture made one before this test.
    app_kind_reset(&place); // not the first set-up: the kind stays
    EXPECT_EQ(place, 1);
    // A null place reads as 0, which is also the number of Contora II, so the result does not tell
    // the two apart.
    EXPECT_EQ(app_kind_get(nullptr), 0);
    app_kind_set(nullptr, 1);
    app_kind_init(nullptr);
}

TEST(AppKind, TextEndsWithS) {
    const struct {
        const char* text;
        int32_t result;
    } cases[] = {{"layers", 1}, {"LAYERS", 1}, {"s", 1}, {"layer", 0},
                 {"", 0},       {nullptr, 0},  {"s ", 0}};
    // Only the last character counts and its letter case does not: "LAYERS" gives 1, while "s "
    // ends in a space and gives 0. The message swaps a null text for "(null)" because a null
    // character pointer must not be streamed.
    for (const auto& c : cases)
        EXPECT_EQ(text_ends_with_s(c.text), c.result) << (c.text ? c.text : "(null)");
}

} // namespace
