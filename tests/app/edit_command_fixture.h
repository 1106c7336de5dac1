#pragma once

// The main window of the editing commands' tests: the view document's window, with the live
// figures, undo steps and bitmap pixels looked at afterwards.

#include <gtest/gtest.h>

#include <vector>

#include "mware/layer_walk.h"
#include "view_document_fixture.h"

using Corners = std::vector<std::vector<Usrvcl::point2>>;

class EditCommandFixture : public ViewDocumentTest {
protected:
    void SetUp() override {
        ViewDocumentTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Whole millimetres are pixels exactly at ten pixels a millimetre.
        for (const point2 p : {point2(-12, 5), point2(13, -4)}) {
            const TPoint px = form->PlotBox1->WindowToViewport(p.x(), p.y());
            const point2 back = form->PlotBox1->ViewportToWindow(px.X, px.Y);
            ASSERT_NEAR(back.x(), p.x(), 1e-9);
            ASSERT_NEAR(back.y(), p.y(), 1e-9);
        }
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
        form->CadView->DrawSelections(0, false);
        form->CadView->EnableMoveDelete(!db().selected_geoms.empty());
    }

    int Steps() { return db().UndoBuffer().step_count(); }

    // The board's only aperture becomes number 10, a round tool of 0.2, and the current pen.
    void UseRoundAperture() {
        db().EditProps([&](mware::TProp_Cad& props) {
            for (mware::Prop_Board& b : props.boards) {
                if (b.handle != board)
                    continue;
                cutils::TAperture aperture;
                aperture.number = 10;
                aperture.kind = cutils::apCircle;
                aperture.size1 = 0.2;
                b.apertures = {aperture};
                b.apertures_changed = true;
            }
        });
        form->ComboBox3->Items().Clear();
        form->ComboBox3->Items().Add("D10");
        form->ComboBox3->SetItemIndex(0);
    }

    // The display unit of the main window's unit box: inch or millimetre.
    void UseDisplayUnit(bool inch) {
        form->ComboBox1->Items().Clear();
        form->ComboBox1->Items().Add("inch");
        form->ComboBox1->Items().Add("mm");
        form->ComboBox1->SetItemIndex(inch ? 0 : 1);
    }

    // Whether the bitmap shows something other than the background within a pixel of p.
    bool DrawnAt(const point2& p) {
        const TPoint px = form->PlotBox1->WindowToViewport(p.x(), p.y());
        const TColor background = db().system_palette[db().system_color_index.background];
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (FromQColor(QColor(form->CadView->OffscreenImage.pixel(px.X + dx, px.Y + dy))) !=
                    background)
                    return true;
        return false;
    }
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
