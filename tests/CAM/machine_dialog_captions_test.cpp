// The caption files of the machine dialogs against the dialogs: every caption and hint key of
// a dialog's section names a control the dialog has and gives it its text, so that no text of
// the user's language is lost to a wrong name; the Tarsis dialogs read theirs as they are made.

#include "CAM/calibration_dialog.h"
#include "CAM/camera_offset_dialog.h"
#include "app/manual_dialog_type6.h"
#include "platform/ini_file.h"
#include "support/caption_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testing_support::EndsWith;
using testing_support::ShownText;

struct Dialog {
    const char* section;
    std::function<std::unique_ptr<QWidget>(const std::string& caption_file)> make;
};

template <class Manual> std::unique_ptr<QWidget> manual_dialog(const std::string& file) {
    auto dialog = std::make_unique<Manual>(nullptr, 1);
    dialog->LoadCaptions(file);
    return dialog;
}

const Dialog kDialogs[] = {
    {"JqMLManualDlg", manual_dialog<TJqMLManualDlg>},
    {"JqMLManualDlg2", manual_dialog<TJqMLManualDlg2>},
    {"JqCalibrationDlg",
     [](const std::string& file) {
         return std::make_unique<tarsis::TJqCalibrationDlg>(nullptr, 1, file);
     }},
    {"JqCameraSetDlg",
     [](const std::string& file) {
         return std::make_unique<tarsis::TJqCameraSetDlg>(nullptr, 1, file);
     }},
};

TEST(MachineDialogCaptions, EveryCaptionAndHintKeyNamesAControlAndGivesItItsText) {
    const std::string kCaption = ".Caption", kHint = ".Hint";
    for (const char* file : {"qxpath_cam_en.ini", "qxpath_cam_jp.ini"}) {
        const std::string path = std::string(QX_SOURCE_DATA_DIR) + "/" + file;
        const TMemIniFile ini(path);
        for (const Dialog& d : kDialogs) {
            SCOPED_TRACE(std::string(file) + " [" + d.section + "]");
            const std::vector<std::string> keys = ini.ReadSection(d.section);
            ASSERT_FALSE(keys.empty());
            std::unique_ptr<QWidget> dialog = d.make(path);
            for (const std::string& key : keys) {
                const std::string value = ini.ReadString(d.section, key, "");
                const bool hint = EndsWith(key, kHint);
                if (!hint && !EndsWith(key, kCaption))
                    continue;
                const std::string name =
                    key.substr(0, key.size() - (hint ? kHint.size() : kCaption.size()));
                const QWidget* child = dialog->findChild<QWidget*>(QString::fromStdString(name));
                ASSERT_NE(child, nullptr) << key;
                EXPECT_EQ(hint ? child->toolTip().toStdString() : ShownText(*child), value) << key;
            }
        }
    }
}

} // namespace
