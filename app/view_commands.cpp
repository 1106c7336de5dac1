// The view commands of the main window: zoom in and out, zoom about a point, zoom into a
// dragged rectangle, the whole drawing, scrolling, centring, redraw, grid, draw style, rotation
// reset and the history of saved views. None of them changes the document.

#include <chrono>
#include <cmath>
#include <thread>

#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/sysutils.h"
#include "platform/vcl/application.h"

namespace {

constexpr double kZoomInFactor = 0.7072135785007072; // 1 / 1.414
constexpr double kZoomOutFactor = 1.414;
// A window narrower than this (mm) is not shown.
constexpr double kSmallestWindow = 0.001;
// The drawing's extents get this margin (mm) in the whole view.
constexpr double kWholeMargin = 2.0;

// The view menu's entries in order; "-" is a separator. The history actions have only their
// tool buttons.
constexpr const char* kViewMenu[] = {"ViewRedraw", "ViewZwhole",     "-",          "ViewZoomInRect",
                                     "ViewZin",    "ViewZout",       "ViewPoint",  "-",
                                     "ViewToggle", "-",              "ViewGrid",   "ViewRotate",
                                     "ViewResetRotate"};

} // namespace

void TForm1::CreateViewMenu() {
    for (const char* name : kViewMenu) {
        auto* item = new TMenuItem(this);
        if (std::string(name) == "-") {
            item->SetCaption("-");
        } else {
            item->SetName(std::string("Menu") + name);
            item->SetAction(Action(name));
        }
        MenuView->Add(item);
    }
    PopupMenu2 = new TMenuItem(this);
    PopupMenu2->SetName("PopupMenu2");
}

void TForm1::ViewCorners(point2& a, point2& b) {
    a = PlotBox1->ViewportToWindow(0, 0);
    b = PlotBox1->ViewportToWindow(PlotBox1->Width(), PlotBox1->Height());
}

// Zooming ----------------------------------------------------------------------------------------

void TForm1::ZoomAtPixel(bool zoomIn, int px, int py) {
    const double f = zoomIn ? kZoomInFactor : kZoomOutFactor;
    point2 a, b;
    ViewCorners(a, b);
    const point2 c = PlotBox1->ViewportToWindow(px, py);
    const double w = (b.x() - a.x()) * f;
    const double h = (b.y() - a.y()) * f;
    if (w >= kSmallestWindow) {
        PlotBox1->SetWindowRect(Usrvcl::rect2(point2(c.x() - w / 2, c.y() + h / 2),
                                              point2(c.x() + w / 2, c.y() - h / 2)));
        ForceRedraw();
    }
    UncheckViewHistory();
}

void TForm1::ZoomAtPoint(bool zoomIn, const double& x, const double& y) {
    const double f = zoomIn ? kZoomInFactor : kZoomOutFactor;
    const TPoint p0 = PlotBox1->WindowToViewport(x, y);
    point2 a, b;
    ViewCorners(a, b);
    const point2 c = PlotBox1->ViewportToWindow(PlotBox1->Width() * 0.5, PlotBox1->Height() * 0.5);
    const double w = (b.x() - a.x()) * f;
    const double h = (b.y() - a.y()) * f;
    if (w < kSmallestWindow)
        return;
    point2 low(c.x() - w / 2, c.y() + h / 2), high(c.x() + w / 2, c.y() - h / 2);
    PlotBox1->SetWindowRect(Usrvcl::rect2(low, high));
    // The fitted window moved the point: shift it back under the pixel it was at.
    const TPoint p1 = PlotBox1->WindowToViewport(x, y);
    const point2 g = PlotBox1->ViewportToWindow(p1.X, p1.Y);
    const point2 q = PlotBox1->ViewportToWindow(p1.X - (p1.X - p0.X), p1.Y - (p1.Y - p0.Y));
    const point2 delta(q.x() - g.x(), q.y() - g.y());
    low = point2(low.x() - delta.x(), low.y() - delta.y());
    high = point2(high.x() - delta.x(), high.y() - delta.y());
    PlotBox1->SetWindowRect(Usrvcl::rect2(low, high));
    ForceRedraw();
}

