// The figure-creation commands over a context of their own, without the main window: a real
// database with one board and layer, picks answered from a script (a point, the right button or
// Esc), and services that record what the commands asked of the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/commands/command_registry.h"
#include "app/commands/figures/figure_commands.h"
#include "platform/vcl/action_list.h"
#include "platform/vcl/combo_box.h"
#include "recording_command_services.h"
#include "recording_interaction_host.h"

namespace {

using point2 = Usrvcl::point2;

// A pick as the script answers it: a point, the right button (the figure starts again) or Esc
// (the stop request is set, the command ends).
struct ScriptedPick {
    // The default kind is a point. The coordinates mean something only for that kind, so the two
    // constants below leave them at 0.
    enum Kind { Point, RightButton, Escape } kind = Point;
    double x = 0;
    double y = 0;
};

ScriptedPick at(double x, double y) {
    return {ScriptedPick::Point, x, y};
}
constexpr ScriptedPick kRightButton{ScriptedPick::RightButton};
constexpr ScriptedPick kEscape{ScriptedPick::Escape};

// The editing services with the picks of the script; an exhausted script presses Esc.
class ScriptedEditing : public CommandEditing {
public:
    // Keeps a reference, so the database must outlive this object.
    explicit ScriptedEditing(mware::mware_basis& database) : database_(database) {}

    // Taken from the front, one for each prompt, so the script must also hold an entry for a pick
    // that the command will refuse.
    std::deque<ScriptedPick> picks;
    // One message number per request for a point, including those answered by the right button or
    // Esc.
    std::vector<int> prompts;
    // Calls in the order they arrived, so that a test can check the sequence and not only the
    // presence.
    std::vector<std::string> calls;
    // Runs at each pick, before it is answered.
    std::function<void()> during_pick;

    // Nothing here can stand in for the bar, so a command that reaches for it fails loudly.
    TForm14& NumericBar() override { throw std::logic_error("no numeric bar in this test"); }
    int DisplayUnitIndex() const override { return 1; }
    bool PickPointByMessage(int message, const std::string&, bool, double& x,
                            double& y) override {
        // Recorded before the callback and the answer, so a cancelled pick is in the list too.
        prompts.push_back(message);
        if (during_pick)
            during_pick();
        // Answering an empty script with Esc keeps a command that loops until Esc from running
        // forever.
        const ScriptedPick pick = picks.empty() ? kEscape : picks.front();
        if (!picks.empty())
            picks.pop_front();
        // Both the right button and Esc return false, and only this flag tells them apart. It is
        // assigned at each pick, so an Esc that nobody asked about does not reach the next one.
        stop_ = pick.kind == ScriptedPick::Escape;
        if (pick.kind != ScriptedPick::Point)
            return false;
        x = pick.x;
        y = pick.y;
        return true;
    }
    // Behaves like an entry that was not accepted and leaves the value untouched.
    bool AskNumericValue(const std::string&, const std::string&, int, double&) override {
        return false;
    }
    void DeleteAllCrossPoints() override {
        // Clears the marks in the real database as well as logging the call, since the marks are
        // kept there.
        database_.cross_marks.clear();
        calls.push_back("cross points deleted");
    }
    void EraseSelectionMarks() override {}
    void DrawSelections(int mode, bool) override {
        calls.push_back("selections " + std::to_string(mode));
    }
    void DrawRubberBand() override {}
    void UpdateUndoRedoActions() override { calls.push_back("undo actions"); }
    void EnableMoveDelete(bool) override {}
    void TreeViewRedraw() override { calls.push_back("tree"); }
    void RebuildLayerTree() override {}
    void DataSaveToBackUp2(int mode) override { calls.push_back("backup " + std::to_string(mode)); }
    void RedrawAtNextPaint() override {}
    void ShowViewChanges() override {}
    // Reading the request also clears it, so one Esc is reported once.
    bool TakeStopRequest() override {
        const bool stop = stop_;
        stop_ = false;
        return stop;
    }
    int AskTableMessage(int, unsigned) override { return 0; }

private:
    mware::mware_basis& database_;
    bool stop_ = false;
};

// The window's side of the figure commands: a pen, the boxes, the entry flags, the marks.
class RecordingFigureServices : public FigureServices {
public:
    explicit RecordingFigureServices(RecordingServices& view) : view_(view) {}

    // The default of -1 stands for no aperture chosen; a test sets another index before it runs a
    // command.
    int pen = -1;
    bool stop_request_cleared = false;
    std::vector<std::string> cross_points;
    // Indexed by the entry's enumerator value, so each value passed to EntryFlag has to lie
    // between 0 and 2.
    bool entry_flags[3] = {false, false, false};

