// The area hatching command driven as a user drives it: the bounding figures selected (before
// the command or in the view, finished from the right-button menu), pitch and angle answered
// in the dialog. The lines land on the current layer with the current aperture, open ends are
// marked on the "end vertices" layer, and one undo takes the whole run back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "mware/program_ini.h"
#include "scripted_dialog_command_fixture.h"

namespace {

using point2 = Usrvcl::point2;

class AreaHatching : public ScriptedDialogCommandFixture {
protected:
    AreaHatching() : ScriptedDialogCommandFixture("TransHatchArea") {}

    void SetUp() override {
        ScriptedDialogCommandFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        UseRoundAperture();
        form->TreePanel->currentBoardHandle = board;
        form->TreePanel->currentLayerHandle = layer;
    }

    // The square frame from (0, 0) to (10, 10), closed or with a gap of 1 at its start.
    void AddFrame(bool closed) {
        AddLine({{0, closed ? 0.0 : 1.0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
    }

    // The same frame closed by four separate lines.
    void AddSeparateFrame() {
        AddLine({{0, 0}, {10, 0}});
        AddLine({{10, 0}, {10, 10}});
        AddLine({{10, 10}, {0, 10}});
        AddLine({{0, 10}, {0, 0}});
    }

    // The live figures of the layer with the handle.
    std::vector<const mware::db_cad2::pattern_type*> Patterns(int layer_handle) {
        std::vector<const mware::db_cad2::pattern_type*> out;
        for (auto& b : db().main_model.boards())
            if (b.prop().handle == board)
                for (auto& l : b.layers())
                    if (l.prop().handle == layer_handle)
                        for (auto& p : l.patterns())
                            if (mware::is_live(p.prop()))
                                out.push_back(&p);
        return out;
    }

    int EndLayer() {
        for (const auto& b : form->CadBasis.Props().boards)
            if (b.handle == board)
                for (const auto& l : b.layer_props)
                    if (l.name == "end vertices" && !l.deleted)
                        return l.handle;
        return 0;
    }

};

TEST_F(AreaHatching, HatchesTheSelectedFrameInOneUndoStep) {
    AddFrame(true);
    SelectAll();
    Answer(1, {"2", "0"});
    EditCommandDriver user(*form);
    Run(user);
    // Horizontal lines inside the frame, each drawn with a pen.
    const auto corners = Live();
    ASSERT_GE(corners.size(), 5u);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        ASSERT_EQ(corners[i].size(), 2u);
        EXPECT_NEAR(corners[i][0].y(), corners[i][1].y(), 1e-9);
        for (const point2& p : corners[i]) {
            EXPECT_GE(p.x(), -1e-9);
            EXPECT_LE(p.x(), 10 + 1e-9);
            EXPECT_GT(p.y(), 0);
            EXPECT_LT(p.y(), 10);
        }
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(EndLayer(), 0) << "a closed frame has no open ends";
    // The values confirmed go back to the settings.
    std::string pitch, angle;
    EXPECT_TRUE(mware::GetIniValue("SystemDefine", "AREA_HATCHING_PITCH", pitch));
    EXPECT_TRUE(mware::GetIniValue("SystemDefine", "AREA_HATCHING_ANGLE", angle));
    EXPECT_EQ(pitch, "2");
    EXPECT_EQ(angle, "0");
    form->EditUndoExecute(form.get());
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(AreaHatching, OpenEndsAreMarkedOnTheEndVerticesLayerWhichASecondRunReuses) {
    AddFrame(false);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        SelectAll();
        Answer(1, {"2", "45"});
        EditCommandDriver user(*form);
        Run(user);
        EXPECT_EQ(Live().size(), 1u) << "an open frame encloses nothing";
        const int end_layer = EndLayer();
        ASSERT_NE(end_layer, 0);
        // Both ends of the gap, once per run.
        EXPECT_EQ(Patterns(end_layer).size(), 2u * (run + 1));
        EXPECT_EQ(Steps(), run + 1);
    }
    int layers = 0;
    for (const auto& b : form->CadBasis.Props().boards)
        if (b.handle == board)
            for (const auto& l : b.layer_props)
                layers += l.name == "end vertices" && !l.deleted;
    EXPECT_EQ(layers, 1);
    form->EditUndoExecute(form.get());
    EXPECT_EQ(Patterns(EndLayer()).size(), 2u);
}

TEST_F(AreaHatching, FiguresPickedInTheViewAreHatchedUntilEsc) {
    AddFrame(true);
    Answer(1, {"2", "0"});
    EditCommandDriver user(*form);
    // The frame picked, the selection finished from the menu; then the next selection is
    // cancelled.
    user.Click({0, 5}).RightClick().Choose(0).Escape();
    Run(user);
    EXPECT_GE(Live().size(), 5u);
    EXPECT_EQ(Steps(), 1);
    ASSERT_EQ(dialogs::ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs::ShownDialogs()[0].family, "DefineAreaHatchingParams");
}

TEST_F(AreaHatching, AClickOnOneSegmentTakesItsWholeClosedChainWhichAStepBackTakesAway) {
    // Four separate lines closing the frame: one click takes all four, so the frame encloses
    // its area and nothing is left open. Stepped back, nothing is left to hatch.
    AddSeparateFrame();
    struct Case {
        bool step_back;
        std::size_t targets;
        int steps;
    };
    for (const Case& c : {Case{true, 0, 0}, Case{false, 4, 1}}) {
        SCOPED_TRACE(c.step_back);
        dialogs::ResetScript();
        Answer(1, {"2", "0"});
        std::size_t targets = 99;
        EditCommandDriver user(*form);
        user.Click({5, 0});
        if (c.step_back)
            user.RightClick().Choose(1);
        user.During([&] { targets = db().target_geoms.size(); }).RightClick().Choose(0).Escape();
        Run(user);
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(dialogs::ShownDialogs().size(), 1u);
        EXPECT_EQ(Live().size() > 4u, c.steps == 1) << "hatch lines";
        EXPECT_EQ(EndLayer(), 0) << "nothing was open";
        EXPECT_EQ(Steps(), c.steps);
    }
}

TEST_F(AreaHatching, CancelAtThePromptLeavesNoUndoStep) {
    AddFrame(true);
    struct Case {
        const char* what;
        std::function<void(EditCommandDriver&)> steps;
    };
    const Case cases[] = {
        {"Esc", [](EditCommandDriver& u) { u.Escape(); }},
        {"Esc after a chain", [](EditCommandDriver& u) { u.Click({0, 5}).Escape(); }},
        {"the menu's cancel after a chain, then Esc",
         [](EditCommandDriver& u) { u.Click({0, 5}).RightClick().Choose(2).Escape(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditCommandDriver user(*form);
        c.steps(user);
        Run(user);
        EXPECT_TRUE(dialogs::ShownDialogs().empty());
        EXPECT_TRUE(db().target_geoms.empty());
        EXPECT_EQ(Live().size(), 1u);
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(AreaHatching, CancelOrARefusedPitchLeavesTheDocumentAndTheSettings) {
    AddFrame(true);
    struct Case {
        const char* what;
        int result;
        std::vector<std::string> texts;
    };
    const Case cases[] = {{"cancel", 0, {"3", "10"}}, {"pitch 0", 1, {"0", "10"}},
                          {"pitch no number", 1, {"x", "10"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectAll();
        Answer(c.result, c.texts);
        const std::size_t messages = shell.services.messages().size();
        EditCommandDriver user(*form);
        Run(user);
        EXPECT_EQ(Live().size(), 1u);
        EXPECT_EQ(Steps(), 0);
        // A refused pitch says so (message 1095); a cancel says nothing.
        EXPECT_EQ(shell.services.messages().size(), messages + (c.result == 1 ? 1 : 0));
        std::string pitch;
        mware::GetIniValue("SystemDefine", "AREA_HATCHING_PITCH", pitch);
        EXPECT_EQ(pitch, "2");
    }
}

TEST_F(AreaHatching, TheDialogShowsTheLastValuesInTheDisplayUnit) {
    AddFrame(true);
    for (const bool inch : {false, true}) {
        SCOPED_TRACE(inch);
        UseDisplayUnit(inch);
        const std::vector<std::string> texts = ShownTexts();
        const std::string pitch = inch ? "0.079" : "2.000";
        EXPECT_NE(std::find(texts.begin(), texts.end(), pitch), texts.end()) << pitch;
        EXPECT_NE(std::find(texts.begin(), texts.end(), "45.000"), texts.end());
    }
    // Confirmed values are offered by the next run.
    UseDisplayUnit(false);
    SelectAll();
    Answer(1, {"1.5", "30"});
    EditCommandDriver user(*form);
    Run(user);
    const std::vector<std::string> texts = ShownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1.500"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "30.000"), texts.end());
}

TEST_F(AreaHatching, StandsInTheConversionMenusWithItsPrompt) {
    EXPECT_TRUE(InMenus());
    EXPECT_EQ(form->Messages->GetMessage(2059).find(form->Messages->GetMessage(99997)),
              std::string::npos);
}

} // namespace
