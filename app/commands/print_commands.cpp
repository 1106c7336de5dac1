// The print command of the File menu: the dialog's layers and options drawn onto one page and
// sent to the printer the dialog chose.

#include "app/commands/print_commands.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>

#include "app/print_command.h"
#include "app/program_policy.h"
#include "platform/sysutils.h"
#include "platform/vcl/canvas.h"

void PrintCommands::Print() {
    // The calibration program prints nothing.
    if (ProgramPolicy().CalibrationBuild())
        return;
    TPrintForm1 dialog(&context_.database.Props());
    dialog.FCaptionFile = context_.user.CaptionFile();
    if (dialog.ShowModal() != 1)
        return;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    context_.database.GetDrawingExtents(min_x, min_y, max_x, max_y, 0, false);
    QPrinter& printer = *dialog.Printer;
    const PrintPageMetrics metrics = GetPrintPageMetrics(printer);
    const bool fit = !dialog.SizeScale1->isChecked();
    double numerator = 1, denominator = 1;
    // The two ratio fields are read only when the ratio is chosen, so their text cannot stop a
    // fitted print; fitting keeps 1 and 1.
    if (!fit) {
        numerator = StrToFloat(dialog.SizeScale2->text().toStdString());
        denominator = StrToFloat(dialog.SizeScale3->text().toStdString());
    }
    Usrvcl::trsm2 transform;
    if (!MakePrintTransform(metrics, min_x, min_y, max_x, max_y, fit, numerator, denominator,
                            transform))
        throw EConvertError("用紙サイズが不正です");
    // The whole page is held in memory at 4 bytes a pixel: 4960 by 7016 pixels take about 139 MB.
    QImage page(metrics.page_width_px, metrics.page_height_px, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the background must be filled before the layers are
    // drawn.
    page.fill(Qt::white);
    {
        // The inner block destroys the canvas before the finished image is handed to the printer's
        // painter.
        TCanvas canvas(&page);
        PrintLayers(canvas, metrics, context_.database, transform, dialog.Monochrome1->isChecked(),
                    dialog.NegaPrint->isChecked(), dialog.XMirror1->isChecked(),
                    dialog.FPrintItems);
    }
    printer.setDocName("Lumora 1.0");
    // Puts the painter's origin at the paper's corner instead of the printable area's, to match
    // the full-paper rectangle the image is stretched over below.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw EInOutError("The printer cannot be used.");
    painter.drawImage(printer.paperRect(QPrinter::DevicePixel), page);
    painter.end();
}
