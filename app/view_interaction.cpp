// The frame of the view's picks: a command asks for a point or objects, the view's handlers
// answer. Each wait shows its prompt in status panel 2 and handles messages until the input
// state is idle again; a right release or Esc leaves it with the right button as the last one,
// which is a cancel.

#include "app/view_interaction.h"

#include "app/view_overlays.h"
#include "platform/vcl/application.h"

ViewInteraction::ViewInteraction(ViewInteractionHost& host) : host_(host), db_(host.Database()) {}

// The hint's window is a child of the host's window and goes with it.
ViewInteraction::~ViewInteraction() = default;

double ViewInteraction::PickToleranceAt(int x, int y) {
    Usrvcl::TAPCadBox& view = host_.View();
    return view.ViewportToWindow(x + searchAreaPixels, y + searchAreaPixels).x() -
           view.ViewportToWindow(x, y).x();
}

void ViewInteraction::EraseCrossHair() {
    if (cursorType != -3 || !crossHairShown)
        return;
    Usrvcl::TAPCadBox& view = host_.View();
    view::DrawCrossHair(view.Canvas(), previousPixel.X, previousPixel.Y, view.Width(),
                        view.Height());
    crossHairShown = false;
    host_.ShowViewChanges();
}

void ViewInteraction::WaitWhileInputState() {
    while (inputState != 0 && !host_.Ending())
        Application->HandleMessage();
}

void ViewInteraction::BeginPick(const std::string& prompt, int kind) {
    // A stop request left from an earlier pick does not end this one.
    host_.ClearStopRequest();
    cancelled = false;
    pickPending = true;
    host_.SetStatusPanel(2, prompt);
    Application->ProcessMessages();
    leftDown = false;
    leftReleased = false;
    inputState = 1;
    pickKind = kind;
}

bool ViewInteraction::EndPick() {
    host_.SetStatusPanel(2, "");
    pickKind = -1;
    pickPending = false;
    return lastButton != mbRight && !cancelled && !host_.Ending();
}

bool ViewInteraction::PickPoint(const std::string& prompt, double& x, double& y) {
    BeginPick(prompt, 0);
    WaitForPoint(false);
    if (!EndPick())
        return false;
    TakePickedPoint(x, y);
    return true;
}

bool ViewInteraction::PickObjects(const std::string& prompt, int kind) {
    rubberSkipErase = 0;
    BeginPick(prompt, kind);
    while (inputState != 0 && !host_.Ending()) {
        Application->HandleMessage();
        // The wait ends only with an object picked, or a cancel.
        const bool none = targetMode ? db_.target_geoms.empty() : db_.selected_geoms.empty();
        if (inputState == 0 && lastButton != mbRight && !cancelled && none)
            inputState = 1;
    }
    return EndPick();
}

void ViewInteraction::TakeMenuChoice(int choice) {
    // The waiting pick reads the choice when its wait has ended.
    menuChoice = choice;
    inputState = 0;
}

void ViewInteraction::CancelWaitingInput() {
    inputState = 0;
    cancelled = true;
    menuChoice = escapeChoice;
    lastButton = mbRight;
    // The selection gets its layer colours back and is given up.
    host_.DrawSelections(3, true);
}

bool ViewInteraction::EscapeKeyProcess() {
    if (candidateWait) {
        // Only the candidate list ends; the pick that opened it goes on, still pending, so
        // that the release of its press is not taken for a click of its own.
        EndCandidateWait();
        return false;
    }
    if (inputState != 4)
        CancelWaitingInput();
    // A filtered selection (state 4) ends through its menu's cancel choice.
    if (choiceMenuArmed)
        CancelWaitingInput();
    pickPending = false;
    return true;
}
