#include "app/dialog_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <functional>

#include "Usrvcl/Usrvars.h"
#include "Usrvcl/radio_group_box.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/vcl/strings.h"

namespace {

const std::string kCaptionSuffix = ".Caption";
const std::string kItemsSuffix = ".Items.Strings";
const std::string kVariablePrefix = "VariableList1.";

void set_widget_text(QWidget& widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&widget))
        group->setTitle(text);
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Hands every key of the form's section with its text to `apply`; a caption file that cannot be
// read leaves the design texts.
void for_each_key(
    const std::string& section, const std::string& caption_file,
    const std::function<void(const std::string& key, const std::string& text)>& apply) {
    if (caption_file.empty())
        return;
    try {
        const TMemIniFile ini(caption_file);
        for (const std::string& key : ini.ReadSection(section))
            apply(key, ini.ReadString(section, key, ""));
    } catch (const Exception&) {
        // The design texts stay.
    }
}

} // namespace

void LoadDialogCaptions(QWidget& dialog, const std::string& section,
                        const std::string& caption_file) {
    for_each_key(section, caption_file, [&](const std::string& key, const std::string& value) {
        const QString text = QString::fromStdString(value);
        if (key == "Caption") {
            dialog.setWindowTitle(text);
            return;
        }
        if (ends_with(key, kItemsSuffix)) {
            // The items of a radio group, as comma text.
            const QString name =
                QString::fromStdString(key.substr(0, key.size() - kItemsSuffix.size()));
            if (auto* group = dialog.findChild<Usrvcl::TRadioGroupBox*>(name)) {
                TStrings items;
                items.SetCommaText(value);
                for (int i = 0; i < items.Count(); ++i)
                    group->SetItemText(i, items[i]);
            }
            return;
        }
        if (!ends_with(key, kCaptionSuffix))
            return;
        const QString name =
            QString::fromStdString(key.substr(0, key.size() - kCaptionSuffix.size()));
        if (auto* child = dialog.findChild<QWidget*>(name))
            set_widget_text(*child, text);
    });
}

void LoadDialogVariables(Usrvcl::TVariableList& list, const std::string& section,
                         const std::string& caption_file) {
    for_each_key(section, caption_file, [&](const std::string& key, const std::string& value) {
        if (key.size() > kVariablePrefix.size() &&
            key.compare(0, kVariablePrefix.size(), kVariablePrefix) == 0)
            list.SetValue(key.substr(kVariablePrefix.size()), value);
    });
}
