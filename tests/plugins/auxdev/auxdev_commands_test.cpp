// auxdev's editing commands in an offscreen Lumora with a corpus board, each run through the
// action the shell's binding made for it and played by mouse events in the view: the tangent
// from a point and the outer tangents against hand-worked coordinates, explode giving one
// segment per element, chain selection, unfill with a chosen aperture, and each pass taken back
// by one undo. Also: Lumora without the plug-ins, and a plug-in file that is no plug-in.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/aperture_editor.h"
#include "app/plugin_module.h"
#include "edit_command_driver.h"
#include "plugin_shell.h"

namespace {

using point2 = Usrvcl::point2;
using Points = std::vector<std::pair<double, double>>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kNear = 1e-6;

void ExpectLine(const cutils::TutilsPath& path, double x1, double y1, double x2, double y2,
                const std::string& what) {
    ASSERT_EQ(path.vertices.size(), 2u) << what;
    EXPECT_NEAR(path.vertices[0].x, x1, kNear) << what;
    EXPECT_NEAR(path.vertices[0].y, y1, kNear) << what;
    EXPECT_NEAR(path.vertices[1].x, x2, kNear) << what;
    EXPECT_NEAR(path.vertices[1].y, y2, kNear) << what;
}

bool Same(const std::pair<double, double>& a, const std::pair<double, double>& b) {
    return std::fabs(a.first - b.first) < kNear && std::fabs(a.second - b.second) < kNear;
}

class AuxdevCommands : public PluginShell {
protected:
    void SetUp() override {
        PluginShell::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        x0_ = BesideX();
        y0_ = BesideY();
    }

    void AddCircle(double cx, double cy, double r) {
        double start = 0, end = 2 * kPi;
        ASSERT_TRUE(AddArcObjectByHandle(board_, layer_, cx, cy, r, start, end, 0));
    }
    // The drawing board gets two round apertures to choose from.
    void GiveTwoApertures() {
        std::vector<cutils::TAperture> apertures(2);
        for (std::size_t i = 0; i < apertures.size(); ++i) {
            apertures[i].number = 10 + static_cast<int>(i);
            apertures[i].kind = cutils::apCircle;
            apertures[i].size1 = 0.2 + 0.3 * static_cast<double>(i);
        }
        SetApTableByHandle(board_, apertures);
    }
    // The undo position: one more for every step recorded, one less for every undo.
    int Steps() const { return form_->CadBasis.Props().undo_position; }
    // The document point of the pixel a click at p lands on.
    point2 Snapped(const point2& p) {
        const TPoint px = form_->PlotBox1->WindowToViewport(p.x(), p.y());
        return form_->PlotBox1->ViewportToWindow(px.X, px.Y);
    }

