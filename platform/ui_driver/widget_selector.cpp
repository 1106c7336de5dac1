#include "platform/ui_driver/widget_selector.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include "platform/ui_driver/widget_facts.h"

namespace ui_driver {

namespace {

// How many candidates a message names when a step finds nothing.
constexpr int kCandidatesNamed = 40;

bool class_matches(const QString& wanted, const QString& class_name, const QObject* object) {
    if (wanted.isEmpty())
        return true;
    if (class_name == wanted)
        return true;
    return object && object->inherits(wanted.toLatin1().constData());
}

bool text_matches(const SelectorStep& step, const QString& shown) {
    const QString text = WithoutMnemonics(shown).trimmed();
    if (!step.text.isEmpty() && text != WithoutMnemonics(step.text).trimmed())
        return false;
    if (!step.contains.isEmpty() && !text.contains(WithoutMnemonics(step.contains)))
        return false;
    return true;
}

bool widget_matches(const SelectorStep& step, const QWidget& widget) {
    if (!step.name.isEmpty() && widget.objectName() != step.name)
        return false;
    return class_matches(step.class_name, ClassOf(widget), &widget) &&
           text_matches(step, ShownText(widget));
}

bool item_matches(const SelectorStep& step, const PaintedItem& item) {
    if (!item.visible)
        return false;
    if (!step.name.isEmpty() && item.name != step.name)
        return false;
    return class_matches(step.class_name, item.class_name, nullptr) &&
           text_matches(step, item.text);
}

// Walks what is shown below a widget: the controls it paints, then its shown child widgets
// depth first in child order; the visitor returns true to stop.
template <class Visitor> bool walk_below(QWidget& widget, Visitor&& visit) {
    for (const PaintedItem& item : PaintedItemsOf(widget))
        if (visit(widget, &item))
            return true;
    for (QObject* child : widget.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        if (visit(*w, nullptr) || walk_below(*w, visit))
            return true;
    }
    return false;
}

QString describe_candidate(const QWidget& widget, const PaintedItem* item) {
    const QString name = item ? item->name : widget.objectName();
    const QString cls = item ? item->class_name : ClassOf(widget);
    const QString text = WithoutMnemonics(item ? item->text : ShownText(widget));
    QString line = cls;
    if (!name.isEmpty())
        line += " " + name;
    if (!text.isEmpty())
        line += " \"" + text.left(60) + "\"";
    return line;
}

QString step_text(const SelectorStep& step) {
    QStringList parts;
    if (!step.name.isEmpty())
        parts << "name " + step.name;
    if (!step.class_name.isEmpty())
        parts << "class " + step.class_name;
    if (!step.text.isEmpty())
        parts << "caption \"" + step.text + "\"";
    if (!step.contains.isEmpty())
        parts << "caption with \"" + step.contains + "\"";
    if (step.index > 0)
        parts << "match " + QString::number(step.index);
    return parts.join(", ");
}

bool parse_step_string(const QString& text, SelectorStep& step) {
    if (text.startsWith(':')) {
        const qsizetype cut = text.indexOf(QRegularExpression("[=~]"), 1);
        step.class_name = text.mid(1, cut < 0 ? -1 : cut - 1);
        if (cut < 0)
            return !step.class_name.isEmpty();
        return parse_step_string(text.mid(cut), step) && !step.class_name.isEmpty();
    }
    if (text.startsWith('='))
        step.text = text.mid(1);
    else if (text.startsWith('~'))
        step.contains = text.mid(1);
    else
        step.name = text;
    return !text.isEmpty();
}

bool window_matches(const QString& selector, const QWidget& window) {
    if (selector.startsWith('~'))
        return window.windowTitle().contains(selector.mid(1));
    if (selector.startsWith(':'))
        return class_matches(selector.mid(1), ClassOf(window), &window);
    return window.windowTitle() == selector || window.objectName() == selector;
}

} // namespace

bool ParseStep(const QJsonValue& value, SelectorStep& step, QString& error) {
    step = SelectorStep();
    if (value.isString()) {
        if (parse_step_string(value.toString(), step))
            return true;
        error = "empty or malformed step \"" + value.toString() + "\"";
        return false;
    }
    if (!value.isObject()) {
        error = "a step is a string or an object";
        return false;
    }
    const QJsonObject object = value.toObject();
    step.name = object.value("name").toString();
    step.class_name = object.value("class").toString();
    step.text = object.value("text").toString();
    step.contains = object.value("contains").toString();
    step.index = object.value("index").toInt(0);
    if (step.index < 0 || (step.name.isEmpty() && step.class_name.isEmpty() &&
                           step.text.isEmpty() && step.contains.isEmpty())) {
        error = "a step names a name, class, text or contains, and an index from 0";
        return false;
    }
    return true;
}

bool ParsePath(const QJsonValue& value, std::vector<SelectorStep>& steps, QString& error) {
    steps.clear();
    if (value.isUndefined() || value.isNull())
        return true;
    const QJsonArray array = value.isArray() ? value.toArray() : QJsonArray{value};
    for (const QJsonValue& entry : array) {
        SelectorStep step;
        if (!ParseStep(entry, step, error))
            return false;
        steps.push_back(step);
    }
    return true;
}

std::vector<QWidget*> ShownWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow())
            windows.push_back(widget);
    return windows;
}

