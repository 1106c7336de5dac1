// The single and the multiple chain pick of the main window, and the host exports that call
// them, played by clicks, Esc and menu choices on a small drawing: an open chain of two lines
// and a square of four separate lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/commands/editing/chain_picks.h"
#include "app/host_api/host_api.h"
#include "app/main_window_host_services.h"
#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "popup_menu_texts.h"

namespace {

using point2 = Usrvcl::point2;
// The user's steps, given the window they play on.
using Play = std::function<void(EditCommandDriver&, TForm1&)>;

// Figures 0 and 1: the open chain; 2 to 5: the square; 6: a closed figure of its own.
constexpr int kOpenChain[] = {0, 1};
constexpr int kSquare[] = {2, 3, 4, 5};
constexpr int kClosedFigure = 6;
// On the open chain's first line near its open end, so that the trace runs along the chain;
// on the square's bottom line; on the closed figure's bottom edge; beside every figure.
const point2 kOnOpenChain{-9, -5};
const point2 kOnSquare{5, -5};
const point2 kOnClosedFigure{14, -5};
const point2 kBesideAll{20, 20};

// Inside this namespace the plain name means the fixture, so the tests write ::ChainPicks for the
// command family they call through the window's registry.
class ChainPicks : public EditCommandFixture {
protected:
    // The order of these additions is part of the fixture: the figure constants above count them
    // from 0, so a figure put in between would shift the later numbers and the sets the cases
    // expect.
    void SetUp() override {
        EditCommandFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the code below would go on with a fixture half built.
        ASSERT_FALSE(HasFatalFailure());
        AddLine({{-10, -5}, {-2, -5}});
        AddLine({{-2, -5}, {-2, 5}});
        // Each line starts at the end of the one before and the last returns to (2, -5), so the
        // four figures close into one chain. The open chain's two lines share just (-2, -5).
        AddLine({{2, -5}, {8, -5}});
        AddLine({{8, -5}, {8, 5}});
        AddLine({{8, 5}, {2, 5}});
        AddLine({{2, 5}, {2, -5}});
        const std::vector<cutils::TutilsVertex> closed{{12, -5}, {16, -5}, {16, 5}, {12, 5}};
        ASSERT_TRUE(db().AddPathsToLayer({{-1, cutils::TutilsPath(true, true, false, closed)}},
                                         board, layer));
        form->CadView->ForceRedraw();
    }

    // The cases set the target mode themselves, so it is switched off again after each test.
    void TearDown() override { form->Interaction().targetMode = false; }

    // The figures a list names, each once.
    std::set<int> Figures(const std::vector<mware::selected_geom>& list) {
        // Order and repeats are lost in the set, so a check says which figures are listed and not
        // in what order. An entry whose handle is none of figures 0 to 6 adds nothing.
        std::set<int> out;
        for (const auto& entry : list)
            for (int n = 0; n <= kClosedFigure; ++n)
                if (HandleOfFigure(n) == entry.pattern_handle)
                    out.insert(n);
        return out;
    }

    // The interaction left idle by a pick that has ended, its menu taken away.
    void ExpectIdle() {
        EXPECT_EQ(form->Interaction().inputState, 0);
        EXPECT_EQ(form->Interaction().pickKind, -1);
        EXPECT_FALSE(form->Interaction().pickPending);
        EXPECT_FALSE(form->Interaction().choiceMenuArmed);
        EXPECT_EQ(form->PopupMenu1->Count(), 0);
        // This is the panel in which the prompt stands while a pick waits, as the prompt tests
        // below read it; an ended pick has to clear it.
        EXPECT_EQ(form->Status->Text(2), "");
    }

    // Expected menu texts are looked up in the window's own table by number, so the tests don't
    // depend on the wording.
    std::string Message(int number) { return form->Messages->GetMessage(number); }
};

// Join({kOpen, kSquareFigures}) gives {0, 1, 2, 3, 4, 5}; a figure named in two parts would appear
// once.
std::set<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::set<int> out;
    for (const auto& part : parts)
        out.insert(part.begin(), part.end());
    return out;
}

