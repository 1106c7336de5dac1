// The picks that end in the choice menu or in a code: the point pick that also tells a double
// click, the filtered selections (objects, or elements in rectangles) that run until the
// right-button menu finishes or cancels them, the prompt with the selection's count, and the
// point typed in the numeric bar.

#include "app/view_interaction.h"
#include "platform/vcl/application.h"

namespace {

// The texts of the choice menus, by message number.
constexpr int kFinishText = 3000;
constexpr int kGroupingMaskText = 3002;
constexpr int kSeriesText = 3006;
constexpr int kCancelText = 3003;
// The default prompt of the filtered selections.
constexpr int kSelectPrompt = 2015;

// The choices of the four-entry menu, in menu order.
constexpr int kChoiceFinish = 0;
constexpr int kChoiceGroupingMask = 1;
constexpr int kChoiceSeries = 2;
constexpr int kChoiceCancel = 3;

} // namespace

// Point picks ------------------------------------------------------------------------------------

void ViewInteraction::WaitForPoint(bool end_on_double_click) {
    while (inputState != 0 && !host_.Ending() && !(end_on_double_click && doubleClicked)) {
        // Once a point was typed, the following points of the command are typed too, until
        // the bar is cancelled.
        if (numericRepeat) {
            rubberSkipErase = 1;
            NumericPointEntry();
            continue;
        }
        Application->HandleMessage();
    }
}

void ViewInteraction::TakePickedPoint(double& x, double& y) {
    x = pickPoint.x();
    y = pickPoint.y();
    if (markPickedPoints)
        host_.AddCrossPoint(markLabel, x, y);
    // Relative entries in the numeric bar start from the point picked last.
    host_.SetNumericBase(x, y);
}

bool ViewInteraction::PickPointEx(const std::string& prompt, int& code, double& x, double& y) {
    rubberSkipErase = 0;
    highlightToRestore = false;
    doubleClicked = false;
    BeginPick(prompt, 0);
    WaitForPoint(true);
    const bool twice = doubleClicked;
    // A double click ends the wait before its release does.
    inputState = 0;
    const bool picked = EndPick();
    if (twice) {
        code = 2;
    } else if (!picked) {
        code = 0;
    } else {
        code = 1;
        TakePickedPoint(x, y);
    }
    doubleClicked = false;
    return !cancelled;
}

bool ViewInteraction::NumericPointEntry() {
    point2 typed_point{0, 0};
    const bool typed = host_.EnterPointInNumericBar(typed_point);
    if (typed) {
        pickPoint = typed_point;
        lastButton = mbLeft;
        cancelled = false;
        numericRepeat = true;
        inputState = 0;
    } else {
        numericRepeat = false;
    }
    return typed;
}

bool ViewInteraction::EnterPointByNumericBar() {
    if (inputState != 1 || (pickKind != 0 && pickKind != 3))
        return false;
    return NumericPointEntry();
}

void ViewInteraction::ShowPromptWithCount(const std::string& text) {
    const std::size_t count = db_.selected_geoms.size();
    host_.SetStatusPanel(2, count == 0 ? text : text + "(" + std::to_string(count) + ")");
    Application->ProcessMessages();
}

// Filtered selections ----------------------------------------------------------------------------

int ViewInteraction::WaitFilteredSelection(const std::vector<int>& messages, int state, int escape,
                                           const std::string& prompt,
                                           const std::function<int(int choice)>& outcome) {
    ChoiceMenuItems.clear();
    for (std::size_t i = 0; i < messages.size(); ++i)
        ChoiceMenuItems.emplace_back(host_.MessageText(messages[i]), static_cast<int>(i));
    DisabledChoices.clear();
    choiceMenuArmed = true;
    escapeChoice = escape;
    cancelled = false;
    menuChoice = -1;
    host_.SetStatusPanel(2, prompt);
    Application->ProcessMessages();
    inputState = state;
    int result = kSelectionGoesOn;
    while (result == kSelectionGoesOn) {
        while (inputState != 0 && !cancelled && !host_.Ending())
            Application->HandleMessage();
        if (cancelled || host_.Ending())
            menuChoice = escapeChoice;
        const int choice = menuChoice;
        menuChoice = -1;
        result = outcome(choice);
        // A pick that ended the state, or a sub-selection of the menu: the selection goes on.
        if (result == kSelectionGoesOn)
            inputState = state;
    }
    host_.SetStatusPanel(2, "");
    Application->ProcessMessages();
    inputState = 0;
    pickKind = -1;
    menuChoice = -1;
    choiceMenuArmed = false;
    ChoiceMenuItems.clear();
    host_.ClearPopupMenu();
    return result;
}

int ViewInteraction::FourChoiceOutcome(int choice, int finished, int cancelled_result) {
    switch (choice) {
    case kChoiceFinish:
        return finished;
    case kChoiceGroupingMask:
        host_.SelectByGroupingMask();
        return kSelectionGoesOn;
    case kChoiceSeries:
        host_.SelectSeriesSegments();
        return kSelectionGoesOn;
    case kChoiceCancel:
        return cancelled_result;
    default:
        return kSelectionGoesOn;
    }
}

bool ViewInteraction::TakeSelectionMadeBefore() {
    if (db_.selected_geoms.empty())
        return false;
    host_.SelectionTakenAsItIs();
    return true;
}

int ViewInteraction::PickObjectsWithFilter() {
    if (TakeSelectionMadeBefore())
        return 1;
    pickKind = 0;
    const int result =
        WaitFilteredSelection({kFinishText, kGroupingMaskText, kSeriesText, kCancelText}, 4,
                              kChoiceCancel, host_.MessageText(kSelectPrompt),
                              [this](int choice) { return FourChoiceOutcome(choice, 1, 0); });
    // The commands go on only with objects to work on.
    return result == 1 && !db_.selected_geoms.empty() ? 1 : 0;
}

int ViewInteraction::PickObjectsWithFilterEx(const std::string& prompt, int kind) {
    if (TakeSelectionMadeBefore())
        return 1;
    pickKind = kind;
    constexpr int kExFinish = 0;
    constexpr int kExCancel = 1;
    return WaitFilteredSelection({kFinishText, kCancelText}, 4, kExCancel,
                                 prompt.empty() ? host_.MessageText(kSelectPrompt) : prompt,
                                 [](int choice) {
                                     if (choice == kExFinish)
                                         return 1;
                                     if (choice == kExCancel)
                                         return 0;
                                     return kSelectionGoesOn;
                                 });
}

int ViewInteraction::SelectElementsInRectangle(const std::string& prompt) {
    const int result = WaitFilteredSelection(
        {kFinishText, kGroupingMaskText, kSeriesText, kCancelText}, 6, kChoiceCancel, prompt,
        [this](int choice) { return FourChoiceOutcome(choice, 0, -1); });
    if (cancelled || result == -1) {
        host_.DrawSelections(3, true);
        db_.ClearAllWindowMarks();
    }
    return result;
}
