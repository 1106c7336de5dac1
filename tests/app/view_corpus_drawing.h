#pragma once

// A fixture that draws the corpus boards (view_corpus_boards.h) into a 960 x 540 view, one
// board after the other, each through the windows the tests look through.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "app/view_document_drawing.h"
#include "mware/database_fixture.h"
#include "support/gerber_document.h"
#include "view_corpus_boards.h"

namespace view_test {

class CorpusDrawing : public db_test::database_fixture {
protected:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    CorpusDrawing() : box(nullptr) {
        box.SetBounds(0, 0, kWidth, kHeight);
        box.SetMirror(false, true);
    }

    using Drawing = void (*)(Usrvcl::TAPCadBox*, TCanvas*, int, int, mware::mware_basis&, bool,
                             view::TContinueFn, int);
    // The document drawn by drawing over a magenta picture.
    QImage Draw(Drawing drawing) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        TCanvas canvas(&image);
        drawing(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
        canvas.Flush();
        return image;
    }

    using BoardCheck = std::function<void(const std::vector<std::filesystem::path>& files,
                                          const std::vector<Usrvcl::rect2>& windows)>;
    // Loads each corpus board alone into the document and hands it to check; skips the test
    // when the corpus is missing.
    void ForEachCorpusBoard(const BoardCheck& check) {
        const auto boards = CorpusBoards();
        if (boards[0].empty() || boards[1].empty())
            GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        for (const auto& files : boards) {
            restart();
            std::vector<Usrvcl::rect2> windows;
            LoadCorpusBoard(db, props, files, windows);
            if (HasFatalFailure())
                return;
            check(files, windows);
        }
    }

    Usrvcl::TAPCadBox box;
};

} // namespace view_test
