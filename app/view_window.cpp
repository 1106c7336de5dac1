// The CAD view of the main window: the paint box in the view panel, the off-screen bitmap that
// holds the drawn document, and the redraw entry points the commands call.

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <unordered_map>

#include "app/document_watch.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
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

void TForm1::CreateView() {
    PlotBox1 = new Usrvcl::TAPCadBox(this);
    PlotBox1->SetName("PlotBox1");
    // The main window handles every press, drag and wheel turn over the view itself.
    PlotBox1->Options = 0;
    PlotBox1->SetControlStyle(PlotBox1->ControlStyle() & ~csClickEvents);
    // Document y grows upwards; the view's pixel rows grow downwards.
    PlotBox1->SetMirror(false, true);
    PlotBox1->SetColor(clBlack);
    PlotBox1->SetAlign(alClient);
    PlotBox1->SetParent(Panel3);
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
    // From here on the view follows the database's change notices (the layer tree does so
    // from its making).
    new DocumentWatch(*this);
}

void TForm1::TakeViewSettings() {
    if (Settings.WheelScrollMin > 0)
        Interaction().scrollStep = Settings.WheelScrollMin;
    Interaction().cursorType = Settings.CursorType;
    if (Settings.SearchAreaByPixel > 0)
        Interaction().searchAreaPixels = Settings.SearchAreaByPixel;
    if (Settings.MaxCandidateNum > 0)
        Interaction().maxCandidates = Settings.MaxCandidateNum;
    decimalPlaces =
        Settings.DecimalPlaces >= 1 && Settings.DecimalPlaces <= 19 ? Settings.DecimalPlaces : 3;
    coordinateFormat = "%1." + std::to_string(decimalPlaces) + "f";
    CadBasis.grid_shown = Settings.GridView;
    Action("ViewGrid")->Checked = CadBasis.grid_shown;
}

bool TForm1::FitOffscreenBitmap() {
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

void TForm1::PlotBox1Paint(TObject*) {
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

void TForm1::ForceRedraw() {
    FitOffscreenBitmap();
    // A redraw asked for while one runs (from what the look into the queue delivered) is made
    // when the running one has ended.
    if (OffscreenImage.isNull() || !database_started_ || redrawRunning_) {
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
                           OffscreenImage.height(), CadBasis, false,
                           &TRedrawInterrupt::ContinueDrawing, 0);
        whole = !interrupt.Stopped();
        redrawRunning_ = false;
    }
    // The selection is part of what the view shows until it is cleared, so a redraw keeps it.
    view::DrawSelectedGeoms(PlotBox1, &OffscreenCanvas, CadBasis, 0, false);
    view::DrawSelectedGeoms(PlotBox1, &OffscreenCanvas, CadBasis, 0, true);
    // The marks of the running command stay on the view and the bitmap alike, so drawing
    // them once more takes them away from both.
    view::DrawCrossAndArrowMarks(PlotBox1, &OffscreenCanvas, CadBasis);
    OffscreenCanvas.Flush();
    RedrawPending = !whole;
    RefreshFromBitmap();
    // A stopped redraw is made whole after the events that stopped it, unless they redraw the
    // view themselves.
    if (!whole && Panel3->HandleAllocated())
        QTimer::singleShot(0, Panel3->Handle(), [this] {
            if (RedrawPending)
                ForceRedraw();
        });
}

void TForm1::RepaintDocument() {
    ForceRedraw();
    Interaction().rubberSkipErase = 1;
}

void TForm1::RefreshFromBitmap() {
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
    CadBasis.rubber_band_erased = true;
    ShowViewChanges();
}

void TForm1::ShowViewChanges() {
    PlotBox1->Canvas()->Flush();
    if (Panel3->HandleAllocated())
        Panel3->Handle()->update();
}

void TForm1::DrawDragRect(TCanvas* canvas, const TRect& rect) {
    TPenRecall pen(canvas->Pen());
    TBrushRecall brush(canvas->Brush());
    canvas->Pen().SetMode(pmNot);
    canvas->Pen().SetWidth(1);
    canvas->Pen().SetStyle(psDot);
    canvas->Brush().SetStyle(bsClear);
    canvas->Rectangle(rect);
}
