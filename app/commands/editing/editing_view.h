#pragma once

// What the editing commands need of the window beyond the command context and the editing
// services: the marks drawn on the view and its bitmap (cross points, targets, the selection's
// move preview), the group backup, the current pen and number format, the point-entry flags the
// numeric bar sets, and the layer tree as a drop target. The main window answers it through an
// adapter; a command holds only this interface.

#include <string>

#include "Usrvcl/TCadPaintBox.h"
#include "platform/vcl/control.h"

#include <QPoint>

class EditingView {
public:
    using point2 = Usrvcl::point2;
    virtual ~EditingView() = default;

    // Cross points: added, or those of the label taken away from the view, the bitmap and the
    // list.
    virtual void AddCrossPoint(const std::string& label, double x, double y) = 0;
    virtual void DeleteCrossPointsByLabel(const std::string& label) = 0;
    // The targets drawn in the grouping colour on the view and the bitmap.
    virtual void ShowTargets() = 0;
    // The entries of the unselected list drawn in their layer colours on the view and bitmap.
    virtual void DrawUnSelectedOnBoth() = 0;
    // The document drawn again on the bitmap and shown.
    virtual void RepaintDocument() = 0;
    // The view shows the bitmap again; a pending redraw is made first.
    virtual void PaintView() = 0;
    // The selection's move preview started at the point (the figures shown where they are).
    virtual bool StartSelectionPreview(const point2& base) = 0;
    // The backup before a group change that copies `copies` times (of the targets when
    // `target_list` is set), written when the change weighs enough.
    virtual void BackUpGroupChange(int copies, bool target_list) = 0;
    // The stop request cleared unread.
    virtual void ClearStopRequest() = 0;
    // The numeric bar's entry of the following points ended; the mark of a point typed in the
    // bar cleared.
    virtual void EndNumericEntry() = 0;
    virtual void ClearPointEntered() = 0;

    // The aperture new figures get (the pen box's entry), the decimals of lengths shown.
    virtual int FigurePenIndex() const = 0;
    virtual int DecimalPlaces() const = 0;
    // The view's pixel on the screen.
    virtual TPoint ViewToScreen(const TPoint& pixel) const = 0;

    // The layer tree: the board and layer of the node at a release left of the view (its x
    // negative), false where there is none.
    virtual bool TreeNodeAt(const TPoint& release, int& board_handle, int& layer_handle) const = 0;
    // Where a dialog asked beside the last click in the layer tree opens, on the screen.
    virtual QPoint TreeClickPlace() const = 0;
    // Set while a mark point is placed: no layer of a drill board may become current.
    virtual bool& PointEntryLock() = 0;
    // Set once the program ends.
    virtual bool Ending() const = 0;
};
