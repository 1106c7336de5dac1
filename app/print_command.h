#pragma once

// The print command: the document's chosen layers on one page of the printer, fitted to the
// printable area or at the ratio the user typed, centred on the page, optionally mirrored, in
// the layers' colours or in monochrome (black on white, or white on black for a negative).
// Each layer prints as its filled area (clear figures cut out) and then the outlines of its
// figures.

#include <vector>

#include "Usrvcl/composite2_drawing.h"
#include "app/print_settings_dialog.h"
#include "mware/mware_basis.h"

class QPrinter;
class TCanvas;

// What the print reads of the printer and the margins (millimetres), truncated to integers.
struct PrintPageMetrics {
    int printable_width_mm = 0;  // page width less the left and right margins
    int printable_height_mm = 0; // page height less the top and bottom margins
    int printable_width_px = 0;
    int printable_height_px = 0;
    int dpi_x = 0;
    int dpi_y = 0;
    int page_width_px = 0; // the whole sheet
    int page_height_px = 0;
    int offset_x_px = 0; // the left margin in pixels
    int offset_y_px = 0; // the top margin in pixels
};

// The metrics of a page of width x height millimetres at the resolution, with the margins.
PrintPageMetrics MakePrintPageMetrics(double page_width_mm, double page_height_mm, int dpi_x,
                                      int dpi_y, double left, double top, double right,
                                      double bottom);
// The same from the printer's page layout.
PrintPageMetrics GetPrintPageMetrics(const QPrinter& printer);

// Where the drawing of the extent lands on the page: at the ratio (fit false), or as large as
// the printable area holds (fit true); centred on the sheet, y upwards. False when the ratio
// cannot be computed (a zero or unusable denominator, or a drawing without width or height
// when fitted).
bool MakePrintTransform(const PrintPageMetrics& metrics, double min_x, double min_y, double max_x,
                        double max_y, bool fit, double numerator, double denominator,
                        Usrvcl::trsm2& transform);

// Paints the chosen layers of the current model on the canvas of a page of `metrics`.
void PrintLayers(TCanvas& canvas, const PrintPageMetrics& metrics, mware::mware_basis& db,
                 const Usrvcl::trsm2& transform, bool monochrome, bool negative, bool mirror,
                 const TPrintItems& items);

// The command's action "FilePrint" on the window's action manager.
// The command: the print settings dialog, then the page; a ratio that cannot be computed
// raises EConvertError "用紙サイズが不正です" before anything is printed.
