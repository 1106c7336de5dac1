#pragma once

// The view commands of the main window: zoom in and out, zoom about a point, zoom into a
// dragged rectangle, the whole drawing, scrolling, centring, redraw, grid, draw style, rotation
// reset, centring on a typed point, the turned view and the history of saved views with its
// popup menu. None of them changes the document.

#include <string>
#include <vector>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_picks.h"
#include "app/commands/command_registry.h"
#include "platform/vcl/menus.h"

class ViewCommands : public Command {
public:
    using point2 = Usrvcl::point2;
    // One saved view: the document points of its two corners.
    struct TViewInfo {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };

    // The actions are looked up in `actions` when the commands run.
    ViewCommands(const CommandContext& context, const CommandRegistry& actions, CommandPicks& picks,
                 CommandEditing& editing)
        : context_(context), actions_(actions), picks_(picks), editing_(editing) {}

    // The view menu's entries (owned by `owner`) and the view list `PopupMenu2`, which is given
    // back.
    TMenuItem& BuildMenus(TComponent& owner, TMenuItem& view_menu);

    // The view's corners: the document points at the pixels (0, 0) and (Width, Height).
    void ViewCorners(point2& a, point2& b);
    // Zoom about the document point under a pixel; the view list unchecked.
    void ZoomAtPixel(bool zoomIn, int px, int py);
    // Zoom about the view's centre, the document point (x, y) kept under its pixel.
    void ZoomAtPoint(bool zoomIn, const double& x, const double& y);
    // The rectangle between two document points fitted into the view, at scale 1.
    void ZoomToRect(const double& x1, const double& y1, const double& x2, const double& y2);
    // The whole drawing with a 2 mm margin; the view list unchecked.
    int ZoomWhole();
    // The view moved by a step in pixels: 0 down, 1 up, 2 right, 3 left.
    void ScrollViewStep(int direction, int step);
    // The view's centre moved onto the point, its size kept.
    void CenterViewAt(const double& x, const double& y);
    // Zooms about the view's centre with the action checked while it runs.
    void ZoomViewCentre(TAction& action, bool zoomIn);

    // The actions of the view menu, by the names of their handlers.
    void ViewZinExecute();
    void ViewZoutExecute();
    void ViewZwholeExecute();
    // A rectangle dragged in the view is zoomed into; a waiting pick goes on afterwards.
    void ViewZoomInRectExecute();
    void ViewRedrawExecute();
    // The grid shown or hidden (action ViewGrid checked while it is shown).
    void ToolButton26Click();
    // The height map's relief shown or hidden under the patterns (action ViewHeightRelief
    // checked while shown); the choice is kept in the user's settings.
    void ViewHeightReliefExecute();
    // The next draw style of the cycle; the debug style only with the debug tool bar.
    void ViewToggleExecute();
    void ViewResetRotateExecute();
    // The point typed in the numeric bar becomes the view's centre; a cancelled entry centres
    // on the point the bar held before.
    void ViewPointExecute();
    // A picked centre (mark "1") and a typed angle turn the view until the rotation is reset;
    // the whole view keeps the turn.
    void ViewRotateExecute();
    // The rotation action's caption with the angle shown last: a trailing "(angle)" of the
    // caption replaced by one of these degrees.
    static std::string RotatedViewCaption(const std::string& caption, double degrees);

    // The view history: the current view saved (the oldest dropped past the limit), the list's
    // checks cleared, the history emptied, the previous saved view shown, and the view of the
    // list's entry that was clicked.
    void SaveViewToHistory();
    int UncheckViewHistory();
    void ClearViewHistory();
    void ViewPreviousExecute();
    // There is no forward history: the action does nothing.
    void ViewNextExecute() {}
    void ViewPopupEntryExecute(TObject* sender);

    // Position in the draw-style cycle, 0 to 4.
    int drawStyleIndex = 1;
    // Saved views, oldest first, at most viewHistoryLimit; the one shown last.
    std::vector<TViewInfo> viewHistory;
    int viewHistoryIndex = 0;
    int viewHistoryLimit = 10;

private:
    Usrvcl::TAPCadBox& Box() { return context_.view.Box(); }
    TAction& ActionNamed(const char* name) const { return actions_.Get(name); }
    void ShowViewOfHistory(int index);
    void ClearHistoryMenu();

    CommandContext context_;
    const CommandRegistry& actions_;
    CommandPicks& picks_;
    CommandEditing& editing_;
    TComponent* menu_owner_ = nullptr;
    TMenuItem* history_menu_ = nullptr;
    // The turn of the view the user typed last, in degrees; 0 while the view is not turned.
    double rotation_degrees_ = 0;
};
