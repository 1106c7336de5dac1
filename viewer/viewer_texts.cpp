#include "viewer/viewer_texts.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace oculon {

namespace {

void set_caption(QWidget& widget, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
    else
        widget.setWindowTitle(text);
}

} // namespace

std::string ViewerTexts::DefaultPath() {
    const char* suffix =
        platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE ? ".jp.ini" : ".en.ini";
    return platform::join_path(platform::install_folder(), std::string("oculon") + suffix);
}

ViewerTexts::ViewerTexts(const std::string& path) {
    if (!platform::file_readable(path))
        throw EInOutError("Cannot open file \"" + path + "\".");
    ini_ = std::make_unique<TMemIniFile>(path);
}

void ViewerTexts::Apply(QWidget& window, const std::string& section) const {
    for (const std::string& key : ini_->ReadSection(section)) {
        const QString value = QString::fromStdString(ini_->ReadString(section, key, {}));
        const std::string::size_type dot = key.rfind('.');
        if (key == "Caption") {
            window.setWindowTitle(value);
            continue;
        }
        if (dot == std::string::npos)
            continue;
        const QString name = QString::fromStdString(key.substr(0, dot));
        const std::string property = key.substr(dot + 1);
        QWidget* control = window.findChild<QWidget*>(name);
        if (!control)
            continue;
        if (property == "Caption")
            set_caption(*control, value);
        else if (property == "Hint")
            control->setToolTip(value);
    }
}

std::string ViewerTexts::Message(const std::string& section, const std::string& key,
                                 const std::string& builtIn) const {
    return ini_->ReadString(section, key, builtIn);
}

} // namespace oculon
