// The dry-run tracks of the View menu, run as the user runs them: the current layer chosen in
// the layer tree, the tracks shown as one white layer of type 19 per tool (the moves between
// that tool's paths, in one undo step) and taken away again with every other layer of that
// type; the two actions enable each other.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/machine_link_binding.h"
#include "layer_tree_fixture.h"
#include "machine/machine_state.h"
#include "menu_actions.h"
#include "mware/layer_of_type.h"
#include "mware/open_loop_switch.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace {

constexpr int kTrackType = 19;

class DryrunTracks : public LayerTree {
protected:
    void SetUp() override {
        LayerTree::SetUp();
        ASSERT_TRUE(mware::FindLayerOfType(form_->CadBasis.Props(), 6, board, layer));
        std::vector<cutils::TAperture> table(3);
        for (cutils::TAperture& a : table) {
            a.kind = cutils::apCircle;
            a.size1 = 0.2;
        }
        form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
            for (mware::Prop_Board& b : props.boards)
                if (b.handle == board) {
                    b.apertures = table;
                    b.apertures_changed = true;
                }
        });
        form_->RebuildLayerTree();
        Click(NodeOf(board, layer));
        ASSERT_EQ(Current(), std::make_pair(board, layer)) << "the tree's click chose the layer";
    }

    // An open chain with the pen into the process layer.
    void AddChain(int pen, const std::vector<std::pair<double, double>>& corners) {
        std::vector<cutils::TutilsVertex> vertices;
        for (const auto& [x, y] : corners)
            vertices.emplace_back(x, y);
        const mware::mware_basis::object_list paths{{pen, cutils::TutilsPath(true, vertices)}};
        ASSERT_TRUE(form_->CadBasis.AddPathsToLayer(paths, board, layer));
    }

    struct TrackLayer {
        int board;
        int handle;
        std::string name;
        TColor colour;
        std::vector<std::vector<std::pair<double, double>>> lines;
    };
    // Every layer of type 19, board by board, with the straight lines it holds.
    std::vector<TrackLayer> TrackLayers() {
        std::vector<TrackLayer> found;
        for (const mware::Prop_Board& b : form_->CadBasis.Props().boards)
            for (const mware::Prop_Layer& l : b.layer_props) {
                if (static_cast<int>(l.layer_type) != kTrackType)
                    continue;
                TrackLayer track{b.handle, l.handle, l.name, l.line_color, {}};
                std::vector<cutils::TGeomStructure1> patterns;
                int elements = 0;
                form_->CadBasis.GetLayerPatterns(b.handle, l.handle, patterns, elements);
                for (const cutils::TGeomStructure1& p : patterns) {
                    std::vector<std::pair<double, double>> points;
                    for (const cutils::TutilsVertex& v : p.third.vertices)
                        points.emplace_back(v.x, v.y);
                    track.lines.push_back(points);
                }
                found.push_back(track);
            }
        return found;
    }
    int LayerCount() const {
        int count = 0;
        for (const mware::Prop_Board& b : form_->CadBasis.Props().boards)
            count += static_cast<int>(b.layer_props.size());
        return count;
    }
    bool TreeShowsTrackLayers() {
        for (int i = 0; i < tree().Items().Count(); ++i) {
            const auto* record =
                static_cast<const TNodeToIndex*>(tree().Items().Item(i)->Data());
            if (record->layerHandle != 0 && record->layerType == kTrackType)
                return true;
        }
        return false;
    }

    int board = 0, layer = 0;
};

using Lines = std::vector<std::vector<std::pair<double, double>>>;

TEST_F(DryrunTracks, OneWhiteLayerPerToolHoldsTheMovesBetweenItsPaths) {
    AddChain(1, {{0, 0}, {10, 0}});
    AddChain(0, {{0, 5}, {10, 5}}); // the only path of its tool: an empty track layer
    AddChain(1, {{20, 0}, {30, 0}, {30, 10}});
    AddChain(1, {{40, 10}, {50, 10}});
    const int layers_before = LayerCount();
    const int undo_before = form_->CadBasis.UndoBuffer().position;

    const std::vector<std::string> view_menu = MenuActionNames(form_->MenuView);
    EXPECT_NE(std::find(view_menu.begin(), view_menu.end(), "ViewDryrunTracks"), view_menu.end());
    form_->RunAction(form_->Action("ViewDryrunTracks"));

    const std::vector<TrackLayer> tracks = TrackLayers();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].name, "dryrun_index_1") << "tools in the order the layer first uses them";
    EXPECT_EQ(tracks[1].name, "dryrun_index_0");
    for (const TrackLayer& track : tracks) {
        EXPECT_EQ(track.board, board) << "on the current board";
        EXPECT_EQ(track.colour, TColor(0xFFFFFF));
    }
    EXPECT_EQ(tracks[0].lines, (Lines{{{10, 0}, {20, 0}}, {{30, 10}, {40, 10}}}))
        << "from each path's end to the next path's start";
    EXPECT_TRUE(tracks[1].lines.empty());
    EXPECT_EQ(LayerCount(), layers_before + 2);
    EXPECT_NE(NodeOf(board, tracks[0].handle), nullptr) << "the layer tree shows the new layers";
    EXPECT_NE(NodeOf(board, tracks[1].handle), nullptr);
    EXPECT_FALSE(form_->Action("ViewDryrunTracks")->Enabled);
    EXPECT_TRUE(form_->Action("ViewDisableDryrun")->Enabled);

    // The tracks are one step: one undo takes both layers away.
    EXPECT_EQ(form_->CadBasis.UndoBuffer().position, undo_before + 1);
    form_->RunAction(form_->Action("EditUndo"));
    EXPECT_TRUE(TrackLayers().empty());
    EXPECT_EQ(LayerCount(), layers_before);
}

