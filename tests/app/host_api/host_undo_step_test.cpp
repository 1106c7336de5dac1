// The undo step guard of the plug-ins, called as a plug-in calls the host API on a started main
// window: a closed step is one undo, an early return keeps what was changed, an exception takes
// the step back and leaves the user's step before it, and a guard inside another joins its step.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/host_api/host_undo_step.h"
#include "board_layer_fixture.h"

namespace {

class HostUndoStepTest : public HostBoardLayerTest {
protected:
    bool AddFigure(double x) {
        return AddOpenPolylineByHandle(board_, layer_, -1, {{x, 0}, {x + 1, 1}});
    }
    int Steps() const { return form_->CadBasis.UndoBuffer().step_count(); }
    bool Recording() const { return form_->CadBasis.undo_recording; }

    // A plug-in command that adds `count` figures in one step and returns early after the first
    // when asked to.
    void AddFigures(int count, bool return_early) {
        THostUndoStep step;
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(AddFigure(10.0 * i));
            if (return_early)
                return;
        }
        step.Close();
    }
};

TEST_F(HostUndoStepTest, AClosedStepIsOneUndoAndAnEarlyReturnKeepsWhatWasChanged) {
    struct Case {
        const char* what;
        bool return_early;
        int figures;
    };
    for (const Case c : {Case{"closed where the command is done", false, 3},
                         Case{"left by an early return", true, 1}}) {
        const int before = Figures();
        const int steps = Steps();
        AddFigures(3, c.return_early);
        EXPECT_FALSE(Recording()) << c.what;
        EXPECT_EQ(Figures(), before + c.figures) << c.what;
        EXPECT_EQ(Steps(), steps + 1) << c.what;
        ASSERT_TRUE(DoUndo()) << c.what;
        EXPECT_EQ(Figures(), before) << c.what << ": one undo takes the whole step back";
        ASSERT_TRUE(DoRedo()) << c.what;
    }
}

TEST_F(HostUndoStepTest, AnExceptionTakesTheStepBackAndLeavesTheUsersStep) {
    {
        THostUndoStep users;
        ASSERT_TRUE(AddFigure(0));
    }
    const int before = Figures();
    try {
        THostUndoStep step;
        ASSERT_TRUE(AddFigure(10));
        ASSERT_TRUE(AddFigure(20));
        throw std::runtime_error("the plug-in's command failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Recording());
    EXPECT_EQ(Figures(), before) << "the half-made change is gone";
    ASSERT_TRUE(DoUndo()) << "the user's step is still there";
    EXPECT_EQ(Figures(), before - 1);
}

TEST_F(HostUndoStepTest, AGuardInsideAnotherJoinsItsStep) {
    const int steps = Steps();
    {
        THostUndoStep outer;
        EXPECT_TRUE(outer.Open());
        ASSERT_TRUE(AddFigure(0));
        {
            THostUndoStep inner;
            EXPECT_FALSE(inner.Open());
            ASSERT_TRUE(AddFigure(10));
            inner.Close();
            EXPECT_TRUE(Recording()) << "the outer step still records";
        }
        ASSERT_TRUE(AddFigure(20));
    }
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_TRUE(DoUndo());
    EXPECT_EQ(Figures(), 0);
    // The guard is free again: the next one opens a step of its own.
    THostUndoStep next;
    EXPECT_TRUE(next.Open());
}

} // namespace
