#pragma once

// A document drawn on an off-screen canvas of 200 x 100 pixels at ten pixels a millimetre, with
// y growing upwards from the bottom edge, and the picture kept, so that marks drawn over it can
// be checked against what was there.

#include <gtest/gtest.h>

#include "app/view_document_drawing.h"
#include "mware/database_fixture.h"

class ViewCanvasFixture : public db_test::database_fixture {
protected:
    ViewCanvasFixture() : box(nullptr), canvas(&image) {
        box.SetBounds(0, 0, 200, 100);
        box.SetMirror(false, true);
        box.SetScale(10);
        box.SetTranslation({0, 100});
    }

    // Draws the document and keeps the picture.
    void ShowDocument() {
        view::DrawDocument(&box, &canvas, 200, 100, db, false, nullptr, 0);
        canvas.Flush();
        before = image.copy();
    }

    bool Unchanged() {
        canvas.Flush();
        return image == before;
    }

    Usrvcl::TAPCadBox box;
    QImage image{200, 100, QImage::Format_RGB32};
    TCanvas canvas;
    QImage before;
};
