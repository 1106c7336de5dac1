// The format dialog built for default conditions (the format block of a board of the snapshot,
// stored into the dialog's copy and handed to the caller's snapshot) and its view of the lines
// of the file being loaded.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "app/artwork_format_dialog.h"
#include "app/cad_list_kind_dialog.h"
#include "app/information_window.h"
#include "file_command_fixture.h"
#include "information_window_lines.h"
#include "modal_driver.h"
#include "mware/cad_kinds.h"
#include "platform/folders.h"
#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <fstream>

namespace {

cutils::TGerber274Param format(int zero, bool absolute, int integer, int decimal, bool inch) {
    cutils::TGerber274Param p;
    p.fs_given = true;
    p.zero_omission = zero;
    p.absolute = absolute;
    p.x_int_digits = p.y_int_digits = integer;
    p.x_dec_digits = p.y_dec_digits = decimal;
    p.mo_given = true;
    p.inch = inch;
    return p;
}

mware::Prop_Board board(int handle, mware::TCadBoardType type,
                        const cutils::TGerber274Param& param) {
    mware::Prop_Board b("board " + std::to_string(handle));
    b.handle = handle;
    b.board_type = type;
    b.gerber_param = param;
    return b;
}

// A system board (handle 3, leading zeros omitted, absolute, 2.4 inch) and a drill board
// (handle 7, trailing zeros omitted, incremental, 3.3 millimetres).
mware::TProp_Cad snapshot() {
    mware::TProp_Cad props;
    props.boards.push_back(board(3, mware::tbSystem, format(1, true, 2, 4, true)));
    props.boards.push_back(board(7, mware::tbDrill, format(2, false, 3, 3, false)));
    return props;
}

void choose(QGroupBox* group, int item) {
    group->findChild<QRadioButton*>(group->objectName() + "Item" + QString::number(item))->click();
}

TEST(ArtworkFormatConditions, TheBoardWithTheHandleFillsTheControls) {
    struct Case {
        const char* what;
        int handle;
        std::array<int, 5> shown; // zero suppression, coordinates, unit, integer, decimal digits
    };
    const Case cases[] = {
        {"the system board", 3, {0, 0, 0, 2, 4}},
        {"the drill board", 7, {1, 1, 1, 3, 3}},
        {"no handle: the boards of the artwork type", -1, {0, 0, 0, 2, 4}},
        {"no board with the handle: the design state", 11, {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        mware::TProp_Cad props = snapshot();
        TForm4 dialog(props, c.handle, 1, true);
        EXPECT_EQ(dialog.CallerKind, 0) << c.what;
        EXPECT_EQ(dialog.LoadMode, 0) << c.what;
        const std::array<int, 5> shown{
            TForm4::ItemIndex(dialog.RadioGroup1), TForm4::ItemIndex(dialog.RadioGroup2),
            TForm4::ItemIndex(dialog.RadioGroup3), dialog.ComboBox5->currentIndex(),
            dialog.ComboBox6->currentIndex()};
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_FALSE(dialog.Button4->isVisibleTo(&dialog)) << c.what;
    }
}

TEST(ArtworkFormatConditions, EveryStoreWritesTheBoardOfTheCopyIntoTheCallersSnapshot) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    mware::TProp_Cad props = snapshot();
    TForm4 dialog(props, 7, 1, true);
    dialog.CallerKind = 1;
    dialog.ExtentsSource = 0;
    ModalDriver<TForm4> user([](TForm4& shown) {
        // A format change stores at once.
        choose(shown.RadioGroup1, 0);
        choose(shown.RadioGroup3, 0);
        shown.ComboBox6->setCurrentIndex(5);
        shown.Button3->click();
    });
    ASSERT_EQ(dialog.ShowModal(), 1);
    const cutils::TGerber274Param& drill = props.boards[1].gerber_param;
    EXPECT_EQ(drill.zero_omission, 1);
    EXPECT_FALSE(drill.absolute);
    EXPECT_TRUE(drill.inch);
    EXPECT_EQ(drill.x_int_digits, 3);
    EXPECT_EQ(drill.x_dec_digits, 5);
    EXPECT_EQ(drill.y_dec_digits, 5);
    EXPECT_TRUE(props.boards[1].apertures_changed);
    EXPECT_EQ(props.boards[0].gerber_param.x_dec_digits, 4) << "other boards stay";
    EXPECT_FALSE(props.boards[0].apertures_changed);
    EXPECT_TRUE(services.messages().empty());
}

TEST(ArtworkFormatConditions, AnIncompleteFormatOrAMissingBoardStoresNothing) {
    struct Case {
        const char* what;
        int handle;
        std::function<void(TForm4&)> act;
    };
    const Case cases[] = {
        {"no board with the handle", 11,
         [](TForm4& shown) {
             choose(shown.RadioGroup1, 1);
             choose(shown.RadioGroup2, 1);
             choose(shown.RadioGroup3, 1);
             shown.ComboBox5->setCurrentIndex(1);
             shown.ComboBox6->setCurrentIndex(1);
         }},
        {"a digit box without choice", 3,
         [](TForm4& shown) {
             shown.ComboBox5->setCurrentIndex(-1);
             choose(shown.RadioGroup1, 1);
         }},
    };
    for (const Case& c : cases) {
        const mware::TProp_Cad before = snapshot();
        mware::TProp_Cad props = before;
        TForm4 dialog(props, c.handle, 1, true);
        dialog.CallerKind = 1;
        dialog.ExtentsSource = 0;
        ModalDriver<TForm4> user([&](TForm4& shown) {
            c.act(shown);
            shown.Button3->click();
        });
        ASSERT_EQ(dialog.ShowModal(), 1) << c.what;
        for (std::size_t i = 0; i < props.boards.size(); ++i) {
            EXPECT_EQ(props.boards[i].gerber_param.zero_omission,
                      before.boards[i].gerber_param.zero_omission)
                << c.what;
            EXPECT_EQ(props.boards[i].gerber_param.x_int_digits,
                      before.boards[i].gerber_param.x_int_digits)
                << c.what;
            if (c.handle == 11) {
                EXPECT_FALSE(props.boards[i].apertures_changed) << c.what;
            }
        }
    }
}

TEST(ArtworkFormatConditions, WithoutDataTheExtentsAndTheirButtonsGo) {
    mware::TProp_Cad props = snapshot();
    TForm4 dialog(props, 3, 1, true);
    dialog.CallerKind = 1;
    dialog.ExtentsSource = 0;
    bool checked = false;
    ModalDriver<TForm4> user([&](TForm4& shown) {
        for (QLabel* label : shown.ExtentLabels)
            EXPECT_FALSE(label->isVisible());
        EXPECT_FALSE(shown.PaintBox1->isVisible());
        EXPECT_FALSE(shown.Button2->isVisible());
        EXPECT_FALSE(shown.Button6->isVisible());
        EXPECT_FALSE(shown.CheckBox3->isVisible());
        EXPECT_FALSE(shown.Button4->isVisible());
        // As narrow as the format controls and the page's margins.
        EXPECT_LE(shown.width(), shown.GroupBox9->width() + 60);
        EXPECT_TRUE(shown.Button3->isVisible());
        EXPECT_LE(shown.Button1->geometry().right(), shown.width());
        checked = true;
        shown.Button1->click();
    });
    EXPECT_EQ(dialog.ShowModal(), 2);
    EXPECT_TRUE(checked);
}

// A load's dialog over the caller's format and table.
struct Load {
    Load() : form(props, -1, param, apertures, true) {}
    mware::TProp_Cad props;
    cutils::TGerber274Param param = format(1, true, 2, 4, false);
    std::vector<cutils::TAperture> apertures;
    TForm4 form;
};

TEST(ArtworkFileView, ShowsTheLinesOfTheFileInTheInformationWindow) {
    testing_support::TempDir dir;
    const std::string first = dir.file("first.gbr");
    const std::string second = dir.file("second.gbr");
    std::ofstream(first, std::ios::binary) << "%FSLAX24Y24*%\r\nG04 pads*\r\n\r\nM02*\r\n";
    std::ofstream(second, std::ios::binary) << "T1C0.8\nX1Y1";
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> rows; // the grid always ends with an empty row
    };
    const Case cases[] = {
        {"a file, line ends taken off", first, {"%FSLAX24Y24*%", "G04 pads*", "", "M02*", ""}},
        {"another file replaces the lines", second, {"T1C0.8", "X1Y1", ""}},
        {"a file that cannot be opened leaves one empty row", dir.file("missing.gbr"), {""}},
    };
    Load load;
    EXPECT_TRUE(load.form.Button4->isVisibleTo(&load.form));
    TForm3* window = nullptr;
    for (const Case& c : cases) {
        load.form.SourcePath = c.path;
        load.form.Button4->click();
        ASSERT_NE(load.form.InfoWindow(), nullptr) << c.what;
        if (window) {
            EXPECT_EQ(load.form.InfoWindow(), window) << "one window per dialog";
        }
        window = load.form.InfoWindow();
        EXPECT_TRUE(load.form.InfoWindowOpen);
        EXPECT_TRUE(window->isVisible()) << c.what;
        EXPECT_FALSE(window->Button2->isEnabled()) << c.what << ": no save";
        EXPECT_EQ(InformationLines(*window), c.rows) << c.what;
    }
    load.form.FormClose();
    EXPECT_EQ(load.form.InfoWindow(), nullptr);
    EXPECT_FALSE(load.form.InfoWindowOpen);
}

TEST(ArtworkFileView, TheWindowStaysUsableWhileTheDialogIsModalAndGoesWithIt) {
    testing_support::TempDir dir;
    const std::string path = dir.file("board.drl");
    std::ofstream(path) << "M48\nT1C0.8\n%\n";
    Load load;
    load.form.SourcePath = path;
    bool usable = false;
    ModalDriver<TForm4> user([&](TForm4& shown) {
        shown.Button4->click();
        TForm3* window = shown.InfoWindow();
        ASSERT_NE(window, nullptr);
        // The window belongs to the modal dialog, so the dialog's modality does not block it.
        QWidget* blocker = QApplication::activeModalWidget();
        usable = window->isVisible() && blocker == &shown && window->parentWidget() == &shown;
        shown.Button1->click();
    });
    EXPECT_EQ(load.form.ShowModal(), 2);
    EXPECT_TRUE(usable);
    EXPECT_EQ(load.form.InfoWindow(), nullptr) << "closing the dialog frees the window";
}

TEST(ArtworkFormatDialog, TheSketchDrawsTheBoxAndItsMarks) {
    Load load;
    const QImage image = load.form.PaintBox1->grab().toImage();
    const QRgb background = image.pixel(75, 60);
    struct Case {
        QPoint at;
        bool drawn;
    };
    const Case cases[] = {
        {{75, 20}, true}, {{75, 110}, true}, {{20, 65}, true},   {{130, 65}, true},  // box
        {{8, 20}, true},  {{8, 110}, true},  {{20, 122}, true},  {{130, 122}, true}, // marks
        {{8, 65}, false}, {{18, 20}, false}, {{75, 122}, false}, {{140, 65}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixel(c.at) != background, c.drawn) << c.at.x() << "," << c.at.y();
}

class ArtworkDialogOfALoad : public FileCommandFixture {};

// The loads hand the dialog their file, the data folder and the window's other CAD names: the
// file view shows the file, and the other-CAD list of the aperture page asks for the CAD
// system among those names.
TEST_F(ArtworkDialogOfALoad, ShowsTheFileAndOffersTheOtherCadSystems) {
    testing_support::TempDir dir;
    struct Case {
        const char* what;
        std::string file;
        const char* text;
        const char* command;
    };
    const Case cases[] = {
        {"Gerber", dir.file("board.gbr"),
         "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0.8*%\nD10*\nX10000Y10000D03*\nM02*\n", "FileLoadGerber"},
        {"drill", dir.file("board.drl"), "M48\nMETRIC,TZ\nT1C0.8\n%\nT1\nX1000Y1000\nM30\n",
         "FileLoadDrill"},
    };
    std::ofstream(platform::join_path(form->DataFolder, "APL.ini")) << "[CONVUNIT]\nORCAD=0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(c.file) << c.text;
        std::vector<std::string> first_lines;
        std::vector<std::string> offered;
        ModalDriver<TForm33> chooser([&](TForm33& shown) {
            for (int i = 0; i < shown.ComboBox1->count(); ++i)
                offered.push_back(shown.ComboBox1->itemText(i).toStdString());
            shown.Button2->click();
        });
        ModalDriver<TForm4> user([&](TForm4& shown) {
            EXPECT_EQ(shown.SourcePath, c.file);
            shown.Button4->click();
            if (shown.InfoWindow())
                first_lines = InformationLines(*shown.InfoWindow());
            shown.PageControl1->setCurrentWidget(shown.TabSheet1);
            EXPECT_TRUE(shown.Button2->isEnabled());
            shown.Button2->click();
            shown.Button1->click();
        });
        form->PendingOpenFileName = c.file;
        form->RunAction(form->Action(c.command));
        ASSERT_EQ(user.handled(), 1);
        ASSERT_FALSE(first_lines.empty());
        EXPECT_EQ(first_lines.front(),
                  std::string(c.text).substr(0, std::string(c.text).find('\n')));
        EXPECT_EQ(chooser.handled(), 1);
        EXPECT_EQ(offered, form->ApertureFormatNames);
        ASSERT_GT(offered.size(), 2u);
        EXPECT_EQ(offered[2], "Zuken PWS") << "the English caption file names the systems";
    }
}

// The drill load's notice that no pad confirms the format, and the readings with their
// extents, in both languages; a reading clicked puts its format into the controls.
TEST(ArtworkFormatReadings, TheNoticeAndTheReadingsSpeakTheLanguageOfTheCaptions) {
    struct Case {
        const char* captions;
        const char* notice_start;
        const char* first_row;
        const char* second_row;
    } cases[] = {
        {"qxpath_en.ini", "No pad of the document confirms",
         "1.5 inch trailing zeros suppressed: 8.13 x 0.64 mm",
         "2.4 inch trailing zeros suppressed: 81.28 x 6.35 mm (proposed)"},
        {"qxpath_jp.ini", "ドキュメントのパッドでは", "1.5 inch 末尾ゼロ省略: 8.13 x 0.64 mm",
         "2.4 inch 末尾ゼロ省略: 81.28 x 6.35 mm (提案)"},
    };
    for (const Case& c : cases) {
        Load load;
        load.form.CaptionFile = std::string(QX_SOURCE_DATA_DIR) + "/" + c.captions;
        mware::TDrillFormatCandidate one{1, 5, 1, 1, 0}, two{2, 4, 1, 1, 0};
        one.width = 8.128;
        one.height = 0.635;
        two.width = 81.28;
        two.height = 6.35;
        load.form.ShowFormatReadings({one, two}, 1);
        bool checked = false;
        ModalDriver<TForm4> user([&](TForm4& shown) {
            EXPECT_TRUE(shown.Label13->isVisible());
            EXPECT_EQ(shown.Label13->text().toStdString().rfind(c.notice_start, 0), 0u)
                << shown.Label13->text().toStdString();
            ASSERT_EQ(shown.ListBox1->count(), 2);
            EXPECT_EQ(shown.ListBox1->item(0)->text().toStdString(), c.first_row);
            EXPECT_EQ(shown.ListBox1->item(1)->text().toStdString(), c.second_row);
            EXPECT_EQ(shown.ListBox1->currentRow(), 1);
            // The first reading clicked: its digits in the controls.
            const QRect row = shown.ListBox1->visualItemRect(shown.ListBox1->item(0));
            ClickAt(shown.ListBox1->viewport(), row.center());
            EXPECT_EQ(shown.ComboBox5->currentIndex(), 1);
            EXPECT_EQ(shown.ComboBox6->currentIndex(), 5);
            EXPECT_EQ(TForm4::ItemIndex(shown.RadioGroup1), 1);
            EXPECT_EQ(TForm4::ItemIndex(shown.RadioGroup3), 0);
            checked = true;
            shown.Button3->click();
        });
        EXPECT_EQ(load.form.ShowModal(), 1) << c.captions;
        EXPECT_TRUE(checked) << c.captions;
        EXPECT_EQ(load.param.x_int_digits, 1) << c.captions;
        EXPECT_EQ(load.param.x_dec_digits, 5) << c.captions;
    }
}

// Fewer than two readings say nothing: the digits do not move the holes.
TEST(ArtworkFormatReadings, OneReadingShowsNoNotice) {
    Load load;
    load.form.ShowFormatReadings({mware::TDrillFormatCandidate{3, 3, 0, 0, 0}}, 0);
    EXPECT_TRUE(load.form.FormatReadings.empty());
    EXPECT_TRUE(load.form.Label13->isHidden());
    EXPECT_TRUE(load.form.ListBox1->isHidden());
}

} // namespace
