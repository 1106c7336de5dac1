// The shipped caption files against the CAD dialogs: every caption key of a dialog's section
// names a control the dialog has, so that no text of the user's language is lost to a wrong
// name, and the English file gives the dialogs their English texts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "Usrvcl/dialog_captions.h"
#include "Usrvcl/radio_group_box.h"
#include "app/about_box.h"
#include "app/aperture_editor.h"
#include "app/artwork_format_dialog.h"
#include "app/cad_list_kind_dialog.h"
#include "app/element_measuring_window.h"
#include "app/information_window.h"
#include "app/layer_choice_dialog.h"
#include "app/layer_multiple_select.h"
#include "app/layer_properties_dialog.h"
#include "app/point_names_dialog.h"
#include "app/print_settings_dialog.h"
#include "app/progress_window.h"
#include "app/system_colours_dialog.h"
#include "app/system_settings_dialog.h"
#include "platform/ini_file.h"
#include "support/caption_texts.h"

#include <functional>
#include <memory>

namespace {

// What stands before the suffix is the control's object name: RadioGroup6.Items.Strings leads to
// RadioGroup6. The window title has the bare key Caption, without a dot, and keys with other
// endings are passed over.
const std::string kCaptionSuffix = ".Caption";
const std::string kItemsSuffix = ".Items.Strings";

using testing_support::EndsWith;
using testing_support::ShownText;

// Pairs a section of the caption files with a way to build its dialog. It holds a function and not
// a dialog because the table is filled before main, when no QApplication exists yet and a widget
// may not be created.
struct Dialog {
    const char* section;
    std::function<std::unique_ptr<QWidget>()> make;
};

// What the dialogs are built from; they only need to exist.
mware::TProp_Cad g_props;
// Some dialogs take these by pointer or reference. At namespace scope they outlive every dialog,
// and the table's functions can use them without a capture.
std::vector<cutils::TAperture> g_apertures;
cutils::TGerber274Param g_param;

const Dialog kDialogs[] = {
    {"Form3", [] { return std::make_unique<TForm3>(); }},
    {"Form4", [] { return std::make_unique<TForm4>(g_props, -1, g_param, g_apertures, true); }},
    {"Form6", [] { return std::make_unique<TForm6>(&g_apertures, 1, true); }},
    {"Form7", [] { return std::make_unique<TForm7>(nullptr, &g_props, 0, 0); }},
    {"Form10", [] { return std::make_unique<TForm10>(); }},
    {"Form12", [] { return std::make_unique<TForm12>(); }},
    {"Form17", [] { return std::make_unique<TForm17>(nullptr, std::vector<TColor>(16)); }},
    {"Form20", [] { return std::make_unique<TForm20>(); }},
    {"Form22", [] { return std::make_unique<TForm22>(); }},
    {"Form23", [] { return std::make_unique<TForm23>(); }},
    {"LayerMultipleSelect", [] { return std::make_unique<TLayerMultipleSelect>(); }},
    {"Form33", [] { return std::make_unique<TForm33>(); }},
    {"AboutBox", [] { return std::make_unique<TAboutBox>(); }},
    {"PrintForm1", [] { return std::make_unique<TPrintForm1>(&g_props); }},
    {"PrintLayerForm1", [] { return std::make_unique<TPrintLayerForm1>(); }},
};

// The captions are loaded into the dialog first; then the same file is read separately, key by
// key, and each value is compared with what the dialog shows. A misspelt control name therefore
// fails here instead of leaving the built-in text unnoticed.
TEST(CaptionFiles, EveryCaptionKeyNamesAControlOfItsDialog) {
    for (const char* file : {"qxpath_en.ini", "qxpath_jp.ini"}) {
        const std::string path = std::string(QX_SOURCE_DATA_DIR) + "/" + file;
        const TMemIniFile ini(path);
        for (const Dialog& d : kDialogs) {
            SCOPED_TRACE(std::string(file) + " [" + d.section + "]");
            // Built anew for each file, so that texts left by the English file can't stand in for
            // ones the Japanese file fails to set.
            std::unique_ptr<QWidget> dialog = d.make();
            LoadDialogCaptions(*dialog, d.section, path);
            for (const std::string& key : ini.ReadSection(d.section)) {
                const std::string value = ini.ReadString(d.section, key, "");
                if (key == "Caption") {
                    EXPECT_EQ(dialog->windowTitle().toStdString(), value);
                } else if (EndsWith(key, kItemsSuffix)) {
                    // The search by object name goes through nested children too, so a group on a
                    // tab page is found as well.
                    const std::string name = key.substr(0, key.size() - kItemsSuffix.size());
                    // A radio group: a group box whose radio buttons the items name.
                    const QGroupBox* group =
                        dialog->findChild<QGroupBox*>(QString::fromStdString(name));
                    // Fatal, because the group is used on the next line; it ends the whole test,
                    // leaving later keys, dialogs and files unchecked.
                    ASSERT_NE(group, nullptr) << key;
                    // Only the presence of radio buttons is checked here; the item texts are
                    // compared for one group in the next test.
                    EXPECT_FALSE(group->findChildren<QRadioButton*>().isEmpty()) << key;
                } else if (EndsWith(key, kCaptionSuffix)) {
                    const std::string name = key.substr(0, key.size() - kCaptionSuffix.size());
                    const QWidget* child =
                        dialog->findChild<QWidget*>(QString::fromStdString(name));
                    // Fatal for the same reason: the control is dereferenced to read its text.
                    ASSERT_NE(child, nullptr) << key;
                    EXPECT_EQ(ShownText(*child), value) << key;
                }
            }
        }
    }
}

// Loads through the dialogs' own LoadCaptions, then checks that showing one element after another
// does not lose the loaded texts.
TEST(CaptionFiles, TheEnglishFileTranslatesRadioItemsAndKeepsMeasuringCaptions) {
    const std::string path = std::string(QX_SOURCE_DATA_DIR) + "/qxpath_en.ini";
    TForm22 settings;
    ASSERT_TRUE(settings.LoadCaptions(path));
    EXPECT_EQ(settings.RadioGroup6->Item(0)->text().toStdString(), "Yes");
    EXPECT_EQ(settings.RadioGroup6->Item(1)->text().toStdString(), "No");

    // A fill starts from the captions of the language, not from the built-in ones.
    TForm20 measuring;
    ASSERT_TRUE(measuring.LoadCaptions(path));
    mware::TDBInformation record;
    record.board_name = "board";
    // Two vertices and kind 4 make the line; the flash below has a single vertex and kind 2.
    cutils::TutilsPath line(false, {cutils::TutilsVertex(0, 0), cutils::TutilsVertex(1, 0)});
    line.kind = 4;
    record.paths.push_back(line);
    cutils::TutilsPath flash(false, {cutils::TutilsVertex(0, 0)});
    flash.kind = 2;
    // A copy keeps the board name, so the two records differ only in their path.
    mware::TDBInformation flash_record = record;
    flash_record.paths = {flash};
    // The order matters: the flash changes labels, and the line shown after it must bring them
    // back. With the line alone the checks would pass even if nothing were restored.
    measuring.ShowElement({flash_record});
    measuring.ShowElement({record});
    EXPECT_EQ(measuring.Label(1)->text().toStdString(), "Board:");
    EXPECT_EQ(measuring.Label(9)->text().toStdString(), "Start angle:")
        << "the flash's relabelling is undone in the language of the file";
    EXPECT_EQ(measuring.Label(7)->text().toStdString(), "Start point:");
}

} // namespace
