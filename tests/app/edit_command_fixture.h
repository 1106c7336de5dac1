#pragma once

// The main window of the editing commands' tests: a board layer shown at ten pixels a
// millimetre about the origin, lines drawn into it outside any undo step, and the live figures,
// undo steps and bitmap pixels looked at afterwards.

#include <gtest/gtest.h>

#include <vector>

#include "mware/layer_walk.h"
#include "shell_fixture.h"

using Corners = std::vector<std::vector<Usrvcl::point2>>;

class EditCommandFixture : public testing::Test {
protected:
    using point2 = Usrvcl::point2;

    void SetUp() override {
        form = shell.NewWindow();
        ASSERT_TRUE(form->FirstShow());
        db().grid_shown = false;
        db().origin_mark_shown = false;
        for (const auto& b : form->PropCad.boards) {
            if (!b.layer_props.empty()) {
                board = b.handle;
                layer = b.layer_props.front().handle;
                break;
            }
        }
        ASSERT_NE(layer, 0) << "the templates give a board with a layer";
        // Ten pixels a millimetre about the origin: whole millimetres are pixels exactly.
        const double w = form->PlotBox1->Width() / 20.0, h = form->PlotBox1->Height() / 20.0;
        form->PlotBox1->SetScale(1.0);
        form->PlotBox1->SetWindowRect(Usrvcl::rect2(point2(-w, -h), point2(w, h)));
        form->ForceRedraw();
        for (const point2 p : {point2(-12, 5), point2(13, -4)}) {
            const TPoint px = form->PlotBox1->WindowToViewport(p.x(), p.y());
            const point2 back = form->PlotBox1->ViewportToWindow(px.X, px.Y);
            ASSERT_NEAR(back.x(), p.x(), 1e-9);
            ASSERT_NEAR(back.y(), p.y(), 1e-9);
        }
    }

    mware::mware_basis& db() { return form->CadBasis; }

    // A line (or open chain) drawn into the layer outside any undo step.
    void AddLine(const std::vector<point2>& corners) {
        std::vector<cutils::TutilsVertex> vertices;
        for (const point2& p : corners)
            vertices.emplace_back(p.x(), p.y());
        const mware::mware_basis::object_list paths{{-1, cutils::TutilsPath(true, vertices)}};
        ASSERT_TRUE(db().AddPathsToLayer(paths, board, layer, form->PropCad));
        form->ForceRedraw();
    }

    // The corners of every live figure of the layer, in storage order.
    Corners Live() {
        Corners out;
        for (auto& b : db().main_model.boards()) {
            for (auto& l : b.layers()) {
                if (l.prop().handle != layer || b.prop().handle != board)
                    continue;
                for (auto& p : l.patterns()) {
                    if (!mware::is_live(p.prop()))
                        continue;
                    const auto* chain =
                        boost::get<mware::db_cad2::figure_type::polyarc_type>(&p.figure().variant);
                    if (!chain)
                        continue;
                    std::vector<point2> corners;
                    for (const auto& arc : chain->arcs)
                        corners.emplace_back(arc.center.x(), arc.center.y());
                    out.push_back(corners);
                }
            }
        }
        return out;
    }

    void SelectAll() {
        for (int id = 1; id <= 64; ++id)
            db().SelectPatternByHandles(board, layer, id, false);
        form->DrawSelections(0, false);
        form->EnableMoveDelete(!db().selected_geoms.empty());
    }

    int Steps() { return db().undo_buffer.step_count(); }

    // Whether the bitmap shows something other than the background within a pixel of p.
    bool DrawnAt(const point2& p) {
        const TPoint px = form->PlotBox1->WindowToViewport(p.x(), p.y());
        const TColor background = db().system_palette[db().system_color_index.background];
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (FromQColor(QColor(form->OffscreenImage.pixel(px.X + dx, px.Y + dy))) !=
                    background)
                    return true;
        return false;
    }

    ShellFixture shell;
    std::unique_ptr<TForm1> form;
    int board = 0, layer = 0;
};

inline void ExpectCorners(const Corners& actual, const Corners& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << "figure " << i;
        for (std::size_t k = 0; k < actual[i].size(); ++k) {
            EXPECT_NEAR(actual[i][k].x(), expected[i][k].x(), 1e-9) << "figure " << i;
            EXPECT_NEAR(actual[i][k].y(), expected[i][k].y(), 1e-9) << "figure " << i;
        }
    }
}
