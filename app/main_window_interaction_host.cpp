// The CAD view and its window answer the view's interaction: the database, the view and its
// bitmap, the status bar and command prompt, the numeric bar, the popup menu and the commands a
// choice starts.

#include "app/main_window_interaction_host.h"

#include "app/cad_view_panel.h"
#include "app/commands/editing/selection_drop.h"
#include "app/commands/view_commands.h"
#include "app/commands/view_idle_menu.h"
#include "app/numeric_bar.h"
#include "app/popup_menu.h"
#include "app/status_panel.h"
#include "app/toolbar_boxes.h"
#include "app/view_hover.h"
#include "app/view_interaction_host.h"
#include "platform/vcl/label.h"
#include "platform/vcl/status_bar.h"

namespace {

class MainWindowInteractionHost final : public ViewInteractionHost {
public:
    explicit MainWindowInteractionHost(CadViewPanel& view) : view_(view), window_(view.Window()) {}

    mware::mware_basis& Database() override { return view_.Database(); }
    Usrvcl::TAPCadBox& View() override { return *view_.PlotBox1; }
    QWidget* Window() override { return window_.MainWidget(); }
    int WindowHeight() const override { return window_.WindowHeight(); }
    bool Ending() const override { return window_.Ending(); }

    std::string MessageText(int number) const override { return window_.MessageText(number); }
    std::string CaptionText(const std::string& key, const std::string& fallback) const override {
        return window_.CaptionText(key, fallback);
    }
    void ShowTableMessage(int number) override { window_.ShowTableMessage(number); }
    void SetStatusPanel(int index, const std::string& text) override {
        window_.Status().SetText(index, text);
    }
    std::string StatusPanel(int index) const override { return window_.Status().Text(index); }
    std::string CommandText() const override { return window_.PromptLabel().Caption(); }
    void SetCommandText(const std::string& text) override {
        window_.PromptLabel().SetCaption(text);
    }
    void RestoreStatusBar() override {
        if (view_.statusBarNormal)
            return;
        window_.StatusBar().SimplePanel = false;
        view_.statusBarNormal = true;
        window_.PromptLabel().SetVisible(true);
    }
    void ShowCoordinates(const point2& at) override { view_.ShowCoordinates(at); }
    void PointerMovedForHover() override { window_.Hover().PointerMoved(); }

    void DrawSelections(int mode, bool withTarget) override {
        view_.DrawSelections(mode, withTarget);
    }
    void DrawUnSelectedOnBoth() override { view_.DrawUnSelectedOnBoth(); }
    void ShowViewChanges() override { view_.ShowViewChanges(); }
    void RefreshFromBitmap() override { view_.RefreshFromBitmap(); }
    void RepaintDocument() override { view_.RepaintDocument(); }
    void DrawDragRect(const TRect& rect) override {
        view_.DrawDragRect(view_.PlotBox1->Canvas(), rect);
    }
    void DrawRubberBand() override { view_.DrawRubberBand(); }
    void TrackRubberBand(const TPoint& pixel) override { view_.TrackRubberBand(pixel); }
    bool StartSelectionPreview(const point2& base) override {
        return view_.StartSelectionPreview(base);
    }
    void AddCrossPoint(const std::string& label, double x, double y) override {
        view_.AddCrossPoint(label, x, y);
    }
    void DeleteAllCrossPoints() override { view_.DeleteAllCrossPoints(); }

    void ClearStopRequest() override { window_.ClearStopRequest(); }
    bool TakeStopRequest() override { return window_.TakeStopRequest(); }
    void EnableMoveDelete(bool enabled) override { view_.EnableMoveDelete(enabled); }
    void ShowIdleMenu() override { window_.IdleMenu().ShowIdleMenu(); }
    void ShowChoiceMenu() override { window_.ShowChoiceMenu(); }
    void ClearPopupMenu() override { window_.Popup().Clear(); }
    void SelectByGroupingMask() override { window_.SelectByGroupingMask(); }
    void SelectSeriesSegments() override { window_.SelectSeriesSegments(); }
    void SelectionTakenAsItIs() override {
        window_.IdleMenu().wholeFigureMarker = false;
        view_.EnableMoveDelete(false);
    }
    void DropDraggedSelection(const TPoint& pixel, bool move, const point2& release) override {
        window_.Drops().DropAt(pixel, move, release);
    }
    bool EnterPointInNumericBar(point2& point) override {
        TForm14& bar = window_.NumericBar();
        const bool keep_focus = window_.KeepFocus();
        window_.SetKeepFocus(true);
        bar.setWindowTitle(QString::fromStdString(
            window_.CaptionText("Form14TitleBar", NumericBarCaption("Form14TitleBar"))));
        bar.FUnitIndex = window_.DisplayUnitIndex();
        bar.SetEntryText("");
        const bool typed = bar.ShowModal() == 1;
        if (typed)
            point = point2(bar.FResultX, bar.FResultY);
        window_.SetKeepFocus(keep_focus);
        return typed;
    }
    void SetNumericBase(double x, double y) override {
        window_.NumericBar().FBaseX = x;
        window_.NumericBar().FBaseY = y;
    }
    void UncheckViewHistory() override { window_.Views().UncheckViewHistory(); }
    bool WheelBlocked() const override { return window_.Boxes().comboDroppedDown; }
    void ScrollViewStep(int direction, int step) override {
        window_.Views().ScrollViewStep(direction, step);
    }
    void ZoomAtPoint(bool zoomIn, double x, double y) override {
        window_.Views().ZoomAtPoint(zoomIn, x, y);
    }
    bool InMachineMode() const override { return view_.camModeActive; }

private:
    CadViewPanel& view_;
    CadViewHost& window_;
};

} // namespace

std::unique_ptr<ViewInteractionHost> MakeMainWindowInteractionHost(CadViewPanel& view) {
    return std::make_unique<MainWindowInteractionHost>(view);
}