    double x0_ = 0, y0_ = 0;
};

TEST_F(AuxdevCommands, TheBindingOffersEveryCommandOfBothPluginsInTheModesMenus) {
    for (const char* name : {"auxdev0", "auxdev02", "auxdev023", "auxdev0234", "auxdev02346",
                             "auxdev023467", "auxtest0"}) {
        TAction* action = Command(name);
        ASSERT_NE(action, nullptr) << name << "\n" << Shown();
        EXPECT_FALSE(action->Caption.empty()) << name << ": the menu gives it its caption";
    }
    EXPECT_EQ(Shown().find("plug-in"), std::string::npos) << Shown();
}

TEST_F(AuxdevCommands, TheTangentFromAPointTouchesTheCircleWhereTheUserPickedIt) {
    // P 10 mm left of the centre of a circle of radius 2: the touching points lie at
    // acos(2 / 10) from the direction back to P, T1 turned counter-clockwise (below), T2
    // clockwise (above): C + 2 (-0.2, -/+0.979796).
    const double dy = 2 * std::sqrt(1 - 0.04);
    struct Case {
        const char* what;
        double centre_dx;   // the circle's centre from P
        double click_angle; // where the circle is clicked, seen from its centre
        bool line;
        double touch_dy; // the touching point from the centre, in y
    };
    const std::vector<Case> cases = {{"near T1", 10, -110, true, -dy},
                                     {"near T2", 10, 110, true, dy},
                                     {"P on the circle", 2, 110, false, 0}};
    // The view first, so that the picked points are the document points of whole pixels.
    ASSERT_TRUE(AddOpenPolyline({{x0_ + 100, y0_ + 10}, {x0_ + 101, y0_ + 10}}));
    ShowAll();
    double offset = 0;
    for (const Case& c : cases) {
        const point2 p = Snapped({x0_ + offset, y0_});
        offset += 30;
        const double cx = p.x() + c.centre_dx, cy = p.y();
        AddCircle(cx, cy, 2);
        form_->CadView->ForceRedraw();
        const std::set<int> before = Handles();
        const int steps = Steps();
        const double a = c.click_angle * kPi / 180;
        EditCommandDriver user(*form_);
        user.Click(p).Click({cx + 2 * std::cos(a), cy + 2 * std::sin(a)}).Escape();
        Run("auxdev0");
        EXPECT_TRUE(user.Finished()) << c.what;
        const auto added = Added(before);
        if (!c.line) {
            EXPECT_TRUE(added.empty()) << c.what;
            EXPECT_EQ(Steps(), steps) << c.what;
            continue;
        }
        ASSERT_EQ(added.size(), 1u) << c.what;
        ExpectLine(added[0], p.x(), p.y(), cx - 0.4, cy + c.touch_dy, c.what);
        EXPECT_EQ(Steps(), steps + 1) << c.what;
        EXPECT_TRUE(DoUndo());
        EXPECT_TRUE(Added(before).empty()) << c.what << ": one undo takes the line back";
    }
    EXPECT_FALSE(get_stop_request()) << "the command lowered the request it ended on";
    EXPECT_TRUE(form_->CadBasis.selected_geoms.empty());
}

TEST_F(AuxdevCommands, OuterTangentsRunFromTheLargerCircleToTheOtherOnBothSides) {
    struct Case {
        const char* what;
        double r0, x1, r1; // circle 0 at (0, 0), circle 1 at (x1, 0), relative to the case
        bool small_first;
        Points line1, line2; // relative, empty: no lines
    };
    // Radius 2 and 1, 10 apart: alpha = asin(1 / 10), L = 10 cos(alpha); the lines start at
    // (2 sin a, -/+2 cos a) and end at (L cos a + 2 sin a, -/+(2 cos a - L sin a)).
    const double s = 0.1, co = std::sqrt(1 - 0.01), L = 10 * co;
    const Points below = {{2 * s, -2 * co}, {L * co + 2 * s, L * s - 2 * co}};
    const Points above = {{2 * s, 2 * co}, {L * co + 2 * s, 2 * co - L * s}};
    const std::vector<Case> cases = {
        {"equal circles", 2, 10, 2, false, {{0, -2}, {10, -2}}, {{0, 2}, {10, 2}}},
        {"larger first", 2, 10, 1, false, below, above},
        {"smaller first", 2, 10, 1, true, below, above},
        {"smaller inside the larger", 5, 2, 1, false, {}, {}},
    };
    double offset = 0;
    for (const Case& c : cases) {
        const double bx = x0_ + offset, by = y0_;
        offset += 30;
        AddCircle(bx, by, c.r0);
        AddCircle(bx + c.x1, by, c.r1);
        ShowAll();
        const std::set<int> before = Handles();
        const int steps = Steps();
        const point2 top0{bx, by + c.r0}, top1{bx + c.x1, by + c.r1};
        EditCommandDriver user(*form_);
        if (c.small_first)
            user.Click(top1).Click(top0);
        else
            user.Click(top0).Click(top1);
        user.Escape(); // after no lines, at the second pick asked for again
        Run("auxdev02");
        EXPECT_TRUE(user.Finished()) << c.what;
        const auto added = Added(before);
        if (c.line1.empty()) {
            EXPECT_TRUE(added.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(added.size(), 2u) << c.what;
        ExpectLine(added[0], bx + c.line1[0].first, by + c.line1[0].second, bx + c.line1[1].first,
                   by + c.line1[1].second, std::string(c.what) + " 1");
        ExpectLine(added[1], bx + c.line2[0].first, by + c.line2[0].second, bx + c.line2[1].first,
                   by + c.line2[1].second, std::string(c.what) + " 2");
        EXPECT_EQ(Steps(), steps + 1) << c.what;
        EXPECT_TRUE(DoUndo());
        EXPECT_TRUE(Added(before).empty()) << c.what << ": one undo takes both lines back";
    }
}

TEST_F(AuxdevCommands, ExplodeGivesOneSegmentPerElementAndOneUndoRestoresThePath) {
    const double x = x0_, y = y0_;
    struct Case {
        const char* what;
        bool closed;
        Points corners;
        std::vector<Points> pieces;
    };
    const Points square{{x, y}, {x + 4, y}, {x + 4, y + 3}, {x, y + 3}};
    const Points open{{x + 10, y}, {x + 14, y}, {x + 14, y + 3}, {x + 10, y + 3}};
    const std::vector<Case> cases = {
        {"closed rectangle",
         true,
         square,
         {{square[0], square[1]},
          {square[1], square[2]},
          {square[2], square[3]},
          {square[3], square[0]}}},
        {"open path of four vertices",
         false,
         open,
         {{open[0], open[1]}, {open[1], open[2]}, {open[2], open[3]}}},
    };
    for (const Case& c : cases) {
        if (c.closed)
            ASSERT_TRUE(AddClosedPolyline(c.corners, false));
        else
            ASSERT_TRUE(AddOpenPolyline(c.corners));
    }
    ShowAll();
    for (const Case& c : cases) {
        const std::set<int> before = Handles();
        const int steps = Steps();
        const double mid_x = (c.corners[0].first + c.corners[1].first) / 2;
        EditCommandDriver user(*form_);
        user.Click({mid_x, c.corners[0].second}).Candidate(0).Escape();
        Run("auxdev023");
        EXPECT_TRUE(user.Finished()) << c.what;
        const auto added = Added(before);
        ASSERT_EQ(added.size(), c.pieces.size()) << c.what;
        // Each piece is one side of the path, whichever way round the host keeps its corners.
        std::vector<bool> matched(c.pieces.size(), false);
        for (const auto& piece : added) {
            ASSERT_EQ(piece.vertices.size(), 2u) << c.what;
            const std::pair<double, double> a{piece.vertices[0].x, piece.vertices[0].y};
            const std::pair<double, double> b{piece.vertices[1].x, piece.vertices[1].y};
            for (std::size_t i = 0; i < c.pieces.size(); ++i)
                if (!matched[i] && ((Same(a, c.pieces[i][0]) && Same(b, c.pieces[i][1])) ||
                                    (Same(a, c.pieces[i][1]) && Same(b, c.pieces[i][0])))) {
                    matched[i] = true;
                    break;
                }
        }
        EXPECT_EQ(std::count(matched.begin(), matched.end(), true),
                  static_cast<long>(c.pieces.size()))
            << c.what << ": one line per side";
        EXPECT_EQ(Handles().size(), before.size() - 1 + c.pieces.size())
            << c.what << ": the path itself is gone";
        EXPECT_EQ(Steps(), steps + 1) << c.what;
        EXPECT_TRUE(DoUndo());
        EXPECT_EQ(Handles(), before) << c.what << ": one undo gives the path back, pieces gone";
    }
}

TEST_F(AuxdevCommands, ChainSelectionShowsTheConnectedElementsAndLetsThemGo) {
    const double x = x0_, y = y0_;
    ASSERT_TRUE(AddOpenPolyline({{x, y}, {x + 5, y}}));
    ASSERT_TRUE(AddOpenPolyline({{x + 5, y}, {x + 5, y + 5}}));
    ASSERT_TRUE(AddOpenPolyline({{x + 5, y + 5}, {x + 10, y + 5}}));
    ShowAll();
    const std::set<int> before = Handles();
    // What is selected whenever the window handles its timers during the command.
    std::size_t most = 0;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { most = std::max(most, form_->CadBasis.selected_geoms.size()); });
    probe.start();
    EditCommandDriver user(*form_);
    user.Click({x + 2, y}).Escape();
    Run("auxdev0234");
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(most, 3u) << "the whole chain was shown selected";
    EXPECT_TRUE(form_->CadBasis.selected_geoms.empty()) << "and let go again";
    EXPECT_EQ(Handles(), before) << "the document is unchanged";
}

// The aperture editor's row of the aperture chosen, then Done; or Cancel.
std::function<void(TForm6&)> ChooseAperture(int index, std::string* title) {
    return [index, title](TForm6& editor) {
        *title = editor.windowTitle().toStdString();
        if (index < 0) {
            editor.Button1->click();
            return;
        }
        editor.StringGrid1->setCurrentCell(index + 1, 1);
        editor.Button3->click();
    };
}

TEST_F(AuxdevCommands, UnfillTakesTheChosenApertureInOneStepAndACancelChangesNothing) {
    const double x = x0_, y = y0_;
    GiveTwoApertures();
    const Points square{{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}, {x, y}};
    ASSERT_TRUE(AddClosedPolyline(square, true));
    ShowAll();
    const std::set<int> before = Handles();
    AnsiString board_name, layer_name, shortened;
    GetLayerNameByHandle(board_, 1, board_name, layer_name);
    const std::string caption =
        GetTruncatedString(board_name, 30, shortened) + "(" + layer_name + ")";
    struct Case {
        const char* what;
        int aperture; // -1: the dialog cancelled
    };
    for (const Case& c : {Case{"cancelled", -1}, Case{"aperture 1", 1}}) {
        const int steps = Steps();
        std::string title;
        ModalDriver<TForm6> editor(ChooseAperture(c.aperture, &title));
        EditCommandDriver user(*form_);
        user.Click({x + 2, y + 2}).RightClick().Choose(0).Escape();
        Run("auxdev023467");
        EXPECT_TRUE(user.Finished()) << c.what;
        EXPECT_EQ(editor.handled(), 1) << c.what;
        EXPECT_EQ(title, caption) << c.what << ": the figures' board and its layer 1 name it";
        EXPECT_TRUE(form_->CadBasis.selected_geoms.empty()) << c.what;
        const auto added = Added(before);
        if (c.aperture < 0) {
            EXPECT_TRUE(added.empty()) << c.what;
            EXPECT_EQ(Steps(), steps) << c.what;
            continue;
        }
        ASSERT_EQ(added.size(), 1u) << c.what << ": the unfilled copy replaces the figure";
        EXPECT_FALSE(added[0].filled);
        EXPECT_EQ(added[0].pen_index, 1);
        EXPECT_EQ(Handles().size(), before.size());
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_TRUE(DoUndo());
        EXPECT_EQ(Handles(), before) << "one undo gives the filled figure back";
    }
}

TEST_F(AuxdevCommands, UnfillOfASelectionMadeBeforeRunsOnePassWithoutAStopRequest) {
    const double x = x0_, y = y0_;
    GiveTwoApertures();
    ASSERT_TRUE(AddClosedPolyline({{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}}, true));
    const std::set<int> before = Handles();
    int board = board_, layer = layer_, object = *before.rbegin();
    SetSelectObjectByHandle(board, layer, object, -1);
    std::string title;
    ModalDriver<TForm6> editor(ChooseAperture(0, &title));
    EditCommandDriver user(*form_); // no pick is answered: a second pass would run off it
    Run("auxdev023467");
    EXPECT_TRUE(user.Finished()) << "the command asked for nothing";
    ASSERT_EQ(Added(before).size(), 1u);
    EXPECT_FALSE(Added(before)[0].filled);
}

TEST_F(AuxdevCommands, UnfillOfFiguresOfTwoBoardsPutsTheCopiesOnTheCurrentLayer) {
    const double x = x0_, y = y0_;
    GiveTwoApertures();
    ASSERT_TRUE(AddClosedPolyline({{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}}, true));
    std::vector<TGeomStructure1> corpus_before;
    int count = 0;
    GetLayerPatterns(corpus_board_, corpus_layer_, corpus_before, count);
    ASSERT_TRUE(AddClosedPolylineByHandle(corpus_board_, corpus_layer_,
                                          {{x + 10, y}, {x + 14, y}, {x + 14, y + 4}}, true));
    std::vector<TGeomStructure1> corpus_after;
    GetLayerPatterns(corpus_board_, corpus_layer_, corpus_after, count);
    ASSERT_EQ(corpus_after.size(), corpus_before.size() + 1);
    const std::set<int> before = Handles();
    int board = board_, layer = layer_, object = *before.rbegin();
    SetSelectObjectByHandle(board, layer, object, -1);
    board = corpus_board_;
    layer = corpus_layer_;
    object = corpus_after.back().third.pattern_handle;
    SetSelectObjectByHandle(board, layer, object, -1);
    ASSERT_EQ(get_selected_size(), 2);

    AnsiString board_name, layer_name, shortened;
    GetLayerNameByHandle(board_, layer_, board_name, layer_name);
    std::string title;
    ModalDriver<TForm6> editor(ChooseAperture(1, &title));
    EditCommandDriver user(*form_);
    Run("auxdev023467");
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(title, GetTruncatedString(board_name, 30, shortened) + "(" + layer_name + ")")
        << "the current layer's board gives the apertures";
    const auto added = Added(before);
    ASSERT_EQ(added.size(), 2u) << "both copies on the current layer";
    for (const auto& copy : added) {
        EXPECT_FALSE(copy.filled);
        EXPECT_EQ(copy.pen_index, 1);
    }
    std::vector<TGeomStructure1> corpus_now;
    GetLayerPatterns(corpus_board_, corpus_layer_, corpus_now, count);
    EXPECT_EQ(corpus_now.size(), corpus_before.size()) << "the corpus board's figure moved";
}

TEST_F(AuxdevCommands, CommandNumbersWithoutACommandReturnAtOnceAndTouchNothing) {
    std::string error;
    const auto module = PluginModule::Load(shell_.plugins(), "auxdev.so", error);
    ASSERT_NE(module, nullptr) << error;
    const std::set<int> before = Handles();
    const int steps = Steps();
    EditCommandDriver user(*form_);
    for (const int number : {5, 8, -1, 1000})
        module->Entry()(number, 0);
    EXPECT_TRUE(user.Finished()) << "no pick was asked for";
    EXPECT_EQ(Handles(), before);
    EXPECT_EQ(Steps(), steps);
}

// A Lumora installation without the plug-ins, or with a file in place of one that is none.
class PluginsAbsent : public testing::Test {
protected:
    ShellFixture shell_;
};

TEST_F(PluginsAbsent, LumoraRunsAndTheCommandsSayThatTheirPluginIsNotInstalled) {
    auto form = shell_.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_TRUE(shell_.services.messages().empty()) << "no plug-in installed is no fault";
    auto* action = dynamic_cast<TAction*>(form->FindComponent("auxdev02"));
    ASSERT_NE(action, nullptr) << "the command stays in the menus";
    form->RunAction(action);
    const auto& messages = shell_.services.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(shell_.plugins() + "/auxdev.so"), std::string::npos)
        << messages[0].text;
    EXPECT_NE(messages[0].text.find("is not installed"), std::string::npos) << messages[0].text;
    EXPECT_FALSE(action->Checked);
}

TEST_F(PluginsAbsent, AFileThatIsNoPluginIsRefusedWithAMessage) {
    std::ofstream(shell_.plugins() + "/auxtest.so") << "not a library\n";
    auto form = shell_.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    const auto& messages = shell_.services.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("auxtest.so"), std::string::npos) << messages[0].text;
    EXPECT_EQ(form->FindComponent("auxtest0"), nullptr) << "a refused plug-in offers nothing";
}

} // namespace
