// The main window answers the view's interaction: its database, its view and bitmap, its status
// bar and command prompt, the numeric bar, the popup menu and the commands a choice starts.

#include "app/main_window_interaction_host.h"

#include "app/commands/editing/selection_drop.h"
#include "app/commands/view_commands.h"
#include "app/commands/view_idle_menu.h"
#include "app/main_window.h"
#include "app/main_window_command_user.h"
#include "app/numeric_bar.h"
#include "app/popup_menu.h"
#include "app/status_panel.h"
#include "app/toolbar_boxes.h"
#include "app/view_hover.h"
#include "app/view_interaction_host.h"

class MainWindowInteractionHost final : public ViewInteractionHost {
public:
    explicit MainWindowInteractionHost(TForm1& form) : form_(form) {}

    mware::mware_basis& Database() override { return form_.CadBasis; }
    Usrvcl::TAPCadBox& View() override { return *form_.PlotBox1; }
    QWidget* Window() override { return form_.Handle(); }
    int WindowHeight() const override { return form_.Height(); }
    bool Ending() const override { return form_.Ending; }

    std::string MessageText(int number) const override { return form_.UserServices->MessageOf(number); }
    std::string CaptionText(const std::string& key, const std::string& fallback) const override {
        return form_.CaptionText(key, fallback);
    }
    void ShowTableMessage(int number) override { form_.ShowTableMessage(number); }
    void SetStatusPanel(int index, const std::string& text) override {
        form_.Status->SetText(index, text);
    }
    std::string StatusPanel(int index) const override {
        return form_.Status->Text(index);
    }
    std::string CommandText() const override { return form_.StaticText1->Caption(); }
    void SetCommandText(const std::string& text) override { form_.StaticText1->SetCaption(text); }
    void RestoreStatusBar() override {
        if (form_.statusBarNormal)
            return;
        form_.StatusBar1->SimplePanel = false;
        form_.statusBarNormal = true;
        form_.StaticText1->SetVisible(true);
    }
    void ShowCoordinates(const point2& at) override { form_.ShowCoordinates(at); }
    void PointerMovedForHover() override { form_.Hover->PointerMoved(); }

    void DrawSelections(int mode, bool withTarget) override {
        form_.DrawSelections(mode, withTarget);
    }
    void DrawUnSelectedOnBoth() override { form_.DrawUnSelectedOnBoth(); }
    void ShowViewChanges() override { form_.ShowViewChanges(); }
    void RefreshFromBitmap() override { form_.RefreshFromBitmap(); }
    void RepaintDocument() override { form_.RepaintDocument(); }
    void DrawDragRect(const TRect& rect) override {
        form_.DrawDragRect(form_.PlotBox1->Canvas(), rect);
    }
    void DrawRubberBand() override { form_.DrawRubberBand(); }
    void TrackRubberBand(const TPoint& pixel) override { form_.TrackRubberBand(pixel); }
    bool StartSelectionPreview(const point2& base) override {
        return form_.StartSelectionPreview(base);
    }
    void AddCrossPoint(const std::string& label, double x, double y) override {
        form_.AddCrossPoint(label, x, y);
    }
    void DeleteAllCrossPoints() override { form_.DeleteAllCrossPoints(); }

    void ClearStopRequest() override { form_.Loop->StopRequest = false; }
    bool TakeStopRequest() override {
        const bool asked = form_.Loop->StopRequest;
        form_.Loop->StopRequest = false;
        return asked;
    }
    void EnableMoveDelete(bool enabled) override { form_.EnableMoveDelete(enabled); }
    void ShowIdleMenu() override { form_.Registry->Family<ViewIdleMenu>().ShowIdleMenu(); }
    void ShowChoiceMenu() override { form_.ShowChoiceMenu(); }
    void ClearPopupMenu() override { form_.Popup->Clear(); }
    void SelectByGroupingMask() override { form_.SelectByGroupingMask(); }
    void SelectSeriesSegments() override { form_.SelectSeriesSegments(); }
    void SelectionTakenAsItIs() override {
        form_.Registry->Family<ViewIdleMenu>().wholeFigureMarker = false;
        form_.EnableMoveDelete(false);
    }
    void DropDraggedSelection(const TPoint& pixel, bool move, const point2& release) override {
        form_.Registry->Family<SelectionDrop>().DropAt(pixel, move, release);
    }
    bool EnterPointInNumericBar(point2& point) override {
        TForm14& bar = *form_.Form14;
        const bool keep_focus = form_.Loop->KeepFocus;
        form_.Loop->KeepFocus = true;
        bar.setWindowTitle(QString::fromStdString(
            form_.CaptionText("Form14TitleBar", NumericBarCaption("Form14TitleBar"))));
        bar.FUnitIndex = form_.DisplayUnitIndex();
        bar.SetEntryText("");
        const bool typed = bar.ShowModal() == 1;
        if (typed)
            point = point2(bar.FResultX, bar.FResultY);
        form_.Loop->KeepFocus = keep_focus;
        return typed;
    }
    void SetNumericBase(double x, double y) override {
        form_.Form14->FBaseX = x;
        form_.Form14->FBaseY = y;
    }
    void UncheckViewHistory() override {
        form_.Registry->Family<ViewCommands>().UncheckViewHistory();
    }
    bool WheelBlocked() const override { return form_.Boxes->comboDroppedDown; }
    void ScrollViewStep(int direction, int step) override {
        form_.Registry->Family<ViewCommands>().ScrollViewStep(direction, step);
    }
    void ZoomAtPoint(bool zoomIn, double x, double y) override {
        form_.Registry->Family<ViewCommands>().ZoomAtPoint(zoomIn, x, y);
    }
    bool InMachineMode() const override { return form_.camModeActive; }

private:
    TForm1& form_;
};

std::unique_ptr<ViewInteractionHost> MakeMainWindowInteractionHost(TForm1& form) {
    return std::make_unique<MainWindowInteractionHost>(form);
}
