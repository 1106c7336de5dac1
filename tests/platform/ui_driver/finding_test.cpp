// Finding windows and widgets, and reading what they show.
#include "driver_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ui_driver/ui_driver.h"
#include "support/scoped_env.h"

namespace {

using namespace ui_driver_testing;

// A settings dialog with a label, an edit, two buttons (one too narrow for its caption), a
// group box, a combo box, a tree and a menu bar.
struct SettingsDialog {
    SettingsDialog() {
        dialog.setObjectName("SettingsDialog");
        dialog.setWindowTitle("Settings");
        auto* layout = new QVBoxLayout(&dialog);
        auto* bar = new QMenuBar(&dialog);
        QMenu* file = bar->addMenu("&File");
        file->addAction("&Open");
        file->addMenu("Recent")->addAction("board.vlt");
        layout->setMenuBar(bar);
        layout->addWidget(new QLabel("Name:"));
        auto* edit = new QLineEdit("first");
        edit->setObjectName("NameEdit");
        layout->addWidget(edit);
        auto* group = new QGroupBox("Tools");
        auto* inner = new QVBoxLayout(group);
        auto* ok = new QPushButton("&OK");
        ok->setObjectName("OkButton");
        inner->addWidget(ok);
        auto* narrow = new QPushButton("A caption far too long for its button");
        narrow->setFixedWidth(40);
        inner->addWidget(narrow);
        layout->addWidget(group);
        auto* combo = new QComboBox;
        combo->addItems({"Round", "Square"});
        layout->addWidget(combo);
        auto* tree = new QTreeWidget;
        tree->setHeaderLabels({"Layer"});
        auto* board = new QTreeWidgetItem(tree, {"Board"});
        new QTreeWidgetItem(board, {"Top copper"});
        layout->addWidget(tree);
        dialog.show();
    }
    QDialog dialog;
};

TEST_F(DriverTest, ListsTheShownWindows) {
    SettingsDialog settings;
    QWidget hidden;
    hidden.setWindowTitle("Hidden");
    Drive([](UiDriverClient& client) {
        const QJsonArray windows = Ok(client, {{"cmd", "windows"}}).value("windows").toArray();
        ASSERT_EQ(windows.size(), 1);
        const QJsonObject window = windows[0].toObject();
        EXPECT_EQ(window.value("title").toString(), "Settings");
        EXPECT_EQ(window.value("name").toString(), "SettingsDialog");
        EXPECT_EQ(window.value("class").toString(), "QDialog");
        EXPECT_FALSE(window.value("modal").toBool());
        EXPECT_EQ(window.value("geometry").toArray().size(), 4);
    });
}

TEST_F(DriverTest, FindsWidgetsByNameClassAndCaption) {
    SettingsDialog settings;
    Drive([](UiDriverClient& client) {
        const struct {
            QString window;
            QJsonArray path;
            QString cls, name, text;
        } cases[] = {
            {"Settings", {"=OK"}, "QPushButton", "OkButton", "OK"},
            {"Settings", {"=&OK"}, "QPushButton", "OkButton", "OK"},
            {"SettingsDialog", {"OkButton"}, "QPushButton", "OkButton", "OK"},
            {"~Sett", {":QLineEdit"}, "QLineEdit", "NameEdit", "first"},
            {"Settings", {"=Tools", ":QPushButton=OK"}, "QPushButton", "OkButton", "OK"},
            {"Settings",
             {QJsonObject{{"class", "QPushButton"}, {"index", 1}}},
             "QPushButton",
             "",
             "A caption far too long for its button"},
            {"Settings", {"~far too"}, "QPushButton", "", "A caption far too long for its button"},
            {":QDialog", {":QComboBox"}, "QComboBox", "", "Round"},
            {"@active", {}, "QDialog", "SettingsDialog", "Settings"},
        };
        for (const auto& c : cases) {
            const QJsonObject widget =
                Ok(client, {{"cmd", "find"}, {"window", c.window}, {"path", c.path}})
                    .value("widget")
                    .toObject();
            const std::string where = QJsonDocument(c.path).toJson().toStdString();
            EXPECT_EQ(widget.value("class").toString(), c.cls) << where;
            EXPECT_EQ(widget.value("name").toString(), c.name) << where;
            EXPECT_EQ(widget.value("text").toString(), c.text) << where;
            EXPECT_TRUE(widget.value("enabled").toBool()) << where;
            EXPECT_EQ(widget.value("geometry").toArray().size(), 4) << where;
        }
    });
}

TEST_F(DriverTest, TellsWhetherACaptionFitsItsWidget) {
    SettingsDialog settings;
    Drive([](UiDriverClient& client) {
        const auto fits = [&](const QString& step) {
            return Ok(client, {{"cmd", "find"}, {"window", "Settings"}, {"path", QJsonArray{step}}})
                .value("widget")
                .toObject()
                .value("fits")
                .toBool();
        };
        EXPECT_TRUE(fits("=OK"));
        EXPECT_TRUE(fits("=Name:"));
        EXPECT_TRUE(fits("=Tools"));
        EXPECT_FALSE(fits("~far too long"));
    });
}

TEST_F(DriverTest, SaysWhatIsThereWhenAStepFindsNothing) {
    SettingsDialog settings;
    Drive([](UiDriverClient& client) {
        std::string error = Refused(client, {{"cmd", "find"}, {"window", "Nope"}});
        EXPECT_NE(error.find("no shown window \"Nope\""), std::string::npos) << error;
        EXPECT_NE(error.find("\"Settings\""), std::string::npos) << error;

        error = Refused(client,
                        {{"cmd", "find"}, {"window", "Settings"}, {"path", QJsonArray{"=Cancel"}}});
        EXPECT_NE(error.find("step 1 (caption \"Cancel\") found nothing"), std::string::npos)
            << error;
        EXPECT_NE(error.find("QPushButton OkButton \"OK\""), std::string::npos) << error;

        error = Refused(client, {{"cmd", "find"},
                                 {"window", "Settings"},
                                 {"path", QJsonArray{QJsonObject{{"index", 2}}}}});
        EXPECT_NE(error.find("a step names"), std::string::npos) << error;

        error = Refused(client, {{"cmd", "no-such-request"}});
        EXPECT_NE(error.find("unknown request"), std::string::npos) << error;
        EXPECT_NE(error.find("click"), std::string::npos) << error;
    });
}

TEST_F(DriverTest, DumpsEveryTextOfAWindow) {
    SettingsDialog settings;
    Drive([](UiDriverClient& client) {
        const QJsonArray texts =
            Ok(client, {{"cmd", "texts"}, {"window", "Settings"}}).value("texts").toArray();
        const auto has = [&](const QString& kind, const QString& text) {
            for (const QJsonValue& entry : texts)
                if (entry.toObject().value("kind").toString() == kind &&
                    entry.toObject().value("text").toString() == text)
                    return true;
            return false;
        };
        EXPECT_TRUE(has("title", "Settings"));
        EXPECT_TRUE(has("menu", "File"));
        EXPECT_TRUE(has("menu", "Open"));
        EXPECT_TRUE(has("menu", "board.vlt"));
        EXPECT_TRUE(has("text", "Name:"));
        EXPECT_TRUE(has("text", "first"));
        EXPECT_TRUE(has("text", "Tools"));
        EXPECT_TRUE(has("text", "OK"));
        EXPECT_TRUE(has("item", "Square"));
        EXPECT_TRUE(has("header", "Layer"));
        EXPECT_TRUE(has("item", "Top copper"));
        for (const QJsonValue& entry : texts) {
            if (entry.toObject().value("text").toString().startsWith("A caption far")) {
                EXPECT_FALSE(entry.toObject().value("fits").toBool());
            }
        }
    });
}

TEST(DriverSocketPath, NamesGoToTheRuntimeFolderAndPathsMustBePrivate) {
    testing_support::TempDir runtime;
    testing_support::TempDir open_folder;
    ASSERT_EQ(::chmod(open_folder.path().c_str(), 0755), 0);
    testing_support::ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
    const struct {
        QString value;
        QString path; // empty: refused
        std::string reason;
    } cases[] = {
        {"lumora-driver", QString::fromStdString(runtime.file("lumora-driver")), ""},
        {QString::fromStdString(runtime.file("socket")),
         QString::fromStdString(runtime.file("socket")), ""},
        {"relative/socket", "", "not absolute"},
        {QString::fromStdString(open_folder.file("socket")), "", "not private"},
        {"", "", "no socket named"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ui_driver::DriverSocketPath(c.value, error), c.path) << c.value.toStdString();
        EXPECT_NE(error.toStdString().find(c.reason), std::string::npos)
            << c.value.toStdString() << ": " << error.toStdString();
    }
}

TEST(DriverStart, NothingListensWithoutTheVariable) {
    testing_support::TempDir runtime;
    testing_support::ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
    testing_support::ScopedEnv unset(ui_driver::kDriverVariable, std::nullopt);
    EXPECT_FALSE(ui_driver::StartIfAsked());
    EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
}

TEST(DriverStart, ListensWhereTheVariableSays) {
    testing_support::TempDir runtime;
    testing_support::ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
    testing_support::ScopedEnv asked(ui_driver::kDriverVariable, "test-driver");
    ASSERT_TRUE(ui_driver::StartIfAsked());
    UiDriverClient client;
    ASSERT_TRUE(client.Connect(runtime.file("test-driver"), 10000));
    // The answer needs the event loop, which this thread runs while the client waits.
    std::atomic<bool> answered{false};
    QJsonObject answer;
    std::thread asking([&] {
        answer = client.Call({{"cmd", "hello"}});
        answered = true;
    });
    while (!answered)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    asking.join();
    EXPECT_TRUE(answer.value("ok").toBool());
    EXPECT_EQ(answer.value("pid").toInteger(), ::getpid());
}

} // namespace