    FigureTarget CurrentTarget() const override { return {view_.board, view_.layer, 0, 0}; }
    // Keeps only board and layer, in the shared view services; the other two parts of a target are
    // dropped and read back as 0.
    void SetCurrentTarget(const FigureTarget& target) override {
        view_.board = target.board;
        view_.layer = target.layer;
    }
    int PenIndex() const override { return pen; }
    TCustomComboBox& PenBox() override { return pen_box_; }
    TCustomComboBox& LayerBox() override { return layer_box_; }
    void RebuildPenBox() override {}
    bool JapaneseUi() const override { return false; }
    bool& EntryFlag(FigureEntry entry) override { return entry_flags[static_cast<int>(entry)]; }
    void ClearStopRequest() override { stop_request_cleared = true; }
    bool Ending() const override { return false; }
    void EndNumericEntry() override {}
    // Keeps the label and drops the position, so tests can check how many marks were set but not
    // where.
    void AddCrossPoint(const std::string& label, double, double) override {
        cross_points.push_back(label);
    }
    void DeleteCrossPointsByLabel(const std::string&) override {}
    std::string LengthText(double) const override { return ""; }
    void ShowChange() override {}
    int PickOffsetSeries(const std::string&) override { return 3; }
    int PickSeriesTargets(const std::string&) override { return 3; }

private:
    RecordingServices& view_;
    TCustomComboBox pen_box_{nullptr};
    TCustomComboBox layer_box_{nullptr};
};

// Joins the recorded context, a scripted editor and recording services around one FigureCommands
// object. A test fills the picks, calls a command directly, which returns once the script has
// ended it, and then reads the chains and the recorded calls.
class FigureCommandsOnAContext : public testing::Test, protected RecordedContext {
protected:
    void SetUp() override {
        // Comes first, since the handles of the current board and layer are read from the document
        // it makes.
        MakeOneBoardDocument();
        ASSERT_FALSE(props_.boards.empty());
        ASSERT_FALSE(props_.boards.front().layer_props.empty());
        services_.board = props_.boards.front().handle;
        services_.layer = props_.boards.front().layer_props.front().handle;
        // Only the actions whose check marks the tests look at or set are registered here.
        for (const char* name : {"AddSLines", "AddRectangle", "AddPoint"})
            registry_.Add({name, "", "", "Add", 1, -1, nullptr});
        auto figure_services = std::make_unique<RecordingFigureServices>(services_);
        // The plain pointer is taken before ownership moves on; the object stays at the same
        // address, so tests can still reach it as long as the commands live.
        figure_services_ = figure_services.get();
        commands_ = std::make_unique<FigureCommands>(context(), registry_, editing_,
                                                     std::move(figure_services), interaction_);
    }

    // The chains of the current layer as their vertices, with their pens.
    std::vector<std::pair<int, std::vector<point2>>> Chains() {
        mware::mware_basis::object_list paths;
        int elements = 0;
        // Fills the list with the pen and path of each object. The element count is demanded by
        // the call but not used.
        database_.GetLayerObjects(services_.board, services_.layer, paths, elements);
        std::vector<std::pair<int, std::vector<point2>>> out;
        for (const auto& [pen, path] : paths) {
            out.emplace_back(pen, std::vector<point2>{});
            for (const auto& v : path.vertices)
                out.back().second.emplace_back(v.x, v.y);
        }
        return out;
    }
    int Steps() { return database_.UndoBuffer().step_count(); }

