// "Save G-code..." as the user runs it in a CAM mode: the board converted by qxpath-cam (run as
// its own process, which saves the converted document beside its program), loaded through the
// File menu, saved through the command's dialog and the save dialog: Lumora writes the very
// program qxpath-cam wrote. The dialog keeps its choice in the settings; a document without
// machining paths is told so.

#include <gtest/gtest.h>

#include <memory>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "app/gcode_save_dialog.h"
#include "app/machine_link_binding.h"
#include "modal_driver.h"
#include "platform/child_process.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"
#include "tests/gcode/cam_board_files.h"

#include "menu_actions.h"
#include "mware/height_map_file.h"

namespace {

using testing_support::file_contents;

constexpr const char* kCamMode = "ModeCAMMosaic2";

class GcodeSaveCommand : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        // As the program's shell does: the machine link works on the window's settings, which
        // choosing a CAM mode reads from the mode's machine line.
        binding_ = std::make_unique<TMachineLinkBinding>(form_->Machine, *form_->Loop);
    }

    std::string File(const std::string& name) const { return dir_.file(name); }

    void EnterCamMode() {
        form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent(kCamMode)));
        ASSERT_EQ(form_->Mode->CurrentModeName, kCamMode);
    }

    // qxpath-cam on the board the test wrote: its program and the document it converted.
    void ConvertWithTheProgram(const std::vector<std::string>& options,
                               const std::string& program = "cam.nc",
                               const std::string& document = "board.vlt") {
        gcode_test::write_board(dir_.path());
        platform::ChildStart start;
        start.arguments = {QX_CAM_PROGRAM, "-o", File(program), "--document", File(document)};
        start.arguments.insert(start.arguments.end(), options.begin(), options.end());
        for (const char* name : {"board-F_Cu.gbr", "board-Edge_Cuts.gbr", "board-PTH.drl"})
            start.arguments.push_back(File(name));
        const platform::ChildOutcome outcome = platform::run_child(start);
        ASSERT_TRUE(outcome.exited);
        ASSERT_EQ(outcome.exit_code, 0);
    }

    void Load(const std::string& document) {
        files_.choose(document);
        form_->RunAction(form_->Action("FileLoad"));
        ASSERT_EQ(form_->DocumentPath, document);
    }

    // The command with the user answering its dialog by `act` and saving as `target`.
    void Save(const std::string& target, const std::function<void(TGcodeSaveDialog&)>& act) {
        files_.choose(target);
        ModalDriver<TGcodeSaveDialog> user([&](TGcodeSaveDialog& dialog) {
            act(dialog);
            dialog.Button1->click();
        });
        form_->RunAction(form_->Action("CAMSaveGcode"));
        EXPECT_EQ(user.handled(), 1);
    }

    std::string Setting(const char* key) {
        return TMemIniFile(shell_.data_file("qxpath.ini")).ReadString("GCode", key, "");
    }

    testing_support::TempDir dir_;
    testing_support::ScriptedFileChooser files_;
    std::unique_ptr<TMachineLinkBinding> binding_;
};

TEST_F(GcodeSaveCommand, TheCamModesOfferItInTheFileAndMachiningMenus) {
    EXPECT_EQ(form_->Action("CAMSaveGcode")->Caption, "Save G-code...");
    EnterCamMode();
    const std::vector<std::string> file = MenuActionNames(form_->MenuFile);
    EXPECT_NE(std::find(file.begin(), file.end(), "CAMSaveGcode"), file.end());
}

TEST_F(GcodeSaveCommand, LumoraSavesTheProgramQxpathCamWrote) {
    ConvertWithTheProgram({});
    Load(File("board.vlt"));
    EnterCamMode();
    std::vector<std::string> offered;
    Save(File("lumora.nc"), [&](TGcodeSaveDialog& dialog) {
        for (int row = 0; row < dialog.LayerList->count(); ++row)
            if (dialog.LayerList->item(row)->checkState() == Qt::Checked)
                offered.push_back(dialog.LayerList->item(row)->text().toStdString());
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"Mill_Top", "Drill", "Routing"}));
    const std::string lumora = file_contents(File("lumora.nc"));
    ASSERT_FALSE(lumora.empty());
    EXPECT_EQ(lumora, file_contents(File("cam.nc")));
    EXPECT_EQ(files_.requests().back().kind, TFileRequest::Save);
}

TEST_F(GcodeSaveCommand, TheBackSideInLinuxCncLikewiseAndTheChoiceIsKept) {
    ConvertWithTheProgram({"--side", "back", "--dialect", "linuxcnc"});
    Load(File("board.vlt"));
    EnterCamMode();
    Save(File("back.ngc"), [](TGcodeSaveDialog& dialog) {
        dialog.DialectBox->setCurrentIndex(1);
        dialog.SideBox->setCurrentIndex(1);
    });
    EXPECT_EQ(file_contents(File("back.ngc")), file_contents(File("cam.nc")));
    EXPECT_EQ(Setting("Dialect"), "linuxcnc");
    EXPECT_EQ(Setting("Side"), "back");
    EXPECT_EQ(Setting("LayerTypes"), "10,11") << "no bottom copper in the document";

    // The next time the dialog starts from the choice.
    Save(File("again.ngc"), [](TGcodeSaveDialog& dialog) {
        EXPECT_EQ(dialog.DialectBox->currentIndex(), 1);
        EXPECT_EQ(dialog.SideBox->currentIndex(), 1);
    });
    EXPECT_EQ(file_contents(File("again.ngc")), file_contents(File("back.ngc")));
}

