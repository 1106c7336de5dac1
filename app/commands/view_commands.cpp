/*
 * Carries out the view actions by changing the drawing box's window, translation or rotation, or a
 * display switch, and then redrawing. The step zooms and the centring read the visible corners,
 * scale or move that rectangle and hand it back to the box; the dragged rectangle and the saved
 * views both end in ZoomToRect. The typed angle is kept beside the box, so that fitting the whole
 * drawing can apply it again. BuildMenus has to run before the history calls and before the zooms
 * and scrolling that clear the list's checks, because they all walk the list it creates.
 */
#include "app/commands/view_commands.h"

#include <algorithm>
#include <cmath>

#include <QString>

#include "app/file_command_guards.h"
#include "app/numeric_bar.h"
#include "app/view_height_relief.h"
#include "platform/sysutils.h"
#include "platform/vcl/application.h"
#include "usrcl/math/pi.h"

namespace {

// The factors multiply the size of the window, not of the picture: a view 100 mm wide becomes
// about 70.72 mm wide on zooming in and 141.4 mm on zooming out. They are reciprocal, so a step in
// and a step out give the old size again.
constexpr double kZoomInFactor = 0.7072135785007072; // 1 / 1.414
constexpr double kZoomOutFactor = 1.414;
// A window narrower than this (mm) is not shown.
constexpr double kSmallestWindow = 0.001;
// The drawing's extents get this margin (mm) in the whole view.
constexpr double kWholeMargin = 2.0;
// "Pick the centre of the turn; the angle is typed next."
constexpr int kRotationCentrePrompt = 2070;
constexpr double kRadiansPerDegree = usrcl::math::kPi / 180;

// The view menu's entries in order; "-" is a separator. The history actions have only their
// tool buttons.
constexpr const char* kViewMenu[] = {"ViewRedraw",
                                     "ViewZwhole",
                                     "-",
                                     "ViewZoomInRect",
                                     "ViewZin",
                                     "ViewZout",
                                     "ViewPoint",
                                     "-",
                                     "ViewToggle",
                                     "-",
                                     "ViewGrid",
                                     "ViewRotate",
                                     "ViewResetRotate",
                                     "ViewHeightRelief"};

} // namespace

TMenuItem& ViewCommands::BuildMenus(TComponent& owner, TMenuItem& view_menu) {
    menu_owner_ = &owner;
    for (const char* name : kViewMenu) {
        auto* item = new TMenuItem(&owner);
        if (std::string(name) == "-") {
            item->SetCaption("-");
        } else {
            item->SetName(std::string("Menu") + name);
            // The action is looked up while the menu is built, so it must be registered by then;
            // the handlers look theirs up on each run.
            item->SetAction(actions_.Find(name));
        }
        view_menu.Add(item);
    }
    // The list is not added to view_menu; the caller gets it back to attach it. Until this line
    // has run history_menu_ is null, and the history methods dereference it directly.
    history_menu_ = new TMenuItem(&owner);
    history_menu_->SetName("PopupMenu2");
    return *history_menu_;
}

void ViewCommands::ViewCorners(point2& a, point2& b) {
    a = Box().ViewportToWindow(0, 0);
    b = Box().ViewportToWindow(Box().Width(), Box().Height());
}

// Zooming ----------------------------------------------------------------------------------------

void ViewCommands::ZoomAtPixel(bool zoomIn, int px, int py) {
    const double f = zoomIn ? kZoomInFactor : kZoomOutFactor;
    point2 a, b;
    ViewCorners(a, b);
    // The point under the pixel becomes the centre of the new window, so a pixel away from the
    // middle also moves the view.
    const point2 c = Box().ViewportToWindow(px, py);
    const double w = (b.x() - a.x()) * f;
    const double h = (b.y() - a.y()) * f;
    if (w >= kSmallestWindow) {
        Box().SetWindowRect(Usrvcl::rect2(point2(c.x() - w / 2, c.y() + h / 2),
                                          point2(c.x() + w / 2, c.y() - h / 2)));
        context_.view.RedrawView();
    }
    // The checks are cleared even when the window was too small and the view stayed as it was.
    UncheckViewHistory();
}