const std::vector<int> kOpen(std::begin(kOpenChain), std::end(kOpenChain));
const std::vector<int> kSquareFigures(std::begin(kSquare), std::end(kSquare));

// The picks played ------------------------------------------------------------------------------

// The single pick (`multiple` unset) leaves its chain selected, the multiple pick its chains as
// targets; each leaves the other list empty.
struct PickCase {
    const char* name;
    bool multiple;
    bool target_mode;
    // Figure numbers, selected in this order. The order counts for the step back, which takes the
    // last one away first.
    std::vector<int> selected_before;
    // Called before the pick starts: it queues the user's steps, which are then played while the
    // pick waits for input.
    Play play;
    // The single pick answers 1 for an open chain, 0 for a closed one and 3 when cancelled. The
    // multiple pick answers 0 when finished, 2 when a step back in target mode leaves no target,
    // and 3 when cancelled.
    int result;
    std::set<int> selected;
    std::set<int> targets;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

// Both chains picked, then the menu's finish.
const Play kBothChainsThenFinish = [](EditCommandDriver& u, TForm1&) {
    // Choose takes the menu entry's index from 0: 0 finishes, 1 steps back, 2 cancels.
    u.Click(kOnOpenChain).Click(kOnSquare).RightClick().Choose(0);
};

PickCase Single(const char* name, std::vector<int> before, Play play, int result,
                std::set<int> selected) {
    // The values follow the field order of PickCase, so a new field must be added here and in
    // Multiple at the same place. A single pick runs outside target mode and expects no targets.
    return {name, false, false, std::move(before), std::move(play), result, std::move(selected),
            {}};
}

PickCase Multiple(const char* name, bool target_mode, std::vector<int> before, Play play,
                  int result, std::set<int> targets) {
    // The empty set after the result is the expected selection. It also holds for the case that
    // starts with figures 0 and 3 selected: they move to the targets and leave the selection.
    return {name,   true, target_mode,       std::move(before), std::move(play),
            result, {},   std::move(targets)};
}

class ChainPickCases : public ChainPicks, public testing::WithParamInterface<PickCase> {};

TEST_P(ChainPickCases, AnswerHowThePickEndedWithItsChains) {
    const PickCase& c = GetParam();
    // Selection and target mode are set before the steps are queued and the pick is called,
    // because the pick starts from the state it finds.
    for (const int n : c.selected_before)
        Select(n);
    form->Interaction().targetMode = c.target_mode;
    EditCommandDriver user(*form);
    c.play(user, *form);
    // The call returns when the pick has ended, so the queued steps have to bring it to an end
    // themselves.
    const int result = c.multiple
                           ? form->Registry->Family<::ChainPicks>().PickMultipleSeries("chains")
                           : form->Registry->Family<::ChainPicks>().PickSeries("chain");
    EXPECT_EQ(result, c.result);
    // Steps left over would mean that the pick ended earlier than the case says, even if the
    // result happened to match.
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(Figures(db().selected_geoms), c.selected);
    EXPECT_EQ(Figures(db().target_geoms), c.targets);
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Single, ChainPickCases,
    testing::Values(
        Single(
            "AnOpenChainAnswers1", {}, [](EditCommandDriver& u, TForm1&) { u.Click(kOnOpenChain); },
            1, Join({kOpen})),
        Single(
            "AClosedChainAnswers0", {}, [](EditCommandDriver& u, TForm1&) { u.Click(kOnSquare); },
            0, Join({kSquareFigures})),
        Single("EscAnswers3", {}, [](EditCommandDriver& u, TForm1&) { u.Escape(); }, 3, {}),
        Single("TheMenusCancelAnswers3", {},
               [](EditCommandDriver& u, TForm1&) { u.RightClick().Choose(2); }, 3, {}),
        Single(
            "AClickBesideEveryFigureIsRefusedAndThePickGoesOn", {},
            [](EditCommandDriver& u, TForm1&) { u.Click(kBesideAll).Click(kOnOpenChain); }, 1,
            Join({kOpen})),
        Single(
            "AWaitEndedOnNoElementThatStartsAChainGoesOn", {},
            [](EditCommandDriver& u, TForm1& f) {
                // The wait ends as after an element pick, but the element named is not there.
                u.During([&f] {
                     // Element -1 with the input state back at 0 ends the wait without a usable
                     // element. The pick has to wait again, or the click that follows would stay
                     // unplayed and the answer would not be 1.
                     f.Interaction().elementPattern = -1;
                     f.Interaction().inputState = 0;
                 }).Click(kOnOpenChain);
            },
            1, Join({kOpen})),
        Single(
            "TheChainTakesThePlaceOfTheSelectionMadeBefore", {2},
            [](EditCommandDriver& u, TForm1&) { u.Click(kOnOpenChain); }, 1, Join({kOpen})),
        Single("TheStepBackTakesTheLastSelectedAwayAndAFinishAnswers1", {2, 3},
               [](EditCommandDriver& u, TForm1&) {
                   // From {2, 3} the step back removes 3 and the pick goes on, so a second right
                   // click is needed to reach the finish. It answers 1 because figure 2 is still
                   // selected; with nothing selected the finish answers 3.
                   u.RightClick().Choose(1).RightClick().Choose(0);
               },
               1, {2}),
        Single(
            "AChainPickedAfterAStepBackAnswersForItself", {2},
            [](EditCommandDriver& u, TForm1&) { u.RightClick().Choose(1).Click(kOnSquare); }, 0,
            Join({kSquareFigures})),
        Single("AFinishBeforeAnyChainAnswers3", {},
               [](EditCommandDriver& u, TForm1&) { u.RightClick().Choose(0); }, 3, {})),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// The two cancels differ in what they leave: after a click on the open chain, Esc empties the
// targets, while the menu's cancel answers 3 as well but keeps figures 0 and 1 as targets.
INSTANTIATE_TEST_SUITE_P(
    Multiple, ChainPickCases,
    testing::Values(
        Multiple("ASelectionMadeBeforeIsTakenAtOnce", false, {0, 3},
                 [](EditCommandDriver&, TForm1&) {}, 0, {0, 3}),
        Multiple("PicksAddTheirChainsUntilTheFirstMenuEntry", false, {}, kBothChainsThenFinish, 0,
                 Join({kOpen, kSquareFigures})),
        Multiple("TheFirstMenuEntryEndsWith0AlsoWithoutAChain", false, {},
                 [](EditCommandDriver& u, TForm1&) { u.RightClick().Choose(0); }, 0, {}),
        Multiple("AClosedFigureGivesItsChainToo", false, {},
                 [](EditCommandDriver& u, TForm1&) {
                     u.Click(kOnClosedFigure).RightClick().Choose(0);
                 },
                 0, {kClosedFigure}),
        Multiple(
            "TheStepBackRemovesTheLastChain", false, {},
            [](EditCommandDriver& u, TForm1&) {
                // One step back takes the square's four figures together, from {0, 1, 2, 3, 4, 5}
                // to {0, 1}, whereas the single pick's step back removed a single figure.
                u.Click(kOnOpenChain).Click(kOnSquare).RightClick().Choose(1);
                u.RightClick().Choose(0);
            },
            0, Join({kOpen})),
        Multiple("InTargetModeTheChainsAreCollectedToo", true, {}, kBothChainsThenFinish, 0,
                 Join({kOpen, kSquareFigures})),
        Multiple("InTargetModeAStepBackToNoTargetAnswers2", true, {},
                 [](EditCommandDriver& u, TForm1&) {
                     // No finish is queued: in target mode the step back that empties the targets
                     // ends the pick by itself.
                     u.Click(kOnOpenChain).RightClick().Choose(1);
                 },
                 2, {}),
        Multiple(
            "OutsideTargetModeThePickGoesOnAfterAStepBackToNoTarget", false, {},
            [](EditCommandDriver& u, TForm1&) {
                // The same step back outside target mode leaves the pick waiting, so the next
                // click still adds the square.
                u.Click(kOnOpenChain).RightClick().Choose(1);
                u.Click(kOnSquare).RightClick().Choose(0);
            },
            0, Join({kSquareFigures})),
        Multiple("EscAnswers3AndGivesUpTheTargets", false, {},
                 [](EditCommandDriver& u, TForm1&) { u.Click(kOnOpenChain).Escape(); }, 3, {}),
        Multiple(
            "TheMenusCancelAnswers3", false, {},
            [](EditCommandDriver& u, TForm1&) { u.Click(kOnOpenChain).RightClick().Choose(2); }, 3,
            Join({kOpen}))),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(ChainPicks,
       TheSinglePickOffersFinishStepBackAndCancelWithTheStepBackWhileSomethingIsSelected) {
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        if (selected)
            Select(2);
        std::vector<std::string> texts;
        bool step_back_disabled = false;
        std::string prompt;
        EditCommandDriver user(*form);
        // The prompt and the disabled entries have to be read while the pick waits; by the time
        // PickSeries returns the prompt is cleared.
        user.During([&] {
            prompt = form->Status->Text(2);
            // The list holds menu indexes, and 1 is the step back.
            step_back_disabled = std::count(form->Interaction().DisabledChoices.begin(),
                                            form->Interaction().DisabledChoices.end(), 1) == 1;
        });
        user.RightClick().Choose(2);
        // Declared before the pick so that it is in place when the menu opens; the texts are
        // compared after the pick has returned.
        const MenuTexts menu(texts);
        EXPECT_EQ(form->Registry->Family<::ChainPicks>().PickSeries("the chain"), 3);
        EXPECT_TRUE(user.Finished());
        EXPECT_EQ(prompt, "the chain");
        EXPECT_EQ(texts, (std::vector<std::string>{Message(3000), Message(3005), Message(3003)}));
        EXPECT_EQ(step_back_disabled, !selected);
        form->CadView->DrawSelections(3, true);
    }
}

TEST_F(ChainPicks, TheMultiplePickEnablesTheStepBackOnceAChainIsTaken) {
    std::vector<std::string> texts;
    std::vector<bool> disabled;
    const auto look = [&] {
        disabled.push_back(std::count(form->Interaction().DisabledChoices.begin(),
                                      form->Interaction().DisabledChoices.end(), 1) == 1);
    };
    EditCommandDriver user(*form);
    // The first look comes before any chain is taken and finds the step back disabled, the second
    // after the click finds it enabled: {true, false}.
    user.During(look).Click(kOnOpenChain).During(look).RightClick().Choose(2);
    const MenuTexts menu(texts);
    EXPECT_EQ(form->Registry->Family<::ChainPicks>().PickMultipleSeries("chains"), 3);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(texts, (std::vector<std::string>{Message(3000), Message(3005), Message(3003)}));
    EXPECT_EQ(disabled, (std::vector<bool>{true, false}));
}

// Host exports ----------------------------------------------------------------------------------

TEST_F(ChainPicks, TheHostExportsAnswerWhatTheWindowsChainPicksDo) {
    EditCommandDriver user(*form);
    std::string prompt;
    user.During([&] { prompt = form->Status->Text(2); }).Click(kOnOpenChain);
    // The export takes nothing but the prompt, so it works on the window registered with the host
    // functions.
    EXPECT_EQ(GetSeriesElements("one chain"), 1);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(prompt, "one chain");
    EXPECT_EQ(Figures(db().selected_geoms), Join({kOpen}));
    // The chain selected is what the next pick takes as its targets at once.
    EXPECT_EQ(GetMultipleSeriesElements("chains"), 0);
    EXPECT_EQ(Figures(db().target_geoms), Join({kOpen}));
    // The figures moved to the targets and were not copied: the selection is empty afterwards.
    EXPECT_TRUE(db().selected_geoms.empty());
}

TEST_F(ChainPicks, WithoutAMainWindowTheChainExportsAnswerAsCancelled) {
    SetHostMainWindow(nullptr);
    EXPECT_EQ(GetSeriesElements("a"), 3);
    EXPECT_EQ(GetMultipleSeriesElements("a"), 3);
    // The registration lives outside the fixture's window, so it is put back after the test took
    // it away.
    SetHostMainWindow(MakeMainWindowHostWindow(*form));
}

} // namespace
