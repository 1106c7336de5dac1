// The print command: where the drawing lands on the page for a ratio or fitted to the paper,
// what a chosen layer puts on the page in colour, monochrome, negative and mirrored, and the
// whole command printing into a file through its dialog.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "app/print_command.h"
#include "app/program_policy.h"
#include "dialog_test_support.h"
#include "platform/sysutils.h"
#include "platform/vcl/canvas.h"
#include "support/temp_dir.h"
#include "view_document_fixture.h"

namespace {

// A page of 100 x 100 mm at 100 dots per inch with margins of 10 mm.
PrintPageMetrics small_page() {
    return MakePrintPageMetrics(100, 100, 100, 100, 10, 10, 10, 10);
}

TEST(PrintTransform, RatioOrFitCentresTheDrawing) {
    const PrintPageMetrics m = small_page();
    EXPECT_EQ(m.printable_width_mm, 80);
    EXPECT_EQ(m.page_width_px, 393);
    const double px_per_mm = 100 * 0.0393701000062115;
    struct Case {
        const char* what;
        bool fit;
        double numerator, denominator;
        double extent_w, extent_h;
        bool ok;
        double scale; // device pixels per millimetre
    };
    const Case cases[] = {
        {"true size", false, 1, 1, 10, 10, true, px_per_mm},
        {"twice", false, 2, 1, 10, 10, true, 2 * px_per_mm},
        {"a numerator of 0", false, 0, 1, 10, 10, true, 0},
        {"a denominator of 0", false, 1, 0, 10, 10, false, 0},
        {"fitted: the smaller side decides", true, 1, 1, 40, 20, true, 2 * px_per_mm},
        {"fitted line without width", true, 1, 1, 0, 20, false, 0},
    };
    for (const Case& c : cases) {
        Usrvcl::trsm2 t;
        ASSERT_EQ(MakePrintTransform(m, -c.extent_w / 2, 5, c.extent_w / 2, 5 + c.extent_h, c.fit,
                                     c.numerator, c.denominator, t),
                  c.ok)
            << c.what;
        if (!c.ok)
            continue;
        EXPECT_NEAR(t.s.x(), c.scale, 1e-9) << c.what;
        EXPECT_NEAR(t.s.y(), -c.scale, 1e-9) << c.what << ": y points up on paper";
        // The middle of the extent lands on the middle of the sheet.
        EXPECT_NEAR(t.s.x() * 0 + t.t.x(), m.page_width_px / 2.0, 1e-9) << c.what;
        EXPECT_NEAR(t.s.y() * (5 + c.extent_h / 2) + t.t.y(), m.page_height_px / 2.0, 1e-9)
            << c.what;
    }
}

class PrintPage : public ViewDocumentTest {
public:
    void SetUp() override {
        ViewDocumentTest::SetUp();
        // A filled square of 10 mm right of the middle of the drawing, and a line left of it
        // that sets the drawing's middle at the origin.
        std::vector<cutils::TutilsVertex> square{{5, -5}, {15, -5}, {15, 5}, {5, 5}, {5, -5}};
        const mware::mware_basis::object_list paths{
            {-1, cutils::TutilsPath(true, true, true, square)}};
        ASSERT_TRUE(db().AddPathsToLayer(paths, board, layer));
        AddLine({{-15, -5}, {-15, 5}});
        for (const auto& b : form->CadBasis.Props().boards)
            for (const auto& l : b.layer_props)
                if (b.handle == board && l.handle == layer)
                    fill = static_cast<TColor>(l.fill_color);
    }

    // The page printed at true size with the options; the pixel at document point p.
    QImage Print(bool monochrome, bool negative, bool mirror, bool chosen = true) {
        const PrintPageMetrics m = small_page();
        QImage page(m.page_width_px, m.page_height_px, QImage::Format_RGB32);
        page.fill(Qt::white);
        EXPECT_TRUE(MakePrintTransform(m, -15, -5, 15, 5, false, 1, 1, transform));
        TCanvas canvas(&page);
        TPrintItems items;
        if (chosen)
            items.push_back({board, layer});
        PrintLayers(canvas, m, db(), transform, monochrome, negative, mirror, items);
        return page;
    }
    TColor At(const QImage& page, double x, double y) {
        const int px = static_cast<int>(transform.s.x() * x + transform.t.x());
        const int py = static_cast<int>(transform.s.y() * y + transform.t.y());
        return FromQColor(page.pixelColor(px, py));
    }

