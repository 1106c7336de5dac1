// The layer colours command: the five system colours, the default layer colours and the
// templates named like the form's rows take the chosen palette positions; a cancel changes
// nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/main_window.h"
#include "app/settings_commands.h"
#include "app/system_colours_dialog.h"
#include "dialog_test_support.h"
#include "shell_fixture.h"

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
        DefineSystemColorExecute(*form_);
    }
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

} // namespace
