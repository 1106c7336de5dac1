// The layer colours command: the five system colours, the default layer colours and the
// templates named like the form's rows take the chosen palette positions; the background
// picture is read from a chosen file, scaled by the form's two numbers and drawn under the
// document; a cancel changes nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

#include "app/commands/settings_commands.h"
#include "app/system_colours_dialog.h"
#include "dialog_test_support.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/temp_dir.h"

#include <fstream>

#include <string>

namespace {

class LayerColours : public StartedWindowTest {
protected:
    // Runs the command; the user's part sets the form and presses OK (or Cancel).
    void Run(std::function<void(TForm17&)> act, bool ok = true) {
        ScopedUser user(ScopedUser::For<TForm17>([&](TForm17& form) {
            act(form);
            (ok ? form.Button1 : form.Button2)->click();
        }));
        form_->Registry->Family<SettingsCommands>().SystemColours();
    }
    std::string PictureFile(int width, int height, QRgb colour, const char* format = "JPG") {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = dir_.file(std::string("picture.") + format);
        image.save(QString::fromStdString(path), format, 100);
        return path;
    }
    testing_support::TempDir dir_;
};

TEST_F(LayerColours, ColoursReachTheDatabaseTheDefaultsAndTheNamedTemplates) {
    ASSERT_FALSE(form_->CadFolders.empty());
    // Two templates of one name both take the row's colour.
    std::string first_name;
    mware::TCadLayer twin;
    for (const mware::TCadFolder& folder : form_->CadFolders)
        if (!folder.layers.empty()) {
            first_name = folder.layers.front().name;
            twin = folder.layers.front();
            break;
        }
    form_->CadFolders.back().layers.push_back(twin);
    const auto before = form_->Settings.DefaultLayerColors;
    std::string label6;
    Run([&](TForm17& f) {
        label6 = f.Label6->text().toStdString();
        f.ComboBox1->setCurrentIndex(3);
        f.ComboBox4->setCurrentIndex(0);
        f.ComboBox6->setCurrentIndex(9);  // row 0: default position 0
        f.ComboBox8->setCurrentIndex(12); // row 4: default position 6
    });
    EXPECT_EQ(label6, first_name);
    EXPECT_EQ(form_->CadBasis.system_color_index.grid, 3);
    EXPECT_EQ(form_->CadBasis.system_color_index.background, 0);
    EXPECT_EQ(form_->Settings.DefaultLayerColors[0], 9);
    EXPECT_EQ(form_->Settings.DefaultLayerColors[6], 12);
    EXPECT_EQ(form_->Settings.DefaultLayerColors[4], before[4]) << "position 4 is not the form's";
    const TColor chosen = form_->CadBasis.system_palette[9];
    int recoloured = 0;
    for (const mware::TCadFolder& folder : form_->CadFolders)
        for (const mware::TCadLayer& layer : folder.layers)
            if (layer.name == first_name) {
                EXPECT_EQ(layer.color1, chosen);
                EXPECT_EQ(layer.color3, chosen);
                ++recoloured;
            }
    EXPECT_GE(recoloured, 2);
    EXPECT_EQ(form_->CadBasis.templates.back().layers.back().color1, chosen)
        << "the database has the templates";

    const auto indexes = form_->CadBasis.system_color_index.grid;
    Run([](TForm17& f) { f.ComboBox1->setCurrentIndex(7); }, false);
    EXPECT_EQ(form_->CadBasis.system_color_index.grid, indexes) << "a cancel changes nothing";
}

TEST_F(LayerColours, APictureIsReadScaledAndDrawnUnderTheDocument) {
    const std::string red = PictureFile(10, 8, qRgb(255, 0, 0));
    testing_support::ScriptedFileChooser files;
    files.choose(red);
    Run([](TForm17& f) {
        f.CheckBox1->setChecked(true);
        f.Edit1->setText("10");
        f.Edit2->setText("20");
    });
    const mware::TBackgroundPicture& picture = form_->CadBasis.background_picture;
    ASSERT_TRUE(picture.shown());
    EXPECT_EQ(picture.width, 10);
    EXPECT_EQ(picture.height, 8);
    EXPECT_DOUBLE_EQ(picture.size_x, 20.0);
    EXPECT_DOUBLE_EQ(picture.size_y, 16.0);
    ASSERT_FALSE(files.requests().empty());
    EXPECT_NE(files.requests().back().filter.find("*.jpg"), std::string::npos);

    // Drawn under the document: a picture of 2 m covers the whole view, and where no grid
    // point lies the view shows it.
    files.cancel();
    Run([](TForm17& f) {
        f.Edit1->setText("10");
        f.Edit2->setText("2000");
    });
    form_->CadBasis.HideGrid();
    form_->CadView->ForceRedraw();
    const QImage& view = form_->CadView->OffscreenImage;
    ASSERT_FALSE(view.isNull());
    const QColor drawn = view.pixelColor(view.width() / 3, view.height() / 3);
    EXPECT_GT(drawn.red(), 200);
    EXPECT_LT(drawn.green(), 60);
    form_->CadBasis.background_picture.mode = 0;
    form_->CadView->ForceRedraw();
    EXPECT_NE(view.pixelColor(view.width() / 3, view.height() / 3), drawn) << "not shown: gone";
    form_->CadBasis.background_picture.mode = 1;

    // A cancelled file dialog keeps the picture and takes the new scale.
    files.cancel();
    Run([](TForm17& f) {
        f.Edit1->setText("10");
        f.Edit2->setText("5");
    });
    EXPECT_TRUE(picture.shown());
    EXPECT_DOUBLE_EQ(picture.size_x, 5.0);

    // A file that is no picture is reported and the old picture stays.
    const std::string text = dir_.file("notes.jpg");
    std::ofstream(text) << "no picture";
    files.choose(text);
    const std::size_t messages = shell_.services.messages().size();
    Run([](TForm17&) {});
    EXPECT_EQ(shell_.services.messages().size(), messages + 1);
    EXPECT_EQ(picture.width, 10);

    // Unticked: not shown.
    Run([](TForm17& f) { f.CheckBox1->setChecked(false); });
    EXPECT_FALSE(picture.shown());
}

TEST_F(LayerColours, ABitmapChosenThroughItsFilterEntryIsReadToo) {
    testing_support::ScriptedFileChooser files;
    files.choose(PictureFile(4, 4, qRgb(0, 0, 255), "BMP"));
    Run([](TForm17& f) { f.CheckBox1->setChecked(true); });
    EXPECT_EQ(form_->CadBasis.background_picture.width, 4);
}

} // namespace
