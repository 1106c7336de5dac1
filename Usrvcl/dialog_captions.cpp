#include "Usrvcl/dialog_captions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <functional>

#include "Usrvcl/Usrvars.h"
#include "Usrvcl/radio_group_box.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/vcl/strings.h"

namespace {

const std::string kCaptionSuffix = ".Caption";
const std::string kHintSuffix = ".Hint";
const std::string kItemsSuffix = ".Items.Strings";
const std::string kVariablePrefix = "VariableList1.";

// The tab widget that shows the widget as one of its pages, or none.
QTabWidget* tab_widget_of(QWidget& page) {
    QWidget* stack = page.parentWidget();
    if (!qobject_cast<QStackedWidget*>(stack))
        return nullptr;
    return qobject_cast<QTabWidget*>(stack->parentWidget());
}

void set_widget_text(QWidget& widget, const QString& text) {
    if (QTabWidget* tabs = tab_widget_of(widget))
        tabs->setTabText(tabs->indexOf(&widget), text);
    else if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&widget))
        group->setTitle(text);
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Hands every key of the form's section with its text to `apply`.
void for_each_key(
    const TMemIniFile& captions, const std::string& section,
    const std::function<void(const std::string& key, const std::string& text)>& apply) {
    for (const std::string& key : captions.ReadSection(section))
        apply(key, captions.ReadString(section, key, ""));
}

// As above from the caption file; a file that cannot be read leaves the design texts.
void for_each_key(
    const std::string& section, const std::string& caption_file,
    const std::function<void(const std::string& key, const std::string& text)>& apply) {
    if (caption_file.empty())
        return;
    try {
        const TMemIniFile ini(caption_file);
        for_each_key(ini, section, apply);
    } catch (const Exception&) {
        // The design texts stay.
    }
}

// The items of the radio group, list box or plain group of radio buttons of that name, in
// order; items beyond the control's own are left out.
// The radio group has no meta object of its own, so it is told from a plain group box by its
// C++ type.
void set_item_texts(QWidget& dialog, const QString& name, const TStrings& items) {
    QWidget* control = dialog.findChild<QWidget*>(name);
    if (auto* group = dynamic_cast<Usrvcl::TRadioGroupBox*>(control)) {
        for (int i = 0; i < items.Count(); ++i)
            group->SetItemText(i, items[i]);
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < items.Count() && i < box->count(); ++i)
            box->setItemText(i, QString::fromStdString(items[i]));
    } else if (auto* plain = qobject_cast<QGroupBox*>(control)) {
        const QList<QRadioButton*> radios = plain->findChildren<QRadioButton*>();
        for (int i = 0; i < items.Count() && i < radios.size(); ++i)
            radios[i]->setText(QString::fromStdString(items[i]));
    }
}

// The keys of one section applied to the dialog: the window title, a child's text or hint, the
// items of a group.
void apply_caption_key(QWidget& dialog, const std::string& key, const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (key == "Caption") {
        dialog.setWindowTitle(text);
        return;
    }
    if (ends_with(key, kItemsSuffix)) {
        // The items of a radio group, as comma text.
        const QString name =
            QString::fromStdString(key.substr(0, key.size() - kItemsSuffix.size()));
        TStrings items;
        items.SetCommaText(value);
        set_item_texts(dialog, name, items);
        return;
    }
    if (ends_with(key, kHintSuffix)) {
        const QString name = QString::fromStdString(key.substr(0, key.size() - kHintSuffix.size()));
        if (auto* child = dialog.findChild<QWidget*>(name))
            child->setToolTip(text);
        return;
    }
    if (!ends_with(key, kCaptionSuffix))
        return;
    const QString name = QString::fromStdString(key.substr(0, key.size() - kCaptionSuffix.size()));
    if (auto* child = dialog.findChild<QWidget*>(name))
        set_widget_text(*child, text);
}

} // namespace

void LoadDialogCaptions(QWidget& dialog, const std::string& section,
                        const std::string& caption_file) {
    for_each_key(section, caption_file, [&](const std::string& key, const std::string& value) {
        apply_caption_key(dialog, key, value);
    });
}

void LoadDialogCaptions(QWidget& dialog, const TMemIniFile& captions, const std::string& section) {
    for_each_key(captions, section, [&](const std::string& key, const std::string& value) {
        apply_caption_key(dialog, key, value);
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
