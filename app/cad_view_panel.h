#pragma once

// The CAD view of the main window: the paint box in the view panel, the off-screen bitmap that
// holds the drawn document, the pointer's interaction and coordinates, and what is drawn over
// the document: the selection, the rubber band, the move preview and the cross points.
// Marks that come and go (cross-hair, rubber bands, drag rectangles) are drawn on the view
// only, in exclusive-or, so that the bitmap always holds the document alone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "Usrvcl/TCadPaintBox.h"
#include "app/cad_view_host.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"
#include "platform/vcl/panel.h"

struct ProgramSettings;
class ViewInteraction;
class ViewInteractionHost;

class CadViewPanel {
public:
    using point2 = Usrvcl::point2;

    // Makes the host of the view's interaction over the panel.
    using InteractionHostMaker =
        std::function<std::unique_ptr<ViewInteractionHost>(CadViewPanel& view)>;

    CadViewPanel(mware::mware_basis& database, std::unique_ptr<CadViewHost> host,
                 const InteractionHostMaker& make_interaction_host);
    ~CadViewPanel();
    CadViewPanel(const CadViewPanel&) = delete;
    CadViewPanel& operator=(const CadViewPanel&) = delete;

    // The window around the view, and the document it shows.
    CadViewHost& Window() { return *host_; }
    const CadViewHost& Window() const { return *host_; }
    mware::mware_basis& Database() { return database_; }

    // Makes the paint box filling `parent`; the panel handles its paints, presses and drags.
    Usrvcl::TAPCadBox* CreateView(TComponent* owner, TPanel* parent);
    // The view's values of the settings file (scroll step, cursor, pick area, candidates,
    // decimals).
    void TakeViewSettings(const ProgramSettings& settings);

    // The interaction of the view (app/view_interaction.h): what the running command waits for
    // and what the pointer did last, and the picks that wait for it.
    ViewInteraction& Interaction() { return *interaction_; }
    const ViewInteraction& Interaction() const { return *interaction_; }

    Usrvcl::TAPCadBox* PlotBox1 = nullptr;
    QImage OffscreenImage;
    TCanvas OffscreenCanvas{&OffscreenImage};
    // A redraw was asked for while drawing was not possible (no size yet).
    bool RedrawPending = true;

    // Drawing ------------------------------------------------------------------------------
    // Full redraw: the document into the off-screen bitmap, then shown on the view.
    void ForceRedraw();
    // Draws the document afresh and shows it; the rubber band drawn last is no longer on the
    // view, so the next rubber-band call must not erase it.
    void RepaintDocument();
    // Copies the off-screen bitmap onto the view, wiping the marks drawn over it.
    void RefreshFromBitmap();
    // The view shows the bitmap again; a pending redraw is made first.
    void PaintView();
    // The next paint draws the document afresh.
    void RedrawAtNextPaint();
    // The dotted rectangle in the inverting pen; drawn twice it is gone.
    void DrawDragRect(TCanvas* canvas, const TRect& rect);
    // Shows the view's image on the screen after marks were drawn on it.
    void ShowViewChanges();

    // Selections ---------------------------------------------------------------------------
    // Redraws the selection (or the target list) on the view and the bitmap: 0 show as
    // selected, 1 erase and clear, 2 restore layer colours, 3 restore and clear, 4 erase,
    // 5 clear without drawing.
    void DrawSelections(int mode, bool withTarget);
    // The just-unselected geometries in their layer colours on both canvases; the list emptied.
    void DrawUnSelectedOnBoth();
    // The target list shown as selected on both canvases.
    void ShowTargets();
    // The selection and the target list erased from both canvases, the lists kept.
    void EraseSelectionMarks();
    // Enables or disables Move and Delete (a selection to move or delete is there or not).
    void EnableMoveDelete(bool enabled);

    // Marks of the running command ------------------------------------------------------------
    // Cross points: added, or taken away from the view, the bitmap and the list.
    void AddCrossPoint(const std::string& label, double x, double y);
    void DeleteAllCrossPoints();
    void DeleteCrossPointsByLabel(const std::string& label);
    // The rubber band drawn last (or the move preview) taken from the view.
    void DrawRubberBand();
    // The rubber band of rubberKind drawn to the pointer, the one drawn before taken away.
    void TrackRubberBand(const TPoint& pixel);
    // The selection's move preview started at the point (the figures shown where they are).
    bool StartSelectionPreview(const point2& base);

    // The pointer ---------------------------------------------------------------------------
    bool statusBarNormal = true;
    std::string coordinateText;
    int decimalPlaces = 3;
    std::string coordinateFormat = "%1.3f";
    std::vector<double> unitFactors{0.0393701000062115, 1.0, 39.37007874015748};
    bool camModeActive = false;
    // The pointer's document point in status panel 3, in the unit of the display unit box.
    void ShowCoordinates(const point2& c);
    // Status panel 3 during a rotation: the angle from the reference to the target about the
    // centre, 0 to 360 degrees.
    void ShowRotationAngle(const point2& target);
    void PlotBox1MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void PlotBox1MouseMove(TObject* sender, TShiftState shift, int x, int y);
    void PlotBox1MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseWheelDown(TObject* sender, TShiftState shift, const TPoint& mousePos,
                            bool& handled);
    void FormMouseWheelUp(TObject* sender, TShiftState shift, const TPoint& mousePos,
                          bool& handled);

private:
    // Paint message of the view: a new size gets a new bitmap and a full redraw.
    void PlotBox1Paint(TObject* sender);
    // The bitmap in the view's size; true when it was made anew.
    bool FitOffscreenBitmap();
    // Draws the selection (and the target list) in `mode` on the view and the bitmap.
    void DrawSelectionOnBoth(int mode, bool withTarget);

    mware::mware_basis& database_;
    std::unique_ptr<CadViewHost> host_;
    std::unique_ptr<ViewInteractionHost> interaction_host_;
    std::unique_ptr<ViewInteraction> interaction_;
    TPanel* parent_ = nullptr;
    // Set while the document is drawn into the bitmap.
    bool redrawRunning_ = false;
};
