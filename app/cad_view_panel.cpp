// The CAD view of the main window: the paint box in the view panel, the off-screen bitmap that
// holds the drawn document, and the redraw entry points the commands call.

#include "app/cad_view_panel.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <unordered_map>

#include "app/file_command_guards.h"
#include "app/program_settings.h"
#include "app/redraw_interrupt.h"
#include "app/view_document_drawing.h"
#include "app/view_interaction.h"
#include "app/view_overlays.h"
#include "app/view_selection_display.h"

namespace {

// The image of each view that the bitmap was last copied onto, by the serial number of its
// data: a view control makes a new image whenever it is resized, while the marks drawn over
// the document change only the image's contents, which keeps the number.
std::unordered_map<const void*, qint64>& shown_images() {
    static std::unordered_map<const void*, qint64> images;
    return images;
}

qint64 image_serial(const QImage& image) {
    return image.cacheKey() >> 32;
}

bool ViewShowsBitmap(Usrvcl::TAPCadBox& view) {
    const QImage* image = view.Canvas()->Image();
    if (!image || image->isNull())
        return true; // nothing to show on
    const auto found = shown_images().find(&view);
    return found != shown_images().end() && found->second == image_serial(*image);
}

void NoteBitmapShown(Usrvcl::TAPCadBox& view) {
    if (const QImage* image = view.Canvas()->Image())
        shown_images()[&view] = image_serial(*image);
}

} // namespace

CadViewPanel::CadViewPanel(mware::mware_basis& database, std::unique_ptr<CadViewHost> host,
                           const InteractionHostMaker& make_interaction_host)
    : database_(database), host_(std::move(host)), interaction_host_(make_interaction_host(*this)),
      interaction_(std::make_unique<ViewInteraction>(*interaction_host_)) {}

CadViewPanel::~CadViewPanel() = default;

Usrvcl::TAPCadBox* CadViewPanel::CreateView(TComponent* owner, TPanel* parent) {
    parent_ = parent;
    PlotBox1 = new Usrvcl::TAPCadBox(owner);
    PlotBox1->SetName("PlotBox1");
    // The panel handles every press, drag and wheel turn over the view itself.
    PlotBox1->Options = 0;
    PlotBox1->SetControlStyle(PlotBox1->ControlStyle() & ~csClickEvents);
    // Document y grows upwards; the view's pixel rows grow downwards.
    PlotBox1->SetMirror(false, true);
    PlotBox1->SetColor(clBlack);
    PlotBox1->SetAlign(alClient);
    PlotBox1->SetParent(parent);
    PlotBox1->OnPaint = [this](TObject* sender) { PlotBox1Paint(sender); };
    PlotBox1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        PlotBox1MouseDown(s, b, sh, x, y);
    };
    PlotBox1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        PlotBox1MouseMove(s, sh, x, y);
    };
    PlotBox1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        PlotBox1MouseUp(s, b, sh, x, y);
    };
    PlotBox1->OnDblClick = [this](TObject*) { Interaction().doubleClicked = true; };
    return PlotBox1;
}

void CadViewPanel::TakeViewSettings(const ProgramSettings& settings) {
    if (settings.WheelScrollMin > 0)
        Interaction().scrollStep = settings.WheelScrollMin;
    Interaction().cursorType = settings.CursorType;
    if (settings.SearchAreaByPixel > 0)
        Interaction().searchAreaPixels = settings.SearchAreaByPixel;
    if (settings.MaxCandidateNum > 0)
        Interaction().maxCandidates = settings.MaxCandidateNum;
    decimalPlaces =
        settings.DecimalPlaces >= 1 && settings.DecimalPlaces <= 19 ? settings.DecimalPlaces : 3;
    coordinateFormat = "%1." + std::to_string(decimalPlaces) + "f";
}

bool CadViewPanel::FitOffscreenBitmap() {
    const int width = PlotBox1->Width();
    const int height = PlotBox1->Height();
    if (OffscreenImage.width() == width && OffscreenImage.height() == height)
        return false;
    OffscreenCanvas.Flush();
    OffscreenImage =
        width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
    OffscreenImage.fill(Qt::black);
    return true;
}