TEST_F(DryrunTracks, HidingDeletesEveryTrackLayerOfEveryBoardInOneStep) {
    AddChain(2, {{0, 0}, {10, 0}});
    AddChain(2, {{20, 0}, {30, 0}});
    // A track layer of another board, left from an earlier showing.
    int old_tracks = 0;
    ASSERT_TRUE(form_->CadBasis.AddNewLayer(copper_board, "dryrun_index_7", 0xFFFFFF, kTrackType,
                                            old_tracks));
    const int layers_before = LayerCount();
    form_->RunAction(form_->Action("ViewDryrunTracks"));
    ASSERT_EQ(TrackLayers().size(), 2u);
    form_->RunAction(form_->Action("ViewDryrunTracks")); // disabled now: nothing runs
    EXPECT_EQ(TrackLayers().size(), 2u);

    const int undo_before = form_->CadBasis.UndoBuffer().position;
    form_->RunAction(form_->Action("ViewDisableDryrun"));
    EXPECT_TRUE(TrackLayers().empty());
    EXPECT_EQ(LayerCount(), layers_before - 1) << "only the track layers went";
    EXPECT_FALSE(TreeShowsTrackLayers());
    EXPECT_TRUE(form_->Action("ViewDryrunTracks")->Enabled);
    EXPECT_FALSE(form_->Action("ViewDisableDryrun")->Enabled);
    EXPECT_EQ(form_->CadBasis.UndoBuffer().position, undo_before + 1);
    form_->RunAction(form_->Action("EditUndo"));
    EXPECT_EQ(TrackLayers().size(), 2u) << "one undo brings both back";
}

TEST_F(DryrunTracks, ALayerWithoutPatternsAddsNoLayer) {
    const int layers_before = LayerCount();
    const int undo_before = form_->CadBasis.UndoBuffer().position;
    form_->RunAction(form_->Action("ViewDryrunTracks"));
    EXPECT_EQ(LayerCount(), layers_before);
    EXPECT_EQ(form_->CadBasis.UndoBuffer().position, undo_before) << "no empty undo step";
    EXPECT_TRUE(form_->Action("ViewDisableDryrun")->Enabled) << "the pair still turns";
}

// The tracks follow the machine's settings files as they are on disk: showing them reads the
// files again (stale values in memory go) and writes them back, and hands the open-to-closed-
// loop switch of section Study to the database (1 while the key is missing).
TEST_F(DryrunTracks, ShowingReadsTheMachineFilesAgainAndTheLoopSwitch) {
    testing_support::TempDir line;
    TMachineLinkBinding binding(form_->Machine, *form_->Loop);
    form_->Machine.Folder = line.path();
    platform::write_file_atomically(line.file("PROC.SYS"), "[ProcSection]\nBoardT=1.2\n");
    machine::MachineState().Proc.BoardT = 9.0;
    mware::ChangeOpenloopToCloseloop() = 7;
    AddChain(1, {{0, 0}, {10, 0}});

    form_->RunAction(form_->Action("ViewDryrunTracks"));
    EXPECT_DOUBLE_EQ(machine::MachineState().Proc.BoardT, 1.2) << "read again";
    EXPECT_EQ(machine::MachineState().Proc.Type, 6);
    EXPECT_EQ(form_->Machine.Folder, line.path()) << "the files of the current machine";
    std::string written;
    ASSERT_TRUE(platform::read_file(line.file("PROC.SYS"), written));
    EXPECT_NE(written.find("XYResolt="), std::string::npos) << "written back whole";
    EXPECT_NE(written.find("BoardT=1.2"), std::string::npos);
    EXPECT_EQ(mware::ChangeOpenloopToCloseloop(), 1) << "the key is missing";
    EXPECT_EQ(form_->CadBasis.cam_mode_name, "ModeCAMMosaic2");

    TIniFile(shell_.data_file("qxpath.ini"))
        .WriteString("Study", "CHANGE_OPENLOOP_TO_CLOSELOOP", "0");
    form_->RunAction(form_->Action("ViewDisableDryrun"));
    form_->RunAction(form_->Action("ViewDryrunTracks"));
    EXPECT_EQ(mware::ChangeOpenloopToCloseloop(), 0);
    machine::MachineState().Reset();
}

} // namespace