void ViewCommands::ZoomAtPoint(bool zoomIn, const double& x, const double& y) {
    const double f = zoomIn ? kZoomInFactor : kZoomOutFactor;
    // The pixel has to be taken before the window changes, since it is the place the point must
    // return to.
    const TPoint p0 = Box().WindowToViewport(x, y);
    point2 a, b;
    ViewCorners(a, b);
    const point2 c = Box().ViewportToWindow(Box().Width() * 0.5, Box().Height() * 0.5);
    const double w = (b.x() - a.x()) * f;
    const double h = (b.y() - a.y()) * f;
    if (w < kSmallestWindow)
        return;
    point2 low(c.x() - w / 2, c.y() + h / 2), high(c.x() + w / 2, c.y() - h / 2);
    Box().SetWindowRect(Usrvcl::rect2(low, high));
    // The fitted window moved the point: shift it back under the pixel it was at.
    const TPoint p1 = Box().WindowToViewport(x, y);
    // p1 - (p1 - p0) is p0, so q is what now lies under the old pixel and g is the point itself.
    // With a view from 0 to 100 and the point at 80, zooming in gives 14.64 to 85.36; the old
    // pixel then shows about 71.2, delta is about -8.8, and the window moves to about 23.4 to
    // 94.2, where 80 is again at four fifths of the width.
    const point2 g = Box().ViewportToWindow(p1.X, p1.Y);
    const point2 q = Box().ViewportToWindow(p1.X - (p1.X - p0.X), p1.Y - (p1.Y - p0.Y));
    const point2 delta(q.x() - g.x(), q.y() - g.y());
    low = point2(low.x() - delta.x(), low.y() - delta.y());
    high = point2(high.x() - delta.x(), high.y() - delta.y());
    Box().SetWindowRect(Usrvcl::rect2(low, high));
    context_.view.RedrawView();
}

void ViewCommands::ZoomToRect(const double& x1, const double& y1, const double& x2,
                              const double& y2) {
    const TPoint p1 = Box().WindowToViewport(x1, y1);
    const TPoint p2 = Box().WindowToViewport(x2, y2);
    // The corners are sorted as pixels, not as document points, so the two points may come in any
    // order and a is the corner nearest pixel (0, 0) even in a turned view.
    const point2 a = Box().ViewportToWindow(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y));
    const point2 b = Box().ViewportToWindow(std::max(p1.X, p2.X), std::max(p1.Y, p2.Y));
    // Two points at the same place, as from a click without a drag, end here before the box is
    // touched.
    if (std::abs(a.x() - b.x()) < kSmallestWindow)
        return;
    ActionNamed("ViewZoomInRect").Checked = false;
    try {
        Box().SetScale(1.0);
        Box().SetWindowRect(Usrvcl::rect2(a, b));
    } catch (const Exception&) {
        // A rectangle the view cannot show leaves the view as it was.
    }
    context_.view.RedrawView();
}

int ViewCommands::ZoomWhole() {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The extents start at zero; if the call leaves them so, the margin alone still gives a window
    // 4 mm square about the origin.
    context_.database.GetDrawingExtents(x0, y0, x1, y1, 0, false);
    const point2 centre((x0 + x1) / 2, (y0 + y1) / 2);
    // A turned view keeps its turn: the window is widened to hold the turned drawing, then
    // turned again about its centre.
    const double turn = rotation_degrees_ * kRadiansPerDegree;
    // Absolute values make the enclosing box right for any quadrant. A drawing of 100 x 50 mm is
    // 104 x 54 with its margins; turned by 90 degrees c is 0 and s is 1, so half_w is 27 and
    // half_h is 52.
    const double c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
    const double w = x1 - x0 + 2 * kWholeMargin, h = y1 - y0 + 2 * kWholeMargin;
    const double half_w = (w * c + h * s) / 2, half_h = (w * s + h * c) / 2;
    try {
        Box().SetWindowRect(Usrvcl::rect2(point2(centre.x() - half_w, centre.y() - half_h),
                                          point2(centre.x() + half_w, centre.y() + half_h)));
        if (rotation_degrees_ != 0) {
            // SetRotate is given a pixel as its centre, and that pixel depends on the window just
            // set, so it can be worked out only now.
            const TPoint pixel = Box().WindowToViewport(centre.x(), centre.y());
            Box().SetRotate(point2(pixel.X, pixel.Y), turn);
        }
    } catch (const Exception&) {
        // A view without size keeps its matrix; the next resize draws it again.
    }
    context_.view.RedrawView();
    UncheckViewHistory();
    return 1;
}

