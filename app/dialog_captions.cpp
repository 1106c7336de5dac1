#include "app/dialog_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "Usrvcl/Usrvars.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace {

const std::string kCaptionSuffix = ".Caption";
const std::string kVariablePrefix = "VariableList1.";

void set_widget_text(QWidget& widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&widget))
        group->setTitle(text);
}

} // namespace

void LoadDialogCaptions(QWidget& dialog, const std::string& section,
                        const std::string& caption_file) {
    if (caption_file.empty())
        return;
    try {
        const TMemIniFile ini(caption_file);
        for (const std::string& key : ini.ReadSection(section)) {
            const QString text = QString::fromStdString(ini.ReadString(section, key, ""));
            if (key == "Caption") {
                dialog.setWindowTitle(text);
                continue;
            }
            if (key.size() <= kCaptionSuffix.size() ||
                key.compare(key.size() - kCaptionSuffix.size(), kCaptionSuffix.size(),
                            kCaptionSuffix) != 0)
                continue;
            const QString name =
                QString::fromStdString(key.substr(0, key.size() - kCaptionSuffix.size()));
            if (auto* child = dialog.findChild<QWidget*>(name))
                set_widget_text(*child, text);
        }
    } catch (const Exception&) {
        // The design texts stay.
    }
}

void LoadDialogVariables(Usrvcl::TVariableList& list, const std::string& section,
                         const std::string& caption_file) {
    if (caption_file.empty())
        return;
    try {
        const TMemIniFile ini(caption_file);
        for (const std::string& key : ini.ReadSection(section)) {
            if (key.size() > kVariablePrefix.size() &&
                key.compare(0, kVariablePrefix.size(), kVariablePrefix) == 0)
                list.SetValue(key.substr(kVariablePrefix.size()), ini.ReadString(section, key, ""));
        }
    } catch (const Exception&) {
        // The design texts stay.
    }
}
