#pragma once

// An offscreen Lumora with the real plug-ins installed as the installed tree has them (their
// files in the plug-in folder, named by the CAD modes' command definitions), a corpus board
// loaded as the user loads it, and the plug-ins' commands run through the actions the shell's
// binding made for them.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Usrvcl/clear_type_dialog.h"
#include "Usrvcl/modal_runner.h"
#include "app/artwork_format_dialog.h"
#include "app/contour_param_dialog.h"
#include "app/host_api/host_api.h"
#include "modal_driver.h"
#include "mware/condition_file.h"
#include "mware/contour_sources.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/gerber_document.h"

inline std::string CorpusCopper(const std::string& board, const std::string& side) {
    return (std::filesystem::path(QX_CORPUS_DIR) / "kicad" / board / "rs274x" /
            (board + "-" + side + "_Cu.gbr"))
        .string();
}

class PluginShell : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        if (!fs::exists(CorpusCopper("carte_test", "F")))
            GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
        fs::copy_file(QX_AUXDEV, shell_.plugins() + "/auxdev.so");
        fs::copy_file(QX_AUXTEST, shell_.plugins() + "/auxtest.so");
        dialogs::ResetScript();
        WriteTools();
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        // Wide enough for the tool bars to take one row, as the picks' view was made for.
        form_->SetBounds(form_->Left(), form_->Top(), kWindowWidth, kWindowHeight);
        ChooseFreeSnap(*form_);
        LoadDocument();
    }
    void TearDown() override {
        if (form_)
            form_->EndProcess();
        dialogs::ResetScript();
    }

    // The corpus board's top copper, loaded through the file command as the user loads it.
    virtual void LoadDocument() {
        chooser_.choose(CorpusCopper("carte_test", "F") + "\n");
        ModalDriver<TForm4> confirm{[](TForm4& dialog) { dialog.Button3->click(); }};
        form_->RunAction(form_->Action("FileLoadGerber"));
        ASSERT_EQ(confirm.handled(), 1);
        // The commands draw on the current layer; the corpus board's extent is kept clear.
        GetCurrentLayerHandle(board_, layer_);
        ASSERT_NE(layer_, 0);
        bool found = false;
        for (const mware::Prop_Board& b : form_->CadBasis.Props().boards)
            for (const mware::Prop_Layer& l : b.layer_props) {
                int board = b.handle, layer = l.handle;
                if (!found && has_data(board, layer, 0) > 0) {
                    found = MinMaxbyHandle(min_x_, min_y_, max_x_, max_y_, board, layer);
                    corpus_board_ = board;
                    corpus_layer_ = layer;
                }
            }
        ASSERT_TRUE(found) << "the corpus board's layer";
    }

    // Tools 0 and 1 of the outline table: 0.2 and 0.3 mm.
    void WriteTools() {
        mware::TMWConditions conditions;
        mware::SetDefaultConditions(conditions);
        conditions.Outlines.assign(30, 0.0);
        conditions.Outlines[0] = 0.2;
        conditions.Outlines[1] = 0.3;
        int code = 0;
        ASSERT_TRUE(mware::WriteConditionFile(shell_.data_file("Standard.cnd"), conditions, code));
    }

    // The corpus board's copper of both sides converted into isolation contours by the
    // engine, `passes` passes of tools 0, 1 ...: the machining layers of the process board
    // (layer types 6 and 7) hold them. False without that board in the corpus.
    bool ConvertCorpusBoard(const std::string& name, int passes) {
        if (!std::filesystem::exists(CorpusCopper(name, "F")))
            return false;
        mware::mware_basis& db = form_->CadBasis;
        const int top = testing_support::add_gerber_board(db, CorpusCopper(name, "F"));
        const int bottom = testing_support::add_gerber_board(db, CorpusCopper(name, "B"));
        testing_support::set_board_layer_kinds(db, top, mware::tcEtchTop);
        testing_support::set_board_layer_kinds(db, bottom, mware::tcEtchBottom);
        const auto previous = Usrvcl::SetModalRunner([passes](QDialog& dialog) {
            auto* contour = dynamic_cast<TForm9*>(&dialog);
            if (!contour)
                return int(QDialog::Rejected); // nothing earlier to clear
            contour->show();
            contour->Edit(1)->setText(QString::number(passes));
            for (int pass = 0; pass < passes; ++pass)
                contour->Edit(3 + pass)->setText(QString::number(pass));
            contour->Button(1)->click();
            const int result = contour->result();
            contour->hide();
            return result;
        });
        form_->TransTransContoraExecute(nullptr);
        Usrvcl::SetModalRunner(previous);
        return true;
    }

    // The action the binding made for a plug-in command.
    TAction* Command(const std::string& name) {
        return dynamic_cast<TAction*>(form_->FindComponent(name));
    }
    void Run(const std::string& name) {
        TAction* action = Command(name);
        ASSERT_NE(action, nullptr) << name << " is not bound";
        form_->RunAction(action);
    }

    // A place beside the corpus board's figures, clear of them.
    double BesideX() const { return max_x_ + 20; }
    double BesideY() const { return (min_y_ + max_y_) / 2; }
    // The view shows the board and whatever was added beside it.
    void ShowAll() {
        form_->ZoomWhole();
        form_->CadView->ForceRedraw();
    }

    // The live figures of the current layer, as the host lists them.
    std::vector<TGeomStructure1> Figures() {
        std::vector<TGeomStructure1> out;
        int count = 0;
        GetLayerPatterns(board_, layer_, out, count);
        return out;
    }
    std::set<int> Handles() {
        std::set<int> out;
        for (const auto& figure : Figures())
            out.insert(figure.third.pattern_handle);
        return out;
    }
    // The figures whose handles were not there before.
    std::vector<cutils::TutilsPath> Added(const std::set<int>& before) {
        std::vector<cutils::TutilsPath> out;
        for (const auto& figure : Figures())
            if (!before.count(figure.third.pattern_handle))
                out.push_back(figure.third);
        return out;
    }

    std::string Shown() const {
        std::string texts;
        for (const auto& shown : shell_.services.messages())
            texts += shown.text + "\n";
        return texts;
    }

    ShellFixture shell_;
    testing_support::ScriptedFileChooser chooser_;
    std::unique_ptr<TForm1> form_;
    int board_ = 0, layer_ = 0;
    int corpus_board_ = 0, corpus_layer_ = 0;
    double min_x_ = 0, min_y_ = 0, max_x_ = 0, max_y_ = 0;
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 720;
};