// The step is added to the box's translation, so the zoom stays as it is. A direction outside 0 to
// 3 moves nothing, but still redraws and clears the checks.
void ViewCommands::ScrollViewStep(int direction, int step) {
    point2 t = Box().Translation();
    switch (direction) {
    case 0:
        t = point2(t.x(), t.y() + step);
        break;
    case 1:
        t = point2(t.x(), t.y() - step);
        break;
    case 2:
        t = point2(t.x() + step, t.y());
        break;
    case 3:
        t = point2(t.x() - step, t.y());
        break;
    default:
        break;
    }
    Box().SetTranslation(t);
    context_.view.RedrawView();
    UncheckViewHistory();
}

void ViewCommands::CenterViewAt(const double& x, const double& y) {
    point2 a, b;
    ViewCorners(a, b);
    // The document's y may fall while the pixel rows rise, so the differences are taken without
    // sign to get true half sizes.
    const double hw = std::abs(b.x() - a.x()) / 2;
    const double hh = std::abs(b.y() - a.y()) / 2;
    Box().SetWindowRect(Usrvcl::rect2(point2(x - hw, y - hh), point2(x + hw, y + hh)));
    context_.view.RedrawView();
}

// Actions ----------------------------------------------------------------------------------------

void ViewCommands::ZoomViewCentre(TAction& action, bool zoomIn) {
    action.Checked = true;
    // Pending messages are handled before the zoom starts, which lets the checked button be
    // painted while the work is still to come.
    Application->ProcessMessages();
    ZoomAtPixel(zoomIn, Box().Width() / 2, Box().Height() / 2);
    action.Checked = false;
    UncheckViewHistory();
}

void ViewCommands::ViewZinExecute() {
    ZoomViewCentre(ActionNamed("ViewZin"), true);
}

void ViewCommands::ViewZoutExecute() {
    ZoomViewCentre(ActionNamed("ViewZout"), false);
}

void ViewCommands::ViewZwholeExecute() {
    TAction& action = ActionNamed("ViewZwhole");
    action.Checked = true;
    Application->ProcessMessages();
    ZoomWhole();
    action.Checked = false;
}

void ViewCommands::ViewZoomInRectExecute() {
    TAction& action = ActionNamed("ViewZoomInRect");
    // The check doubles as the running mark: a second start during the drag returns at once
    // instead of nesting another drag.
    if (action.Checked)
        return;
    action.Checked = true;
    picks_.DragZoomRectangle([this](const point2& first, const point2& second) {
        ZoomToRect(first.x(), first.y(), second.x(), second.y());
    });
    // ZoomToRect clears the check itself, but only if it runs and the rectangle is wide enough;
    // this line covers a drag that ended without a zoom.
    action.Checked = false;
}

void ViewCommands::ViewRedrawExecute() {
    context_.view.RedrawView();
}

void ViewCommands::ToolButton26Click() {
    mware::mware_basis& database = context_.database;
    // The new state comes from the database and not from the action's check, so the button follows
    // the grid even if something else switched it.
    const bool shown = !database.grid_shown;
    ActionNamed("ViewGrid").Checked = shown;
    if (shown)
        database.ShowGrid();
    else
        database.HideGrid();
    context_.view.RedrawView();
}

