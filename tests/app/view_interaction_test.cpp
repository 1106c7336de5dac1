// The view's interaction over a host that only records what it is asked: the right button, the
// waiting pick's menu, Esc, the zoom drag and the suspension of a waiting pick work on the
// interaction's own state and reach the window only through the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTimer>

#include "app/view_interaction.h"
#include "recording_interaction_host.h"

namespace {

// Puts the interaction into a given state by writing its public fields, calls one entry point, and
// then compares the fields and the ordered list of calls the host recorded. The field that steers
// most of it is inputState: 0 means nothing waits, and the other values used here are different
// kinds of wait. Two calls depend on order or on events: a suspended pick must be resumed to come
// back, and the zoom drag returns only once its wait has been ended from the event loop.
class ViewInteractionTest : public ::testing::Test {
protected:
    RecordingHost host;
    // Declared after the host it is given: members are built in declaration order and destroyed in
    // reverse, so the host exists for the interaction's whole life.
    ViewInteraction interaction{host};
};

TEST_F(ViewInteractionTest, TheRightReleaseOpensTheMenuOfWhatWaits) {
    struct Case {
        const char* what;
        int state;
        bool armed;
        bool hint_wait;
        std::vector<std::string> calls;
        int state_after;
    };
    const Case cases[] = {
        {"a pick with its menu keeps waiting for the choice", 4, true, false, {"choice menu"}, 4},
        {"nothing waits: the view's own menu", 0, false, false, {"idle menu"}, 0},
        {"a pick without a menu is ended", 1, false, false, {}, 0},
        {"a hint wait outlives the release", 3, false, true, {}, 3},
    };
    for (const Case& c : cases) {
        // All rows share one interaction and one host, so the record is emptied and each field
        // that matters is set again for every row.
        host.calls.clear();
        interaction.inputState = c.state;
        interaction.choiceMenuArmed = c.armed;
        interaction.hintModal = c.hint_wait;
        interaction.pickPending = true;
        interaction.MouseUp(mbRight, TShiftState(), 5, 5);
        EXPECT_EQ(host.calls, c.calls) << c.what;
        EXPECT_EQ(interaction.inputState, c.state_after) << c.what;
        EXPECT_FALSE(interaction.pickPending) << c.what;
        EXPECT_EQ(interaction.lastButton, mbRight) << c.what;
        // The release clears the flag even in the row where it kept state 3 waiting, so it covers
        // a single release.
        EXPECT_FALSE(interaction.hintModal) << c.what;
    }
}

TEST_F(ViewInteractionTest, AMenuChoiceEndsTheWaitWithIt) {
    interaction.inputState = 4;
    interaction.TakeMenuChoice(2);
    EXPECT_EQ(interaction.inputState, 0);
    EXPECT_EQ(interaction.menuChoice, 2);
}

TEST_F(ViewInteractionTest, EscCancelsAWaitingPickButAFilteredSelectionOnlyThroughItsMenu) {
    interaction.inputState = 1;
    // Esc answers with this value as if it had been chosen from the menu: it ends up in
    // menuChoice, and lastButton reads as the right button.
    interaction.escapeChoice = 3;
    interaction.pickPending = true;
    EXPECT_TRUE(interaction.EscapeKeyProcess()) << "the command is asked to stop";
    EXPECT_EQ(interaction.inputState, 0);
    EXPECT_TRUE(interaction.cancelled);
    EXPECT_EQ(interaction.menuChoice, 3);
    EXPECT_EQ(interaction.lastButton, mbRight);
    EXPECT_FALSE(interaction.pickPending);
    EXPECT_EQ(host.calls, std::vector<std::string>{"selections 3 with targets"});

    // A filtered selection whose menu is not armed goes on.
    host.calls.clear();
    interaction.cancelled = false;
    interaction.inputState = 4;
    // The result is still true although the wait goes on, so a caller cannot take true to mean
    // that the pick has ended.
    EXPECT_TRUE(interaction.EscapeKeyProcess());
    EXPECT_EQ(interaction.inputState, 4);
    EXPECT_FALSE(interaction.cancelled);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ViewInteractionTest, EscDuringTheSnapPointListLeavesThePickWaiting) {
    interaction.inputState = 1;
    // State 1 alone would be cancelled by Esc, as in the test above; with the list open the key
    // changes none of the pick's fields checked below.
    interaction.candidateWait = true;
    interaction.snapChoiceOpen = true;
    interaction.pickPending = true;
    EXPECT_FALSE(interaction.EscapeKeyProcess()) << "no stop request while a list is open";
    EXPECT_EQ(interaction.inputState, 1);
    EXPECT_TRUE(interaction.candidateWait) << "the snap-point list waits for its own choice";
    EXPECT_TRUE(interaction.pickPending);
    EXPECT_FALSE(interaction.cancelled);
}

TEST_F(ViewInteractionTest, ASuspendedPickComesBackWithItsPromptAndMenu) {
    interaction.inputState = 4;
    interaction.pickKind = 9;
    interaction.rubberKind = 1;
    interaction.rubberFirst = {1, 2};
    interaction.choiceMenuArmed = true;
    interaction.ChoiceMenuItems = {{"finish", 0}, {"cancel", 3}};
    interaction.escapeChoice = 3;
    host.panels[2] = "outer prompt";
    host.command = "outer command";

    // Suspending puts the pick's state aside together with the host's prompt and command, and
    // takes down the rubber band and the armed menu so that the nested command starts without
    // them.
    interaction.SuspendInteraction();
    EXPECT_EQ(interaction.rubberKind, 0);
    EXPECT_FALSE(interaction.choiceMenuArmed);
    // The nested command changes what it likes.
    interaction.inputState = 1;
    // Every value written here differs from the outer pick's, so a field that was not restored
    // would show up below.
    interaction.pickKind = 0;
    interaction.ChoiceMenuItems.clear();
    interaction.escapeChoice = 2;
    host.panels[2] = "inner prompt";
    host.command = "inner command";
    // Emptied here so that the list compared at the end holds only what resuming asked of the
    // host.
    host.calls.clear();

    interaction.ResumeInteraction();
    EXPECT_EQ(interaction.inputState, 4);
    EXPECT_EQ(interaction.pickKind, 9);
    EXPECT_EQ(interaction.rubberKind, 1);
    EXPECT_EQ(interaction.rubberFirst, Usrvcl::point2(1, 2));
    EXPECT_TRUE(interaction.choiceMenuArmed);
    EXPECT_EQ(interaction.ChoiceMenuItems.size(), 2u);
    EXPECT_EQ(interaction.escapeChoice, 3);
    EXPECT_EQ(host.panels[2], "outer prompt");
    EXPECT_EQ(host.command, "outer command");
    EXPECT_TRUE(interaction.SuspendedInteractions.empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"rubber band", "view history unchecked"}));
}

