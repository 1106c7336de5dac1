// A view or information command started while another command waits for input runs inside
// that wait. It suspends the waiting pick's interaction first (what the pick waits for, its
// rubber band, prompt and flags, and its choice menu) and takes the pick's drawing off the
// view; at its end it resumes it, so that the waiting command goes on as if nothing had run.

#include "app/interaction_suspension.h"
#include "app/view_interaction.h"


void ViewInteraction::SuspendInteraction() {
    TSuspendedInteraction saved;
    saved.prompt = host_.StatusPanel(2);
    saved.commandText = host_.CommandText();
    saved.inputState = inputState;
    saved.rubberKind = rubberKind;
    saved.rubber = {rubberFirst, rubberSecond};
    saved.pickKind = pickKind;
    saved.choiceMenuArmed = choiceMenuArmed;
    saved.highlightToRestore = highlightToRestore;
    saved.leftDown = leftDown;
    saved.leftReleased = leftReleased;
    saved.pickPending = pickPending;
    saved.choiceMenuItems = ChoiceMenuItems;
    saved.disabledChoices = DisabledChoices;
    saved.escapeChoice = escapeChoice;
    SuspendedInteractions.push_back(std::move(saved));
    // The input state stays: the nested command sets its own.
    choiceMenuArmed = false;
    highlightToRestore = false;
    leftDown = false;
    leftReleased = false;
    pickPending = false;
    host_.DrawRubberBand();
    rubberKind = 0;
    HighlightCandidate(-1);
}

void ViewInteraction::ResumeInteraction() {
    if (SuspendedInteractions.empty())
        return;
    TSuspendedInteraction saved = std::move(SuspendedInteractions.back());
    SuspendedInteractions.pop_back();
    inputState = saved.inputState;
    rubberKind = saved.rubberKind;
    host_.SetStatusPanel(2, saved.prompt);
    host_.SetCommandText(saved.commandText);
    rubberFirst = saved.rubber.first;
    rubberSecond = saved.rubber.second;
    pickKind = saved.pickKind;
    choiceMenuArmed = saved.choiceMenuArmed;
    highlightToRestore = saved.highlightToRestore;
    leftDown = saved.leftDown;
    leftReleased = saved.leftReleased;
    pickPending = saved.pickPending;
    ChoiceMenuItems = std::move(saved.choiceMenuItems);
    DisabledChoices = std::move(saved.disabledChoices);
    escapeChoice = saved.escapeChoice;
    // Whatever band the nested command left goes; the waiting one is drawn anew as the
    // pointer moves.
    host_.DrawRubberBand();
    host_.UncheckViewHistory();
}

TInteractionSuspension::TInteractionSuspension(ViewInteraction& interaction)
    : interaction_(interaction) {
    interaction_.SuspendInteraction();
}

TInteractionSuspension::~TInteractionSuspension() {
    interaction_.ResumeInteraction();
}
