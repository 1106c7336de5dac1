#pragma once

// The interaction of the CAD view: what the running command waits for (a point, objects,
// elements, a rectangle, a choice of the right-button menu) and what the pointer did last. The
// commands set it and call its picks; the view's mouse handlers feed it and end the waits. It
// reaches the document, the drawing and the status texts through a ViewInteractionHost.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QPoint>

#include "app/commands/command_picks.h"
#include "app/view_interaction_host.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"

class QLabel;

class ViewInteraction : public CommandPicks {
public:
    using point2 = Usrvcl::point2;
    explicit ViewInteraction(ViewInteractionHost& host);
    ~ViewInteraction() override;
    ViewInteraction(const ViewInteraction&) = delete;
    ViewInteraction& operator=(const ViewInteraction&) = delete;

    // State ------------------------------------------------------------------------------------
    // The view's settings: the wheel's scroll step, the cursor (-3 the cross-hair), the pick
    // area in pixels, the most candidates offered.
    int scrollStep = 100;
    std::int16_t cursorType = 0;
    int searchAreaPixels = 7;
    int maxCandidates = 40;
    // 0 idle, 1 pick wait, 3 hint wait, 4 filtered selection, 5 rectangle only, 6 element
    // rectangle.
    int inputState = 0;
    // The pick kind of the waiting pick (-1 none) and the candidate kinds it filters out.
    int pickKind = -1;
    unsigned pickFilter = 0;
    // Presses and releases: points in document units, pixels of the view.
    point2 pickPoint{0, 0};
    point2 releasePoint{0, 0};
    TPoint pointerPixel{0, 0};
    TPoint dragOriginPixel{0, 0};
    TPoint releasePixel{0, 0};
    TPoint pressPixel{0, 0};
    TPoint previousPixel{0, 0};
    TPoint pressPixelForRect{0, 0};
    TMouseButton lastButton = mbLeft;
    double pickTolerance = 0;
    bool leftDown = false;
    bool leftReleased = false;
    bool doubleClicked = false;
    bool pickPending = false;
    bool cancelled = false;
    // Drags: the press followed (rectangle or selection), the rectangle drawn.
    bool pressTracking = false;
    bool moveDragArmed = false;
    bool moveDragActive = false;
    bool rectArmed = false;
    bool rectDragActive = false;
    TRect dragRect, newDragRect;
    // The rubber band: its kind (0 none), its fixed points, the arc's direction, and whether
    // the next call must not erase the band drawn before (it is gone already).
    int rubberKind = 0;
    point2 rubberFirst{0, 0};
    point2 rubberSecond{0, 0};
    bool arcDirection = true;
    std::uint8_t rubberSkipErase = 0;
    // The right-button menu of the waiting pick: armed, its items' texts and choices, the
    // choices shown disabled, the choice made (-1 none) and the one Esc makes.
    bool choiceMenuArmed = false;
    std::vector<std::pair<std::string, int>> ChoiceMenuItems;
    std::vector<int> DisabledChoices;
    int menuChoice = -1;
    int escapeChoice = 2;
    // Candidates: the list is open, the kinds offered, the snap-point list is open.
    bool candidateWait = false;
    std::vector<int> candidateKinds;
    bool snapChoiceOpen = false;
    // Picks: the selection shown highlighted is given back its colours before the next pick;
    // targets instead of the selection; marked entries skipped; a selected object taken again;
    // picked points marked with a label; the trims pass over the selected figures.
    bool highlightToRestore = false;
    bool numericRepeat = false;
    bool targetMode = false;
    bool skipMarked = false;
    bool reselectAllowed = true;
    std::string markLabel;
    bool markPickedPoints = false;
    bool trimPicking = false;
    // Set by the host API: the next object pick clears the selection first, and resets it.
    bool clearSelectionOnPick = false;
    // The colour the host API last highlighted machining elements in.
    int highlightColour = 0xFF;
    // The element the last element pick found.
    int elementBoard = 0, elementLayer = 0, elementPattern = 0, elementIndex = -1;
    // The cross-hair of the cross cursor: shown at previousPixel, held off while a list is open.
    bool crossHairShown = false;
    bool crossHairSuppressed = false;
    // The hint beside the pointer: caption, text, colours; hintModal holds a wait until the
    // pointer moves on.
    std::string hintCaption, hintText;
    bool hintShown = false;
    bool hintModal = false;
    TColor hintColor = clActiveCaption;
    TColor hintTextColor = clCaptionText;
    // The waiting pick's interaction saved (one entry per nested command) and given back.
    struct TRubber_stack {
        point2 first{0, 0};
        point2 second{0, 0};
    };
    struct TSuspendedInteraction {
        std::string prompt, commandText;
        int inputState = 0, rubberKind = 0, pickKind = -1, escapeChoice = 2;
        TRubber_stack rubber;
        bool choiceMenuArmed = false, highlightToRestore = false, leftDown = false,
             leftReleased = false, pickPending = false;
        std::vector<std::pair<std::string, int>> choiceMenuItems;
        std::vector<int> disabledChoices;
    };
    std::vector<TSuspendedInteraction> SuspendedInteractions;
    void AddPickFilter(unsigned bits) { pickFilter |= bits; }