TEST_F(GcodeSaveCommand, AProgramWithNothingToCutIsRefusedWithItsReason) {
    ConvertWithTheProgram({});
    Load(File("board.vlt"));
    EnterCamMode();
    // The machine skips every contour tool, and only the copper is chosen.
    for (mware::MillToolEntry& entry : form_->Machine.Tools.RinkTool)
        entry.Skip = 1;
    Save(File("skipped.nc"), [](TGcodeSaveDialog& dialog) {
        for (int row = 1; row < dialog.LayerList->count(); ++row)
            dialog.LayerList->item(row)->setCheckState(Qt::Unchecked);
    });
    EXPECT_FALSE(platform::file_exists(File("skipped.nc")));
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_EQ(shell_.services.messages().back().text,
              "The G-code was not written: The chosen layers have nothing to machine.");
}

// A height map over the test board (a tilted blank), as qxpath-cam --probe writes one.
void write_tilted_map(const std::string& path) {
    mware::height_map map;
    ASSERT_FALSE(mware::make_height_map({-3, -3, 36, 26}, 5, map));
    for (int row = 0; row < map.rows(); ++row)
        for (int column = 0; column < map.columns(); ++column) {
            const mware::height_map_point p = map.point(column, row);
            map.set_z(column, row, -0.2 + 0.008 * p.x - 0.006 * p.y);
        }
    ASSERT_FALSE(mware::write_height_map(path, map));
}

TEST_F(GcodeSaveCommand, TheDocumentsHeightMapLevelsTheProgram) {
    write_tilted_map(File("board.hmap"));
    ConvertWithTheProgram({"--height-map", File("board.hmap")});
    Load(File("board.vlt"));
    EnterCamMode();
    Save(File("lumora.nc"), [](TGcodeSaveDialog&) {});
    const std::string cam = file_contents(File("cam.nc"));
    EXPECT_NE(cam.find("(Levelled by a height map of 63 points"), std::string::npos);
    EXPECT_EQ(file_contents(File("lumora.nc")), cam);
}

TEST_F(GcodeSaveCommand, AHeightMapTakenFromTheFileMenuLevelsTheProgramAndIsSavedAgain) {
    EXPECT_EQ(form_->Action("FileLoadHeightMap")->Caption, "Load height map...");
    EXPECT_EQ(form_->Action("FileSaveHeightMap")->Caption, "Save height map...");
    write_tilted_map(File("board.hmap"));
    ConvertWithTheProgram({});
    ConvertWithTheProgram({"--height-map", File("board.hmap")}, "levelled.nc", "levelled.vlt");
    Load(File("board.vlt"));
    EnterCamMode();
    const std::vector<std::string> file = MenuActionNames(form_->MenuFile);
    EXPECT_NE(std::find(file.begin(), file.end(), "FileLoadHeightMap"), file.end());
    EXPECT_NE(std::find(file.begin(), file.end(), "FileSaveHeightMap"), file.end());

    // Nothing to save before a map is taken.
    form_->RunAction(form_->Action("FileSaveHeightMap"));
    EXPECT_EQ(shell_.services.messages().back().text, "The document has no height map to save.");
    files_.choose(File("board.hmap"));
    form_->RunAction(form_->Action("FileLoadHeightMap"));
    EXPECT_EQ(shell_.services.messages().back().text.rfind("The board follows the height map", 0),
              0u);
    Save(File("lumora.nc"), [](TGcodeSaveDialog&) {});
    EXPECT_EQ(file_contents(File("lumora.nc")), file_contents(File("levelled.nc")));

    files_.choose(File("again.hmap"));
    form_->RunAction(form_->Action("FileSaveHeightMap"));
    EXPECT_EQ(file_contents(File("again.hmap")), file_contents(File("board.hmap")));
}

TEST_F(GcodeSaveCommand, ADocumentWithoutMachiningPathsIsToldSo) {
    EnterCamMode();
    const std::size_t before = shell_.services.messages().size();
    form_->RunAction(form_->Action("CAMSaveGcode"));
    ASSERT_EQ(shell_.services.messages().size(), before + 1);
    EXPECT_EQ(shell_.services.messages().back().text, "No machining layer holds paths.");
    EXPECT_TRUE(files_.requests().empty()) << "no file asked for";
    EXPECT_FALSE(form_->Action("CAMSaveGcode")->Checked);
}

} // namespace
