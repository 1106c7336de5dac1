// The main window's CAD view: a corpus board drawn into the view and its off-screen bitmap,
// marks that come and go, the mouse (clicks, drags, the wheel), picks and the view commands.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/commands/view_commands.h"
#include "app/status_panel.h"
#include "app/toolbar_boxes.h"
#include "app/view_interaction.h"
#include "Utils/gerber274x.h"
#include "platform/vcl/application.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using point2 = Usrvcl::point2;

const fs::path kBoard = fs::path(QX_CORPUS_DIR) / "kicad/ecc83-pp/rs274x/ecc83-pp-B_Cu.gbr";

TColor pixel(const QImage& image, const TPoint& p) {
    return FromQColor(QColor(image.pixel(p.X, p.Y)));
}

class ViewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        form = shell.NewWindow();
        ASSERT_TRUE(form->FirstShow());
        ChooseFreeSnap(*form);
        ASSERT_GT(form->PlotBox1->Width(), 100);
        ASSERT_GT(form->PlotBox1->Height(), 100);
        db().grid_shown = false;
        db().origin_mark_shown = false;
    }

    mware::mware_basis& db() { return form->CadBasis; }
    Usrvcl::TAPCadBox& box() { return *form->PlotBox1; }
    const QImage& view() { return box().Image(); }

    // The corpus board's bottom copper as one artwork board, shown whole.
    bool LoadBoard() {
        if (!fs::exists(kBoard))
            return false;
        cutils::TGerber274x gerber;
        EXPECT_TRUE(gerber.LoadFromFile(kBoard.string()));
        gerber.ConvertGData();
        const double factor = gerber.Param().inch ? 25.39998628 : 1.0;
        std::vector<cutils::TGeometricDatasComposite> lists;
        std::vector<std::pair<int, int>> pairs;
        gerber.BuildGeometry(factor, lists, pairs, true);
        int board = 0;
        EXPECT_TRUE(db().AddArtworkBoard(gerber.Apertures(), gerber.Param(), gerber.Macros(),
                                         kBoard.string(), mware::tbGerberArtwork, board));
        EXPECT_TRUE(
            db().LoadArtworkLayers(lists, pairs, board, [](const std::string&, int, bool*) {}));
        auto& layer = db().main_model.boards().front().layers().front();
        layer.prop().draw_style = 0; // solid fills give exact colours
        layer.prop().fill_color = layer.prop().line_color = static_cast<std::int32_t>(kCopper);
        form->ZoomWhole();
        return true;
    }

    // The board drawn in solid copper in the shown window; false without the corpus.
    bool ShowBoardSolid() {
        if (!LoadBoard())
            return false;
        form->Show();
        db().SetDrawStyle(2);
        form->CadView->ForceRedraw();
        QCoreApplication::processEvents();
        return true;
    }
    // The copper pixels (every other row and column) the view shows once it is painted.
    int CopperPixels() {
        form->Panel3->Handle()->grab();
        int n = 0;
        for (int y = 0; y < view().height(); y += 2)
            for (int x = 0; x < view().width(); x += 2)
                n += pixel(view(), {x, y}) == kCopper;
        return n;
    }

    // The first flash of the board drawn with a round pen of at least 1.5 mm.
    bool FindPad(point2& at) {
        auto& board = db().main_model.boards().front();
        for (auto& pattern : board.layers().front().patterns()) {
            const auto* flash =
                boost::get<mware::db_cad2::figure_type::flush_type>(&pattern.figure().variant);
            if (!flash || pattern.without_pen())
                continue;
            const auto* round = boost::get<usrcl::geometric::circle2<double>>(
                &board.pens()[pattern.pen_index()].figure());
            if (round && round->radius >= 0.75) {
                at = flash->point;
                return true;
            }
        }
        return false;
    }

    // A document point with nothing within 1 mm, on the board's area.
    bool FindBareSpot(point2& at) {
        double x0, y0, x1, y1;
        db().GetDrawingExtents(x0, y0, x1, y1, 0, false);
        for (double y = y0 + 1; y < y1; y += 0.5) {
            for (double x = x0 + 1; x < x1; x += 0.5) {
                int b, l, p, e, pen = -1;
                bool near = false;
                for (double dx : {-1.0, 0.0, 1.0})
                    for (double dy : {-1.0, 0.0, 1.0})
                        near = near || db().GetObjectUnderMouse(x + dx, y + dy, b, l, p, e, pen);
                if (!near) {
                    at = point2(x, y);
                    return true;
                }
            }
        }
        return false;
    }

    TColor Background() { return db().system_palette[db().system_color_index.background]; }
    TColor Selection() { return db().system_palette[db().system_color_index.selection]; }

    void Click(const TPoint& p, TMouseButton button = mbLeft) {
        form->PlotBox1MouseDown(&box(), button, {}, p.X, p.Y);
        form->PlotBox1MouseUp(&box(), button, {}, p.X, p.Y);
    }
    void Drag(const TPoint& from, const TPoint& to) {
        form->PlotBox1MouseDown(&box(), mbLeft, {ssLeft}, from.X, from.Y);
        form->PlotBox1MouseMove(&box(), {ssLeft}, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
        form->PlotBox1MouseMove(&box(), {ssLeft}, to.X, to.Y);
        form->PlotBox1MouseUp(&box(), mbLeft, {}, to.X, to.Y);
    }
    // Runs the steps one by one from the event loop, as the user's input would come: each only
    // once the window waits for input, so that on a busy machine, where a step falls due before
    // the wait has begun, the input does not go to nobody.
    void Later(std::vector<std::function<void()>> steps) {
        laterSteps = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
        RunLaterStep(laterSteps);
    }
    void RunLaterStep(const std::shared_ptr<std::deque<std::function<void()>>>& queue) {
        QTimer::singleShot(5, [this, queue] {
            if (queue->empty())
                return; // done, or the test has ended
            if (form->Interaction().inputState != 0) {
                const auto step = std::move(queue->front());
                queue->pop_front();
                step();
            }
            RunLaterStep(queue);
        });
    }
    ~ViewWindow() override {
        if (laterSteps)
            laterSteps->clear();
    }
    std::shared_ptr<std::deque<std::function<void()>>> laterSteps;

    static constexpr TColor kCopper = 0x00C0FF;
    ShellFixture shell;
    std::unique_ptr<TForm1> form;
};

