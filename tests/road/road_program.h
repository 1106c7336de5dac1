#pragma once

// An installed program of the suite started for a road as a user starts it: offscreen, in the
// road's language, with the road's fresh shared data folder, runtime folder and home, and with
// the user-interface driver listening. Everything the road does to it goes through the driver
// as the user's input; everything it checks is what the program shows (and the files it
// writes, which the test reads itself).
//
// Every step that fails adds a test failure that says what was asked and what the user saw
// then: the shown windows, every text of each, the driver's failed input chains and the end
// of the program's output.
//
// Example (a road in one language):
//
//   road::RoadHome home;
//   road::RoadProgram lumora(home, {"lumora", {}, road::kEnglish});
//   ASSERT_TRUE(lumora.Started());
//   ASSERT_TRUE(lumora.Menu("Form1", {"Mode", "CAD"}));
//   ASSERT_TRUE(lumora.Menu("Form1", {"File", "Import", "Load Gerber"}));
//   ASSERT_TRUE(lumora.ChooseFiles(home.Work(), {"board-F_Cu.gbr"}));
//   ASSERT_TRUE(lumora.WaitForWindow("Form4"));
//   ASSERT_TRUE(lumora.Click("Form4", {"=OK"}));
//   EXPECT_TRUE(lumora.WaitFor([&] { return lumora.ShowsText("Form1", "board-F_Cu"); },
//                              "the layer tree shows the loaded file"));

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "road_home.h"
#include "support/ui_driver_client.h"

namespace road {

struct ProgramStart {
    std::string program; // the name in bin/
    std::vector<std::string> arguments;
    Language language = kEnglish;
    // Added to (or, with an empty value, taken from) the program's environment.
    std::vector<std::pair<std::string, std::string>> environment = {};
};

class RoadProgram {
public:
    // How long a step waits for what it expects: generous, for the sanitizer build is slow
    // and the machine may be busy; a road that gets there sooner goes on at once.
    static constexpr int kWaitMs = 180000;

    // Starts the program and connects to its driver.
    RoadProgram(RoadHome& home, ProgramStart start);
    // Ends the program when it still runs.
    ~RoadProgram();
    RoadProgram(const RoadProgram&) = delete;
    RoadProgram& operator=(const RoadProgram&) = delete;

    // The program runs and its driver answers; a failure is added when not.
    bool Started() const { return started_; }
    const ProgramStart& Start() const { return start_; }

    // A request as it is, answered or refused; nothing is added to the test's failures.
    QJsonObject Ask(const QJsonObject& request);
    // A request that must succeed: false, with a failure that says what the user saw, when not.
    bool Do(const QJsonObject& request, const std::string& what = "");

    // The user's input (each answered once the input is posted; see Idle and the waits).
    bool Click(const QString& window, const QJsonArray& path);
    bool DoubleClick(const QString& window, const QJsonArray& path);
    bool RightClick(const QString& window, const QJsonArray& path);
    bool Menu(const QString& window, const QStringList& captions);
    bool PopupMenu(const QStringList& captions);
    bool Type(const QString& window, const QJsonArray& path, const QString& text,
              bool enter = false);
    bool Keys(const QString& keys);
    bool Keys(const QString& window, const QJsonArray& path, const QString& keys);
    bool Choose(const QString& window, const QJsonArray& path, const QStringList& item);
    bool Check(const QString& window, const QJsonArray& path, bool checked = true);
    // Until the input posted so far has been handled.
    bool Idle();

    // What the user sees.
    QJsonArray Windows();
    bool WindowShown(const QString& selector);
    std::optional<QJsonObject> Find(const QString& window, const QJsonArray& path);
    QString TextOf(const QString& window, const QJsonArray& path);
    // Every text of the window, without where it comes from.
    QStringList Texts(const QString& window);
    bool ShowsText(const QString& window, const QString& text);
    bool ShowsTextContaining(const QString& window, const QString& part);

    // Waits until the condition holds; false with a failure naming what was awaited.
    bool WaitFor(const std::function<bool()>& condition, const std::string& what,
                 int timeout_ms = kWaitMs);
    bool WaitForWindow(const QString& selector, int timeout_ms = kWaitMs);
    bool WaitWindowGone(const QString& selector, int timeout_ms = kWaitMs);

    // In the file dialog shown now, the files of the folder (one for a save), typed into its
    // name field as the user types them: one file by its whole path, several by going to
    // the folder first and then naming them in quotes.
    bool ChooseFiles(const std::string& folder, const std::vector<std::string>& names);

    // Whether the program still runs; its exit once it ended by itself.
    bool Running();
    bool WaitForExit(int timeout_ms = kWaitMs);
    int ExitCode() const { return exit_code_; }
    bool CrashedOrKilled() const { return crashed_; }

    // What the user saw, for failure messages: windows, their texts, failed input, output.
    std::string Dump();
    // The program's own output so far.
    std::string Output() const;

private:
    void Launch(RoadHome& home);
    // Types into the file dialog's name field and takes it with Return.
    bool EnterInFileDialog(const QString& text);
    void Fail(const std::string& what);

    ProgramStart start_;
    std::string driver_socket_;
    std::string output_file_;
    std::unique_ptr<QProcess> process_;
    testing_support::UiDriverClient client_;
    bool started_ = false;
    bool ended_ = false;
    bool crashed_ = false;
    int exit_code_ = -1;
};

// A path of one step, for the common case.
inline QJsonArray Path(const QString& step) {
    return QJsonArray{step};
}

} // namespace road
