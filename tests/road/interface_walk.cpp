#include "interface_walk.h"

#include <QJsonObject>

#include "language_faults.h"

namespace road {

namespace {

// How often the walk tries to close the windows a step left open before it gives up: a
// window that closes may open another (a question, the next of a row of messages).
constexpr int kCloseRounds = 12;

// The buttons that end a window without doing anything, in the order they are tried.
const char* const kClosingCaptions[] = {"Cancel", "キャンセル", "Close", "閉じる", "No",
                                        "いいえ", "OK",         "Done",  "完了",   "終了"};

// A window with a name is known by it (a main window's title changes with its document), one
// without by its title.
QString Identity(const QJsonObject& window) {
    const QString name = window.value("name").toString();
    return window.value("class").toString() + "|" +
           (name.isEmpty() ? "title " + window.value("title").toString() : name);
}

bool Holds(const QJsonArray& windows, const QJsonObject& window) {
    for (const QJsonValue& other : windows)
        if (Identity(other.toObject()) == Identity(window))
            return true;
    return false;
}

} // namespace

QString SelectorOf(const QJsonObject& window) {
    if (!window.value("name").toString().isEmpty())
        return window.value("name").toString();
    if (!window.value("title").toString().isEmpty())
        return window.value("title").toString();
    return ":" + window.value("class").toString();
}

InterfaceWalk::InterfaceWalk(RoadProgram& program, const Language& language,
                             const QString& document_window)
    : program_(program), language_(language), document_window_(document_window) {}

void InterfaceWalk::Fault(const QString& where, const QString& what, bool of_text) {
    // A text shown in many windows (the main window's, behind every command) is told once;
    // what the walk could not do is told for each place.
    if (fault_set_.insert(of_text ? what : where + ": " + what).second)
        faults_ << where + ": " + what;
}

QStringList InterfaceWalk::DocumentNames() {
    QStringList names = data_;
    if (document_window_.isEmpty())
        return names;
    for (const QJsonValue& entry :
         program_.Ask({{"cmd", "texts"}, {"window", document_window_}}).value("texts").toArray()) {
        const QJsonObject text = entry.toObject();
        if (text.value("name").toString() != "TreeView1")
            continue;
        // "name(count)"
        const QString item = text.value("text").toString();
        const qsizetype open = item.lastIndexOf('(');
        names << (open > 0 && item.endsWith(')') ? item.left(open) : item);
    }
    return names;
}

void InterfaceWalk::CheckWindow(const QString& selector, const QString& where) {
    const QJsonObject answer = program_.Ask({{"cmd", "texts"}, {"window", selector}});
    if (!answer.value("ok").toBool()) {
        Fault(where, "its texts could not be read: " + answer.value("error").toString());
        return;
    }
    checked_.insert(where);
    for (const TextFault& fault :
         LanguageFaults(where, answer.value("texts").toArray(), language_, DocumentNames()))
        Fault(fault.where, fault.what, true);
}

bool InterfaceWalk::Close(const QJsonObject& window) {
    const QString selector = SelectorOf(window);
    const auto gone = [&] {
        program_.Ask({{"cmd", "idle"}});
        for (const QJsonValue& shown : program_.Windows())
            if (Identity(shown.toObject()) == Identity(window))
                return false;
        return true;
    };
    // A popup menu goes with Escape; a dialog takes Escape as its cancel.
    if (window.value("popup").toBool()) {
        program_.Ask({{"cmd", "keys"}, {"keys", "Escape"}});
        return gone();
    }
    program_.Ask({{"cmd", "keys"}, {"window", selector}, {"path", QJsonArray{}}, {"keys", "Escape"}});
    if (gone())
        return true;
    for (const char* caption : kClosingCaptions) {
        const QJsonArray path{QString(":QAbstractButton=") + QString::fromUtf8(caption)};
        const std::optional<QJsonObject> button = program_.Find(selector, path);
        if (!button || !button->value("enabled").toBool())
            continue;
        program_.Ask({{"cmd", "click"}, {"window", selector}, {"path", path}});
        return gone();
    }
    program_.Ask({{"cmd", "close"}, {"window", selector}});
    return gone();
}

void InterfaceWalk::CloseWindowsNotIn(const QJsonArray& before, const QString& where) {
    for (int round = 0; round < kCloseRounds; ++round) {
        // Commands run from the program's idle time, once the input that chose them is done:
        // the window they open is there after a second idle round.
        program_.Ask({{"cmd", "idle"}});
        program_.Ask({{"cmd", "idle"}});
        QJsonObject opened;
        // The newest window is the last one listed that the walk did not find before; a modal
        // one goes first, for it blocks the others.
        for (const QJsonValue& value : program_.Windows()) {
            const QJsonObject window = value.toObject();
            if (Holds(before, window))
                continue;
            if (opened.isEmpty() || window.value("modal").toBool() ||
                window.value("popup").toBool())
                opened = window;
        }
        if (opened.isEmpty())
            return;
        const QString name = where + " > " + opened.value("class").toString() + " \"" +
                             opened.value("title").toString() + "\" (" +
                             opened.value("name").toString() + ")";
        CheckWindow(SelectorOf(opened), name);
        if (!Close(opened)) {
            Fault(name, "the walk could not close it");
            return;
        }
    }
    Fault(where, "windows kept opening after " + QString::number(kCloseRounds) + " were closed");
}

void InterfaceWalk::ChooseEntry(const QString& window, const QStringList& path) {
    const QString where = path.join(" > ");
    const QJsonArray before = program_.Windows();
    const QJsonObject answer = program_.Ask(
        {{"cmd", "menu"}, {"window", window}, {"items", QJsonArray::fromStringList(path)}});
    if (!answer.value("ok").toBool()) {
        Fault(where, "could not be chosen: " + answer.value("error").toString());
        return;
    }
    CloseWindowsNotIn(before, where);
    // A command that waits for a pick in the view ends with Escape; its prompt was read.
    CheckWindow(window, where + " (its prompt)");
    program_.Ask({{"cmd", "keys"}, {"window", window}, {"path", QJsonArray{}}, {"keys", "Escape"}});
    CloseWindowsNotIn(before, where + " (after Escape)");
}

void InterfaceWalk::ClickAndClose(const QString& window, const QJsonArray& control,
                                  const QString& where) {
    const QJsonArray before = program_.Windows();
    const QJsonObject answer =
        program_.Ask({{"cmd", "click"}, {"window", window}, {"path", control}});
    if (!answer.value("ok").toBool()) {
        Fault(where, "could not be clicked: " + answer.value("error").toString());
        return;
    }
    CloseWindowsNotIn(before, where);
}

void InterfaceWalk::Walk(const QString& window, const QJsonArray& entries, QStringList path,
                         const QStringList& skipped) {
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QString caption = entry.value("text").toString();
        if (skipped.contains(caption))
            continue;
        QStringList here = path;
        here << caption;
        if (!entry.value("enabled").toBool())
            continue;
        if (entry.contains("items"))
            Walk(window, entry.value("items").toArray(), here, skipped);
        else
            ChooseEntry(window, here);
    }
}

void InterfaceWalk::WalkMenus(const QString& window, const QStringList& skipped) {
    const QJsonObject answer = program_.Ask({{"cmd", "menus"}, {"window", window}});
    if (!answer.value("ok").toBool()) {
        Fault(window, "its menus could not be read: " + answer.value("error").toString());
        return;
    }
    Walk(window, answer.value("menus").toArray(), {}, skipped);
}

std::string InterfaceWalk::Report() const {
    std::string report = std::to_string(checked_.size()) + " windows read:\n";
    for (const QString& where : checked_)
        report += "  " + where.toStdString() + "\n";
    report += std::to_string(faults_.size()) + " faults:\n";
    for (const QString& fault : faults_)
        report += "  " + fault.toStdString() + "\n";
    return report;
}

} // namespace road