TEST_F(ViewWindow, CorpusBoardIsDrawnInTheViewAndItsBitmapInEveryDrawStyle) {
    if (!LoadBoard())
        GTEST_SKIP() << "corpus board not found: " << kBoard;
    point2 pad, bare;
    ASSERT_TRUE(FindPad(pad));
    ASSERT_TRUE(FindBareSpot(bare));
    const TPoint pad_px = box().WindowToViewport(pad);
    const TPoint bare_px = box().WindowToViewport(bare);
    for (int style : {2, 1, 0, 3, 6}) {
        db().SetDrawStyle(style);
        form->CadView->ForceRedraw();
        SCOPED_TRACE(style);
        // The view shows what the bitmap holds, pixel for pixel.
        EXPECT_EQ(view(), form->CadView->OffscreenImage);
        EXPECT_EQ(pixel(view(), {1, 1}), Background());
        EXPECT_EQ(pixel(view(), bare_px), Background());
        if (style == 2)
            EXPECT_EQ(pixel(view(), pad_px), kCopper);
        else
            EXPECT_NE(view().copy(pad_px.X - 20, pad_px.Y - 20, 40, 40),
                      QImage(40, 40, QImage::Format_RGB32)); // the pad's outline is there
    }
    // A hidden layer leaves the bare background.
    db().main_model.boards().front().layers().front().prop().visible = false;
    db().SetDrawStyle(2);
    form->CadView->ForceRedraw();
    EXPECT_EQ(pixel(view(), pad_px), Background());
}

