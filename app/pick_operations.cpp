// The picks that end in the choice menu or in a code: the point pick that also tells a double
// click, the filtered selections (objects, or elements in rectangles) that run until the
// right-button menu finishes or cancels them, the prompt with the selection's count, and the
// point typed in the numeric bar.

#include "app/main_window.h"
#include "app/numeric_bar.h"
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

void TForm1::WaitForPoint(bool end_on_double_click) {
    while (inputState != 0 && !Ending && !(end_on_double_click && doubleClicked)) {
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

void TForm1::TakePickedPoint(double& x, double& y) {
    x = pickPoint.x();
    y = pickPoint.y();
    if (markPickedPoints)
        AddCrossPoint(markLabel, x, y);
    // Relative entries in the numeric bar start from the point picked last.
    Form14->FBaseX = x;
    Form14->FBaseY = y;
}

bool TForm1::PickPointEx(const std::string& prompt, int& code, double& x, double& y) {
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

bool TForm1::NumericPointEntry() {
    const bool keep_focus = KeepFocus;
    KeepFocus = true;
    Form14->setWindowTitle(
        QString::fromStdString(CaptionText("Form14TitleBar", NumericBarCaption("Form14TitleBar"))));
    Form14->FUnitIndex = DisplayUnitIndex();
    Form14->SetEntryText("");
    const bool typed = Form14->ShowModal() == 1;
    if (typed) {
        pickPoint = point2(Form14->FResultX, Form14->FResultY);
        lastButton = mbLeft;
        cancelled = false;
        numericRepeat = true;
        inputState = 0;
    } else {
        numericRepeat = false;
    }
    KeepFocus = keep_focus;
    return typed;
}

bool TForm1::EnterPointByNumericBar() {
    if (inputState != 1 || (pickKind != 0 && pickKind != 3))
        return false;
    return NumericPointEntry();
}

void TForm1::ShowPromptWithCount(const std::string& text) {
    const std::size_t count = CadBasis.selected_geoms.size();
    SetStatusPanel(2, count == 0 ? text : text + "(" + std::to_string(count) + ")");
    Application->ProcessMessages();
}

// Filtered selections ----------------------------------------------------------------------------

int TForm1::WaitFilteredSelection(const std::vector<int>& messages, int state, int escape,
                                  const std::string& prompt,
                                  const std::function<int(int choice)>& outcome) {
    ChoiceMenuItems.clear();
    for (std::size_t i = 0; i < messages.size(); ++i)
        ChoiceMenuItems.emplace_back(MessageText(messages[i]), static_cast<int>(i));
    DisabledChoices.clear();
    choiceMenuArmed = true;
    escapeChoice = escape;
    cancelled = false;
    menuChoice = -1;
    SetStatusPanel(2, prompt);
    Application->ProcessMessages();
    inputState = state;
    int result = kSelectionGoesOn;
    while (result == kSelectionGoesOn) {
        while (inputState != 0 && !cancelled && !Ending)
            Application->HandleMessage();
        if (cancelled || Ending)
            menuChoice = escapeChoice;
        const int choice = menuChoice;
        menuChoice = -1;
        result = outcome(choice);
        // A pick that ended the state, or a sub-selection of the menu: the selection goes on.
        if (result == kSelectionGoesOn)
            inputState = state;
    }
    SetStatusPanel(2, "");
    Application->ProcessMessages();
    inputState = 0;
    pickKind = -1;
    menuChoice = -1;
    choiceMenuArmed = false;
    ChoiceMenuItems.clear();
    ClearPopupMenu();
    return result;
}

int TForm1::FourChoiceOutcome(int choice, int finished, int cancelled_result) {
    switch (choice) {
    case kChoiceFinish:
        return finished;
    case kChoiceGroupingMask:
        SelectByGroupingMask();
        return kSelectionGoesOn;
    case kChoiceSeries:
        SelectSeriesSegments();
        return kSelectionGoesOn;
    case kChoiceCancel:
        return cancelled_result;
    default:
        return kSelectionGoesOn;
    }
}

bool TForm1::TakeSelectionMadeBefore() {
    if (CadBasis.selected_geoms.empty())
        return false;
    wholeFigureMarker = false;
    EnableMoveDelete(false);
    return true;
}

int TForm1::PickObjectsWithFilter() {
    if (TakeSelectionMadeBefore())
        return 1;
    pickKind = 0;
    const int result = WaitFilteredSelection(
        {kFinishText, kGroupingMaskText, kSeriesText, kCancelText}, 4, kChoiceCancel,
        MessageText(kSelectPrompt), [this](int choice) { return FourChoiceOutcome(choice, 1, 0); });
    // The commands go on only with objects to work on.
    return result == 1 && !CadBasis.selected_geoms.empty() ? 1 : 0;
}

int TForm1::PickObjectsWithFilterEx(const std::string& prompt, int kind) {
    if (TakeSelectionMadeBefore())
        return 1;
    pickKind = kind;
    constexpr int kExFinish = 0;
    constexpr int kExCancel = 1;
    return WaitFilteredSelection({kFinishText, kCancelText}, 4, kExCancel,
                                 prompt.empty() ? MessageText(kSelectPrompt) : prompt,
                                 [](int choice) {
                                     if (choice == kExFinish)
                                         return 1;
                                     if (choice == kExCancel)
                                         return 0;
                                     return kSelectionGoesOn;
                                 });
}

int TForm1::SelectElementsInRectangle(const std::string& prompt) {
    const int result = WaitFilteredSelection(
        {kFinishText, kGroupingMaskText, kSeriesText, kCancelText}, 6, kChoiceCancel, prompt,
        [this](int choice) { return FourChoiceOutcome(choice, 0, -1); });
    if (cancelled || result == -1) {
        DrawSelections(3, true);
        CadBasis.ClearAllWindowMarks();
    }
    return result;
}