void ViewCommands::ViewHeightReliefExecute() {
    const bool shown = !view::HeightReliefOn();
    view::SetHeightReliefShown(shown);
    context_.settings.HeightMapRelief = shown;
    ActionNamed("ViewHeightRelief").Checked = shown;
    context_.view.RedrawView();
}

void ViewCommands::ViewToggleExecute() {
    static constexpr int kImages[] = {8, 10, 9, 40, 130};
    static constexpr int kStyles[] = {0, 1, 2, 3, 6};
    // The index is a position in the two tables, not the style itself: from the starting 1 the
    // first call goes to 2, image 9 and style 2. Without the debug tool bar the next step reaches
    // 3 and is turned into 0.
    drawStyleIndex = (drawStyleIndex + 1) % 5;
    if (!context_.settings.UseDebugToolbar && drawStyleIndex == 3)
        drawStyleIndex = 0;
    ActionNamed("ViewToggle").ImageIndex = kImages[drawStyleIndex];
    context_.database.SetDrawStyle(kStyles[drawStyleIndex]);
    context_.view.RedrawView();
}

void ViewCommands::ViewResetRotateExecute() {
    // The stored angle is cleared together with the box's turn; otherwise the next ZoomWhole would
    // turn the view again.
    rotation_degrees_ = 0;
    Box().ResetRotate();
    context_.view.RedrawView();
    TAction& rotate = ActionNamed("ViewRotate");
    rotate.Caption = RotatedViewCaption(rotate.Caption, 0);
}

void ViewCommands::ViewPointExecute() {
    TForm14& bar = editing_.NumericBar();
    bar.setWindowTitle(QString::fromStdString(
        context_.user.CaptionText("Form14TitleBar", NumericBarCaption("Form14TitleBar"))));
    bar.FUnitIndex = editing_.DisplayUnitIndex();
    bar.SetEntryText("");
    if (bar.ShowModal() == 1) {
        // The typed point is the bar's last point, as a picked one would be.
        bar.FBaseX = bar.FResultX;
        bar.FBaseY = bar.FResultY;
    }
    // This runs after a cancelled entry too, which is why the base point is overwritten only on
    // OK.
    CenterViewAt(bar.FBaseX, bar.FBaseY);
}

void ViewCommands::ViewRotateExecute() {
    TAction& action = ActionNamed("ViewRotate");
    // The guard tests false when the action is already running, so a second click during the pick
    // or the entry does nothing.
    TRunningGuard running(action);
    if (!running)
        return;
    double x = 0, y = 0;
    if (editing_.PickPointByMessage(kRotationCentrePrompt, "1", true, x, y)) {
        double degrees = 0;
        if (editing_.AskNumericValue("Form14TitleBarAngle", "", 1, degrees)) {
            // The centre's pixel in the view without the rotation shown before.
            Box().ResetRotate();
            const TPoint centre = Box().WindowToViewport(x, y);
            // Since the old turn was taken off first, the angle is absolute: typing 30 and later
            // 45 shows the view at 45 degrees, not at 75.
            Box().SetRotate(point2(centre.X, centre.Y), degrees * kRadiansPerDegree);
            rotation_degrees_ = degrees;
            context_.view.RedrawView();
            action.Caption = RotatedViewCaption(action.Caption, degrees);
        } else {
            // Giving up the angle leaves the earlier turn, its stored value and the caption
            // untouched; the cancel state is cleared here and for a refused pick alike.
            picks_.ClearCancelled();
        }
    } else {
        picks_.ClearCancelled();
    }
    // The mark of the picked centre is removed on both ways out, whether the view was turned or
    // not.
    editing_.DeleteAllCrossPoints();
}

std::string ViewCommands::RotatedViewCaption(const std::string& caption, double degrees) {
    // Only a last bracket holding a number is cut: "Turn (30)" with 45 becomes "Turn (45)", while
    // "Turn (view)" becomes "Turn (view)(45)". The length for substr cannot go below zero, because
    // a closing bracket at the end lies after the opening one that was found.
    std::string base = caption;
    const std::size_t open = base.rfind('(');
    double shown = 0;
    if (open != std::string::npos && !base.empty() && base.back() == ')' &&
        TryStrToFloat(base.substr(open + 1, base.size() - open - 2), shown))
        base.erase(open);
    return base + "(" + FloatToStr(degrees) + ")";
}