    // The mouse on the view ------------------------------------------------------------------
    void MouseDown(TMouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // The wheel turned at a screen point; handled when the pointer is over the view.
    void TurnWheel(bool up, TShiftState shift, const TPoint& mousePos, bool& handled);
    // The pick area of searchAreaPixels around a pixel, in document units.
    double PickToleranceAt(int x, int y);
    // The cross-hair of the cross cursor: the one at previousPixel taken away.
    void EraseCrossHair();

    // Picks ----------------------------------------------------------------------------------
    // Each sets the input state, shows the prompt and handles messages until the view's
    // handlers (or Esc) end it; false when the user cancelled.
    bool PickPoint(const std::string& prompt, double& x, double& y) override;
    bool PickObjects(const std::string& prompt, int kind) override;
    // The point pick that also ends on a double click in the view: code 1 a point (written to
    // x and y), 2 a double click (its point came with the click before), 0 cancelled. False
    // only after Esc.
    bool PickPointEx(const std::string& prompt, int& code, double& x, double& y);
    // Two corners of a rectangle picked in the view (prompts 2003 and 2004): the second corner
    // is asked again while it equals the first; a refused second corner asks for the first one
    // again unless the user asked to stop. False when the picking was abandoned.
    bool PickRectangle(double& x1, double& y1, double& x2, double& y2) override;
    // The zoom's rectangle dragged in the view (input state 5, prompts 2003 and 2004).
    void DragZoomRectangle(
        const std::function<void(const point2& first, const point2& second)>& zoom) override;
    void ClearCancelled() override { cancelled = false; }
    // Objects picked one by one or by rectangles until the user chooses to finish in the
    // right-button menu (finish, grouping mask, series segments, cancel); 1 at once when objects
    // are selected. 0 when cancelled, or finished with nothing selected.
    int PickObjectsWithFilter();
    // The same with the menu finish and cancel only, the prompt given (empty: the default one)
    // and the pick kind of the clicks: 1 finished, 0 cancelled.
    int PickObjectsWithFilterEx(const std::string& prompt, int kind);
    // Elements selected by rectangles and clicks until the menu (as PickObjectsWithFilter's)
    // finishes (0) or cancels (-1); a cancel restores and clears the selection.
    int SelectElementsInRectangle(const std::string& prompt);
    // Status panel 2: the text, with "(" count ")" of the selected objects when there are any.
    void ShowPromptWithCount(const std::string& text);
    // A point typed in the numeric bar ends the waiting point pick with it, and the command's
    // following points are asked in the bar too; Cancel lets the pick wait for the mouse again.
    bool NumericPointEntry();
    // Tab during a point pick: the numeric entry of the point.
    bool EnterPointByNumericBar();
    // The wait of a point pick (the numeric entry opened at once while numericRepeat holds),
    // and the picked point taken: marked when so asked, the numeric bar's base.
    void WaitForPoint(bool end_on_double_click);
    void TakePickedPoint(double& x, double& y);
    // Handles messages until the input state returns to idle.
    void WaitWhileInputState();
    // The wait of a filtered selection in the input state with the menu of the messages (each
    // entry's choice is its place): `outcome` turns a choice (-1 a pick ended the state) into
    // the result, or kSelectionGoesOn.
    static constexpr int kSelectionGoesOn = -100;
    int WaitFilteredSelection(const std::vector<int>& messages, int state, int escape,
                              const std::string& prompt,
                              const std::function<int(int choice)>& outcome);
    // The frame of the chain picks: the menu's items by message and choice, the choice Esc
    // posts; the wait in an input state, answering the menu's choice (kChainPicked: an element
    // or rectangle was picked); the end of the pick; the step back (kChainStepBack) enabled or
    // not.
    static constexpr int kChainPicked = -1;
    static constexpr int kChainStepBack = 1;
    void BeginChainPick(const std::string& prompt, const std::vector<std::pair<int, int>>& items,
                        int escape);
    int WaitChainPick(int state);
    void EndChainPick();
    void EnableStepBack(bool enabled);
    // The choice of the waiting pick's menu: the wait ends and reads it.
    void TakeMenuChoice(int choice);
    // The cancel of a waiting pick: state idle, cancelled, the menu's escape choice, the right
    // button as the last one, the selection restored and cleared.
    void CancelWaitingInput();
    // Esc: a candidate choice ends (the pick that opened it goes on; false), or a waiting pick
    // is cancelled with the selection given back its layer colours and cleared (true: the
    // command is asked to stop).
    bool EscapeKeyProcess();
    // The waiting pick's interaction saved for a nested command, and given back after it.
    void SuspendInteraction();
    void ResumeInteraction();

    // Objects, elements and candidates --------------------------------------------------------
    // The object pick core: the object under (x, y) within the tolerance joins the selection
    // (search kinds 0 and 2: the one object under the pointer; the others through the
    // candidates of the search kind, several offered in the candidate list).
    bool PickObjectAt(const double& x, const double& y, int kind, const double& tolerance);
    // The element pick core: as the object pick, the element picked written to the outputs;
    // true also for a single element that was selected already.
    bool PickElementAt(const double& x, const double& y, int& board, int& layer, int& pattern,
                       int& element, int kind, const double& tolerance);
    // The candidate list of the last search (names by kind): the chosen index, -1 cancelled.
    int ChooseCandidateObject();
    // The candidate list of the preview candidates (one line per entry of candidateKinds:
    // 0 bevel, 1 round corner, 2 arc); false when none was chosen.
    bool ChoosePreviewCandidate(int& index);
    int RunCandidateList(const std::vector<std::string>& names, const std::vector<int>& kinds,
                         int highlight_mode, bool preset_cancel = true);
    QPoint CandidateListPlace(int height, int width) const;
    // A press in the view or Esc ends a waiting candidate list as cancelled (the snap-point
    // list goes on waiting).
    void EndCandidateWait();
    // The highlight of a candidate of the candidate list in the view (-1 takes it away).
    void HighlightCandidate(int index);
    // The same for a figure offered to choose from; taking it away gives the selection back
    // its layer colours.
    void HighlightPreviewCandidate(int index);
    // The point a point pick takes at a press at (x, y): with the snap modes by the snap box
    // (grid, point, free, auto, on line), without them among the points of objects near the
    // press. One candidate is taken at once, several are offered in the candidate list. False
    // when there is none (with the snap modes the hint says so until the pointer moves) or the
    // choice was cancelled.
    bool ChooseSnapPoint(double x, double y, double& out_x, double& out_y, bool with_snap_modes,
                         double tolerance);

    // The hint beside the pointer ------------------------------------------------------------
    // Its caption and text, shown 20 pixels above the pointer, hidden with its colours reset.
    void SetHintText(const std::string& caption, const std::string& text);
    void ShowHintAtPointer();
    void HideHint();
    // A pointer movement takes the hint away and ends its wait (and the hint wait state).
    void DismissHint();

private:
    // The frame of a waiting pick: prompt, state and kind set; afterwards both reset. EndPick
    // answers whether the pick was completed (not cancelled).
    void BeginPick(const std::string& prompt, int kind);
    bool EndPick();
    bool PickCandidateAt(double x, double y, int kind, double tolerance, bool element_pick,
                         int& board, int& layer, int& pattern, int& element);
    int FourChoiceOutcome(int choice, int finished, int cancelled_result);
    bool TakeSelectionMadeBefore();
    // Parts of the mouse handlers.
    bool PressInPickWait();
    void PressWhileIdle(int x, int y);
    // A selection shown highlighted gets its layer colours back and is given up, before the
    // next pick.
    void RestoreHighlightedSelection();
    bool SelectedObjectAt(const point2& p);
    void TrackCrossHair(int x, int y);
    void TrackDrag();
    void EndDragRect();
    // A release while a selection state waits; true when the release ended there.
    bool ReleaseInSelection(int x, int y, double tolerance);
    void ReleaseWhileIdle(TShiftState shift, int x, int y, double tolerance);
    bool WheelOverView(const TPoint& mousePos) const;

    ViewInteractionHost& host_;
    mware::mware_basis& db_;
    QLabel* hintWindow_ = nullptr;
};
