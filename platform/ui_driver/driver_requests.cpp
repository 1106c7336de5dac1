/*
 * Carries out JSON requests that inspect and operate the program's own windows. AnswerRequest
 * looks up "cmd" in a table and hands the request to its handler, which answers through the reply
 * callback with an object whose "ok" tells success from failure. Requests that only look put what
 * they found into the answer. Requests that act resolve and check their target first, then start a
 * chain of input steps; their "ok" means that the chain was started, not that its steps succeeded.
 * A client that needs the effect follows up with "idle" and then "failures".
 */
#include "platform/ui_driver/driver_requests.h"

#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <map>
#include <unistd.h>

#include "platform/ui_driver/item_choice.h"
#include "platform/ui_driver/menu_walk.h"
#include "platform/ui_driver/shown_texts.h"
#include "platform/ui_driver/step_chain.h"
#include "platform/ui_driver/user_input.h"
#include "platform/ui_driver/widget_facts.h"
#include "platform/ui_driver/widget_selector.h"
#include "platform/ui_driver/window_picture.h"

namespace ui_driver {

namespace {

// How often the idle wait looks again while input chains are still running.
constexpr int kIdleRetryMs = 20;

using Handler = std::function<void(const QJsonObject& request, const Reply& reply)>;

QJsonObject failure(const QString& error) {
    return QJsonObject{{"ok", false}, {"error", error}};
}

// "ok" is inserted last, so it is true whatever the given fields hold.
QJsonObject success(QJsonObject fields = {}) {
    fields.insert("ok", true);
    return fields;
}

// Strings of a field that holds one string or an array of them.
QStringList strings_of(const QJsonValue& value) {
    QStringList strings;
    if (value.isString())
        strings << value.toString();
    // toArray() gives an empty array for a value that is not one, so a single string yields one
    // entry and a missing field yields none. An array entry that is not a string becomes an empty
    // string, which keeps the positions of the others.
    for (const QJsonValue& entry : value.toArray())
        strings << entry.toString();
    return strings;
}

// The error must stay a reference. Callers pass the start call and the error it fills as arguments
// of the same call, and C++ does not fix the order in which arguments are evaluated; a copy could
// be made before the text is written.
void answer_started(bool started, const QString& error, const Reply& reply) {
    reply(started ? success() : failure(error));
}

// Finds the request's target, or answers why there is none.
bool target_of(const QJsonObject& request, const Reply& reply, Target& target) {
    QString error;
    if (ResolveTarget(request.value("window"), request.value("path"), target, error))
        return true;
    // A false return means that the request has already been answered, so the caller must return
    // without replying again. usable_target_of keeps the same rule.
    reply(failure(error));
    return false;
}

// A target is either a widget or an item painted inside one. In the second case the widget is
// still set, and the item is described through it.
QJsonObject description(const Target& target) {
    return target.item ? DescribeItem(*target.widget, *target.item)
                       : DescribeWidget(*target.widget);
}

bool usable(const Target& target, QString& error) {
    // An item counts as enabled only if the widget that paints it is enabled too.
    const bool enabled = target.item ? target.item->enabled && target.widget->isEnabled()
                                     : target.widget->isEnabled();
    if (!enabled) {
        // The message names the class, text and name of what was actually aimed at, the item if
        // there is one, so that the client can tell which control was disabled.
        const QJsonObject facts = description(target);
        error = facts.value("class").toString() + " \"" + facts.value("text").toString() + "\" (" +
                facts.value("name").toString() + ") is disabled";
        return false;
    }
    // Being enabled is not enough: the widget must also be able to take input now, and TakesInput
    // gives the reason if it cannot.
    return TakesInput(*target.widget, error);
}

// Finds the request's target and checks that the user could use it now, or answers why not.
bool usable_target_of(const QJsonObject& request, const Reply& reply, Target& target) {
    if (!target_of(request, reply, target))
        return false;
    QString error;
    if (usable(target, error))
        return true;
    reply(failure(error));
    return false;
}

void windows(const QJsonObject&, const Reply& reply) {
    QJsonArray list;
    for (QWidget* window : ShownWindows())
        list.append(DescribeWindow(*window));
    reply(success({{"windows", list}}));
}

void find(const QJsonObject& request, const Reply& reply) {
    Target target;
    if (target_of(request, reply, target))
        reply(success({{"widget", description(target)}}));
}

void texts(const QJsonObject& request, const Reply& reply) {
    QString error;
    // The default applies when "window" is missing and also when it is not a string. The other
    // requests that work on a whole window use the same default.
    QWidget* window = FindWindow(request.value("window").toString("@active"), error);
    if (!window)
        reply(failure(error));
    else
        reply(success({{"texts", ShownTexts(*window)}}));
}

void click(const QJsonObject& request, const Reply& reply) {
    Target target;
    if (!usable_target_of(request, reply, target))
        return;
    // The point is in the widget's coordinates, for an item as well, because the click is posted
    // to the widget.
    QPoint at = target.item ? target.item->rect.center() : ClickPoint(*target.widget);
    const QJsonArray offset = request.value("at").toArray();
    // "at" counts from the top left corner of the target: with an item whose rectangle starts at
    // (10, 20), [3, 4] clicks at (13, 24). An array that does not have exactly two entries is
    // ignored and the default point stays.
    if (offset.size() == 2)
        at = (target.item ? target.item->rect.topLeft() : QPoint(0, 0)) +
             QPoint(offset[0].toInt(), offset[1].toInt());
    // Any value other than "right", a missing one included, means the left button.
    const Qt::MouseButton button =
        request.value("button").toString() == "right" ? Qt::RightButton : Qt::LeftButton;
    const bool twice = request.value("double").toBool(false);
    const bool rests = request.value("rest").toBool(false);
    // The step may run after the widget has been destroyed, so it holds a QPointer, which turns
    // null then, and tests it before use. A plain pointer would be left dangling.
    QPointer<QWidget> widget = target.widget;
    StepChain::Start("click", {[widget, at, button, twice, rests](QString& why) {
                         if (!widget) {
                             why = "the widget went away";
                             return StepOutcome::Failed;
                         }
                         PostClick(*widget, at, button, twice, rests);
                         return StepOutcome::Done;
                     }});
    reply(success());
}

void menu(const QJsonObject& request, const Reply& reply) {
    QString error;
    QWidget* window = FindWindow(request.value("window").toString("@active"), error);
    // If no window was found, the walk is not started and the error from FindWindow is the one
    // answered.
    answer_started(window && StartMenuBarWalk(*window, strings_of(request.value("items")), error),
                   error, reply);
}

void popup_menu(const QJsonObject& request, const Reply& reply) {
    QString error;
    answer_started(StartPopupMenuWalk(strings_of(request.value("items")), error), error, reply);
}

// Gives the target the focus, as the Tab key would, before keys are posted to it.
void start_keys(QPointer<QWidget> receiver, std::vector<QKeyCombination> keys, TKeyStroke stroke,
                QString what) {
    StepChain::Start(std::move(what), {[receiver, keys, stroke](QString& why) {
                         QWidget* to = receiver ? receiver.data() : KeyReceiver();
                         if (!to) {
                             why = "no window takes keys";
                             return StepOutcome::Failed;
                         }
                         if (receiver)
                             receiver->setFocus(Qt::TabFocusReason);
                         // All strokes of a request are posted within one step, in the order
                         // given.
                         for (const QKeyCombination& key : keys)
                             PostKey(*to, key, stroke);
                         return StepOutcome::Done;
                     }});
}

void keys(const QJsonObject& request, const Reply& reply) {
    std::vector<QKeyCombination> combinations;
    QString error;
    // The whole key list is parsed before anything is started, so one bad entry means that no key
    // is sent.
    if (!ParseKeys(strings_of(request.value("keys")), combinations, error))
        return reply(failure(error));
    TKeyStroke stroke = TKeyStroke::Whole;
    if (!ParseKeyStroke(request.value("stroke").toString(), stroke))
        return reply(failure("not a key stroke: \"" + request.value("stroke").toString() + "\""));
    // Without "window" and "path" the receiver stays null, and the step asks KeyReceiver() when it
    // runs. The keys then go to whatever takes them at that moment, not at the time of the
    // request.
    QPointer<QWidget> receiver;
    if (request.contains("window") || request.contains("path")) {
        Target target;
        if (!usable_target_of(request, reply, target))
            return;
        // Keys aimed at a painted item go to the widget that paints it.
        receiver = target.widget;
    }
    start_keys(receiver, combinations, stroke,
               "keys " + strings_of(request.value("keys")).join(","));
    reply(success());
}

// The widget that takes typed text for the target: an edit, a combo box's or spin box's edit.
QWidget* text_receiver(QWidget& widget, QString& error) {
    QWidget* edit = nullptr;
    // lineEdit() is null for a combo box that is not editable, which leads to the "takes no typed
    // text" error below.
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        edit = combo->lineEdit();
    else if (qobject_cast<QAbstractSpinBox*>(&widget))
        edit = widget.findChild<QLineEdit*>();
    else if (qobject_cast<QLineEdit*>(&widget) || qobject_cast<QTextEdit*>(&widget) ||
             qobject_cast<QPlainTextEdit*>(&widget))
        edit = &widget;
    if (!edit) {
        error = ClassOf(widget) + " \"" + widget.objectName() + "\" takes no typed text";
        return nullptr;
    }
    if (auto* line = qobject_cast<QLineEdit*>(edit); line && line->isReadOnly()) {
        // The message names the widget that was asked for, not the edit inside a combo box or spin
        // box, whose name the client may not know.
        error = "the edit \"" + widget.objectName() + "\" is read-only";
        return nullptr;
    }
    return edit;
}

void type(const QJsonObject& request, const Reply& reply) {
    Target target;
    QString error;
    if (!usable_target_of(request, reply, target))
        return;
    // A painted item has no edit of its own. text_receiver is not called for it and the error
    // stays empty, hence the separate message below.
    QWidget* edit = target.item ? nullptr : text_receiver(*target.widget, error);
    if (!edit)
        return reply(failure(target.item ? "a painted control takes no text" : error));
    const QString text = request.value("text").toString();
    const bool replace = request.value("replace").toBool(true);
    const bool enter = request.value("enter").toBool(false);
    QPointer<QWidget> receiver(edit);
    StepChain::Start("type", {[receiver, text, replace, enter](QString& why) {
                         if (!receiver) {
                             why = "the edit went away";
                             return StepOutcome::Failed;
                         }
                         receiver->setFocus(Qt::TabFocusReason);
                         // Old text is removed with keys, as a user would do it, and not by
                         // setting the edit's value. Since this happens before the new text is
                         // posted, an empty "text" with "replace" just clears the edit.
                         if (replace) {
                             PostKey(*receiver, QKeyCombination(Qt::ControlModifier, Qt::Key_A));
                             PostKey(*receiver, QKeyCombination(Qt::Key_Backspace));
                         } else {
                             PostKey(*receiver, QKeyCombination(Qt::ControlModifier, Qt::Key_End));
                         }
                         PostText(*receiver, text);
                         // Return is posted last, so it follows the complete text.
                         if (enter)
                             PostKey(*receiver, QKeyCombination(Qt::Key_Return));
                         return StepOutcome::Done;
                     }});
    reply(success());
}

void choose(const QJsonObject& request, const Reply& reply) {
    Target target;
    QString error;
    if (!usable_target_of(request, reply, target))
        return;
    answer_started(StartChoice(target, strings_of(request.value("item")),
                               request.value("double").toBool(false), error),
                   error, reply);
}

void check(const QJsonObject& request, const Reply& reply) {
    Target target;
    if (!target_of(request, reply, target))
        return;
    QString error;
    // "checked" defaults to true, so a bare request ticks the target and unticking must be asked
    // for. Without "item" the list passed on is empty.
    answer_started(StartCheck(target, request.value("checked").toBool(true),
                              strings_of(request.value("item")), request.value("column").toInt(0),
                              error),
                   error, reply);
}

// Answers once the input chains have run and the event loop is about to wait for more.
void wait_for_idle(const Reply& reply) {
    // Steps still to run may post more input, so an event loop about to wait proves nothing yet.
    // The check is repeated every kIdleRetryMs through a timer, which leaves the loop free to run
    // those steps.
    if (StepChain::Running() > 0) {
        QTimer::singleShot(kIdleRetryMs, qApp, [reply] { wait_for_idle(reply); });
        return;
    }
    auto* dispatcher = QAbstractEventDispatcher::instance();
    // The waiter exists to own this one connection, so that it can be cut without touching other
    // listeners of the dispatcher.
    auto* waiter = new QObject(qApp);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, waiter, [waiter, reply] {
        waiter->deleteLater();
        // deleteLater() takes effect only when the loop runs again, and the signal could come once
        // more before that. Cutting the connection at once keeps the request from being answered
        // twice.
        QObject::disconnect(QAbstractEventDispatcher::instance(), nullptr, waiter, nullptr);
        // Events handled since the first check may have started a new chain; in that case the wait
        // begins again.
        if (StepChain::Running() > 0)
            wait_for_idle(reply);
        else
            reply(success());
    });
}

void idle(const QJsonObject&, const Reply& reply) {
    // Behind everything posted so far.
    QTimer::singleShot(0, qApp, [reply] { wait_for_idle(reply); });
}

void failures(const QJsonObject&, const Reply& reply) {
    QJsonArray list;
    for (const QString& text : StepChain::TakeFailures())
        list.append(text);
    reply(success({{"failures", list}}));
}

// Closes the window as its title bar's close button does: it is asked (closeEvent) and may
// refuse, as it may for the user.
void close_window(const QJsonObject& request, const Reply& reply) {
    QString error;
    QWidget* window = FindWindow(request.value("window").toString("@active"), error);
    if (!window)
        return reply(failure(error));
    QPointer<QWidget> target(window);
    StepChain::Start("close " + window->objectName(), {[target](QString& why) {
                         if (!target) {
                             why = "the window went away";
                             return StepOutcome::Failed;
                         }
                         // The result of close() is not used: a window that refuses still ends the
                         // step as Done. A client learns whether it went by asking for "windows"
                         // afterwards.
                         target->close();
                         return StepOutcome::Done;
                     }});
    reply(success());
}

void menus(const QJsonObject& request, const Reply& reply) {
    QString error;
    QWidget* window = FindWindow(request.value("window").toString("@active"), error);
    if (!window)
        reply(failure(error));
    else
        reply(success({{"menus", MenuTree(*window)}}));
}

void grab(const QJsonObject& request, const Reply& reply) {
    QString error;
    QWidget* window = FindWindow(request.value("window").toString("@active"), error);
    QSize size;
    // The order of the tests matters: the window is dereferenced only once it is known to exist.
    // Whichever test fails, the error holds its reason.
    if (!window || !SaveWindowPicture(*window, request.value("file").toString(), size, error))
        reply(failure(error));
    else
        reply(success({{"size", QJsonArray{size.width(), size.height()}}}));
}

void hello(const QJsonObject&, const Reply& reply) {
    // The process id and program name let a client check which running program it has reached.
    reply(success({{"pid", static_cast<qint64>(::getpid())},
                   {"program", QCoreApplication::applicationName()}}));
}

const std::map<QString, Handler>& handlers() {
    // Built on the first call and shared from then on. A new request needs only an entry here, and
    // the error for unknown names lists it without further change.
    static const std::map<QString, Handler> table = {
        {"hello", hello},           {"windows", windows}, {"find", find},
        {"texts", texts},           {"click", click},     {"menu", menu},
        {"popup-menu", popup_menu}, {"keys", keys},       {"type", type},
        {"choose", choose},         {"check", check},     {"idle", idle},
        {"failures", failures},     {"menus", menus},     {"grab", grab},
        {"close", close_window}};
    return table;
}

} // namespace

void AnswerRequest(const QJsonObject& request, const Reply& reply) {
    const QString name = request.value("cmd").toString();
    const auto handler = handlers().find(name);
    // A request without a "cmd" string has an empty name and is answered here as unknown.
    if (handler == handlers().end()) {
        QStringList known;
        for (const auto& [known_name, unused] : handlers())
            known << known_name;
        reply(failure("unknown request \"" + name + "\"; known: " + known.join(", ")));
        return;
    }
    // The reply can come after this call has returned, as it does for "idle". Handlers that answer
    // later therefore capture a copy of the callback, not the reference.
    handler->second(request, reply);
}

} // namespace ui_driver