// A mode switch that widens or narrows the view (the CAM modes hide the layer tree) leaves the
// drawing on it, in both directions, without a Fit.
TEST_F(ViewWindow, TheDrawingStaysThroughAModeSwitch) {
    if (!ShowBoardSolid())
        GTEST_SKIP() << "corpus board not found: " << kBoard;
    ASSERT_GT(CopperPixels(), 100);
    const int width = box().Width();
    for (const char* mode : {"ModeCAMQY", "Simplan"}) {
        SCOPED_TRACE(mode);
        if (std::string(mode) == "Simplan") {
            form->ModeCADExecute(mode);
        } else {
            form->Loop->CurrentActionName = mode;
            form->ModeCAMExecute(nullptr);
        }
        QCoreApplication::processEvents();
        EXPECT_GT(CopperPixels(), 100);
    }
    EXPECT_EQ(box().Width(), width);
}

// A view resized and brought back to its size before it was painted again (as a mode switch's
// tool bars do while they are rebuilt) still shows the drawing.
TEST_F(ViewWindow, TheDrawingStaysThroughAResizeAndBack) {
    if (!ShowBoardSolid())
        GTEST_SKIP() << "corpus board not found: " << kBoard;
    const int before = CopperPixels();
    ASSERT_GT(before, 100);
    QWidget* window = form->Handle();
    const QSize size = window->size();
    window->resize(size.width(), size.height() + 40);
    window->resize(size);
    EXPECT_EQ(CopperPixels(), before);
}

TEST_F(ViewWindow, TransientMarksDrawnTwiceLeaveTheViewAsItWas) {
    if (!LoadBoard())
        GTEST_SKIP() << "corpus board not found: " << kBoard;
    const QImage before = view().copy();
    // The cross-hair follows the pointer and goes on release.
    form->Interaction().cursorType = -3;
    form->PlotBox1MouseMove(&box(), {}, 50, 40);
    EXPECT_NE(view(), before);
    form->PlotBox1MouseMove(&box(), {}, 120, 90);
    form->Interaction().EraseCrossHair();
    EXPECT_EQ(view(), before);
    // The drag rectangle in the inverting pen.
    form->CadView->DrawDragRect(box().Canvas(), {10, 10, 200, 150});
    box().Canvas()->Flush();
    EXPECT_NE(view(), before);
    form->CadView->DrawDragRect(box().Canvas(), {10, 10, 200, 150});
    box().Canvas()->Flush();
    EXPECT_EQ(view(), before);
    // A paint message does not wipe the view's own marks, nor redraw the document.
    form->PlotBox1MouseMove(&box(), {}, 60, 60);
    box().Repaint();
    EXPECT_NE(view(), before);
    form->Interaction().EraseCrossHair();
    EXPECT_EQ(view(), form->CadView->OffscreenImage);
}

TEST_F(ViewWindow, ClickSelectsTheObjectUnderThePointerOnTheViewAndTheBitmap) {
    if (!LoadBoard())
        GTEST_SKIP() << "corpus board not found: " << kBoard;
    db().SetDrawStyle(2);
    form->CadView->ForceRedraw();
    point2 pad, bare;
    ASSERT_TRUE(FindPad(pad));
    ASSERT_TRUE(FindBareSpot(bare));
    const TPoint pad_px = box().WindowToViewport(pad);
    Click(box().WindowToViewport(bare));
    EXPECT_TRUE(db().selected_geoms.empty());
    Click(pad_px);
    ASSERT_EQ(db().selected_geoms.size(), 1u);
    EXPECT_EQ(pixel(view(), pad_px), Selection());
    EXPECT_EQ(pixel(form->CadView->OffscreenImage, pad_px), Selection());
    // A full redraw keeps the selection shown.
    form->CadView->ForceRedraw();
    EXPECT_EQ(pixel(view(), pad_px), Selection());
    // Restoring the layer colours and clearing takes the highlight away on both canvases.
    form->CadView->DrawSelections(3, true);
    EXPECT_TRUE(db().selected_geoms.empty());
    EXPECT_EQ(pixel(view(), pad_px), kCopper);
    EXPECT_EQ(pixel(form->CadView->OffscreenImage, pad_px), kCopper);
}

