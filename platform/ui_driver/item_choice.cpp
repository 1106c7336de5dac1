#include "platform/ui_driver/item_choice.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include "platform/ui_driver/step_chain.h"
#include "platform/ui_driver/user_input.h"
#include "platform/ui_driver/widget_facts.h"
#include "platform/ui_driver/widget_selector.h"

namespace ui_driver {

namespace {

QString display_text(const QModelIndex& index) {
    return WithoutMnemonics(index.data(Qt::DisplayRole).toString()).trimmed();
}

QStringList texts_below(const QAbstractItemModel& model, const QModelIndex& parent) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent) && texts.size() < 40; ++row)
        texts << "\"" + display_text(model.index(row, 0, parent)) + "\"";
    return texts;
}

// The first cell below the parent whose text is the caption, row by row.
QModelIndex find_cell(const QAbstractItemModel& model, const QModelIndex& parent,
                      const QString& caption) {
    const QString wanted = WithoutMnemonics(caption).trimmed();
    for (int row = 0; row < model.rowCount(parent); ++row)
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            if (display_text(index) == wanted)
                return index;
        }
    return {};
}

bool find_index(const QAbstractItemModel& model, const QModelIndex& root, const QStringList& path,
                QModelIndex& found, QString& error) {
    QModelIndex parent = root;
    for (const QString& caption : path) {
        const QModelIndex index = find_cell(model, parent, caption);
        if (!index.isValid()) {
            error =
                "no item \"" + caption + "\"; there are " + texts_below(model, parent).join(", ");
            return false;
        }
        // The next caption is among the children of the row's first cell.
        parent = index.siblingAtColumn(0);
        found = index;
    }
    return true;
}

bool choose_in_combo(QComboBox& combo, const QStringList& path, QString& error) {
    if (path.size() != 1) {
        error = "a combo box entry is one caption";
        return false;
    }
    QModelIndex index;
    if (!find_index(*combo.model(), combo.rootModelIndex(), path, index, error))
        return false;
    if (!TakesInput(combo, error))
        return false;
    // The entry is reached from the top of the list by Down presses, which pass over the
    // entries that cannot be chosen as the list's cursor does.
    int presses = 0;
    for (int row = 0; row < index.row(); ++row) {
        const QModelIndex before =
            combo.model()->index(row, combo.modelColumn(), combo.rootModelIndex());
        if ((before.flags() & Qt::ItemIsEnabled) && (before.flags() & Qt::ItemIsSelectable))
            ++presses;
    }
    QPointer<QComboBox> box(&combo);
    StepChain::Start("choose \"" + path.front() + "\"",
                     {[box](QString& why) {
                          if (!box) {
                              why = "the combo box went away";
                              return StepOutcome::Failed;
                          }
                          PostKey(*box, QKeyCombination(Qt::Key_F4));
                          return StepOutcome::Done;
                      },
                      [box, presses](QString& why) {
                          if (!box) {
                              why = "the combo box went away";
                              return StepOutcome::Failed;
                          }
                          QAbstractItemView* list = box->view();
                          if (!list->isVisible()) {
                              why = "its list is not shown";
                              return StepOutcome::Again;
                          }
                          PostKey(*list, QKeyCombination(Qt::Key_Home));
                          for (int i = 0; i < presses; ++i)
                              PostKey(*list, QKeyCombination(Qt::Key_Down));
                          PostKey(*list, QKeyCombination(Qt::Key_Return));
                          return StepOutcome::Done;
                      }});
    return true;
}

// The steps that bring an item into view (its branches opened, as the arrows would) and
// click it.
std::vector<ChainStep> click_item_steps(QAbstractItemView& view, const QModelIndex& index,
                                        bool double_click) {
    QPointer<QAbstractItemView> list(&view);
    QPersistentModelIndex wanted(index);
    return {[list, wanted](QString& why) {
                if (!list || !wanted.isValid()) {
                    why = "the item went away";
                    return StepOutcome::Failed;
                }
                if (auto* tree = qobject_cast<QTreeView*>(list.data()))
                    for (QModelIndex up = wanted.parent(); up.isValid(); up = up.parent())
                        tree->expand(up);
                list->scrollTo(wanted);
                return StepOutcome::Done;
            },
            [list, wanted, double_click](QString& why) {
                if (!list || !wanted.isValid()) {
                    why = "the item went away";
                    return StepOutcome::Failed;
                }
                const QRect rect = list->visualRect(wanted);
                if (rect.isEmpty() || !list->viewport()->rect().intersects(rect)) {
                    why = "the item is not shown";
                    return StepOutcome::Again;
                }
                const QRect shown = rect.intersected(list->viewport()->rect());
                PostClick(*list->viewport(), shown.center(), Qt::LeftButton, double_click);
                return StepOutcome::Done;
            }};
}

bool choose_in_view(QAbstractItemView& view, const QStringList& path, bool double_click,
                    QString& error) {
    QModelIndex index;
    if (!view.model() || !find_index(*view.model(), view.rootIndex(), path, index, error))
        return false;
    if (!TakesInput(view, error))
        return false;
    StepChain::Start("choose \"" + path.join(" > ") + "\"",
                     click_item_steps(view, index, double_click));
    return true;
}

