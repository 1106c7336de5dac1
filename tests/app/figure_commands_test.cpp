// The figure-creation commands driven as a user drives them: clicks on the view, points typed
// in the numeric bar, the right button and Esc. Each figure is checked in the current layer
// (kind, points, pen), as one undo step of its own that Undo takes back; cancels add nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/commands/figures/figure_commands.h"
#include "app/pattern_setting_dialog.h"
#include "app/status_panel.h"
#include "app/toolbar_boxes.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "modal_driver.h"
#include "mware/layer_walk.h"
#include "mware/program_ini.h"
#include "mware/text_object.h"
#include "platform/dialogs/dialogs.h"
#include "shell_fixture.h"

namespace {

using point2 = Usrvcl::point2;

// A figure as the layer holds it: its vertices (an arc's centre) and pen; for an arc (radius
// above 0) also the point halfway along it, which tells its sense.
struct Figure {
    std::vector<point2> points;
    // Index into the board's aperture list and not the D number: the fixture's pens 0, 1 and 2 are
    // D10, D11 and D12. -1 stands for no pen.
    int pen = -1;
    // Stays 0 for anything that is not a single arc, and ExpectFigures then ignores the middle.
    double radius = 0;
    point2 middle{0, 0};
};

// The sweep is the signed difference of the angles (negative runs clockwise); none is a full
// circle.
point2 arc_middle(const cutils::TutilsVertex& v) {
    // With the centre at (5, 0), radius 5, start pi and end 0, the sweep is -pi, the halfway angle
    // pi / 2 and the point (5, 5). The same ends run the other way would give (5, -5), so the
    // point separates two arcs that share centre and radius.
    double sweep = v.end_angle - v.start_angle;
    // Equal angles would otherwise give the start point itself; a full turn makes the middle the
    // point opposite the start. A circle about (1, 1) of radius 2.5 starting at angle 0 gives
    // (-1.5, 1).
    if (sweep == 0)
        sweep = 2 * M_PI;
    const double a = v.start_angle + sweep / 2;
    return point2(v.x + v.radius * std::cos(a), v.y + v.radius * std::sin(a));
}

// Inside this namespace the plain name means the fixture, so the tests have to write
// ::FigureCommands to reach the command family of the same name.
class FigureCommands : public testing::Test {
protected:
    void SetUp() override {
        form = shell.NewWindow();
        ASSERT_TRUE(form->FirstShow());
        ChooseFreeSnap(*form);
        // The grid or the origin mark could colour the pixel at (0, 0) by itself, and
        // NewFigureIsDrawnInTheView would then pass without a figure being drawn there.
        db().grid_shown = false;
        db().origin_mark_shown = false;
        // The second layer of the first board with two layers is current: figures go there,
        // not to the first layer of the document.
        for (const auto& b : form->CadBasis.Props().boards) {
            // The size test is what makes index 1 valid below. If no board qualifies, both handles
            // keep their initial 0, which the assertion after the loop catches.
            if (b.layer_props.size() >= 2) {
                board = b.handle;
                layer = b.layer_props[1].handle;
                break;
            }
        }
        ASSERT_NE(layer, 0) << "the templates give a board with two layers";
        for (const auto& b : form->CadBasis.Props().boards) {
            if (b.handle == board) {
                // GiveApertures takes the first board of a type, which need not be the one chosen
                // above. Comparing the handles proves that the apertures went to the board under
                // test.
                ASSERT_EQ(GiveApertures(b.board_type, {0.5, 1.0, 1.5}), board);
            }
        }
        // The commands draw where the tree panel points, while Live() reads from board and layer.
        // The two pairs must agree, and the panel must be set before the aperture box is rebuilt
        // from it.
        form->TreePanel->currentBoardHandle = board;
        form->TreePanel->currentLayerHandle = layer;
        // The aperture box follows the current board, as a choice in the layer box makes it.
        form->Boxes->RebuildApertures();
        // Ten pixels a millimetre about the origin: whole millimetres are pixels exactly.
        const double w = form->PlotBox1->Width() / 20.0, h = form->PlotBox1->Height() / 20.0;
        form->PlotBox1->SetScale(1.0);
        // w and h are half the window in millimetres: a box 1000 pixels wide gives w = 50, so 100
        // mm lie across 1000 pixels. Clicks at whole millimetres then suffer no rounding, which
        // the 1e-9 tolerances in ExpectFigures rely on.
        form->PlotBox1->SetWindowRect(Usrvcl::rect2(point2(-w, -h), point2(w, h)));
        form->CadView->ForceRedraw();
    }

    mware::mware_basis& db() { return form->CadBasis; }
    int Steps() { return db().UndoBuffer().step_count(); }

    // The live figures of a layer (the current one unless named), in storage order. Flashes
    // without pen are read from the patterns (the path query leaves them out).
    std::vector<Figure> Live() { return Live(board, layer); }
    // Merges two sources into one list in storage order. The path query supplies everything it can
    // draw, the pattern walk supplies the flashes without pen, and `next` moves on only for
    // patterns expected in the query. For a line, a point and another line the result is paths[0],
    // the point, paths[1].
    std::vector<Figure> Live(int board_handle, int layer_handle) {
        mware::mware_basis::object_list paths;
        int elements = 0;
        db().GetLayerObjects(board_handle, layer_handle, paths, elements);
        std::vector<Figure> out;
        std::size_t next = 0;
        for (auto& b : db().main_model.boards()) {
            // Layer handles repeat between boards (the land tests read layer 1 of both the system
            // and the drill board), so the board has to match as well as the layer.
            if (b.prop().handle != board_handle)
                continue;
            for (auto& l : b.layers()) {
                if (l.prop().handle != layer_handle)
                    continue;
                for (auto& p : l.patterns()) {
                    // A figure that was undone can still be in the pattern list. It is skipped
                    // without moving `next`, which assumes that the path query leaves it out too;
                    // otherwise later figures would be paired with the wrong paths.
                    if (!mware::is_live(p.prop()))
                        continue;
                    using flash_type = mware::db_cad2::figure_type::flush_type;
                    // The pointer form of boost::get answers null for another kind of figure
                    // instead of throwing.
                    const auto* flash = boost::get<flash_type>(&p.figure().variant);
                    // Only a flash without pen is taken here. One with a pen is in the path list,
                    // and adding it from the pattern would count it twice and put `next` out of
                    // step.
                    if (flash && p.without_pen()) {
                        out.push_back({{point2(flash->point.x(), flash->point.y())}, -1});
                        continue;
                    }
                    // If the query returned fewer paths than the walk expects, the figure is left
                    // out and shows up as a wrong count in ExpectFigures instead of a read past
                    // the end.
                    if (next < paths.size())
                        out.push_back(FigureOf(paths[next++]));
                }
            }
        }
        return out;
    }

