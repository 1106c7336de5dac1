#include "road_program.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcessEnvironment>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace road {

namespace {

// How much of a program's output a failure message shows, from its end.
constexpr std::size_t kOutputShown = 6000;
// How long a program gets to end on SIGTERM before it is killed.
constexpr int kTerminateMs = 15000;
// How often a wait looks again.
constexpr auto kPollInterval = std::chrono::milliseconds(50);
// How long a menu entry that is not (yet) there is looked for.
constexpr auto kMenuWait = std::chrono::seconds(15);

// Variables of the caller that would change what the program does, left out of its start.
const char* const kLeftOut[] = {"LC_ALL",
                                "LC_MESSAGES",
                                "LANGUAGE",
                                "QXPATH_INSTALL_DIR",
                                "XDG_DATA_HOME",
                                "XDG_CONFIG_HOME",
                                "QT_QPA_PLATFORMTHEME",
                                "QT_SCALE_FACTOR",
                                "DISPLAY",
                                "WAYLAND_DISPLAY"};

int next_start_number() {
    static int number = 0;
    return ++number;
}

QString compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

RoadProgram::RoadProgram(RoadHome& home, ProgramStart start) : start_(std::move(start)) {
    Launch(home);
}

RoadProgram::~RoadProgram() {
    client_.Close();
    if (!process_ || !Running())
        return;
    process_->terminate();
    if (!process_->waitForFinished(kTerminateMs)) {
        process_->kill();
        process_->waitForFinished(kTerminateMs);
    }
}

void RoadProgram::Launch(RoadHome& home) {
    const std::string tag = start_.program + "-" + std::to_string(next_start_number());
    output_file_ = home.Logs() + "/" + tag + ".log";
    driver_socket_ = home.Runtime() + "/ui-driver-" + tag;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : kLeftOut)
        environment.remove(name);
    const std::pair<const char*, std::string> road_environment[] = {
        {"LANG", start_.language.locale},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"QXPATH_COMMON_DOCUMENTS", home.Documents()},
        {"XDG_RUNTIME_DIR", home.Runtime()},
        {"HOME", home.Home()},
        {"XDG_CONFIG_HOME", home.Home() + "/.config"},
        {"XDG_CACHE_HOME", home.Home() + "/.cache"},
        {"QXPATH_UI_DRIVER", driver_socket_},
    };
    for (const auto& [name, value] : road_environment)
        environment.insert(name, QString::fromStdString(value));
    for (const auto& [name, value] : start_.environment) {
        if (value.empty())
            environment.remove(QString::fromStdString(name));
        else
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }

    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment);
    process_->setProgram(QString::fromStdString(InstalledProgram(start_.program)));
    QStringList arguments;
    for (const std::string& argument : start_.arguments)
        arguments << QString::fromStdString(argument);
    process_->setArguments(arguments);
    process_->setWorkingDirectory(QString::fromStdString(home.Work()));
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(QString::fromStdString(output_file_));
    process_->start();
    if (!process_->waitForStarted(kWaitMs)) {
        Fail("could not start " + InstalledProgram(start_.program) + ": " +
             process_->errorString().toStdString());
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!client_.Connect(driver_socket_, 200)) {
        if (!Running() || std::chrono::steady_clock::now() > until) {
            Fail("its user-interface driver never answered on " + driver_socket_);
            return;
        }
    }
    started_ = Do({{"cmd", "hello"}}, "the driver's greeting");
}

bool RoadProgram::Running() {
    if (!process_ || ended_)
        return false;
    if (process_->state() != QProcess::NotRunning)
        process_->waitForFinished(1);
    if (process_->state() == QProcess::NotRunning) {
        ended_ = true;
        crashed_ = process_->exitStatus() == QProcess::CrashExit;
        exit_code_ = process_->exitCode();
    }
    return !ended_;
}

