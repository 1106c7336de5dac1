// The board outline command of the main window, offscreen: a corpus board's Edge_Cuts layer is
// loaded through the Gerber load command, made the outline source in the outline dialog's
// layer rows, and the routing lines come back around it at the first tool's radius with the
// holding gaps the conditions ask (checked on the pieces' ends); a cancelled run, an engine
// failure and a refused condition leave the document and the settings as they were.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>

#include "Usrvcl/modal_runner.h"
#include "app/artwork_format_dialog.h"
#include "app/contour_param_dialog.h"
#include "modal_driver.h"
#include "mware/board_outline_run.h"
#include "mware/condition_file.h"
#include "mware/contora_run_folder.h"
#include "mware/layer_walk.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <boost/variant.hpp>

namespace {

namespace fs = std::filesystem;
using point = usrcl::geometric::dpoint2;
using chain = mware::db_cad2::figure_type::polyarc_type;

constexpr double kOuterTool = 2.0;     // tool 2
constexpr double kInnerTool = 1.0;     // tool 1
constexpr double kIsolationTool = 0.3; // every isolation tool

// A routing line as the tests see it: pen, story, its ends and its vertices' ends.
struct piece {
    int pen;
    int story;
    bool closed;
    point start, end;
    std::vector<point> points;
};

// The outline dialog's answers of one run.
struct OutlineScript {
    std::string outer_tool = "2", inner_tool = "1", gap = "0.5";
    std::vector<double> offered; // the tool diameters the dialog offered
    bool make_gaps = true;
    bool cancel = false;
    int dialogs = 0;
    bool accepted = false;
};

// Cancels the run in the progress of its n-th engine entry (1 = first), after the load.
class CancelInEntry : public platform::ScriptedUserServices {
public:
    CancelInEntry(std::string caption, int entry) : caption_(std::move(caption)), entry_(entry) {}
    void progress_begin(const std::string& caption, int maximum) override {
        ScriptedUserServices::progress_begin(caption, maximum);
        entries_ += caption == caption_;
    }
    bool progress_cancelled() override { return entries_ >= entry_; }
    int entries() const { return entries_; }

private:
    std::string caption_;
    int entry_;
    int entries_ = 0;
};

class BoardOutlineCommand : public testing::Test {
protected:
    void SetUp() override {
        dialogs::ResetScript();
        WriteTools();
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        previous_runner_ =
            Usrvcl::SetModalRunner([this](QDialog& dialog) { return Answer(dialog); });
        DocumentModified = false;
    }
    void TearDown() override {
        Usrvcl::SetModalRunner(previous_runner_);
        form_->EndProcess();
        dialogs::ResetScript();
    }

    void WriteTools() {
        mware::TMWConditions conditions;
        mware::SetDefaultConditions(conditions);
        // The routers of the board outline; the isolation tools of the same numbers differ,
        // so a run that took the wrong list would show it.
        conditions.OutwardForms.assign(30, 0.0);
        conditions.OutwardForms[1] = kInnerTool;
        conditions.OutwardForms[2] = kOuterTool;
        conditions.Outlines.assign(30, kIsolationTool);
        int code = 0;
        ASSERT_TRUE(mware::WriteConditionFile(shell_.data_file("Standard.cnd"), conditions, code));
    }

    // The dialog as a user fills it: the loaded outline board's layer made the outline
    // source, the two tools, the gap; then Done.
    int Answer(QDialog& dialog) {
        auto* outline = dynamic_cast<TForm9*>(&dialog);
        if (!outline)
            return QDialog::Rejected;
        ++script_.dialogs;
        if (script_.cancel)
            return QDialog::Rejected;
        const auto& boards = form_->CadBasis.Props().boards;
        for (std::size_t i = 0; i < boards.size(); ++i)
            if (boards[i].handle == outline_board_)
                outline->BoardRows()[i].layers.front().type->setCurrentIndex(
                    mware::tcOutlineSource);
        script_.offered = outline->OfferedToolDiameters();
        outline->Edit(3)->setText(QString::fromStdString(script_.outer_tool));
        outline->Edit(4)->setText(QString::fromStdString(script_.inner_tool));
        outline->Edit(9)->setText(QString::fromStdString(script_.gap));
        outline->CheckBox(4)->setChecked(script_.make_gaps);
        outline->Button(1)->click();
        script_.accepted = outline->result() == QDialog::Accepted;
        return script_.accepted ? QDialog::Accepted : QDialog::Rejected;
    }