TEST_F(ViewWindow, DragSelectsWhatTheRectangleHoldsAndOneMovedPixelMakesARectangle) {
    if (!LoadBoard())
        GTEST_SKIP() << "corpus board not found: " << kBoard;
    // The whole view: every pattern of the board.
    Drag({0, 0}, {box().Width(), box().Height()});
    const auto& layer = db().main_model.boards().front().layers().front();
    EXPECT_EQ(db().selected_geoms.size(), layer.patterns().size());
    // The rectangle is gone from the view; the selection shows in its colour.
    EXPECT_EQ(view(), form->CadView->OffscreenImage);
    form->CadView->DrawSelections(3, true);
    const QImage before = view().copy();
    // A drag of one pixel on a pad selects nothing (a rectangle, not a click).
    point2 pad;
    ASSERT_TRUE(FindPad(pad));
    const TPoint at = box().WindowToViewport(pad);
    form->PlotBox1MouseDown(&box(), mbLeft, {ssLeft}, at.X, at.Y);
    form->PlotBox1MouseMove(&box(), {ssLeft}, at.X + 1, at.Y);
    form->PlotBox1MouseUp(&box(), mbLeft, {}, at.X + 1, at.Y);
    EXPECT_TRUE(db().selected_geoms.empty());
    EXPECT_EQ(view(), before);
}