// A check box of an item: the row found by the text of one of its cells, the box in the
// column given; the cell is clicked and Space toggles it, as the keyboard does.
bool check_in_view(QAbstractItemView& view, const QStringList& path, int column, bool checked,
                   QString& error) {
    QModelIndex index;
    if (!view.model() || !find_index(*view.model(), view.rootIndex(), path, index, error))
        return false;
    const QModelIndex cell = index.siblingAtColumn(column);
    // A cell shows a check box when it has a check state; the user can use it when it is
    // enabled and checkable.
    if (!cell.data(Qt::CheckStateRole).isValid() || !(cell.flags() & Qt::ItemIsUserCheckable) ||
        !(cell.flags() & Qt::ItemIsEnabled)) {
        error = "the item \"" + path.join(" > ") +
                "\" has no check box the user can use in column " + QString::number(column);
        return false;
    }
    if (!TakesInput(view, error))
        return false;
    if ((cell.data(Qt::CheckStateRole).toInt() == Qt::Checked) == checked)
        return true;
    std::vector<ChainStep> steps = click_item_steps(view, cell, false);
    QPointer<QAbstractItemView> list(&view);
    steps.push_back([list](QString& why) {
        if (!list) {
            why = "the list went away";
            return StepOutcome::Failed;
        }
        PostKey(*list, QKeyCombination(Qt::Key_Space));
        return StepOutcome::Done;
    });
    StepChain::Start("check \"" + path.join(" > ") + "\"", std::move(steps));
    return true;
}

bool choose_tab(QTabBar& bar, const QStringList& path, QString& error) {
    const QString wanted = path.size() == 1 ? WithoutMnemonics(path.front()).trimmed() : QString();
    QStringList tabs;
    for (int i = 0; i < bar.count(); ++i) {
        const QString text = WithoutMnemonics(bar.tabText(i)).trimmed();
        if (text == wanted && bar.isTabVisible(i)) {
            if (!TakesInput(bar, error))
                return false;
            QPointer<QTabBar> tabs_bar(&bar);
            StepChain::Start("tab \"" + wanted + "\"", {[tabs_bar, i](QString& why) {
                                 if (!tabs_bar) {
                                     why = "the tabs went away";
                                     return StepOutcome::Failed;
                                 }
                                 PostClick(*tabs_bar, tabs_bar->tabRect(i).center());
                                 return StepOutcome::Done;
                             }});
            return true;
        }
        tabs << "\"" + text + "\"";
    }
    error = "no tab \"" + path.join(" > ") + "\"; there are " + tabs.join(", ");
    return false;
}

// Posts a click at the point of the widget from the next round of the loop.
void start_click(QWidget& widget, QPoint at, const QString& what) {
    QPointer<QWidget> target(&widget);
    StepChain::Start(what, {[target, at](QString& why) {
                         if (!target) {
                             why = "the widget went away";
                             return StepOutcome::Failed;
                         }
                         PostClick(*target, at);
                         return StepOutcome::Done;
                     }});
}

} // namespace

bool StartChoice(const Target& target, const QStringList& item_path, bool double_click,
                 QString& error) {
    if (item_path.isEmpty()) {
        error = "no item given";
        return false;
    }
    if (target.item || !target.widget) {
        error = "a painted control offers no items";
        return false;
    }
    QWidget& widget = *target.widget;
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        return choose_in_combo(*combo, item_path, error);
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget))
        return choose_tab(*tabs->tabBar(), item_path, error);
    if (auto* bar = qobject_cast<QTabBar*>(&widget))
        return choose_tab(*bar, item_path, error);
    if (auto* view = qobject_cast<QAbstractItemView*>(&widget))
        return choose_in_view(*view, item_path, double_click, error);
    error = ClassOf(widget) + " offers no items to choose";
    return false;
}

bool StartCheck(const Target& target, bool checked, const QStringList& item_path, int column,
                QString& error) {
    if (target.item || !target.widget) {
        error = "a painted control cannot be checked";
        return false;
    }
    QWidget& widget = *target.widget;
    if (auto* view = qobject_cast<QAbstractItemView*>(&widget); view && !item_path.isEmpty())
        return check_in_view(*view, item_path, column, checked, error);
    if (!widget.isEnabled()) {
        error = ClassOf(widget) + " \"" + WithoutMnemonics(ShownText(widget)) + "\" is disabled";
        return false;
    }
    if (!TakesInput(widget, error))
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        if (!button->isCheckable()) {
            error = "\"" + WithoutMnemonics(button->text()) + "\" is no check box";
            return false;
        }
        if (button->isChecked() != checked)
            start_click(*button, ClickPoint(*button), "check \"" + button->text() + "\"");
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(&widget); group && group->isCheckable()) {
        if (group->isChecked() == checked)
            return true;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.subControls = QStyle::SC_GroupBoxCheckBox;
        option.text = group->title();
        const QRect box = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxCheckBox, group);
        start_click(*group, box.center(), "check \"" + group->title() + "\"");
        return true;
    }
    error = ClassOf(widget) + " is no check box";
    return false;
}

} // namespace ui_driver