    // Loads a Gerber file through the load command; its board becomes the outline board.
    bool Load(const std::string& file) {
        if (!fs::exists(file))
            return false;
        std::set<int> before;
        for (const auto& board : form_->CadBasis.Props().boards)
            before.insert(board.handle);
        ModalDriver<TForm4> confirm([](TForm4& dialog) { dialog.Button3->click(); });
        form_->PendingOpenFileName = file;
        form_->RunAction(form_->Action("FileLoadGerber"));
        if (form_->CadBasis.Props().boards.size() != before.size() + 1)
            return false;
        // The loaded board is the one handle that is new, wherever the document put it.
        for (const auto& board : form_->CadBasis.Props().boards)
            if (before.count(board.handle) == 0) {
                outline_board_ = board.handle;
                outline_layer_ = board.layer_props.front().handle;
            }
        for (const auto& board : form_->CadBasis.Props().boards)
            for (const auto& layer : board.layer_props)
                if (layer.layer_type == mware::tcRouting) {
                    routing_board_ = board.handle;
                    routing_layer_ = layer.handle;
                }
        DocumentModified = false;
        return routing_board_ != 0;
    }

    // The board's Edge_Cuts export (some file names differ from the folder's name).
    bool LoadCorpusEdgeCuts(const std::string& name) {
        const fs::path folder = fs::path(QX_CORPUS_DIR) / "kicad" / name / "rs274x";
        if (!fs::is_directory(folder))
            return false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            if (file.size() > 13 && file.compare(file.size() - 13, 13, "Edge_Cuts.gbr") == 0)
                return Load(entry.path().string());
        }
        return false;
    }

    void Run() { form_->TransTransOutlineExecute(nullptr); }

    std::vector<piece> Pieces(int board, int layer) const {
        std::vector<piece> out;
        const auto found = mware::find_layer(form_->CadBasis.main_model, board, layer);
        for (const auto& p : found.layer->patterns()) {
            if (!mware::is_live(p.prop()))
                continue;
            const chain* c = boost::get<chain>(&p.figure().variant);
            if (c == nullptr || c->arcs.empty())
                continue;
            piece entry{p.without_pen() ? -1 : static_cast<int>(p.pen_index()),
                        p.story(),
                        c->closed,
                        c->arcs.front().point0(),
                        c->arcs.back().point1(),
                        {}};
            for (const auto& v : c->arcs) {
                entry.points.push_back(v.point0());
                entry.points.push_back(v.point1());
            }
            out.push_back(entry);
        }
        return out;
    }
    std::vector<piece> Routing() const { return Pieces(routing_board_, routing_layer_); }
    std::size_t DrawnPatterns() const { return Pieces(outline_board_, outline_layer_).size(); }

    std::string Setting(const char* section, const char* key) const {
        return TMemIniFile(shell_.data_file("qxpath.ini")).ReadString(section, key, "");
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : shell_.services.messages())
            texts.push_back(m.text);
        return texts;
    }

    // What the document shows of the run's layers and its undo positions, for "nothing
    // changed" checks (the repair of the outline leaves no step to redo).
    struct snapshot {
        std::size_t drawn = 0, routing = 0;
        int undo = 0, redo = 0;
        bool operator==(const snapshot& o) const {
            return drawn == o.drawn && routing == o.routing && undo == o.undo && redo == o.redo;
        }
    };
    snapshot Snapshot() const {
        snapshot s;
        s.drawn = DrawnPatterns();
        s.routing = Routing().size();
        form_->CadBasis.GetUndoRedoPositions(s.undo, s.redo);
        return s;
    }

    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
    Usrvcl::TModalRunner previous_runner_;
    OutlineScript script_;
    int outline_board_ = 0, outline_layer_ = 0, routing_board_ = 0, routing_layer_ = 0;
};