TEST_F(ViewWindow, WheelScrollsOverTheViewZoomsWithCtrlAndSidewaysWithShift) {
    const TPoint origin = box().ClientToScreen({0, 0});
    const TPoint at{origin.X + 200, origin.Y + 150};
    form->ZoomWhole();
    const point2 t0 = box().Translation();
    bool handled = false;
    form->FormMouseWheelUp(form.get(), {}, at, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(box().Translation(), point2(t0.x(), t0.y() + form->Interaction().scrollStep));
    form->FormMouseWheelDown(form.get(), {ssShift}, at, handled);
    EXPECT_EQ(box().Translation(), point2(t0.x() - form->Interaction().scrollStep,
                                          t0.y() + form->Interaction().scrollStep));
    // Shift wins over Ctrl.
    form->FormMouseWheelUp(form.get(), {ssShift, ssCtrl}, at, handled);
    EXPECT_EQ(box().Translation(), point2(t0.x(), t0.y() + form->Interaction().scrollStep));
    // Ctrl zooms about the pointer: the document point under it stays.
    const point2 under = box().ViewportToWindow(200, 150);
    const double scale = box().Scale();
    form->FormMouseWheelUp(form.get(), {ssCtrl}, at, handled);
    EXPECT_GT(box().Scale(), scale * 1.3);
    const TPoint back = box().WindowToViewport(under);
    EXPECT_LE(std::abs(back.X - 200), 1);
    EXPECT_LE(std::abs(back.Y - 150), 1);
    form->FormMouseWheelDown(form.get(), {ssCtrl}, at, handled);
    EXPECT_NEAR(box().Scale(), scale, scale * 1e-6);
    // Outside the view (over the layer tree) or with a combo box list open: nothing.
    const point2 t1 = box().Translation();
    handled = false;
    form->FormMouseWheelUp(form.get(), {}, {origin.X - 20, origin.Y + 10}, handled);
    EXPECT_FALSE(handled);
    form->Boxes->comboDroppedDown = true;
    form->FormMouseWheelUp(form.get(), {}, at, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(box().Translation(), t1);
}

TEST_F(ViewWindow, WheelMessageOfTheWindowSystemReachesTheForm) {
    form->Show();
    form->ZoomWhole();
    const point2 t0 = box().Translation();
    QWidget* widget = form->Panel3->Handle();
    const QPoint local(box().Left() + 100, box().Top() + 100);
    const TPoint global = box().ClientToScreen({100, 100});
    QWheelEvent event(local, QPoint(global.X, global.Y), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(box().Translation(), point2(t0.x(), t0.y() + form->Interaction().scrollStep));
}

TEST_F(ViewWindow, PointPickAnswersThePressedPointAndRightClickOrEscCancels) {
    form->ZoomWhole();
    const point2 expected = box().ViewportToWindow(120, 80);
    Later({[&] { Click({120, 80}); }});
    double x = 0, y = 0;
    ASSERT_TRUE(form->Interaction().PickPoint("point", x, y));
    EXPECT_EQ(point2(x, y), expected);
    EXPECT_EQ(form->Interaction().inputState, 0);
    EXPECT_EQ(form->Interaction().pickKind, -1);
    EXPECT_EQ(form->Status->Text(2), "");
    // Right button: cancelled; the middle button alone changes nothing.
    Later({[&] { Click({10, 10}, mbMiddle); }, [&] { Click({10, 10}, mbRight); }});
    EXPECT_FALSE(form->Interaction().PickPoint("point", x, y));
    Later({[&] { form->EscapeKeyProcess(); }});
    EXPECT_FALSE(form->Interaction().PickPoint("point", x, y));
}

TEST_F(ViewWindow, ObjectPickWaitsUntilSomethingIsPicked) {
    if (!LoadBoard())
        GTEST_SKIP() << "corpus board not found: " << kBoard;
    point2 pad, bare;
    ASSERT_TRUE(FindPad(pad));
    ASSERT_TRUE(FindBareSpot(bare));
    int steps = 0;
    Later({[&] { Click(box().WindowToViewport(bare)), ++steps; },
           [&] { Click(box().WindowToViewport(pad)), ++steps; }});
    ASSERT_TRUE(form->Interaction().PickObjects("objects", 1));
    EXPECT_EQ(steps, 2); // the click on bare board did not end the wait
    EXPECT_EQ(db().selected_geoms.size(), 1u);
    Later({[&] { Click({5, 5}, mbRight); }});
    EXPECT_FALSE(form->Interaction().PickObjects("objects", 1));
}

TEST_F(ViewWindow, ZoomRectangleShowsTheDraggedAreaAndAClickOrRightButtonDoesNot) {
    form->ZoomWhole();
    const point2 a = box().ViewportToWindow(40, 30);
    const point2 b = box().ViewportToWindow(140, 90);
    const double scale = box().Scale();
    Later({[&] { Drag({40, 30}, {140, 90}); }});
    form->Registry->Family<ViewCommands>().ViewZoomInRectExecute();
    EXPECT_GT(box().Scale(), scale * 2);
    EXPECT_FALSE(form->Action("ViewZoomInRect")->Checked);
    // Both corners of the dragged area are in view.
    for (const point2& p : {a, b}) {
        const TPoint px = box().WindowToViewport(p);
        EXPECT_GE(px.X, -1);
        EXPECT_LE(px.X, box().Width() + 1);
        EXPECT_GE(px.Y, -1);
        EXPECT_LE(px.Y, box().Height() + 1);
    }
    const double zoomed = box().Scale();
    Later({[&] { Click({60, 60}); }});
    form->Registry->Family<ViewCommands>().ViewZoomInRectExecute();
    EXPECT_EQ(box().Scale(), zoomed);
    Later({[&] {
        form->PlotBox1MouseDown(&box(), mbLeft, {ssLeft}, 10, 10);
        form->PlotBox1MouseMove(&box(), {ssLeft}, 100, 100);
        form->PlotBox1MouseUp(&box(), mbRight, {}, 100, 100);
    }});
    form->Registry->Family<ViewCommands>().ViewZoomInRectExecute();
    EXPECT_EQ(box().Scale(), zoomed);
}

TEST_F(ViewWindow, ZoomStopsAtTheSmallestWindowAndZoomOutUndoesZoomIn) {
    form->ZoomWhole();
    const double scale = box().Scale();
    form->Registry->Family<ViewCommands>().ViewZinExecute();
    EXPECT_NEAR(box().Scale(), scale / 0.7072135785007072, scale * 1e-9);
    form->Registry->Family<ViewCommands>().ViewZoutExecute();
    EXPECT_NEAR(box().Scale(), scale / 0.7072135785007072 / 1.414, scale * 1e-9);
    for (int i = 0; i < 200; ++i)
        form->Registry->Family<ViewCommands>().ZoomAtPixel(true, 100, 100);
    point2 a, b;
    form->ViewCorners(a, b);
    EXPECT_GE(b.x() - a.x(), 0.001 * 0.7);
    const double smallest = box().Scale();
    form->Registry->Family<ViewCommands>().ZoomAtPoint(true, a.x(), a.y());
    EXPECT_EQ(box().Scale(), smallest);
}

TEST_F(ViewWindow, WholeViewOfAnEmptyDocumentIsThePaperWithAMargin) {
    form->ZoomWhole();
    double x0, y0, x1, y1;
    db().GetPaperRect(x0, y0, x1, y1);
    point2 a, b;
    form->ViewCorners(a, b);
    // The paper plus 2 mm fits, reaching two opposite sides of the view (within a pixel).
    const double pixel = 1.5 / box().Scale();
    EXPECT_LE(a.x(), std::min(x0, x1) - 2 + pixel);
    EXPECT_GE(b.x(), std::max(x0, x1) + 2 - pixel);
    EXPECT_LE(b.y(), std::min(y0, y1) - 2 + pixel);
    EXPECT_GE(a.y(), std::max(y0, y1) + 2 - pixel);
    EXPECT_TRUE(std::abs(a.x() - (std::min(x0, x1) - 2)) < pixel ||
                std::abs(b.y() - (std::min(y0, y1) - 2)) < pixel);
}

TEST_F(ViewWindow, DrawStyleToggleCyclesWithoutTheDebugStylesUnlessAskedFor) {
    std::vector<int> styles;
    for (int i = 0; i < 5; ++i) {
        form->Registry->Family<ViewCommands>().ViewToggleExecute();
        styles.push_back(db().GetDrawStyle());
    }
    EXPECT_EQ(styles, (std::vector<int>{2, 0, 1, 2, 0}));
    form->Registry->Family<ViewCommands>().drawStyleIndex = 1;
    form->Settings.UseDebugToolbar = 1;
    styles.clear();
    for (int i = 0; i < 5; ++i) {
        form->Registry->Family<ViewCommands>().ViewToggleExecute();
        styles.push_back(db().GetDrawStyle());
    }
    EXPECT_EQ(styles, (std::vector<int>{2, 3, 6, 0, 1}));
}

TEST_F(ViewWindow, ViewHistoryKeepsTenViewsAndPreviousWalksFromTheOldest) {
    form->ZoomWhole();
    EXPECT_FALSE(form->Action("ViewPrevious")->Enabled);
    std::vector<double> scales;
    for (int i = 0; i < 11; ++i) {
        form->Registry->Family<ViewCommands>().ZoomAtPixel(true, 200, 150);
        form->Registry->Family<ViewCommands>().SaveViewToHistory();
        scales.push_back(box().Scale());
    }
    ASSERT_EQ(form->PopupMenu2->Count(), 10);
    EXPECT_EQ(form->PopupMenu2->Items(0)->Caption(), "View:0");
    EXPECT_EQ(form->PopupMenu2->Items(9)->Caption(), "View:9");
    EXPECT_TRUE(form->Action("ViewPrevious")->Enabled);
    form->ZoomWhole();
    form->Registry->Family<ViewCommands>().ViewPreviousExecute();
    EXPECT_EQ(form->Registry->Family<ViewCommands>().viewHistoryIndex, 0);
    EXPECT_NEAR(box().Scale(), scales[1], scales[1] * 1e-2); // the oldest kept view, to a pixel
    EXPECT_TRUE(form->PopupMenu2->Items(0)->Checked());
    form->Registry->Family<ViewCommands>().ViewPreviousExecute();
    EXPECT_EQ(form->Registry->Family<ViewCommands>().viewHistoryIndex, 1);
    // A new document starts without saved views, shown whole.
    form->RunAction(form->Action("FileNew"));
    EXPECT_EQ(form->PopupMenu2->Count(), 0);
    EXPECT_FALSE(form->Action("ViewPrevious")->Enabled);
    EXPECT_TRUE(form->Registry->Family<ViewCommands>().viewHistory.empty());
}

TEST_F(ViewWindow, TheRedrawLeavesTheCursorItFound) {
    // No wait cursor is left behind, and a cursor set before the redraw is there after it.
    form->CadView->ForceRedraw();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    form->CadView->ForceRedraw();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
