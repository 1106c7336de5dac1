#pragma once

// What the view's interaction needs of the window around it: the document database, the view
// control, the status texts, the drawing of the selection and the marks, and the few commands
// a press or a choice starts. The main window answers it; tests may answer it with less.

#include <string>

#include "Usrvcl/TCadPaintBox.h"
#include "mware/mware_basis.h"
#include "platform/vcl/control.h"

class QWidget;

class ViewInteractionHost {
public:
    using point2 = Usrvcl::point2;
    virtual ~ViewInteractionHost() = default;

    // The document, the view it is shown in and the window that holds the view.
    virtual mware::mware_basis& Database() = 0;
    virtual Usrvcl::TAPCadBox& View() = 0;
    virtual QWidget* Window() = 0;
    virtual int WindowHeight() const = 0;
    // Set once the program ends: every wait gives up.
    virtual bool Ending() const = 0;

    // Texts: a message of the message table, a caption of the caption list, a message shown
    // in a box; status panel `index` (2 the prompt), the running command's text.
    virtual std::string MessageText(int number) const = 0;
    virtual std::string CaptionText(const std::string& key, const std::string& fallback) const = 0;
    virtual void ShowTableMessage(int number) = 0;
    virtual void SetStatusPanel(int index, const std::string& text) = 0;
    virtual std::string StatusPanel(int index) const = 0;
    virtual std::string CommandText() const = 0;
    virtual void SetCommandText(const std::string& text) = 0;
    // The pointer moved over the view: the status bar back to its panels, the coordinates
    // shown, and (at a new pixel) the hover tip's rest restarted.
    virtual void RestoreStatusBar() = 0;
    virtual void ShowCoordinates(const point2& at) = 0;
    virtual void PointerMovedForHover() = 0;

    // Drawing on the view and its bitmap.
    virtual void DrawSelections(int mode, bool withTarget) = 0;
    virtual void DrawUnSelectedOnBoth() = 0;
    virtual void ShowViewChanges() = 0;
    virtual void RefreshFromBitmap() = 0;
    virtual void RepaintDocument() = 0;
    virtual void DrawDragRect(const TRect& rect) = 0;
    virtual void DrawRubberBand() = 0;
    virtual void TrackRubberBand(const TPoint& pixel) = 0;
    virtual bool StartSelectionPreview(const point2& base) = 0;
    virtual void AddCrossPoint(const std::string& label, double x, double y) = 0;
    virtual void DeleteAllCrossPoints() = 0;

    // Commands and menus the interaction starts.
    virtual void ClearStopRequest() = 0;
    // Whether the user asked the command to stop (Esc); the request is cleared.
    virtual bool TakeStopRequest() = 0;
    virtual void EnableMoveDelete(bool enabled) = 0;
    virtual void ShowIdleMenu() = 0;
    virtual void ShowChoiceMenu() = 0;
    virtual void ClearPopupMenu() = 0;
    virtual void SelectByGroupingMask() = 0;
    virtual void SelectSeriesSegments() = 0;
    // A selection made before a filtered selection is taken as it is.
    virtual void SelectionTakenAsItIs() = 0;
    // The dragged selection released at the pixel: moved (or copied) in the view or into the
    // layer of the tree node there.
    virtual void DropDraggedSelection(const TPoint& pixel, bool move, const point2& release) = 0;
    // A point typed in the numeric bar; false when the bar was cancelled.
    virtual bool EnterPointInNumericBar(point2& point) = 0;
    // Relative entries in the numeric bar start from this point.
    virtual void SetNumericBase(double x, double y) = 0;
    virtual void UncheckViewHistory() = 0;
    // The wheel scrolls or zooms the view, unless a list of the tool bar is dropped down.
    virtual bool WheelBlocked() const = 0;
    virtual void ScrollViewStep(int direction, int step) = 0;
    virtual void ZoomAtPoint(bool zoomIn, double x, double y) = 0;
    // A machine mode is active: the selection is not dragged.
    virtual bool InMachineMode() const = 0;
};