QWidget* FindWindow(const QString& selector, QString& error) {
    QWidget* found = nullptr;
    if (selector == "@active")
        found = QApplication::activeWindow();
    else if (selector == "@modal")
        found = QApplication::activeModalWidget();
    else if (selector == "@popup")
        found = QApplication::activePopupWidget();
    else {
        // Where several windows match, the one the user works in now is meant.
        for (QWidget* preferred : {QApplication::activeModalWidget(), QApplication::activeWindow()})
            if (preferred && preferred->isVisible() && window_matches(selector, *preferred))
                return preferred;
        for (QWidget* window : ShownWindows())
            if (window_matches(selector, *window))
                return window;
    }
    if (found && found->isVisible())
        return found;
    QStringList shown;
    for (QWidget* window : ShownWindows())
        shown << ClassOf(*window) + " " + window->objectName() + " \"" + window->windowTitle() +
                     "\"";
    error = "no shown window \"" + selector +
            "\"; shown: " + (shown.isEmpty() ? QString("none") : shown.join("; "));
    return nullptr;
}

bool FindTarget(QWidget& window, const std::vector<SelectorStep>& steps, Target& target,
                QString& error) {
    target = Target{&window, std::nullopt};
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (target.item) {
            error = "step " + QString::number(s + 1) + " goes below a painted control";
            return false;
        }
        const SelectorStep& step = steps[s];
        int seen = 0;
        Target found;
        walk_below(*target.widget, [&](QWidget& widget, const PaintedItem* item) {
            const bool match = item ? item_matches(step, *item) : widget_matches(step, widget);
            if (!match || seen++ < step.index)
                return false;
            found.widget = &widget;
            if (item)
                found.item = *item;
            return true;
        });
        if (!found.widget) {
            QStringList candidates;
            walk_below(*target.widget, [&](QWidget& widget, const PaintedItem* item) {
                candidates << describe_candidate(widget, item);
                return candidates.size() >= kCandidatesNamed;
            });
            error = "step " + QString::number(s + 1) + " (" + step_text(step) +
                    ") found nothing below " + describe_candidate(*target.widget, nullptr) +
                    "; it holds: " + candidates.join("; ");
            return false;
        }
        target = found;
    }
    return true;
}

bool ResolveTarget(const QJsonValue& window, const QJsonValue& path, Target& target,
                   QString& error) {
    std::vector<SelectorStep> steps;
    if (!ParsePath(path, steps, error))
        return false;
    QWidget* top = FindWindow(window.toString("@active"), error);
    return top && FindTarget(*top, steps, target, error);
}

} // namespace ui_driver
