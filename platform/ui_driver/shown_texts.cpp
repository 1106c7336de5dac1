#include "platform/ui_driver/shown_texts.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include "platform/ui_driver/painted_items.h"
#include "platform/ui_driver/widget_facts.h"

namespace ui_driver {

namespace {

// Items of one view at the most: a dump is for reading, not a copy of a large document.
constexpr int kItemsPerView = 2000;

void add(QJsonArray& texts, const QString& kind, const QString& cls, const QString& name,
         const QString& text, bool fits = true) {
    const QString shown = WithoutMnemonics(text);
    if (shown.trimmed().isEmpty())
        return;
    texts.append(QJsonObject{
        {"kind", kind}, {"class", cls}, {"name", name}, {"text", shown}, {"fits", fits}});
}

void add_menu(QJsonArray& texts, const QMenu& menu, const QString& owner, int depth) {
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        add(texts, "menu", "QAction", owner, action->text());
        if (action->menu() && depth < 8)
            add_menu(texts, *action->menu(), owner, depth + 1);
    }
}

void add_headers(QJsonArray& texts, const QAbstractItemView& view, const QString& name) {
    const QAbstractItemModel* model = view.model();
    const QHeaderView* horizontal = nullptr;
    const QHeaderView* vertical = nullptr;
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        horizontal = tree->isHeaderHidden() ? nullptr : tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(&view)) {
        horizontal = table->horizontalHeader()->isVisible() ? table->horizontalHeader() : nullptr;
        vertical = table->verticalHeader()->isVisible() ? table->verticalHeader() : nullptr;
    }
    if (horizontal)
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column)
            if (!horizontal->isSectionHidden(column))
                add(texts, "header", "QHeaderView", name,
                    model->headerData(column, Qt::Horizontal).toString());
    if (vertical)
        for (int row = 0; row < model->rowCount(view.rootIndex()); ++row)
            add(texts, "header", "QHeaderView", name,
                model->headerData(row, Qt::Vertical).toString());
}

void add_items(QJsonArray& texts, const QAbstractItemModel& model, const QModelIndex& parent,
               const QString& cls, const QString& name, int& budget) {
    for (int row = 0; row < model.rowCount(parent) && budget > 0; ++row) {
        for (int column = 0; column < model.columnCount(parent) && budget > 0; ++column, --budget)
            add(texts, "item", cls, name, model.index(row, column, parent).data().toString());
        const QModelIndex first = model.index(row, 0, parent);
        if (model.hasChildren(first))
            add_items(texts, model, first, cls, name, budget);
    }
}

void add_widget(QJsonArray& texts, const QWidget& widget) {
    const QString cls = ClassOf(widget);
    const QString name = widget.objectName();
    if (const auto* bar = qobject_cast<const QMenuBar*>(&widget)) {
        for (const QAction* action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            add(texts, "menu", "QMenuBar", name, action->text());
            if (action->menu())
                add_menu(texts, *action->menu(), name, 1);
        }
        return;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        add(texts, "text", cls, name, combo->currentText(), TextFits(widget));
        for (int i = 0; i < combo->count(); ++i)
            add(texts, "item", cls, name, combo->itemText(i));
        return;
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            add(texts, "tab", cls, name, tabs->tabText(i));
        return;
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) {
        if (!view->model())
            return;
        add_headers(texts, *view, name);
        int budget = kItemsPerView;
        add_items(texts, *view->model(), view->rootIndex(), cls, name, budget);
        return;
    }
    add(texts, "text", cls, name, ShownText(widget), TextFits(widget));
}

void walk(QJsonArray& texts, const QWidget& widget) {
    for (const PaintedItem& item : PaintedItemsOf(widget))
        if (item.visible)
            add(texts, "painted", item.class_name, item.name, item.text, TextFits(item));
    for (const QObject* child : widget.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        add_widget(texts, *w);
        // A combo box's own line edit repeats its text; a view's viewport holds no more.
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w))
            continue;
        walk(texts, *w);
    }
}

} // namespace

QJsonArray ShownTexts(const QWidget& window) {
    QJsonArray texts;
    add(texts, "title", ClassOf(window), window.objectName(), window.windowTitle());
    if (const auto* menu = qobject_cast<const QMenu*>(&window))
        add_menu(texts, *menu, window.objectName(), 0);
    walk(texts, window);
    return texts;
}

} // namespace ui_driver
