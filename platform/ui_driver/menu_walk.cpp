#include "platform/ui_driver/menu_walk.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <vector>

#include "platform/ui_driver/step_chain.h"
#include "platform/ui_driver/user_input.h"
#include "platform/ui_driver/widget_facts.h"

namespace ui_driver {

namespace {

QString caption_of(const QAction& action) {
    return WithoutMnemonics(action.text()).trimmed();
}

QAction* find_entry(const QList<QAction*>& actions, const QString& caption, QString& error) {
    const QString wanted = WithoutMnemonics(caption).trimmed();
    QStringList shown;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (caption_of(*action) == wanted) {
            if (!action->isEnabled()) {
                error = "the menu entry \"" + wanted + "\" is disabled";
                return nullptr;
            }
            return action;
        }
        shown << "\"" + caption_of(*action) + "\"";
    }
    error = "no menu entry \"" + wanted + "\"; there are " + shown.join(", ");
    return nullptr;
}

// The entries of the path below the first, each in the menu of the one before.
bool resolve_below(QAction& first, const QStringList& captions,
                   std::vector<QPointer<QAction>>& path, QString& error) {
    path = {&first};
    for (qsizetype i = 1; i < captions.size(); ++i) {
        QMenu* menu = path.back()->menu();
        if (!menu) {
            error = "\"" + caption_of(*path.back()) + "\" opens no menu";
            return false;
        }
        QAction* entry = find_entry(menu->actions(), captions[i], error);
        if (!entry)
            return false;
        path.emplace_back(entry);
    }
    if (path.back()->menu()) {
        error = "\"" + caption_of(*path.back()) + "\" opens a menu; name one of its entries";
        return false;
    }
    return true;
}

// Clicks the entry of the menu shown by the entry before it, once that menu is shown.
ChainStep click_in_menu(QPointer<QAction> opener, QPointer<QAction> entry) {
    return [opener, entry](QString& why) {
        QMenu* menu = opener ? opener->menu() : nullptr;
        if (!menu || !entry) {
            why = "the menu went away";
            return StepOutcome::Failed;
        }
        if (!menu->isVisible()) {
            why = "the menu \"" + caption_of(*opener) + "\" is not shown";
            return StepOutcome::Again;
        }
        const QRect rect = menu->actionGeometry(entry);
        if (rect.isEmpty()) {
            why = "\"" + caption_of(*entry) + "\" is not shown in its menu";
            return StepOutcome::Failed;
        }
        PostClick(*menu, rect.center());
        return StepOutcome::Done;
    };
}

void start_walk(QWidget& first_container, const std::vector<QPointer<QAction>>& path,
                const QStringList& captions) {
    std::vector<ChainStep> steps;
    QPointer<QWidget> container(&first_container);
    QPointer<QAction> first = path.front();
    steps.push_back([container, first](QString& why) {
        if (!container || !first) {
            why = "the menu went away";
            return StepOutcome::Failed;
        }
        QRect rect;
        if (auto* bar = qobject_cast<QMenuBar*>(container.data()))
            rect = bar->actionGeometry(first);
        else if (auto* menu = qobject_cast<QMenu*>(container.data()))
            rect = menu->actionGeometry(first);
        if (rect.isEmpty()) {
            why = "\"" + caption_of(*first) + "\" is not shown";
            return StepOutcome::Failed;
        }
        if (!TakesInput(*container, why))
            return StepOutcome::Failed;
        PostClick(*container, rect.center());
        return StepOutcome::Done;
    });
    for (std::size_t i = 1; i < path.size(); ++i)
        steps.push_back(click_in_menu(path[i - 1], path[i]));
    StepChain::Start("menu " + captions.join(" > "), std::move(steps));
}

} // namespace

bool StartMenuBarWalk(QWidget& window, const QStringList& captions, QString& error) {
    if (captions.isEmpty()) {
        error = "no menu path given";
        return false;
    }
    const QList<QMenuBar*> bars = window.findChildren<QMenuBar*>();
    QStringList titles;
    for (QMenuBar* bar : bars) {
        if (!bar->isVisible())
            continue;
        QString missing;
        QAction* first = find_entry(bar->actions(), captions.front(), missing);
        if (!first) {
            if (missing.contains("disabled")) {
                error = missing;
                return false;
            }
            for (QAction* action : bar->actions())
                if (action->isVisible() && !action->isSeparator())
                    titles << "\"" + caption_of(*action) + "\"";
            continue;
        }
        std::vector<QPointer<QAction>> path;
        if (!resolve_below(*first, captions, path, error))
            return false;
        if (!TakesInput(*bar, error))
            return false;
        start_walk(*bar, path, captions);
        return true;
    }
    error = "no menu \"" + captions.front() + "\" in the menu bar of \"" + window.windowTitle() +
            "\"; there are " + (titles.isEmpty() ? QString("none") : titles.join(", "));
    return false;
}

bool StartPopupMenuWalk(const QStringList& captions, QString& error) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        error = "no popup menu is shown";
        return false;
    }
    if (captions.isEmpty()) {
        error = "no menu path given";
        return false;
    }
    QAction* first = find_entry(menu->actions(), captions.front(), error);
    if (!first)
        return false;
    std::vector<QPointer<QAction>> path;
    if (!resolve_below(*first, captions, path, error))
        return false;
    start_walk(*menu, path, captions);
    return true;
}

} // namespace ui_driver
