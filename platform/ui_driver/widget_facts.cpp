#include "platform/ui_driver/widget_facts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>

#include "platform/ui_driver/painted_items.h"

namespace ui_driver {

namespace {

// The room a group box's frame leaves for its title beside the check mark and the corners.
constexpr int kGroupTitleMargin = 8;

QJsonArray rect_array(const QRect& rect) {
    return QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()};
}

int text_width(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : WithoutMnemonics(text).split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString plain_label_text(const QLabel& label) {
    if (label.textFormat() == Qt::PlainText)
        return label.text();
    if (label.textFormat() == Qt::RichText || Qt::mightBeRichText(label.text()))
        return QTextDocumentFragment::fromHtml(label.text()).toPlainText();
    return label.text();
}

// The width a button's style leaves for its caption (and icon).
int button_contents_width(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        element = QStyle::SE_RadioButtonContents;
    int width = button.style()->subElementRect(element, &option, &button).width();
    if (!button.icon().isNull())
        width -= button.iconSize().width() + 4;
    return width;
}

bool label_fits(const QLabel& label) {
    const QString text = plain_label_text(label);
    if (text.isEmpty())
        return true;
    const QRect room = label.contentsRect();
    if (label.wordWrap())
        return label.heightForWidth(room.width()) <= room.height() ||
               label.heightForWidth(room.width()) < 0;
    return text_width(label.font(), text) <= room.width() - 2 * std::max(0, label.indent());
}

bool combo_fits(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    return text_width(combo.font(), combo.currentText()) <= field.width();
}

bool group_fits(const QGroupBox& group) {
    int room = group.width() - 2 * kGroupTitleMargin;
    if (group.isCheckable())
        room -= group.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &group);
    return text_width(group.font(), group.title()) <= room;
}

// Whether a check box, checkable button or group box is checked; false for other widgets.
bool checked(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->isCheckable() && button->isChecked();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->isCheckable() && group->isChecked();
    return false;
}

} // namespace

QString WithoutMnemonics(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // "&&" stands for the ampersand itself; a lone one marks the next letter.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

QString ShownText(const QWidget& widget) {
    if (widget.isWindow())
        return widget.windowTitle();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return plain_label_text(*label);
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return spin->text();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
        return text->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget))
        return plain->toPlainText();
    if (const auto* progress = qobject_cast<const QProgressBar*>(&widget))
        return progress->text();
    if (const auto* menu = qobject_cast<const QMenu*>(&widget))
        return menu->title();
    return {};
}

bool TextFits(const QWidget& widget) {
    if (widget.isWindow())
        return true;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label_fits(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        if (button->text().isEmpty())
            return true;
        if (qobject_cast<const QToolButton*>(button))
            return text_width(button->font(), button->text()) <= button->contentsRect().width();
        return text_width(button->font(), button->text()) <= button_contents_width(*button);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group_fits(*group);
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo_fits(*combo);
    return true;
}

bool TextFits(const PaintedItem& item) {
    return !item.text_shown || item.text.isEmpty() ||
           text_width(item.font, item.text) <= item.rect.width();
}

QString ClassOf(const QWidget& widget) {
    return QString::fromLatin1(widget.metaObject()->className());
}

QJsonObject DescribeWidget(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QRect in_window(widget.mapTo(window, QPoint(0, 0)), widget.size());
    const QRect on_screen(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    return QJsonObject{{"class", ClassOf(widget)},
                       {"name", widget.objectName()},
                       {"text", WithoutMnemonics(ShownText(widget))},
                       {"geometry", rect_array(in_window)},
                       {"screen", rect_array(on_screen)},
                       {"enabled", widget.isEnabled()},
                       {"visible", widget.isVisible()},
                       {"focus", widget.hasFocus()},
                       {"checked", checked(widget)},
                       {"fits", TextFits(widget)}};
}

QJsonObject DescribeItem(const QWidget& painter, const PaintedItem& item) {
    const QWidget* window = painter.window();
    const QRect in_window(painter.mapTo(window, item.rect.topLeft()), item.rect.size());
    const QRect on_screen(painter.mapToGlobal(item.rect.topLeft()), item.rect.size());
    return QJsonObject{{"class", item.class_name},
                       {"name", item.name},
                       {"text", WithoutMnemonics(item.text)},
                       {"geometry", rect_array(in_window)},
                       {"screen", rect_array(on_screen)},
                       {"enabled", item.enabled && painter.isEnabled()},
                       {"visible", item.visible && painter.isVisible()},
                       {"focus", false},
                       {"fits", TextFits(item)},
                       {"painted", true}};
}

QJsonObject DescribeWindow(const QWidget& window) {
    return QJsonObject{{"class", ClassOf(window)},
                       {"name", window.objectName()},
                       {"title", window.windowTitle()},
                       {"modal", window.isModal()},
                       {"active", window.isActiveWindow()},
                       {"popup", window.windowType() == Qt::Popup},
                       {"geometry", rect_array(window.frameGeometry())}};
}

} // namespace ui_driver