struct box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(const point& p) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
};

// For every end of every piece, the distance to the nearest end of another piece: 0 where two
// pieces join, the gap width plus the tool diameter across a holding gap. The gaps found, as
// the midpoints between the two ends of each.
std::vector<point> GapCentres(const std::vector<piece>& pieces, double expected_span,
                              double tolerance) {
    std::vector<std::pair<point, std::size_t>> ends;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ends.emplace_back(pieces[i].start, i);
        ends.emplace_back(pieces[i].end, i);
    }
    std::vector<point> centres;
    for (const auto& [p, owner] : ends) {
        double nearest = std::numeric_limits<double>::max();
        point other(p.x(), p.y());
        for (const auto& [q, other_owner] : ends) {
            const double d = usrcl::geometric::norm(q - p);
            if (other_owner != owner && d < nearest) {
                nearest = d;
                other = q;
            }
        }
        if (nearest < tolerance)
            continue;
        EXPECT_NEAR(nearest, expected_span, tolerance) << "an end that is neither joint nor gap";
        if (p.x() < other.x() || (p.x() == other.x() && p.y() < other.y()))
            centres.push_back(point((p.x() + other.x()) / 2, (p.y() + other.y()) / 2));
    }
    return centres;
}

TEST_F(BoardOutlineCommand, ACorpusOutlineGetsItsRoutingLineWithTheAskedGaps) {
    if (!LoadCorpusEdgeCuts("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    const std::size_t drawn = DrawnPatterns();
    // The box of the drawn lines' centres.
    box drawing;
    for (const piece& p : Pieces(outline_board_, outline_layer_))
        for (const point& q : p.points)
            drawing.add(q);
    const double x0 = drawing.x0, y0 = drawing.y0, x1 = drawing.x1, y1 = drawing.y1;
    Run();
    ASSERT_TRUE(script_.accepted);
    for (const auto& shown : shell_.services.messages())
        EXPECT_NE(shown.caption, "Error") << shown.text;
    const std::vector<std::string> texts = Messages();
    for (const int refusal : {1072, 1073})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), form_->Messages->GetMessage(refusal)), 0);
    EXPECT_FALSE(form_->Action("TransTransOutline")->Checked);
    EXPECT_FALSE(form_->ConversionRunning);
    EXPECT_TRUE(DocumentModified);
    EXPECT_EQ(DrawnPatterns(), drawn) << "the drawing stays as the user made it";
    for (const auto& board : form_->CadBasis.Props().boards)
        for (const auto& layer : board.layer_props)
            EXPECT_NE(layer.layer_type, mware::tcLoopCorrection);

    // The dialog offered the routers of the conditions, and the routing board's pen of the
    // first row's tool is that router, as the machine line's outline tools hold it.
    EXPECT_EQ(script_.offered, form_->Conditions.OutwardForms);
    for (const auto& board : form_->CadBasis.Props().boards)
        if (board.board_type == 3) {
            ASSERT_GT(board.apertures.size(), 2u);
            EXPECT_DOUBLE_EQ(board.apertures[2].size1, kOuterTool);
        }

    // The outer line: outside the board by the first tool's radius less the adjust value.
    const double radius = kOuterTool / 2 - 0.001;
    const std::vector<piece> pieces = Routing();
    ASSERT_FALSE(pieces.empty());
    box outer;
    for (const piece& p : pieces) {
        EXPECT_FALSE(p.closed) << "every line is cut by its gaps";
        EXPECT_EQ(p.story, 0);
        EXPECT_EQ(p.pen, 2) << "the first row's tool as pen";
        for (const point& q : p.points)
            outer.add(q);
    }
    EXPECT_NEAR(outer.x0, x0 - radius, 0.01);
    EXPECT_NEAR(outer.y0, y0 - radius, 0.01);
    EXPECT_NEAR(outer.x1, x1 + radius, 0.01);
    EXPECT_NEAR(outer.y1, y1 + radius, 0.01);

    // One gap on each side (all sides between 4 tools and 200 mm), each leaving 0.5 mm of
    // material between the tool's edges.
    const std::vector<point> gaps = GapCentres(pieces, 0.5 + kOuterTool, 0.01);
    ASSERT_EQ(gaps.size(), 4u);
    int sides[4] = {0, 0, 0, 0};
    for (const point& g : gaps) {
        sides[0] += std::fabs(g.x() - outer.x0) < 0.01;
        sides[1] += std::fabs(g.x() - outer.x1) < 0.01;
        sides[2] += std::fabs(g.y() - outer.y0) < 0.01;
        sides[3] += std::fabs(g.y() - outer.y1) < 0.01;
    }
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(sides[side], 1) << "side " << side;

    EXPECT_EQ(Setting("ContourInfo", "outline_tool_index_00"), "2");
    EXPECT_EQ(Setting("ContourInfo", "outline_tool_index_01"), "1");
    EXPECT_EQ(Setting("ContourInfo", "outline_tool_index_02"), "") << "one layer, two entries";
    EXPECT_EQ(Setting("SystemDefine", "AUTODOT_ON_OUTLINE_GAP"), "") << "0.5 is not written";
    EXPECT_TRUE(fs::exists(mware::ContoraOutlineLogPath()));

    // A second run: the old lines are deleted on Yes, the new gaps are 0.8 wide and the width
    // is kept for the next run.
    script_.gap = "0.8";
    const std::size_t shown = Messages().size();
    shell_.services.answer_next(platform::IDYES);
    Run();
    ASSERT_GT(Messages().size(), shown);
    EXPECT_EQ(Messages()[shown], form_->Messages->GetMessage(1050));
    const std::vector<piece> second = Routing();
    EXPECT_EQ(second.size(), pieces.size());
    EXPECT_EQ(GapCentres(second, 0.8 + kOuterTool, 0.01).size(), 4u);
    EXPECT_EQ(Setting("SystemDefine", "AUTODOT_ON_OUTLINE_GAP"), "0.8");
}