// View history -----------------------------------------------------------------------------------

void ViewCommands::ClearHistoryMenu() {
    // Deleting shifts the remaining entries down, so entry 0 is removed until none is left.
    while (history_menu_->Count() > 0)
        history_menu_->Delete(0);
}

void ViewCommands::SaveViewToHistory() {
    point2 a, b;
    ViewCorners(a, b);
    std::vector<TViewInfo> kept;
    // At the limit one view makes room for the new one: with 10 saved, views 1 to 9 are kept and
    // the new one becomes number 9.
    const std::size_t first =
        viewHistory.size() >= static_cast<std::size_t>(viewHistoryLimit) ? 1 : 0;
    kept.assign(viewHistory.begin() + static_cast<std::ptrdiff_t>(first), viewHistory.end());
    kept.push_back({a.x(), a.y(), b.x(), b.y()});
    viewHistory.swap(kept);
    ActionNamed("ViewPrevious").Enabled = true;
    // Dropping the oldest view renumbers the rest, so the list is rebuilt as a whole and each tag
    // is again the index into viewHistory. The new entries start unchecked.
    ClearHistoryMenu();
    viewHistoryIndex = static_cast<int>(viewHistory.size()) - 1;
    for (std::size_t i = 0; i < viewHistory.size(); ++i) {
        auto* item = new TMenuItem(menu_owner_);
        item->SetCaption("View:" + std::to_string(i));
        item->SetTag(static_cast<int>(i));
        // The handler captures this object, which therefore has to outlive the clickable entries.
        item->OnClick = [this](TObject* sender) { ViewPopupEntryExecute(sender); };
        history_menu_->Add(item);
    }
}

int ViewCommands::UncheckViewHistory() {
    // Called when the view moves away from a saved one. ViewPreviousExecute reads the checks, so
    // clearing them also decides where it starts next.
    for (int i = 0; i < history_menu_->Count(); ++i)
        history_menu_->Items(i)->SetChecked(false);
    return history_menu_->Count();
}

void ViewCommands::ClearViewHistory() {
    ClearHistoryMenu();
    viewHistory.clear();
    viewHistoryIndex = 0;
    ActionNamed("ViewPrevious").Enabled = false;
}

void ViewCommands::ShowViewOfHistory(int index) {
    // The index is used without a range test; both callers make sure that it lies inside
    // viewHistory.
    const TViewInfo& v = viewHistory[static_cast<std::size_t>(index)];
    ZoomToRect(v.x1, v.y1, v.x2, v.y2);
    for (int i = 0; i < history_menu_->Count(); ++i)
        history_menu_->Items(i)->SetChecked(history_menu_->Items(i)->Tag() == index);
    viewHistoryIndex = index;
}

void ViewCommands::ViewPopupEntryExecute(TObject* sender) {
    const auto* item = dynamic_cast<TMenuItem*>(sender);
    // Guards against a sender that is no menu item and against a tag with no saved view behind it.
    if (!item || item->Tag() < 0 || item->Tag() >= static_cast<int>(viewHistory.size()))
        return;
    ShowViewOfHistory(item->Tag());
}

void ViewCommands::ViewPreviousExecute() {
    if (viewHistory.empty())
        return;
    int index = 0;
    bool checked = false;
    for (int i = 0; i < history_menu_->Count(); ++i) {
        if (history_menu_->Items(i)->Checked()) {
            index = history_menu_->Items(i)->Tag();
            checked = true;
        }
    }
    // The checked entry tells which view is shown, and the step goes to the next higher index.
    // With three views and none checked, repeated calls show 0, 1, 2 and then 2 again.
    if (checked && index < static_cast<int>(viewHistory.size()) - 1)
        ++index;
    ShowViewOfHistory(checked ? index : 0);
}