    static Figure FigureOf(const std::pair<int, cutils::TutilsPath>& entry) {
        Figure figure;
        figure.pen = entry.first;
        for (const auto& v : entry.second.vertices)
            figure.points.emplace_back(v.x, v.y);
        // An arc or circle is a path of exactly one vertex with the arc flag set, and that vertex
        // is the centre. Any longer path keeps radius 0 and is compared by its vertices alone.
        if (entry.second.vertices.size() == 1 && entry.second.vertices[0].arc) {
            figure.radius = entry.second.vertices[0].radius;
            figure.middle = arc_middle(entry.second.vertices[0]);
        }
        return figure;
    }

    // The aperture list offers as many entries as the board has pens; `index` is chosen.
    void ChooseAperture(int index) {
        // Filled from the board's own apertures, so that entry i of the box is pen i of the board,
        // labelled D(i + 10) as GiveApertures numbers them.
        form->ComboBox3->Items().Clear();
        for (const auto& b : form->CadBasis.Props().boards)
            if (b.handle == board)
                for (std::size_t i = 0; i < b.apertures.size(); ++i)
                    form->ComboBox3->Items().Add("D" + std::to_string(i + 10));
        // -1 leaves nothing chosen, which the cases without aperture use to get figures with pen
        // -1.
        form->ComboBox3->SetItemIndex(index);
    }

    // The board of the type gets round apertures of these sizes; its handle is answered.
    int GiveApertures(mware::TCadBoardType type, const std::vector<double>& sizes) {
        // Also the sign that the work is done: once it is set, later boards of the same type are
        // left alone. It stays 0 when there is no such board, so callers have to check the answer.
        int handle = 0;
        db().EditProps([&](mware::TProp_Cad& props) {
            for (mware::Prop_Board& b : props.boards) {
                if (b.board_type != type || handle != 0)
                    continue;
                // The sizes replace the old list, so pens count from 0 again: {0.5, 1.0, 1.5}
                // become pens 0 to 2, numbered 10 to 12. A test that calls this a second time for
                // a board gets only the new sizes.
                b.apertures.clear();
                for (std::size_t i = 0; i < sizes.size(); ++i) {
                    cutils::TAperture aperture;
                    aperture.number = static_cast<int>(i) + 10;
                    aperture.kind = cutils::apCircle;
                    aperture.size1 = sizes[i];
                    b.apertures.push_back(aperture);
                }
                b.apertures_changed = true;
                handle = b.handle;
            }
        });
        return handle;
    }

    // A chain through the points on the current layer, outside any undo step.
    void AddChain(const std::vector<std::pair<double, double>>& points) {
        // The chain has no pen. It is stored before the command runs, so it comes first in Live()
        // with pen -1, and tests that use it must expect it there.
        ASSERT_TRUE(db().AddOpenPolyline(board, layer, points, -1));
        db().registered_geoms.clear();
        form->CadView->ForceRedraw();
    }

    // Declared before the form, so that the form, which the shell creates, is destroyed first.
    ShellFixture shell;
    std::unique_ptr<TForm1> form;
    int board = 0, layer = 0;
};

// Text for the failure message of ExpectFigures. std::to_string prints six decimals, so two
// figures may read alike here and still differ by more than the 1e-9 allowed.
std::string Describe(const std::vector<Figure>& figures) {
    std::string text;
    for (const Figure& f : figures) {
        text += "[pen " + std::to_string(f.pen) + " r " + std::to_string(f.radius);
        for (const point2& p : f.points)
            text += " (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
        text += "] ";
    }
    return text;
}

// Order counts: figure i must match expected entry i, so the expectations are written in storage
// order. The two ASSERTs on sizes guard the indexing after them; when one fails it leaves this
// function, not the calling test.
void ExpectFigures(const std::vector<Figure>& actual, const std::vector<Figure>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << Describe(actual);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].pen, expected[i].pen) << "figure " << i;
        EXPECT_NEAR(actual[i].radius, expected[i].radius, 1e-9) << "figure " << i;
        // An arc that turns up where none was expected has already failed on its radius, so the
        // middle needs comparing only for expected arcs.
        if (expected[i].radius > 0) {
            EXPECT_NEAR(actual[i].middle.x(), expected[i].middle.x(), 1e-9) << "figure " << i;
            EXPECT_NEAR(actual[i].middle.y(), expected[i].middle.y(), 1e-9) << "figure " << i;
        }
        ASSERT_EQ(actual[i].points.size(), expected[i].points.size()) << "figure " << i;
        for (std::size_t k = 0; k < actual[i].points.size(); ++k) {
            EXPECT_NEAR(actual[i].points[k].x(), expected[i].points[k].x(), 1e-9)
                << "figure " << i << " point " << k;
            EXPECT_NEAR(actual[i].points[k].y(), expected[i].points[k].y(), 1e-9)
                << "figure " << i << " point " << k;
        }
    }
}