TEST_F(BoardOutlineCommand, WithoutGapsTheRoutingLineIsClosed) {
    if (!LoadCorpusEdgeCuts("sonde_xilinx"))
        GTEST_SKIP() << "corpus board sonde_xilinx not found under " << QX_CORPUS_DIR;
    script_.make_gaps = false;
    Run();
    const std::vector<piece> lines = Routing();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].closed);
    EXPECT_EQ(lines[0].pen, 2);
}

TEST_F(BoardOutlineCommand, ACancelledRunLeavesTheDocumentAsItWas) {
    if (!LoadCorpusEdgeCuts("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    const snapshot before = Snapshot();
    // Cancelled in the second entry: the first entry's outer line is taken back too.
    CancelInEntry canceller(form_->Messages->GetMessage(1051), 2);
    platform::ScopedUserServices scope(canceller);
    Run();
    EXPECT_EQ(canceller.entries(), 2);
    EXPECT_TRUE(script_.accepted);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Routing().empty());
    EXPECT_FALSE(DocumentModified);
    EXPECT_FALSE(form_->ConversionRunning);
    EXPECT_FALSE(form_->Action("TransTransOutline")->Checked);
    EXPECT_TRUE(form_->Enabled());
    EXPECT_EQ(Setting("ContourInfo", "outline_tool_index_00"), "");
}

TEST_F(BoardOutlineCommand, AnEngineFailureLeavesTheDocumentAsItWasWithTheEnginesMessage) {
    // An outline 3 m tall fits the engine's work area but not its raster.
    testing_support::TempDir dir;
    const std::string file = dir.file("tall.gbr");
    ASSERT_TRUE(testing_support::write_file(
        file, "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX0Y0D02*\nX10000000Y0D01*\n"
              "X10000000Y3000000000D01*\nX0Y3000000000D01*\nX0Y0D01*\nM02*\n"));
    ASSERT_TRUE(Load(file));
    const snapshot before = Snapshot();
    Run();
    ASSERT_TRUE(script_.accepted);
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_EQ(shell_.services.messages().back().caption, "Error");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(DocumentModified);
    EXPECT_FALSE(form_->ConversionRunning);
    EXPECT_EQ(Setting("ContourInfo", "outline_tool_index_00"), "");
}

TEST_F(BoardOutlineCommand, ARefusedGapLeavesTheDocumentAndTheSettings) {
    if (!LoadCorpusEdgeCuts("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    const snapshot before = Snapshot();
    const std::vector<mware::Prop_Board> boards = form_->CadBasis.Props().boards;
    // A tool number outside the table never reaches the command: its field goes back to the
    // last valid number. A gap that is negative or no number keeps the dialog open.
    for (const char* gap : {"-0.5", "wide", ""}) {
        SCOPED_TRACE(gap);
        const std::size_t shown = shell_.services.messages().size();
        script_.gap = gap;
        Run();
        EXPECT_FALSE(script_.accepted);
        EXPECT_EQ(shell_.services.messages().size(), shown);
        EXPECT_EQ(Snapshot(), before);
        for (std::size_t i = 0; i < boards.size(); ++i)
            for (std::size_t j = 0; j < boards[i].layer_props.size(); ++j)
                EXPECT_EQ(form_->CadBasis.Props().boards[i].layer_props[j].layer_type,
                          boards[i].layer_props[j].layer_type)
                    << "the dialog's layer kinds are not applied";
        EXPECT_FALSE(DocumentModified);
        EXPECT_FALSE(form_->Action("TransTransOutline")->Checked);
    }
    EXPECT_EQ(Setting("ContourInfo", "outline_tool_index_00"), "");
    EXPECT_EQ(Setting("SystemDefine", "AUTODOT_ON_OUTLINE_GAP"), "");
}

TEST_F(BoardOutlineCommand, ACancelledDialogOrARunningCommandDoesNothing) {
    script_.cancel = true;
    Run();
    EXPECT_EQ(script_.dialogs, 1);
    EXPECT_EQ(testing_support::file_contents(mware::ContoraOutlineLogPath()), "")
        << "the log is opened empty";
    EXPECT_FALSE(form_->Action("TransTransOutline")->Checked);
    EXPECT_TRUE(form_->CadBasis.registered_geoms.empty());

    form_->Action("TransTransOutline")->Checked = true;
    Run();
    EXPECT_EQ(script_.dialogs, 1) << "a second start while one runs returns at once";
    EXPECT_TRUE(form_->Action("TransTransOutline")->Checked);
    form_->Action("TransTransOutline")->Checked = false;
}

TEST_F(BoardOutlineCommand, TheReservedContourCommandsOnlySaySo) {
    int undo = 0, redo = 0;
    form_->CadBasis.GetUndoRedoPositions(undo, redo);
    for (TAction* action : {form_->Action("TransTrans1"), form_->Action("TransTrans2"),
                            form_->Action("TransTrans3")}) {
        SCOPED_TRACE(action->Name());
        const std::size_t shown = shell_.services.messages().size();
        form_->RunAction(action);
        ASSERT_EQ(shell_.services.messages().size(), shown + 1);
        EXPECT_EQ(shell_.services.messages().back().text, "まだ実装されていません");
        EXPECT_EQ(shell_.services.messages().back().caption, "Info");
        EXPECT_FALSE(action->Checked);
    }
    int undo_after = 0, redo_after = 0;
    form_->CadBasis.GetUndoRedoPositions(undo_after, redo_after);
    EXPECT_EQ(undo_after, undo);
    EXPECT_EQ(redo_after, redo);
    EXPECT_FALSE(DocumentModified);
}

} // namespace