void TForm1::ZoomToRect(const double& x1, const double& y1, const double& x2, const double& y2) {
    const TPoint p1 = PlotBox1->WindowToViewport(x1, y1);
    const TPoint p2 = PlotBox1->WindowToViewport(x2, y2);
    const point2 a = PlotBox1->ViewportToWindow(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y));
    const point2 b = PlotBox1->ViewportToWindow(std::max(p1.X, p2.X), std::max(p1.Y, p2.Y));
    if (std::abs(a.x() - b.x()) < kSmallestWindow)
        return;
    Action("ViewZoomInRect")->Checked = false;
    try {
        PlotBox1->SetScale(1.0);
        PlotBox1->SetWindowRect(Usrvcl::rect2(a, b));
    } catch (const Exception&) {
        // A rectangle the view cannot show leaves the view as it was.
    }
    ForceRedraw();
}

int TForm1::ZoomWhole() {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CadBasis.GetDrawingExtents(x0, y0, x1, y1, 0, false);
    try {
        PlotBox1->SetWindowRect(Usrvcl::rect2(point2(x0 - kWholeMargin, y0 - kWholeMargin),
                                              point2(x1 + kWholeMargin, y1 + kWholeMargin)));
    } catch (const Exception&) {
        // A view without size keeps its matrix; the next resize draws it again.
    }
    ForceRedraw();
    UncheckViewHistory();
    return 1;
}

void TForm1::ScrollViewStep(int direction, int step) {
    point2 t = PlotBox1->Translation();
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
    PlotBox1->SetTranslation(t);
    ForceRedraw();
    UncheckViewHistory();
}

void TForm1::CenterViewAt(const double& x, const double& y) {
    point2 a, b;
    ViewCorners(a, b);
    const double hw = std::abs(b.x() - a.x()) / 2;
    const double hh = std::abs(b.y() - a.y()) / 2;
    PlotBox1->SetWindowRect(Usrvcl::rect2(point2(x - hw, y - hh), point2(x + hw, y + hh)));
    ForceRedraw();
}

// Actions ----------------------------------------------------------------------------------------

void TForm1::ZoomViewCentre(TAction* action, bool zoomIn) {
    action->Checked = true;
    Application->ProcessMessages();
    ZoomAtPixel(zoomIn, PlotBox1->Width() / 2, PlotBox1->Height() / 2);
    action->Checked = false;
    UncheckViewHistory();
}

void TForm1::ViewZinExecute(TObject*) {
    ZoomViewCentre(Action("ViewZin"), true);
}

void TForm1::ViewZoutExecute(TObject*) {
    ZoomViewCentre(Action("ViewZout"), false);
}

void TForm1::ViewZwholeExecute(TObject*) {
    Action("ViewZwhole")->Checked = true;
    Application->ProcessMessages();
    ZoomWhole();
    Action("ViewZwhole")->Checked = false;
}

void TForm1::ViewZoomInRectExecute(TObject*) {
    if (Action("ViewZoomInRect")->Checked)
        return;
    Action("ViewZoomInRect")->Checked = true;
    // A waiting pick's interaction is kept and taken up again afterwards.
    const bool suspended = Interaction().inputState != 0;
    if (suspended)
        Interaction().SuspendInteraction();
    Interaction().inputState = 5;
    Interaction().leftDown = false;
    SetStatusPanel(2, MessageText(2003));
    while (Interaction().inputState != 0 && !Ending) {
        Application->HandleMessage();
        if (Interaction().leftDown)
            SetStatusPanel(2, MessageText(2004));
    }
    const bool moved = Interaction().pickPoint.x() != Interaction().releasePoint.x() ||
                       Interaction().pickPoint.y() != Interaction().releasePoint.y();
    if (moved && Interaction().lastButton != mbRight)
        ZoomToRect(Interaction().pickPoint.x(), Interaction().pickPoint.y(),
                   Interaction().releasePoint.x(), Interaction().releasePoint.y());
    if (suspended) {
        Interaction().ResumeInteraction();
    } else {
        Interaction().numericRepeat = false;
        Interaction().rubberKind = 0;
        SetStatusPanel(2, "");
        SetStatusPanel(1, "");
        Interaction().pickPending = false;
    }
    Action("ViewZoomInRect")->Checked = false;
}

