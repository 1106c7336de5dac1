#pragma once

// A started main window whose document holds one Gerber board with one empty layer, as the host
// API's tests call the exports on it.

#include <vector>

#include "app/host_api/host_api.h"
#include "shell_fixture.h"

class HostBoardLayerTest : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        std::vector<cutils::TAperture> apertures(2);
        for (std::size_t i = 0; i < apertures.size(); ++i) {
            apertures[i].number = 10 + static_cast<int>(i);
            apertures[i].kind = cutils::apCircle;
            apertures[i].size1 = 0.2;
        }
        ASSERT_TRUE(form_->CadBasis.AddArtworkBoard(apertures, cutils::TGerber274Param(), {},
                                                    "board", mware::tbGerberArtwork, board_));
        ASSERT_TRUE(form_->CadBasis.AddLayerToBoard(board_, "layer", layer_));
    }
    // The figures on the layer.
    int Figures() { return has_data(board_, layer_, 0); }

    int board_ = 0;
    int layer_ = 0;
};