bool RoadProgram::WaitForExit(int timeout_ms) {
    client_.Close();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Running()) {
        if (std::chrono::steady_clock::now() > until) {
            Fail("it did not end");
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

QJsonObject RoadProgram::Ask(const QJsonObject& request) {
    if (!client_.Connected())
        return testing_support::UiDriverClient::Failure("the program's driver is not connected");
    return client_.Call(request);
}

bool RoadProgram::Do(const QJsonObject& request, const std::string& what) {
    const QJsonObject answer = Ask(request);
    if (answer.value("ok").toBool())
        return true;
    Fail((what.empty() ? compact(request).toStdString() : what) + ": " +
         answer.value("error").toString().toStdString());
    return false;
}

bool RoadProgram::Click(const QString& window, const QJsonArray& path) {
    return Do({{"cmd", "click"}, {"window", window}, {"path", path}});
}

bool RoadProgram::DoubleClick(const QString& window, const QJsonArray& path) {
    return Do({{"cmd", "click"}, {"window", window}, {"path", path}, {"double", true}});
}

bool RoadProgram::RightClick(const QString& window, const QJsonArray& path) {
    return Do({{"cmd", "click"}, {"window", window}, {"path", path}, {"button", "right"}});
}

bool RoadProgram::Menu(const QString& window, const QStringList& captions) {
    const QJsonObject request{
        {"cmd", "menu"}, {"window", window}, {"items", QJsonArray::fromStringList(captions)}};
    // A program builds some menus a moment after what the user saw change (a mode's menus
    // after its title): as a user would, the step looks again for a while before it fails.
    const auto until = std::chrono::steady_clock::now() + kMenuWait;
    QJsonObject answer = Ask(request);
    while (!answer.value("ok").toBool() && Running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kPollInterval);
        answer = Ask(request);
    }
    if (answer.value("ok").toBool())
        return true;
    Fail(compact(request).toStdString() + ": " + answer.value("error").toString().toStdString());
    return false;
}

bool RoadProgram::PopupMenu(const QStringList& captions) {
    return Do({{"cmd", "popup-menu"}, {"items", QJsonArray::fromStringList(captions)}});
}

bool RoadProgram::Type(const QString& window, const QJsonArray& path, const QString& text,
                       bool enter) {
    return Do(
        {{"cmd", "type"}, {"window", window}, {"path", path}, {"text", text}, {"enter", enter}});
}

bool RoadProgram::Keys(const QString& keys) {
    return Do({{"cmd", "keys"}, {"keys", keys}});
}

bool RoadProgram::Keys(const QString& window, const QJsonArray& path, const QString& keys) {
    return Do({{"cmd", "keys"}, {"window", window}, {"path", path}, {"keys", keys}});
}

bool RoadProgram::Choose(const QString& window, const QJsonArray& path, const QStringList& item) {
    return Do({{"cmd", "choose"},
               {"window", window},
               {"path", path},
               {"item", QJsonArray::fromStringList(item)}});
}

bool RoadProgram::Check(const QString& window, const QJsonArray& path, bool checked) {
    return Do({{"cmd", "check"}, {"window", window}, {"path", path}, {"checked", checked}});
}

bool RoadProgram::Idle() {
    return Do({{"cmd", "idle"}}, "waiting until the program is idle");
}

QJsonArray RoadProgram::Windows() {
    return Ask({{"cmd", "windows"}}).value("windows").toArray();
}

bool RoadProgram::WindowShown(const QString& selector) {
    return Ask({{"cmd", "find"}, {"window", selector}}).value("ok").toBool();
}

std::optional<QJsonObject> RoadProgram::Find(const QString& window, const QJsonArray& path) {
    const QJsonObject answer = Ask({{"cmd", "find"}, {"window", window}, {"path", path}});
    if (!answer.value("ok").toBool())
        return std::nullopt;
    return answer.value("widget").toObject();
}

QString RoadProgram::TextOf(const QString& window, const QJsonArray& path) {
    const std::optional<QJsonObject> widget = Find(window, path);
    return widget ? widget->value("text").toString() : QString();
}

QStringList RoadProgram::Texts(const QString& window) {
    QStringList texts;
    for (const QJsonValue& entry :
         Ask({{"cmd", "texts"}, {"window", window}}).value("texts").toArray())
        texts << entry.toObject().value("text").toString();
    return texts;
}

bool RoadProgram::ShowsText(const QString& window, const QString& text) {
    return Texts(window).contains(text);
}

bool RoadProgram::ShowsTextContaining(const QString& window, const QString& part) {
    for (const QString& text : Texts(window))
        if (text.contains(part))
            return true;
    return false;
}

bool RoadProgram::WaitFor(const std::function<bool()>& condition, const std::string& what,
                          int timeout_ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (condition())
            return true;
        if (!Running()) {
            // The program may have ended between the condition and this look, and its end
            // may be what was waited for: the condition has the last word.
            if (condition())
                return true;
            Fail("it ended while waiting until " + what);
            return false;
        }
        if (std::chrono::steady_clock::now() > until) {
            Fail("waited in vain until " + what);
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool RoadProgram::WaitForWindow(const QString& selector, int timeout_ms) {
    return WaitFor([&] { return WindowShown(selector); },
                   "the window \"" + selector.toStdString() + "\" is shown", timeout_ms);
}

bool RoadProgram::WaitWindowGone(const QString& selector, int timeout_ms) {
    return WaitFor([&] { return !WindowShown(selector); },
                   "the window \"" + selector.toStdString() + "\" is closed", timeout_ms);
}

bool RoadProgram::EnterInFileDialog(const QString& text) {
    const QString dialog = ":QFileDialog";
    if (!Type(dialog, Path("fileNameEdit"), text) || !Idle())
        return false;
    // The name field completes what is typed in a list of its own, which takes Return while
    // it is shown; Escape closes the list and leaves the text, as for the user.
    if (WindowShown("@popup") && (!Keys("Escape") || !Idle()))
        return false;
    return Keys(dialog, Path("fileNameEdit"), "Return");
}

bool RoadProgram::ChooseFiles(const std::string& folder, const std::vector<std::string>& names) {
    const QString dialog = ":QFileDialog";
    if (!WaitForWindow(dialog))
        return false;
    const QString where = QString::fromStdString(folder);
    // One file: its whole path typed into the name field.
    if (names.size() == 1)
        return EnterInFileDialog(where + "/" + QString::fromStdString(names.front())) &&
               WaitWindowGone(dialog);
    // Several: the dialog goes to the folder typed first, then takes their names in quotes.
    if (!EnterInFileDialog(where) ||
        !WaitFor([&] { return TextOf(dialog, Path("lookInCombo")) == where; },
                 "the file dialog shows the folder " + folder))
        return false;
    QString typed;
    for (const std::string& name : names)
        typed += "\"" + QString::fromStdString(name) + "\" ";
    return EnterInFileDialog(typed.trimmed()) && WaitWindowGone(dialog);
}

std::string RoadProgram::Output() const {
    std::ifstream file(output_file_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string RoadProgram::Dump() {
    std::ostringstream dump;
    dump << "--- what the user saw of " << start_.program << " (" << start_.language.name << ")\n";
    if (client_.Connected()) {
        for (const QJsonValue& value : Windows()) {
            const QJsonObject window = value.toObject();
            dump << "window " << window.value("class").toString().toStdString() << " \""
                 << window.value("name").toString().toStdString() << "\" titled \""
                 << window.value("title").toString().toStdString() << "\""
                 << (window.value("modal").toBool() ? " (modal)" : "")
                 << (window.value("active").toBool() ? " (active)" : "") << "\n";
            const QString selector = window.value("name").toString().isEmpty()
                                         ? window.value("title").toString()
                                         : window.value("name").toString();
            for (const QJsonValue& entry :
                 Ask({{"cmd", "texts"}, {"window", selector}}).value("texts").toArray()) {
                const QJsonObject text = entry.toObject();
                dump << "  " << text.value("kind").toString().toStdString() << " "
                     << text.value("class").toString().toStdString() << " "
                     << text.value("name").toString().toStdString() << ": "
                     << text.value("text").toString().toStdString() << "\n";
            }
        }
        for (const QJsonValue& failure : Ask({{"cmd", "failures"}}).value("failures").toArray())
            dump << "failed input: " << failure.toString().toStdString() << "\n";
    } else {
        dump << "(no driver connected)\n";
    }
    const std::string output = Output();
    dump << "--- its output" << (output.size() > kOutputShown ? " (the end)" : "") << ":\n"
         << (output.size() > kOutputShown ? output.substr(output.size() - kOutputShown) : output);
    return dump.str();
}

void RoadProgram::Fail(const std::string& what) {
    ADD_FAILURE() << start_.program << " (" << start_.language.name << "): " << what << "\n"
                  << Dump();
}

} // namespace road
