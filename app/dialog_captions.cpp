#include "app/dialog_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace {

const std::string kCaptionSuffix = ".Caption";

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