TEST_F(ViewInteractionTest, AZoomDragZoomsOnlyAMovedLeftDragAndGivesAWaitingPickBackAfterwards) {
    using point2 = Usrvcl::point2;
    struct Case {
        const char* what;
        bool pick_waits;
        point2 release;
        TMouseButton button;
        bool zooms;
    };
    // The press is at (1, 2) in every row. A release at (4, 6) gives two different corners, while
    // a release at (1, 2) leaves no rectangle to zoom to.
    const Case cases[] = {
        {"a moved left drag zooms", false, {4, 6}, mbLeft, true},
        {"a click without a move does not", false, {1, 2}, mbLeft, false},
        {"the right button ends it without a zoom", false, {4, 6}, mbRight, false},
        {"during a pick the zoom comes before the pick is back", true, {4, 6}, mbLeft, true},
        {"during a pick a refused drag gives the pick back", true, {4, 6}, mbRight, false},
    };
    for (const Case& c : cases) {
        interaction.inputState = c.pick_waits ? 1 : 0;
        interaction.pickPending = true;
        host.panels[1] = "outer command";
        host.panels[2] = "outer prompt";
        host.calls.clear();
        std::string prompt_during;
        // The view's mouse handlers end the drag: corners, button and the wait's end.
        QTimer::singleShot(0, [&] {
            prompt_during = host.panels[2];
            EXPECT_EQ(interaction.inputState, 5) << c.what;
            interaction.pickPoint = {1, 2};
            interaction.releasePoint = c.release;
            interaction.lastButton = c.button;
            interaction.inputState = 0;
        });
        std::vector<std::pair<point2, point2>> zooms;
        interaction.DragZoomRectangle([&](const point2& a, const point2& b) {
            zooms.emplace_back(a, b);
            // The zoom is written into the host's own record, which makes its place among the
            // host's calls comparable.
            host.calls.push_back("zoom");
        });
        EXPECT_EQ(prompt_during, "m2003") << c.what;
        // An assertion rather than an expectation, because the corners are read from zooms[0] next
        // and that needs an entry.
        ASSERT_EQ(zooms.size(), c.zooms ? 1u : 0u) << c.what;
        if (c.zooms) {
            EXPECT_EQ(zooms[0].first, point2(1, 2)) << c.what;
            EXPECT_EQ(zooms[0].second, c.release) << c.what;
        }
        if (c.pick_waits) {
            EXPECT_EQ(interaction.inputState, 1) << c.what;
            EXPECT_EQ(host.panels[2], "outer prompt") << c.what;
            EXPECT_TRUE(interaction.SuspendedInteractions.empty()) << c.what;
            EXPECT_EQ(host.calls.back(), "view history unchecked") << c.what;
            if (c.zooms) {
                // The zoom runs before the waiting pick's band is put back.
                const std::vector<std::string> last(host.calls.end() - 3, host.calls.end());
                EXPECT_EQ(last, (std::vector<std::string>{"zoom", "rubber band",
                                                          "view history unchecked"}))
                    << c.what;
            }
        } else {
            // With no pick to give back, the drag empties both panels, although they held text
            // before it, and drops the pending pick set at the top of the loop.
            EXPECT_EQ(host.panels[1], "") << c.what;
            EXPECT_EQ(host.panels[2], "") << c.what;
            EXPECT_FALSE(interaction.pickPending) << c.what;
        }
    }
}

} // namespace