void CadViewPanel::PlotBox1Paint(TObject*) {
    // The view keeps its image between paint messages, so the marks drawn over the document
    // stay; only a new size (or a redraw that could not be made) draws the document again.
    if (FitOffscreenBitmap() || RedrawPending) {
        ForceRedraw();
        return;
    }
    // A view resized and brought back to the bitmap's size before this paint (a mode switch
    // rebuilds the tool bars above it) has a new, empty image: the bitmap goes onto it.
    if (!ViewShowsBitmap(*PlotBox1))
        RefreshFromBitmap();
}

void CadViewPanel::ForceRedraw() {
    FitOffscreenBitmap();
    // A redraw asked for while one runs (from what the look into the queue delivered) is made
    // when the running one has ended.
    if (OffscreenImage.isNull() || !host_->DatabaseStarted() || redrawRunning_) {
        RedrawPending = true;
        return;
    }
    bool whole = true;
    {
        // A large document takes a while: the wait cursor shows it, and goes on every way out.
        TWaitCursor wait;
        redrawRunning_ = true;
        TRedrawInterrupt interrupt;
        view::DrawDocument(PlotBox1, &OffscreenCanvas, OffscreenImage.width(),
                           OffscreenImage.height(), database_, false,
                           &TRedrawInterrupt::ContinueDrawing, 0);
        whole = !interrupt.Stopped();
        redrawRunning_ = false;
    }
    // The selection is part of what the view shows until it is cleared, so a redraw keeps it.
    view::DrawSelectedGeoms(PlotBox1, &OffscreenCanvas, database_, 0, false);
    view::DrawSelectedGeoms(PlotBox1, &OffscreenCanvas, database_, 0, true);
    // The marks of the running command stay on the view and the bitmap alike, so drawing
    // them once more takes them away from both.
    view::DrawCrossAndArrowMarks(PlotBox1, &OffscreenCanvas, database_);
    OffscreenCanvas.Flush();
    RedrawPending = !whole;
    RefreshFromBitmap();
    // A stopped redraw is made whole after the events that stopped it, unless they redraw the
    // view themselves.
    if (!whole && parent_->HandleAllocated())
        QTimer::singleShot(0, parent_->Handle(), [this] {
            if (RedrawPending)
                ForceRedraw();
        });
}

void CadViewPanel::RepaintDocument() {
    ForceRedraw();
    Interaction().rubberSkipErase = 1;
}

void CadViewPanel::RefreshFromBitmap() {
    TCanvas* canvas = PlotBox1->Canvas();
    canvas->Flush();
    QImage* target = canvas->Image();
    if (!target || target->isNull() || OffscreenImage.isNull())
        return;
    {
        QPainter painter(target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, OffscreenImage);
    }
    NoteBitmapShown(*PlotBox1);
    // The transient marks are gone with the copy: nothing of them is left to erase.
    Interaction().crossHairShown = false;
    database_.rubber_band_erased = true;
    ShowViewChanges();
}

void CadViewPanel::ShowViewChanges() {
    PlotBox1->Canvas()->Flush();
    if (parent_->HandleAllocated())
        parent_->Handle()->update();
}

void CadViewPanel::DrawDragRect(TCanvas* canvas, const TRect& rect) {
    TPenRecall pen(canvas->Pen());
    TBrushRecall brush(canvas->Brush());
    canvas->Pen().SetMode(pmNot);
    canvas->Pen().SetWidth(1);
    canvas->Pen().SetStyle(psDot);
    canvas->Brush().SetStyle(bsClear);
    canvas->Rectangle(rect);
}

void CadViewPanel::PaintView() {
    if (RedrawPending)
        ForceRedraw();
    else
        RefreshFromBitmap();
}

void CadViewPanel::RedrawAtNextPaint() {
    RedrawPending = true;
    PlotBox1->Invalidate();
}