    Usrvcl::trsm2 transform;
    TColor fill = 0;
};

TEST_F(PrintPage, ChosenLayersPrintInTheirColoursOrMonochrome) {
    struct Case {
        const char* what;
        bool monochrome, negative, mirror, chosen;
        TColor inside, outside; // at (10, 0) and at (0, 0); kLayerFill: the layer's colour
    };
    const TColor white = clWhite, black = clBlack, kLayerFill = 0x7FFFFFFF;
    const Case cases[] = {
        {"layer colours", false, false, false, true, kLayerFill, white},
        {"negative without monochrome is ignored", false, true, false, true, kLayerFill, white},
        {"monochrome", true, false, false, true, black, white},
        {"monochrome negative", true, true, false, true, white, black},
        {"a layer not chosen", false, false, false, false, white, white},
    };
    for (const Case& c : cases) {
        const QImage page = Print(c.monochrome, c.negative, c.mirror, c.chosen);
        EXPECT_EQ(At(page, 10, 0), c.inside == kLayerFill ? fill : c.inside) << c.what;
        EXPECT_EQ(At(page, 0, 0), c.outside) << c.what;
    }
}

TEST_F(PrintPage, MirrorPutsTheSquareOnTheOtherSide) {
    const QImage plain = Print(true, false, false);
    const QImage mirrored = Print(true, false, true);
    const PrintPageMetrics m = small_page();
    const int y = m.page_height_px / 2;
    // The square lies right of the middle; mirrored about the printable part's middle it lies
    // left of it.
    const int square = static_cast<int>(transform.s.x() * 10 + transform.t.x());
    const int axis = m.page_width_px - m.offset_x_px;
    EXPECT_EQ(FromQColor(plain.pixelColor(square, y)), clBlack);
    EXPECT_EQ(FromQColor(mirrored.pixelColor(axis - square, y)), clBlack);
    EXPECT_EQ(FromQColor(mirrored.pixelColor(square, y)), clWhite);
}

TEST_F(PrintPage, TheCommandPrintsThroughItsDialogIntoAFile) {
    testing_support::TempDir dir;
    const std::string pdf = dir.file("page.pdf");
    struct Case {
        const char* what;
        bool ok;
    };
    for (const Case& c : {Case{"cancelled", false}, Case{"printed", true}}) {
        ScopedUser user(ScopedUser::For<TPrintForm1>([&](TPrintForm1& dialog) {
            dialog.Printer->setOutputFormat(QPrinter::PdfFormat);
            dialog.Printer->setOutputFileName(QString::fromStdString(pdf));
            (c.ok ? dialog.OK1 : dialog.Cancel1)->click();
        }));
        form->Action("FilePrint")->OnExecute(nullptr);
        EXPECT_EQ(std::filesystem::exists(pdf), c.ok) << c.what;
    }
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    // A ratio that cannot be computed prints nothing and fails the command (the dialog's own
    // check is passed by closing it directly).
    std::filesystem::remove(pdf);
    ScopedUser zero(ScopedUser::For<TPrintForm1>([&](TPrintForm1& dialog) {
        dialog.Printer->setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer->setOutputFileName(QString::fromStdString(pdf));
        dialog.SizeScale1->setChecked(true);
        dialog.SizeScale3->setText("0");
        dialog.done(1);
    }));
    EXPECT_THROW(form->Action("FilePrint")->OnExecute(nullptr), EConvertError);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintPage, TheCalibrationProgramPrintsNothing) {
    bool asked = false;
    ScopedUser user(ScopedUser::For<TPrintForm1>([&](TPrintForm1& dialog) {
        asked = true;
        dialog.done(1);
    }));
    ChooseProgram(TarsisProgram());
    form->Action("FilePrint")->OnExecute(nullptr);
    ChooseProgram(LumoraProgram());
    EXPECT_FALSE(asked);
}

} // namespace
