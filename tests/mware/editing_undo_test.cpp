// Undo of the editing operations: any sequence of them, each in its own step, undone to the
// start gives back the bytes saved before it and redone the bytes saved after it; a table of
// sequences on a small document and a seeded random sequence over a KiCad board's patterns.

#include "editing_fixture.h"

#include "Utils/gerber274x.h"
#include "platform/user_services.h"

#include <filesystem>
#include <functional>
#include <random>

namespace {

using namespace db_test;
namespace fs = std::filesystem;
const double pi = 3.141592653589793;

class editing_undo : public editing_fixture {
public:
    // Runs each step inside its own undo step, then checks undo and redo against the saved
    // documents; a step that changes nothing still counts as one.
    void check_steps(const std::vector<std::function<void()>>& steps) {
        // Entry i holds the bytes after i steps, with entry 0 being the untouched document, so the
        // list is one longer than the steps.
        std::vector<std::string> documents{saved()};
        for (const auto& step : steps) {
            db.UndoStart();
            step();
            db.UndoStop();
            documents.push_back(saved());
        }
        // Undo runs backwards: with three steps, undoing step 3 must give entry 2, and the last
        // undo entry 0. The checks are fatal because after one mismatch the remaining entries
        // would no longer line up.
        for (std::size_t i = steps.size(); i > 0; --i) {
            // Must succeed for a step that was refused too, since UndoStart and UndoStop made an
            // undo step of it all the same.
            ASSERT_TRUE(db.DoUndo(props)) << "step " << i;
            ASSERT_EQ(saved(), documents[i - 1]) << "undo of step " << i;
        }
        // Redo starts from the fully undone document and climbs back through the same entries; the
        // steps themselves are not run again.
        for (std::size_t i = 1; i <= steps.size(); ++i) {
            ASSERT_TRUE(db.DoRedo(props)) << "step " << i;
            ASSERT_EQ(saved(), documents[i]) << "redo of step " << i;
        }
    }
};

// The steps take the fixture as an argument because the table is built before any test object
// exists.
struct edit_sequence {
    const char* name;
    std::vector<std::function<void(editing_undo&)>> steps;
};

class edit_sequences : public editing_undo, public ::testing::WithParamInterface<edit_sequence> {};

TEST_P(edit_sequences, UndoAndRedoGiveBackTheSavedBytes) {
    std::vector<std::function<void()>> steps;
    // Each step is copied into a closure bound to this fixture, which gives it the argument-free
    // form that check_steps runs.
    for (const auto& step : GetParam().steps)
        steps.push_back([this, step] { step(*this); });
    check_steps(steps);
}

void move_all_of_top(editing_undo& t, double dx, bool move) {
    for (std::size_t i = 0; i < t.live(artwork, top).size(); ++i)
        t.pick(artwork, top, i);
    t.db.MoveSelection(0, 0, 0, 0, dx, 1, -1, move, 2, false, t.props);
}

const edit_sequence sequences[] = {
    {"MoveThenRotateThenMirror",
     {[](editing_undo& t) { move_all_of_top(t, 3, true); },
      [](editing_undo& t) {
          t.pick(artwork, bottom, 0);
          t.db.RotateSelection(1, 1, pi / 3, true, 2, t.props);
      },
      [](editing_undo& t) {
          t.pick_target(artwork, top, 1);
          t.db.MirrorTargets(0, 0, 1, 2, true, t.props);
      }}},
    {"EdgeMovesAndDeletesInOneStep", {[](editing_undo& t) {
         // An edge move and two deletions on different layers share this one step, so a single
         // undo has to reverse all three.
         t.pick(artwork, top, 2, 0);
         t.db.MoveSelection(0, 0, 0, 0, 0, 4, -1, true, 1, false, t.props);
         t.pick(artwork, top, 0);
         t.db.DeleteSelectedGeoms(t.props);
         t.pick(artwork, bottom, 0);
         t.db.DeleteSelectedGeoms(t.props);
     }}},
    {"LayerDeletedAfterItsPatternsMoved",
     {[](editing_undo& t) { move_all_of_top(t, -2, false); },
      [](editing_undo& t) { t.db.DeleteLayer(artwork, top, t.props); },
      [](editing_undo& t) { t.db.DeletePatternById(artwork, bottom, 1, t.props); }}},
    {"CopiesOfCopies",
     {[](editing_undo& t) { move_all_of_top(t, 1, false); },
      [](editing_undo& t) { move_all_of_top(t, 1, true); },
      [](editing_undo& t) {
          t.pick(artwork, top, 0);
          t.db.RotateSelection(0, 0, pi, false, 4, t.props);
      }}},
    {"RefusedStepsBetweenChanges",
     {[](editing_undo& t) { t.db.MirrorTargets(0, 0, 0, 0, true, t.props); },
      [](editing_undo& t) { move_all_of_top(t, 5, true); },
      [](editing_undo& t) { t.db.DeleteSelectedGeoms(t.props); }}},
};

// The sequence names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, edit_sequences, ::testing::ValuesIn(sequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(editing_undo, UndoAfterUndoneStepsWereDroppedTurnsOnlyTheNewStep) {
    // Step 1 moves the circle; undone; the new step 1 deletes the flash. Its undo must bring
    // back the flash only, and the dropped move's copy must stay away.
    const std::string before = saved();
    db.UndoStart();
    pick(artwork, top, 0);
    ASSERT_TRUE(db.MoveSelection(0, 0, 0, 0, 1, 0, -1, true, 1, false, props));
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    db.UndoStart();
    pick(artwork, top, 1);
    ASSERT_TRUE(db.DeleteSelectedGeoms(props));
    db.UndoStop();
    // Top starts with four patterns. Three are left once the flash is deleted; a fourth would mean
    // that the dropped move had left its copy behind.
    EXPECT_EQ(live(artwork, top).size(), 3u);
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(editing_undo, TwoDeletionsInOneStepBothComeBack) {
    const std::string before = saved();
    db.UndoStart();
    pick(artwork, top, 0);
    ASSERT_TRUE(db.DeleteSelectedGeoms(props));
    // Position 1 is still the flash: a deleted pattern stops being live but keeps its place in the
    // layer.
    pick(artwork, top, 1);
    ASSERT_TRUE(db.DeleteSelectedGeoms(props));
    db.UndoStop();
    EXPECT_EQ(live(artwork, top).size(), 2u);
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

// A KiCad copper layer loaded through the artwork loading, as a Gerber import does.
bool load_corpus_board(editing_undo& t, int& board, int& layer_handle) {
    const fs::path file =
        fs::path(QX_CORPUS_DIR) / "kicad" / "ecc83-pp" / "rs274x" / "ecc83-pp-B_Cu.gbr";
    // Without the corpus file the caller skips the test instead of failing it.
    if (!fs::is_regular_file(file))
        return false;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x gerber;
    EXPECT_TRUE(gerber.LoadFromFile(file.string()));
    gerber.ConvertGData();
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<std::pair<int, int>> pairs;
    gerber.BuildGeometry(gerber.Param().inch ? 25.39998628 : 1.0, lists, pairs, true);
    EXPECT_TRUE(t.db.AddArtworkBoard(gerber.Apertures(), gerber.Param(), gerber.Macros(), "B_Cu",
                                     mware::tbGerberArtwork, t.props, board));
    EXPECT_TRUE(t.db.LoadArtworkLayers(lists, pairs, board, t.props,
                                       [](const std::string&, int, bool*) {}));
    // The layer handle is read from the first board in props, so the board just added must be the
    // first there for the two handles to belong together.
    layer_handle = t.props.boards.front().layer_props.front().handle;
    // Forgetting the history of the load leaves the steps that follow as the only ones to undo.
    t.db.ForgetUndoHistory(t.props.undo_position, t.props.redo_position);
    return true;
}

TEST_F(editing_undo, ARandomSequenceOverACorpusBoardUndoesToTheSavedBytes) {
    int board = 0, copper = 0;
    if (!load_corpus_board(*this, board, copper))
        GTEST_SKIP() << "corpus board not found under " << QX_CORPUS_DIR;
    // The fixed seed makes the generator repeat its numbers from run to run, so a failing sequence
    // can be run again.
    std::mt19937 random(38);
    const auto pick_some = [&](bool targets) {
        // The count is read anew on each call because copies lengthen the list between steps. The
        // layer must not be empty, as n - 1 would wrap around to a huge upper bound.
        const std::size_t n = layer(board, copper).patterns().size();
        std::uniform_int_distribution<std::size_t> any(0, n - 1);
        // Twelve tries, not twelve picks: a pattern that is not live or already picked is passed
        // over, so fewer may be chosen.
        for (int k = 0; k < 12; ++k) {
            const std::size_t at = any(random);
            if (!mware::is_live(layer(board, copper).patterns()[at].prop()) ||
                (layer(board, copper).patterns()[at].prop().state & mware::psPicked) != 0)
                continue;
            if (targets)
                pick_target(board, copper, at);
            else
                pick(board, copper, at);
        }
    };
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_real_distribution<double> coordinate(-20, 20);
    std::vector<std::function<void()>> steps;
    for (int s = 0; s < 24; ++s) {
        // The step number is captured by value, since the loop is over when the steps run. The
        // random numbers are drawn at that time as well, once per step, because undo and redo do
        // not call the step again.
        steps.push_back([&, s] {
            const double x = coordinate(random), y = coordinate(random);
            const bool move = s % 2 == 0;
            // The results of the operations are not checked: a refused one still counts as a step
            // and must undo and redo like the others.
            switch (kind(random)) {
            case 0:
                pick_some(false);
                db.MoveSelection(0, 0, 0, 0, x, y, -1, move, 1 + s % 3, false, props);
                break;
            case 1:
                pick_some(false);
                db.RotateSelection(x, y, pi / 7, move, 1 + s % 2, props);
                break;
            case 2:
                pick_some(true);
                // The second point is always offset by (1, 2), so the two points of the mirror
                // line differ.
                db.MirrorTargets(x, y, x + 1, y + 2, move, props);
                break;
            case 3:
                pick_some(false);
                db.DeleteSelectedGeoms(props);
                break;
            default:
                pick_some(false);
                db.DeletePatternById(board, copper, 1 + s, props);
                break;
            }
            // Both lists are emptied within the step, so leftover picks do not reach the next one,
            // for example those of the default case, which deletes by id and not by selection.
            db.ClearSelectedGeoms();
            db.ClearTargetGeoms();
        });
    }
    check_steps(steps);
}

} // namespace