// One command from its start to Esc, with the figures it must leave (pen index 1 chosen in
// the aperture box unless the case chooses none).
struct FigureCase {
    // Used as the test's name suffix, so it must be unique in the list and consist of letters,
    // digits and underscores.
    const char* name;
    // Component name of the action, looked up in the form at run time.
    const char* action;
    // Queues the input before the command starts. The closing Esc is added by the test, so a case
    // lists only what comes before it.
    std::function<void(EditCommandDriver&)> input;
    // In storage order, one undo step for each entry: the size is also the expected step count.
    std::vector<Figure> expected;
    int aperture = 1;
};

class FigureCycle : public FigureCommands, public testing::WithParamInterface<FigureCase> {};

TEST_P(FigureCycle, AddsEachFigureAsItsOwnUndoStepUntilEsc) {
    const FigureCase& c = GetParam();
    ChooseAperture(c.aperture);
    auto* action = dynamic_cast<TAction*>(form->FindComponent(c.action));
    ASSERT_NE(action, nullptr);
    // The whole input is queued before RunAction, because that call comes back only once the
    // command has ended.
    EditCommandDriver user(*form);
    c.input(user);
    user.Escape();
    form->RunAction(action);
    EXPECT_TRUE(user.Finished());
    EXPECT_FALSE(action->Checked);
    // Commands differ in the flag they raise (AddRectangle this one, AddPoint the tree panel's),
    // so both are checked for each case.
    EXPECT_FALSE(form->Registry->Family<::FigureCommands>().Frame.figureEntryActive);
    EXPECT_FALSE(form->TreePanel->pointEntryActive);
    ExpectFigures(Live(), c.expected);
    EXPECT_EQ(Steps(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(form->Action("EditUndo")->Enabled, !c.expected.empty());
    // The marks and the rubber figure of a half-entered figure must not outlive the command,
    // whether it ended after a figure or was cancelled in the middle of one.
    EXPECT_TRUE(db().cross_marks.empty());
    EXPECT_EQ(form->Interaction().rubberKind, 0);
    // Each undo takes back the last figure alone.
    for (std::size_t n = c.expected.size(); n > 0; --n) {
        form->EditUndoExecute(form.get());
        // With two lines expected, n = 2 must leave the first line and n = 1 an empty layer. A
        // command that put both in one step, or split one figure over two, would fail here.
        ExpectFigures(Live(), {c.expected.begin(), c.expected.begin() + (n - 1)});
    }
}

// For the corners (x1, y1) = (10, 5) and (x2, y2) = (0, 0): (x1, y1), (x1, y2), (x2, y2), (x2, y1)
// and the first again. The order is part of the expectation, and the repeated corner closes the
// outline.
const std::vector<point2> kRectangle{{10, 5}, {10, 0}, {0, 0}, {0, 5}, {10, 5}};

// An expected figure reads {points, pen, radius, middle}; for anything but an arc the last two are
// left out and stay 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, FigureCycle,
    testing::Values(
        FigureCase{"LinesRunFromPointToPoint",
                   "AddSLines",
                   [](auto& u) {
                       // The end of one line is the start of the next, so three clicks make two
                       // separate lines, not a chain of three points.
                       u.Click({0, 0}).Click({10, 0}).Click({10, 5});
                   },
                   {{{{0, 0}, {10, 0}}, 1}, {{{10, 0}, {10, 5}}, 1}}},
        // The right button drops the first point; a point equal to the last is asked again.
        FigureCase{"LinesStartAgainAfterRightClick",
                   "AddSLines",
                   [](auto& u) {
                       // The right click forgets (3, 3), the first (1, 1) is a new start and the
                       // second is refused, so no line of zero length is stored. Only (1, 1) to
                       // (4, 1) remains.
                       u.Click({3, 3}).RightClick().Click({1, 1}).Click({1, 1}).Click({4, 1});
                   },
                   {{{{1, 1}, {4, 1}}, 1}}},
        // Tab: the point typed relative to the last pick; the next point is asked in the bar at
        // once, until the bar is cancelled.
        FigureCase{"LinesTakeTypedPoints",
                   "AddSLines",
                   [](auto& u) {
                       // Relative to (1, 1), the typed 3,4 is the point (4, 5). The last call
                       // cancels the bar, which is open again for the next point.
                       u.Click({1, 1}).Tab().Type("3,4").Type("", true);
                   },
                   {{{{1, 1}, {4, 5}}, 1}}},
        FigureCase{"LinesWithoutAperture",
                   "AddSLines",
                   [](auto& u) {
                       u.Click({0, 0}).Click({0, 3});
                   },
                   {{{{0, 0}, {0, 3}}, -1}},
                   -1},
        // From the top right corner to the bottom left: through (x1, y2) first, back to the start.
        FigureCase{"RectangleFromTwoCorners",
                   "AddRectangle",
                   [](auto& u) {
                       u.Click({10, 5}).Click({0, 0});
                   },
                   {{kRectangle, 1}}},
        // Corners equal in both coordinates are asked again; equal in x only make a flat one.
        FigureCase{"RectangleRefusesEqualCorners",
                   "AddRectangle",
                   [](auto& u) {
                       // The second click is refused and the first corner kept. With x1 = x2 = 2,
                       // y1 = 2 and y2 = 6, the corner order of kRectangle gives the doubled
                       // points expected here.
                       u.Click({2, 2}).Click({2, 2}).Click({2, 6});
                   },
                   {{{{2, 2}, {2, 6}, {2, 6}, {2, 2}, {2, 2}}, 1}}},
        FigureCase{"RectangleStartsAgainAfterRightClick",
                   "AddRectangle",
                   [](auto& u) {
                       u.Click({7, 7}).RightClick().Click({10, 5}).Click({0, 0});
                   },
                   {{kRectangle, 1}}},
        FigureCase{"FlashesWithTheChosenAperture",
                   "AddFlash",
                   [](auto& u) {
                       u.Click({2, 2}).Click({-3, 4});
                   },
                   {{{{2, 2}}, 1}, {{{-3, 4}}, 1}}},
        FigureCase{"FlashWithoutApertureIsAPoint",
                   "AddFlash",
                   [](auto& u) {
                       // Expected in the same form as a point of AddPoint. Live() finds it through
                       // the pattern walk, not through the path query.
                       u.Click({2, 2});
                   },
                   {{{{2, 2}}, -1}},
                   -1},
        FigureCase{"PointsHaveNoPen",
                   "AddPoint",
                   [](auto& u) {
                       // Aperture 1 is chosen, yet the points must come out with pen -1. The right
                       // click between them does not end the command.
                       u.Click({1, 2}).RightClick().Click({3, 4});
                   },
                   {{{{1, 2}}, -1}, {{{3, 4}}, -1}}},
        // Start (0, 0), end (10, 0): through (5, 5) clockwise over the top, through (5, -5)
        // counter-clockwise below.
        FigureCase{"ArcThroughAMiddlePointAbove",
                   "AddArc3ptMid",
                   [](auto& u) {
                       // Start, end, then the point between. The three lie on the circle about (5,
                       // 0) of radius 5, and the clicked (5, 5) is halfway, so it is also the
                       // expected middle.
                       u.Click({0, 0}).Click({10, 0}).Click({5, 5});
                   },
                   {{{{5, 0}}, 1, 5, {5, 5}}}},
        FigureCase{"ArcThroughAMiddlePointBelow",
                   "AddArc3ptMid",
                   [](auto& u) {
                       u.Click({0, 0}).Click({10, 0}).Click({5, -5});
                   },
                   {{{{5, 0}}, 1, 5, {5, -5}}}},
        // Radius 5 from (0, 0) to (6, 0): four arcs about (3, 4) and (3, -4); the first runs
        // clockwise about (3, 4), the long way over its top, the second the short way.
        FigureCase{"ArcByRadiusChosenAmongItsCandidates",
                   "AddArc2ptR",
                   [](auto& u) {
                       // Half the chord is 3, so the centres lie sqrt(25 - 9) = 4 above and below
                       // (3, 0). Candidate 0 runs over the top of the circle about (3, 4), through
                       // (3, 4 + 5).
                       u.Click({0, 0}).Click({6, 0}).Type("5").Candidate(0);
                   },
                   {{{{3, 4}}, 1, 5, {3, 9}}}},
        // A radius below half the distance proposes the least one (message 1066).
        FigureCase{"ArcByRadiusBelowTheLeastAsksAgain",
                   "AddArc2ptR",
                   [](auto& u) {
                       // The chord of 6 needs a radius of at least 3, so 2 is refused and the bar
                       // asks again. Candidate 1 has the same centre but passes the bottom, (3, 4
                       // - 5).
                       u.Click({0, 0}).Click({6, 0}).Type("2").Type("5").Candidate(1);
                   },
                   {{{{3, 4}}, 1, 5, {3, -1}}}},
        FigureCase{"ArcToAnEndPoint",
                   "AddArc3ptEnd",
                   [](auto& u) {
                       // Here the points are given in the order they lie on the arc, the end last,
                       // unlike AddArc3ptMid, which takes the end second.
                       u.Click({10, 0}).Click({0, 10}).Click({-10, 0});
                   },
                   {{{{0, 0}}, 1, 10, {0, 10}}}},
        // A second point on the first is asked again; the right button at the third point
        // asks the second again.
        FigureCase{"ArcAsksAgainForTheSecondPoint",
                   "AddArc3ptMid",
                   [](auto& u) {
                       // The repeated (0, 0) is refused, (4, 4) is taken and then dropped by the
                       // right click, and (10, 0) replaces it. The start stays (0, 0) throughout.
                       u.Click({0, 0}).Click({0, 0}).Click({4, 4}).RightClick().Click({10, 0});
                       u.Click({5, 5});
                   },
                   {{{{5, 0}}, 1, 5, {5, 5}}}},
        FigureCase{"ArcOfPointsOnALineIsNone",
                   "AddArc3ptEnd",
                   [](auto& u) {
                       u.Click({0, 0}).Click({5, 0}).Click({10, 0});
                   },
                   {}},
        FigureCase{"CircleOfATypedRadius",
                   "AddRadiusCircle",
                   [](auto& u) {
                       // The expected middle is at angle pi, x = 1 - 2.5, which also fixes the
                       // start of the circle at angle 0.
                       u.Click({1, 1}).Type("2.5");
                   },
                   {{{{1, 1}}, 1, 2.5, {-1.5, 1}}}},
        FigureCase{"CircleOfNoRadiusIsNone",
                   "AddRadiusCircle",
                   [](auto& u) {
                       // Zero and a negative radius are both refused, and each time the command
                       // goes back to asking for the centre, hence the second click.
                       u.Click({1, 1}).Type("0").Click({1, 1}).Type("-2");
                   },
                   {}},
        FigureCase{"CircleByCentreAndPoint",
                   "AddCenterCircle",
                   [](auto& u) {
                       // The radius is the distance from the centre, sqrt(9 + 16) = 5. The circle
                       // still starts at angle 0 and not at the clicked point, so its middle is
                       // (-5, 0).
                       u.Click({0, 0}).Click({3, 4});
                   },
                   {{{{0, 0}}, 1, 5, {-5, 0}}}},
        FigureCase{"CircleOnItsCentreIsNone",
                   "AddCenterCircle",
                   [](auto& u) {
                       u.Click({2, 2}).Click({2, 2});
                   },
                   {}},
        FigureCase{"CircleThroughThreePoints",
                   "Add3ptCircle",
                   [](auto& u) {
                       // The angle at (5, 5) is a right one, so the line from (0, 0) to (10, 0) is
                       // a diameter: centre (5, 0), radius 5.
                       u.Click({0, 0}).Click({10, 0}).Click({5, 5});
                   },
                   {{{{5, 0}}, 1, 5, {0, 0}}}},
        FigureCase{"CircleOfPointsOnALineIsNone",
                   "Add3ptCircle",
                   [](auto& u) {
                       u.Click({0, 0}).Click({1, 1}).Click({2, 2});
                   },
                   {}},
        FigureCase{"EscAtOnceAddsNothing", "AddSLines", [](auto&) {}, {}},
        FigureCase{"EscAfterTheFirstPointAddsNothing",
                   "AddRectangle",
                   [](auto& u) {
                       u.Click({1, 1});
                   },
                   {}}),
    [](const testing::TestParamInfo<FigureCase>& info) { return info.param.name; });

TEST_F(FigureCommands, SecondStartOfARunningCommandDoesNothing) {
    EditCommandDriver user(*form);
    int waiting_after = -1;
    std::string prompt_after;
    user.Click({0, 0}).During([&] {
        // Called directly from inside the first run's wait, between its first and second point. It
        // must return at once and leave the state and the prompt of the first run as they were,
        // which the two values read next record.
        form->Registry->Family<::FigureCommands>().Lines.AddSLinesExecute();
        waiting_after = form->Interaction().inputState;
        prompt_after = form->Status->Text(2);
    });
    user.Click({5, 0}).Escape();
    form->RunAction(form->Action("AddSLines"));
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(waiting_after, 1) << "the first run still waits for its second point";
    EXPECT_EQ(prompt_after, form->Messages->GetMessage(2052));
    // The first point survived the second start, and the line was added once. No aperture is
    // chosen in this test, so it has no pen.
    ExpectFigures(Live(), {{{{0, 0}, {5, 0}}, -1}});
}

// The radius is typed in the display unit: 2.5 in inch display is 2.5 inches.
TEST_F(FigureCommands, CircleRadiusIsTypedInTheDisplayUnit) {
    form->ComboBox1->Items().Clear();
    form->ComboBox1->Items().Add("inch");
    form->ComboBox1->Items().Add("mm");
    // Entry 0 is inch, so the typed radius is converted to the millimetres in which figures are
    // stored.
    form->ComboBox1->SetItemIndex(0);
    EditCommandDriver user(*form);
    user.Click({1, 1}).Type("2.5").Escape();
    form->RunAction(form->Action("AddRadiusCircle"));
    EXPECT_TRUE(user.Finished());
    const std::vector<Figure> live = Live();
    ASSERT_EQ(live.size(), 1u);
    // The factor in use is 25.39998628 mm to the inch, not 25.4: 2.5 times it is 63.49996570. The
    // rounder 63.5 would miss by about 3.4e-5, well over the tolerance.
    EXPECT_NEAR(live[0].radius, 63.49996570, 1e-7);
}

TEST_F(FigureCommands, ModeFlagIsSetWhileTheCommandRuns) {
    EditCommandDriver user(*form);
    // Both are filled from inside the running commands. The flags are down again by the time
    // RunAction returns, so they cannot be read afterwards.
    bool figure = false, point = false;
    user.During(
            [&] { figure = form->Registry->Family<::FigureCommands>().Frame.figureEntryActive; })
        .Escape();
    form->RunAction(form->Action("AddRectangle"));
    user.During([&] { point = form->TreePanel->pointEntryActive; }).Escape();
    form->RunAction(form->Action("AddPoint"));
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(figure);
    EXPECT_TRUE(point);
    EXPECT_FALSE(form->Registry->Family<::FigureCommands>().Frame.figureEntryActive);
    EXPECT_FALSE(form->TreePanel->pointEntryActive);
}

TEST_F(FigureCommands, NewFigureIsDrawnInTheView) {
    EditCommandDriver user(*form);
    // The line runs through the origin, so the pixel read below lies on it.
    user.Click({-5, 0}).Click({5, 0}).Escape();
    form->RunAction(form->Action("AddSLines"));
    ASSERT_TRUE(user.Finished());
    const TPoint px = form->PlotBox1->WindowToViewport(0, 0);
    const TColor background = db().system_palette[db().system_color_index.background];
    // Only the difference from the background is asked for, so the test does not depend on the
    // colour the layer is drawn in.
    EXPECT_NE(FromQColor(QColor(form->CadView->OffscreenImage.pixel(px.X, px.Y))), background);
}

TEST_F(FigureCommands, ActionsStandInTheCadMenusAndToolBarsOfBothLanguages) {
    // Searched in the files with a comma after the name, so that a longer name with the same
    // beginning does not count as a match.
    const char* actions[] = {"AddSLines",       "AddRectangle",    "AddArc3ptMid", "AddArc3ptEnd",
                             "AddRadiusCircle", "AddCenterCircle", "Add3ptCircle", "AddFlash",
                             "AddPoint",        "AddHole",         "AddRand",      "AddSegOffset",
                             "AddCrossPoint",   "AddEndPoint",     "AddFillet",    "AddPattern",
                             "AddArc2ptR",      "AddString"};
    for (const char* language : {"ENG", "JPN"}) {
        for (const char* file : {"cad_menus.ami", "cad_toolbars.atb"}) {
            const std::string path = shell.install() + "/" + language + "/" + file;
            std::ifstream in(path);
            // A file that cannot be opened reads as empty text, so each action then fails with the
            // path in its message.
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            for (const char* action : actions)
                EXPECT_NE(text.find(std::string(action) + ","), std::string::npos)
                    << action << " in " << path;
        }
    }
    for (const char* action : actions) {
        auto* found = dynamic_cast<TAction*>(form->FindComponent(action));
        ASSERT_NE(found, nullptr) << action;
        EXPECT_EQ(found->Category, "Add");
    }
    // The answer for a number taken to have no text. A message that contains it is one that the
    // catalogue lacks.
    const std::string missing = form->Messages->GetMessage(99997);
    for (int number : {2016, 2017, 2019, 2020, 2025, 2028, 2029, 2030, 2031, 2032, 2033, 2034, 2035,
                       2046, 2047, 2048, 2049, 2050, 2051, 2052, 2053, 2054, 2055, 2056, 2057})
        EXPECT_EQ(form->Messages->GetMessage(number).find(missing), std::string::npos) << number;
}

// Lands ----------------------------------------------------------------------------------------

// Land combinations: both sides, artwork 3 and hole 2 (diameter as given).
class LandPlacement : public FigureCommands {
protected:
    void SetUp() override {
        // Has to run first: it opens the window and gives three apertures to the board it chose.
        // The calls after it build on that window and replace the system board's list.
        FigureCommands::SetUp();
        system = GiveApertures(mware::tbSystem, {0.5, 1.0, 1.5, 2.0});
        drill = GiveApertures(mware::tbDrill, {0.8, 1.0});
        ASSERT_NE(system, 0);
        ASSERT_NE(drill, 0);
        // The box still shows the list from before the new sizes, so it is rebuilt before entry 1
        // is chosen and the entries are noted for the later comparison.
        form->Boxes->RebuildApertures();
        form->ComboBox3->SetItemIndex(1);
        apertures_shown = form->ComboBox3->Items().Lines();
    }
    std::vector<std::string> apertures_shown;
    int system = 0, drill = 0;
};

TEST_F(LandPlacement, PlacesPadsOnBothSidesAndTheDrillInOneStep) {
    // Side, artwork number, hole number. The last two count from 1: artwork 3 is pen 2 of the
    // system board, and hole 2 is the diameter 1.0, pen 1 of the drill board. Side 2 means layers
    // 1 and 2.
    form->Conditions.Rands = {{2, 3, 2}};
    form->Conditions.Holes = {0.8, 1.0};
    EditCommandDriver user(*form);
    int listed = -1;
    bool layer_box_enabled = true, land_mode = false;
    user.During([&] {
        listed = form->ComboBox3->Items().Count();
        layer_box_enabled = form->ComboBox4->Enabled();
        land_mode = form->TreePanel->landEntryActive;
    });
    user.Click({3, 3}).Escape();
    form->RunAction(form->Action("AddRand"));
    EXPECT_TRUE(user.Finished());
    // One combination is set above, so one entry must have replaced the four apertures.
    EXPECT_EQ(listed, 1) << "the aperture box lists the land combinations";
    EXPECT_FALSE(layer_box_enabled);
    EXPECT_TRUE(land_mode);
    ExpectFigures(Live(system, 1), {{{{3, 3}}, 2}});
    ExpectFigures(Live(system, 2), {{{{3, 3}}, 2}});
    ExpectFigures(Live(drill, 1), {{{{3, 3}}, 1}});
    // Two pads and a drill make three figures on three layers but a single step, so the one undo
    // below must empty all three.
    EXPECT_EQ(Steps(), 1);
    // The aperture box has its entries and choice back.
    EXPECT_EQ(form->ComboBox3->Items().Lines(), apertures_shown);
    EXPECT_EQ(form->ComboBox3->ItemIndex(), 1);
    EXPECT_TRUE(form->ComboBox4->Enabled());
    EXPECT_FALSE(form->TreePanel->landEntryActive);
    form->EditUndoExecute(form.get());
    EXPECT_TRUE(Live(system, 1).empty());
    EXPECT_TRUE(Live(system, 2).empty());
    EXPECT_TRUE(Live(drill, 1).empty());
}

TEST_F(LandPlacement, DrillOfNoDiameterPlacesThePadOnly) {
    // Side 1 puts the pad on layer 2 alone, artwork 1 is pen 0, and hole 2 is the entry with
    // diameter 0 below, which places no drill.
    form->Conditions.Rands = {{1, 1, 2}};
    form->Conditions.Holes = {0.8, 0};
    EditCommandDriver user(*form);
    user.Click({1, 1}).Escape();
    form->RunAction(form->Action("AddRand"));
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(Live(system, 1).empty());
    ExpectFigures(Live(system, 2), {{{{1, 1}}, 0}});
    EXPECT_TRUE(Live(drill, 1).empty());
}

TEST_F(LandPlacement, HolesGoToTheDrillLayerWhateverIsCurrent) {
    EditCommandDriver user(*form);
    int current_board = 0;
    bool hole_mode = false;
    // The command switches the current board while it runs and must hand back both board and layer
    // at the end, so the switch can only be seen from here.
    user.During([&] {
        current_board = form->TreePanel->currentBoardHandle;
        hole_mode = form->TreePanel->holeEntryActive;
    });
    user.Click({2, -1}).Escape();
    form->RunAction(form->Action("AddHole"));
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(current_board, drill);
    EXPECT_TRUE(hole_mode);
    // The pen is entry 1 of the aperture box, here an index into the drill board's list: the 1.0
    // hole.
    ExpectFigures(Live(drill, 1), {{{{2, -1}}, 1}});
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(form->TreePanel->currentBoardHandle, board);
    EXPECT_EQ(form->TreePanel->currentLayerHandle, layer);
    EXPECT_FALSE(form->TreePanel->holeEntryActive);
}

// Tracks: the dialog's artwork number is the pen of the segments, its land number the via's
// land combination.
TEST_F(LandPlacement, PatternDrawingChangesSidesAtAVia) {
    // Six sizes, because artwork number 5 typed in the dialog is used as a pen index counting from
    // 0.
    GiveApertures(mware::tbSystem, {0.5, 1.0, 1.5, 2.0, 0.3, 0.4});
    // Land number 1 also counts from 0 and picks the second entry: both sides, pad pen 3, drill
    // pen 0. The first entry is there to show that the typed number is honoured.
    form->Conditions.Rands = {{0, 0, 0}, {2, 4, 1}};
    form->Conditions.Holes = {0.8, 1.0};
    ModalDriver<TForm26> settings([](TForm26& dialog) {
        dialog.Edit1->setText("5");
        dialog.Edit2->setText("1");
        dialog.Button3Click();
    });
    EditCommandDriver user(*form);
    // The event carries no position; the via goes to the last clicked point, (5, 5).
    const auto double_click = [this] { form->PlotBox1->OnDblClick(form->PlotBox1); };
    // Two segments on layer 1, the via at (5, 5), then one segment from there on layer 2.
    user.Click({0, 0}).Click({5, 0}).Click({5, 5}).During(double_click).Click({10, 5});
    user.Escape();
    form->RunAction(form->Action("AddPattern"));
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(settings.handled(), 1);
    ExpectFigures(Live(system, 1), {{{{0, 0}, {5, 0}}, 5}, {{{5, 0}, {5, 5}}, 5}, {{{5, 5}}, 3}});
    // The via's pad comes before the segment because the side changes only after the via is
    // placed.
    ExpectFigures(Live(system, 2), {{{{5, 5}}, 3}, {{{5, 5}, {10, 5}}, 5}});
    ExpectFigures(Live(drill, 1), {{{{5, 5}}, 0}});
    // The via is three figures, a pad on each side and a drill, yet counts as one step.
    EXPECT_EQ(Steps(), 4) << "three segments and one via";
    EXPECT_EQ(form->TreePanel->currentBoardHandle, board);
    EXPECT_EQ(form->TreePanel->currentLayerHandle, layer);
    EXPECT_FALSE(form->Registry->Family<::FigureCommands>().Frame.patternEntryActive);
    EXPECT_TRUE(form->ComboBox3->Enabled());
    // The numbers are kept for the next run.
    std::string artwork, land;
    EXPECT_TRUE(mware::GetIniValue("SystemDefine", "PATTERN_ARTWORK_INDEX", artwork));
    EXPECT_TRUE(mware::GetIniValue("SystemDefine", "PATTERN_RAND_INDEX", land));
    EXPECT_EQ(artwork, "5");
    EXPECT_EQ(land, "1");
}

// A double click before any segment places no via but still changes the side; the right
// button abandons the track.
TEST_F(LandPlacement, PatternViaNeedsASegmentAndRightClickAbandonsTheTrack) {
    GiveApertures(mware::tbSystem, {0.5, 1.0, 1.5, 2.0, 0.3});
    form->Conditions.Rands = {{2, 4, 1}};
    form->Conditions.Holes = {0.8};
    ModalDriver<TForm26> settings([](TForm26& dialog) {
        dialog.Edit1->setText("4");
        dialog.Edit2->setText("0");
        dialog.Button3Click();
    });
    EditCommandDriver user(*form);
    const auto double_click = [this] { form->PlotBox1->OnDblClick(form->PlotBox1); };
    // The double click at (1, 1) moves to layer 2 without a via. Two segments follow there; the
    // right click breaks the track but keeps them, so (3, 3) is a new start and no segment joins
    // it to (2, 2).
    user.Click({1, 1}).During(double_click).Click({1, 4}).Click({2, 2}).RightClick();
    user.Click({3, 3}).Escape();
    form->RunAction(form->Action("AddPattern"));
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(Live(system, 1).empty());
    ExpectFigures(Live(system, 2), {{{{1, 1}, {1, 4}}, 4}, {{{1, 4}, {2, 2}}, 4}});
    EXPECT_TRUE(Live(drill, 1).empty());
}

// Figures made from picked figures ------------------------------------------------------------

TEST_F(FigureCommands, SegmentOffsetCopiesForEachEntryUntilTheBarIsCancelled) {
    AddChain({{0, 0}, {10, 0}});
    EditCommandDriver user(*form);
    // Three copies 1 apart above the line, then one more at 2: a single value is one copy.
    user.Click({5, 0}).Click({5, 3}).Type("1,3").Type("2").Type("", true).Escape();
    form->RunAction(form->Action("AddSegOffset"));
    EXPECT_TRUE(user.Finished());
    EXPECT_FALSE(form->Action("AddSegOffset")->Checked);
    // Each entry is measured from the picked line and not from the last copy, so the 2 puts a
    // second line at y = 2 over the one that is already there.
    ExpectFigures(Live(), {{{{0, 0}, {10, 0}}, -1},
                           {{{0, 1}, {10, 1}}, -1},
                           {{{0, 2}, {10, 2}}, -1},
                           {{{0, 3}, {10, 3}}, -1},
                           {{{0, 2}, {10, 2}}, -1}});
    // One step for each entry in the bar, whatever number of copies it makes. Undo therefore takes
    // back only the last copy and leaves four figures.
    EXPECT_EQ(Steps(), 2);
    EXPECT_FALSE(form->Form14->FNoArrowSteps) << "arrow steps work again after the command";
    form->EditUndoExecute(form.get());
    EXPECT_EQ(Live().size(), 4u);
}

TEST_F(FigureCommands, CrossingPointOfTwoLinesIsAPointWithoutPen) {
    AddChain({{0, -5}, {0, 5}});
    AddChain({{-5, 2}, {5, 2}});
    // Chosen to show that the crossing point ignores it.
    ChooseAperture(1);
    EditCommandDriver user(*form);
    // Both picks lie away from the crossing (0, 2), so that each can mean only one of the lines.
    user.Click({0, -3}).Click({3, 2}).Escape();
    form->RunAction(form->Action("AddCrossPoint"));
    EXPECT_TRUE(user.Finished());
    const std::vector<Figure> live = Live();
    ASSERT_EQ(live.size(), 3u);
    // The two chains come first in storage order, so the new point is the third figure.
    ExpectFigures({live[2]}, {{{{0, 2}}, -1}});
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(db().selected_geoms.empty());
}

TEST_F(FigureCommands, EndPointsOfALineAreOneStep) {
    AddChain({{1, 1}, {7, 1}});
    EditCommandDriver user(*form);
    user.Click({4, 1}).Escape();
    form->RunAction(form->Action("AddEndPoint"));
    EXPECT_TRUE(user.Finished());
    const std::vector<Figure> live = Live();
    ASSERT_EQ(live.size(), 3u);
    ExpectFigures({live[1], live[2]}, {{{{1, 1}}, -1}, {{{7, 1}}, -1}});
    EXPECT_EQ(Steps(), 1);
    form->EditUndoExecute(form.get());
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(FigureCommands, TeardropJoinsAPointToARoundLand) {
    // A single aperture of diameter 2, so the land flashed with pen 0 has radius 1.
    ASSERT_EQ(GiveApertures(mware::tbSystem, {2.0}), board);
    ASSERT_TRUE(db().AddFlash(board, layer, 0, 0, false, 0));
    form->CadView->ForceRedraw();
    EditCommandDriver user(*form);
    user.Click({0, 0}).Click({3, 0}).Escape();
    form->RunAction(form->Action("AddFillet"));
    EXPECT_TRUE(user.Finished());
    const std::vector<Figure> live = Live();
    ASSERT_EQ(live.size(), 2u);
    const std::vector<point2>& corners = live[1].points;
    // At least three, since the outline may also repeat its first corner to close.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_EQ(live[1].pen, -1);
    EXPECT_NEAR(corners[0].x(), 3, 1e-9);
    EXPECT_NEAR(corners[0].y(), 0, 1e-9);
    // The corners on the land are where the tangents from (3, 0) touch it: x = r * r / d = 1 / 3
    // and y = sqrt(1 - 1 / 9), about 0.9428. That value is rounded, hence the wider tolerance.
    EXPECT_NEAR(corners[1].x(), 1.0 / 3, 1e-4);
    // Either tangent point may come first, so only the size of y is checked here; the other corner
    // must then mirror it.
    EXPECT_NEAR(std::fabs(corners[1].y()), 0.9428, 1e-4);
    EXPECT_NEAR(corners[2].x(), 1.0 / 3, 1e-4);
    EXPECT_NEAR(corners[2].y(), -corners[1].y(), 1e-9);
    EXPECT_EQ(Steps(), 1);
}

// The texts of the current layer, in storage order.
std::vector<mware::TTextObject> LiveTexts(mware::mware_basis& db, int board, int layer) {
    std::vector<mware::TTextObject> out;
    for (auto& b : db.main_model.boards())
        for (auto& l : b.layers())
            if (b.prop().handle == board && l.prop().handle == layer)
                for (auto& p : l.patterns()) {
                    mware::TTextObject text;
                    // GetTextObject answers false for a figure that is not a text, so the other
                    // figures of the layer are passed over.
                    if (mware::is_live(p.prop()) && mware::GetTextObject(p.figure(), text))
                        out.push_back(text);
                }
    return out;
}

TEST_F(FigureCommands, TextTakesTheDialogsValuesAndKeepsItsSizes) {
    // Drops answers left over from an earlier test, such as one that stopped before its own
    // closing reset.
    dialogs::ResetScript();
    // The height shown and left alone, the width, angle and text typed, the option ticked; then
    // an empty text and a cancel add nothing.
    dialogs::QueueAnswer({1, false, {"3.0000", "2", "45", "Hi"}, {1}});
    dialogs::QueueAnswer({1, false, {"3.0000", "5", "0", ""}});
    dialogs::QueueAnswer({0, false, {}});
    EditCommandDriver user(*form);
    // Three clicks open the dialog three times, and the queued answers are used in that order.
    user.Click({2, 3}).Click({4, 4}).Click({5, 5}).Escape();
    form->RunAction(dynamic_cast<TAction*>(form->FindComponent("AddString")));
    EXPECT_TRUE(user.Finished());
    EXPECT_FALSE(form->TreePanel->pointEntryActive);
    ASSERT_EQ(dialogs::ShownDialogs().size(), 3u);
    const auto& shown = dialogs::ShownDialogs()[0].texts;
    EXPECT_NE(std::find(shown.begin(), shown.end(), "3.0000"), shown.end());
    const auto texts = LiveTexts(db(), board, layer);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Hi");
    EXPECT_NEAR(texts[0].x, 2, 1e-9);
    EXPECT_NEAR(texts[0].y, 3, 1e-9);
    // Exact comparison is fine: 3, 2 and 45 have exact binary values.
    EXPECT_EQ(texts[0].height, 3.0);
    EXPECT_EQ(texts[0].width, 2.0);
    EXPECT_EQ(texts[0].angle, 45.0);
    EXPECT_EQ(texts[0].flags, 1);
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(db().cross_marks.empty());
    std::string width;
    EXPECT_TRUE(mware::GetIniValue("SystemDefine", "CURRENT_FONT_WIDTH", width));
    // The width of the accepted dialog. The second one had 5 but an empty text, and its sizes must
    // not be stored.
    EXPECT_EQ(width, "2");
    dialogs::ResetScript();
}

TEST_F(FigureCommands, TextWithoutACurrentFontDoesNotStart) {
    form->Settings.CurrentFontName.clear();
    auto* action = dynamic_cast<TAction*>(form->FindComponent("AddString"));
    ASSERT_NE(action, nullptr);
    // No input is queued: the command has to refuse and return by itself before it asks for a
    // point.
    form->RunAction(action);
    EXPECT_FALSE(action->Checked);
    ASSERT_FALSE(shell.services.messages().empty());
    EXPECT_EQ(shell.services.messages().back().text, form->Messages->GetMessage(1041));
    EXPECT_TRUE(LiveTexts(db(), board, layer).empty());
}

} // namespace