    TComponent owner_{nullptr};
    TActionList actions_{&owner_};
    CommandRegistry registry_{owner_, actions_};
    ScriptedEditing editing_{database_};
    RecordingHost host_;
    ViewInteraction interaction_{host_};
    RecordingFigureServices* figure_services_ = nullptr;
    // Declared last and so destroyed first, while the registry, the editor, the interaction and
    // the host it was built on still exist.
    std::unique_ptr<FigureCommands> commands_;
};

// Follows seven picks. The first two give the segment to (10, 0), the repeated point gives none,
// (10, 5) gives the second, the right button drops the run, and (20, 20) begins another that Esc
// ends before it has a segment.
TEST_F(FigureCommandsOnAContext, ALineRunIsOneChainAndOneUndoStepPerSegmentUntilEsc) {
    figure_services_->pen = 2;
    bool flag_while_picking = true;
    editing_.during_pick = [&] {
        // Joined with the earlier result, so a single pick without the frame's flag or the check
        // mark spoils it for good.
        flag_while_picking = flag_while_picking && commands_->Frame.figureEntryActive &&
                             registry_.Get("AddSLines").Checked;
    };
    // A repeated point is asked again; the right button drops the run begun, which starts anew.
    editing_.picks = {at(0, 0), at(10, 0), at(10, 0), at(10, 5), kRightButton, at(20, 20), kEscape};
    const int steps = Steps();
    commands_->Lines.AddSLinesExecute();

    const auto chains = Chains();
    // Each segment is stored as a chain of its own with two vertices, and the point (20, 20)
    // leaves nothing behind.
    ASSERT_EQ(chains.size(), 2u);
    const std::vector<std::vector<point2>> expected = {{point2(0, 0), point2(10, 0)},
                                                       {point2(10, 0), point2(10, 5)}};
    for (std::size_t i = 0; i < chains.size(); ++i) {
        EXPECT_EQ(chains[i].first, 2) << "the pen of the pen box";
        ASSERT_EQ(chains[i].second.size(), 2u) << i;
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_DOUBLE_EQ(chains[i].second[k].x(), expected[i][k].x()) << i << "," << k;
            EXPECT_DOUBLE_EQ(chains[i].second[k].y(), expected[i][k].y()) << i << "," << k;
        }
    }
    EXPECT_EQ(Steps(), steps + 2);
    // 2051 asks for the start of a run and 2052 for each further point. The five 2052 in the
    // middle would be four without the repeated point...
    EXPECT_EQ(editing_.prompts, (std::vector<int>{2051, 2052, 2052, 2052, 2052, 2051, 2052}));
    // Two marks, as many as runs were begun, so the repeated point has added none.
    EXPECT_EQ(figure_services_->cross_points, (std::vector<std::string>{"2", "2"}));
    EXPECT_TRUE(flag_while_picking);
    EXPECT_TRUE(figure_services_->stop_request_cleared);
    EXPECT_FALSE(commands_->Frame.figureEntryActive);
    EXPECT_FALSE(registry_.Get("AddSLines").Checked);
    EXPECT_FALSE(interaction_.pickPending);
    EXPECT_EQ(interaction_.rubberKind, 0) << "the rubber band is reset at the end";
}

// Checks the figure itself and then the calls that must follow it.
TEST_F(FigureCommandsOnAContext, EachFigureIsFollowedByTheRefreshAndTheBackup) {
    editing_.picks = {at(1, 1), at(4, 3), kEscape};
    commands_->Lines.AddRectangleExecute();
    const auto chains = Chains();
    ASSERT_EQ(chains.size(), 1u);
    // The picks are opposite corners. The path begins at the first, goes along y before x, and
    // repeats its start as a fifth vertex to close.
    const std::vector<point2> corners = {point2(1, 1), point2(1, 3), point2(4, 3), point2(4, 1),
                                         point2(1, 1)};
    ASSERT_EQ(chains[0].second.size(), corners.size());
    for (std::size_t k = 0; k < corners.size(); ++k) {
        EXPECT_DOUBLE_EQ(chains[0].second[k].x(), corners[k].x()) << k;
        EXPECT_DOUBLE_EQ(chains[0].second[k].y(), corners[k].y()) << k;
    }
    EXPECT_EQ(chains[0].first, -1) << "no aperture chosen: no pen";
    // After the figure: the actions, the view, the tree and the backup, in that order.
    const auto& calls = editing_.calls;
    const auto undo = std::find(calls.begin(), calls.end(), "undo actions");
    ASSERT_NE(undo, calls.end());
    // Makes sure that two more calls follow, since the next checks read past the position found.
    ASSERT_LT(std::distance(calls.begin(), undo) + 2, static_cast<long>(calls.size()));
    EXPECT_EQ(*(undo + 1), "tree");
    EXPECT_EQ(*(undo + 2), "backup 2");
    // This call is recorded by other services than the list above, so it is checked only for
    // having happened, not for its place in the order.
    EXPECT_TRUE(services_.called("RedrawView"));
}

TEST_F(FigureCommandsOnAContext, ACommandAlreadyRunningIsNotEnteredAgain) {
    // Sets the mark by hand to pose as a command that is already running.
    registry_.Get("AddPoint").Checked = true;
    // The refused start uses none of these picks, so they are still waiting for the second run
    // below.
    editing_.picks = {at(1, 1), kEscape};
    commands_->Flashes.AddPointExecute();
    EXPECT_TRUE(editing_.prompts.empty());
    EXPECT_TRUE(registry_.Get("AddPoint").Checked) << "the running command keeps its mark";
    EXPECT_FALSE(figure_services_->EntryFlag(FigureEntry::Point));

    // Once it has ended, the point command places a point without pen per pick, under its flag.
    registry_.Get("AddPoint").Checked = false;
    bool flagged = false;
    // Overwritten at each pick, so the value checked is the one at the final Esc: the flag must
    // hold until the command ends.
    editing_.during_pick = [&] { flagged = figure_services_->EntryFlag(FigureEntry::Point); };
    figure_services_->pen = 3;
    commands_->Flashes.AddPointExecute();
    EXPECT_TRUE(flagged);
    EXPECT_FALSE(figure_services_->EntryFlag(FigureEntry::Point));
    // One point was picked before Esc, so one pattern is counted, and the refused first start has
    // added none.
    EXPECT_EQ(database_.CountPatterns(0), 1);
}

} // namespace
