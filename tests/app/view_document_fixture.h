#pragma once

// A started main window whose view shows ten pixels a millimetre about the origin, with the
// first layer of the templates as the place where the test draws its lines (outside any undo
// step). Grid and origin mark are off, so the view shows the figures alone; points are not
// snapped.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell_fixture.h"

class ViewDocumentTest : public testing::Test {
public:
    using point2 = Usrvcl::point2;
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 720;

    void SetUp() override {
        form = shell.NewWindow();
        ASSERT_TRUE(form->FirstShow());
        // Wide enough for the tool bars to take one row, and a view that holds the points the
        // tests click (up to 25 mm from the centre at ten pixels a millimetre).
        form->SetBounds(form->Left(), form->Top(), kWindowWidth, kWindowHeight);
        db().grid_shown = false;
        db().origin_mark_shown = false;
        ChooseFreeSnap(*form);
        for (const auto& b : form->CadBasis.Props().boards) {
            if (!b.layer_props.empty()) {
                board = b.handle;
                layer = b.layer_props.front().handle;
                break;
            }
        }
        ASSERT_NE(layer, 0) << "the templates give a board with a layer";
        const double w = form->PlotBox1->Width() / 20.0, h = form->PlotBox1->Height() / 20.0;
        form->PlotBox1->SetScale(1.0);
        form->PlotBox1->SetWindowRect(Usrvcl::rect2(point2(-w, -h), point2(w, h)));
        form->CadView->ForceRedraw();
    }

    mware::mware_basis& db() { return form->CadBasis; }

    // A line (or open chain) drawn into the layer; the view redrawn.
    void AddLine(const std::vector<point2>& corners) {
        std::vector<cutils::TutilsVertex> vertices;
        for (const point2& p : corners)
            vertices.emplace_back(p.x(), p.y());
        const mware::mware_basis::object_list paths{{-1, cutils::TutilsPath(true, vertices)}};
        ASSERT_TRUE(db().AddPathsToLayer(paths, board, layer));
        form->CadView->ForceRedraw();
    }

    // The pattern handle of the layer's n-th figure, in storage order.
    int HandleOfFigure(int n) {
        std::vector<int> handles;
        for (auto& b : db().main_model.boards())
            for (auto& l : b.layers())
                if (l.prop().handle == layer && b.prop().handle == board)
                    for (auto& p : l.patterns())
                        handles.push_back(static_cast<int>(p.prop().Id()));
        return handles.at(static_cast<std::size_t>(n));
    }

    // The pattern handles of the selection, in order.
    std::vector<int> Selected() {
        std::vector<int> out;
        for (const auto& entry : db().selected_geoms)
            out.push_back(entry.pattern_handle);
        return out;
    }

    void Select(int n) {
        db().SelectPatternByHandles(board, layer, HandleOfFigure(n), false);
        form->CadView->DrawSelections(0, false);
    }

    ShellFixture shell;
    std::unique_ptr<TForm1> form;
    int board = 0, layer = 0;
};