void TForm1::ViewRedrawExecute(TObject*) {
    ForceRedraw();
}

void TForm1::ToolButton26Click(TObject*) {
    const bool shown = !CadBasis.grid_shown;
    Action("ViewGrid")->Checked = shown;
    if (shown)
        CadBasis.ShowGrid();
    else
        CadBasis.HideGrid();
    ForceRedraw();
}

void TForm1::ViewToggleExecute(TObject*) {
    static constexpr int kImages[] = {8, 10, 9, 40, 130};
    static constexpr int kStyles[] = {0, 1, 2, 3, 6};
    drawStyleIndex = (drawStyleIndex + 1) % 5;
    if (!Settings.UseDebugToolbar && drawStyleIndex == 3)
        drawStyleIndex = 0;
    Action("ViewToggle")->ImageIndex = kImages[drawStyleIndex];
    CadBasis.SetDrawStyle(kStyles[drawStyleIndex]);
    ForceRedraw();
}

void TForm1::ViewResetRotateExecute(TObject*) {
    PlotBox1->ResetRotate();
    ForceRedraw();
    Action("ViewRotate")->Caption = RotatedViewCaption(Action("ViewRotate")->Caption, 0);
}

// View history -----------------------------------------------------------------------------------

void TForm1::SaveViewToHistory() {
    point2 a, b;
    ViewCorners(a, b);
    std::vector<TViewInfo> kept;
    const std::size_t first =
        viewHistory.size() >= static_cast<std::size_t>(viewHistoryLimit) ? 1 : 0;
    kept.assign(viewHistory.begin() + static_cast<std::ptrdiff_t>(first), viewHistory.end());
    kept.push_back({a.x(), a.y(), b.x(), b.y()});
    viewHistory.swap(kept);
    Action("ViewPrevious")->Enabled = true;
    while (PopupMenu2->Count() > 0)
        PopupMenu2->Delete(0);
    viewHistoryIndex = static_cast<int>(viewHistory.size()) - 1;
    for (std::size_t i = 0; i < viewHistory.size(); ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption("View:" + std::to_string(i));
        item->SetTag(static_cast<int>(i));
        item->OnClick = [this](TObject* sender) { ViewPopupEntryExecute(sender); };
        PopupMenu2->Add(item);
    }
}

int TForm1::UncheckViewHistory() {
    for (int i = 0; i < PopupMenu2->Count(); ++i)
        PopupMenu2->Items(i)->SetChecked(false);
    return PopupMenu2->Count();
}

void TForm1::ClearViewHistory() {
    while (PopupMenu2->Count() > 0)
        PopupMenu2->Delete(0);
    viewHistory.clear();
    viewHistoryIndex = 0;
    Action("ViewPrevious")->Enabled = false;
}

void TForm1::ShowViewOfHistory(int index) {
    const TViewInfo& v = viewHistory[static_cast<std::size_t>(index)];
    ZoomToRect(v.x1, v.y1, v.x2, v.y2);
    for (int i = 0; i < PopupMenu2->Count(); ++i)
        PopupMenu2->Items(i)->SetChecked(PopupMenu2->Items(i)->Tag() == index);
    viewHistoryIndex = index;
}

void TForm1::ViewPopupEntryExecute(TObject* sender) {
    const auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || item->Tag() < 0 || item->Tag() >= static_cast<int>(viewHistory.size()))
        return;
    ShowViewOfHistory(item->Tag());
}

void TForm1::ViewPreviousExecute(TObject*) {
    if (viewHistory.empty())
        return;
    int index = 0;
    bool checked = false;
    for (int i = 0; i < PopupMenu2->Count(); ++i) {
        if (PopupMenu2->Items(i)->Checked()) {
            index = PopupMenu2->Items(i)->Tag();
            checked = true;
        }
    }
    if (checked && index < static_cast<int>(viewHistory.size()) - 1)
        ++index;
    ShowViewOfHistory(checked ? index : 0);
}

void TForm1::ViewNextExecute(TObject*) {}
