// Driving widgets by posted input: clicks (into modal dialogs too), menus, typing, keys,
// choices and check boxes, and the wait for an idle event queue.
#include "driver_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace ui_driver_testing;

// A main window whose widgets note what reached them in its "Said" label.
struct MainWindow {
    MainWindow() {
        window.setObjectName("MainWindow");
        window.setWindowTitle("Main");
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        said = new QLabel("nothing");
        said->setObjectName("Said");
        layout->addWidget(said);
        window.setCentralWidget(central);
        central_layout = layout;
        window.resize(400, 500);
    }
    void Show() { window.show(); }
    QPushButton* AddButton(const QString& caption, std::function<void()> clicked) {
        auto* button = new QPushButton(caption);
        central_layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, button, std::move(clicked));
        return button;
    }
    void Say(const QString& text) { said->setText(text); }

    QMainWindow window;
    QLabel* said = nullptr;
    QVBoxLayout* central_layout = nullptr;
};

bool SaidBecomes(UiDriverClient& client, const QString& text) {
    return eventually([&] { return TextAt(client, "Main", {"Said"}) == text; });
}

TEST_F(DriverTest, AClickOpensAModalDialogThatIsDrivenInsideItsLoop) {
    MainWindow main;
    main.AddButton("Open", [&] {
        QDialog question(&main.window);
        question.setWindowTitle("Question");
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, &question);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &question, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &question, &QDialog::reject);
        (new QVBoxLayout(&question))->addWidget(buttons);
        main.Say(question.exec() == QDialog::Accepted ? "yes" : "no");
    });
    main.Show();
    Drive([](UiDriverClient& client) {
        Ok(client, {{"cmd", "click"}, {"window", "Main"}, {"path", QJsonArray{"=Open"}}});
        ASSERT_TRUE(eventually([&] { return WindowShown(client, "Question"); }));
        // The main window takes no input while the question is open.
        const std::string error =
            Refused(client, {{"cmd", "click"}, {"window", "Main"}, {"path", QJsonArray{"=Open"}}});
        EXPECT_NE(error.find("blocked by the modal window \"Question\""), std::string::npos)
            << error;
        Ok(client, {{"cmd", "click"}, {"window", "Question"}, {"path", QJsonArray{"=Yes"}}});
        EXPECT_TRUE(SaidBecomes(client, "yes"));
        EXPECT_FALSE(WindowShown(client, "Question"));
    });
}

TEST_F(DriverTest, AWindowIsClosedAsByItsCloseButtonAndMayRefuse) {
    MainWindow main;
    main.AddButton("Open", [&] {
        QDialog question(&main.window);
        question.setWindowTitle("Question");
        main.Say(question.exec() == QDialog::Accepted ? "accepted" : "rejected");
    });
    // A window that keeps itself open while it is told so, as a busy one does.
    struct Stubborn : QWidget {
        bool refuse = true;
        void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse); }
    } stubborn;
    stubborn.setWindowTitle("Busy");
    stubborn.show();
    main.Show();
    Drive([](UiDriverClient& client) {
        Ok(client, {{"cmd", "click"}, {"window", "Main"}, {"path", QJsonArray{"=Open"}}});
        ASSERT_TRUE(eventually([&] { return WindowShown(client, "Question"); }));
        Ok(client, {{"cmd", "close"}, {"window", "Question"}});
        EXPECT_TRUE(SaidBecomes(client, "rejected")) << "a dialog closed is a dialog cancelled";
        EXPECT_FALSE(WindowShown(client, "Question"));
        Ok(client, {{"cmd", "close"}, {"window", "Busy"}});
        Ok(client, {{"cmd", "idle"}});
        EXPECT_TRUE(WindowShown(client, "Busy")) << "the window refused";
        EXPECT_NE(Refused(client, {{"cmd", "close"}, {"window", "Nothing"}}).find("Nothing"),
                  std::string::npos);
    });
}

TEST_F(DriverTest, MenuPathsAreClickedThroughTheMenuBar) {
    MainWindow main;
    QMenu* file = main.window.menuBar()->addMenu("&File");
    QMenu* import = file->addMenu("&Import");
    QObject::connect(import->addAction("Load &Gerber"), &QAction::triggered,
                     [&] { main.Say("Load Gerber"); });
    QObject::connect(file->addAction("&Save"), &QAction::triggered, [&] { main.Say("Save"); });
    file->addAction("E&xit")->setEnabled(false);
    main.window.menuBar()->addMenu("&Edit")->addAction("Undo");
    main.Show();
    Drive([](UiDriverClient& client) {
        Ok(client, {{"cmd", "menu"},
                    {"window", "Main"},
                    {"items", QJsonArray{"File", "Import", "Load Gerber"}}});
        EXPECT_TRUE(SaidBecomes(client, "Load Gerber"));
        Ok(client, {{"cmd", "menu"}, {"window", "Main"}, {"items", QJsonArray{"&File", "&Save"}}});
        EXPECT_TRUE(SaidBecomes(client, "Save"));
        // The menus closed behind the chosen items.
        EXPECT_TRUE(eventually([&] {
            for (const QJsonValue& w : client.Call({{"cmd", "windows"}}).value("windows").toArray())
                if (w.toObject().value("popup").toBool())
                    return false;
            return true;
        }));
        const struct {
            QJsonArray items;
            std::string error;
        } refusals[] = {
            {{"File", "Print"},
             "no menu entry \"Print\"; there are \"Import\", \"Save\", \"Exit\""},
            {{"File", "Exit"}, "\"Exit\" is disabled"},
            {{"File", "Import"}, "\"Import\" opens a menu"},
            {{"Help"},
             "no menu \"Help\" in the menu bar of \"Main\"; there are \"File\", \"Edit\""},
            {{"Edit", "Undo", "More"}, "\"Undo\" opens no menu"},
        };
        for (const auto& r : refusals) {
            const std::string error =
                Refused(client, {{"cmd", "menu"}, {"window", "Main"}, {"items", r.items}});
            EXPECT_NE(error.find(r.error), std::string::npos) << error;
        }
    });
}

TEST_F(DriverTest, PopupMenusAreClickedWhereTheyAreShown) {
    MainWindow main;
    QMenu context;
    QObject::connect(context.addAction("Copy"), &QAction::triggered, [&] { main.Say("Copy"); });
    QMenu* more = context.addMenu("More");
    QObject::connect(more->addAction("Paste special"), &QAction::triggered,
                     [&] { main.Say("Paste special"); });
    main.AddButton("Context", [&] { context.popup(main.window.mapToGlobal(QPoint(50, 50))); });
    main.Show();
    Drive([](UiDriverClient& client) {
        EXPECT_NE(Refused(client, {{"cmd", "popup-menu"}, {"items", QJsonArray{"Copy"}}})
                      .find("no popup menu is shown"),
                  std::string::npos);
        for (const QJsonArray& items : {QJsonArray{"Copy"}, QJsonArray{"More", "Paste special"}}) {
            Ok(client, {{"cmd", "click"}, {"window", "Main"}, {"path", QJsonArray{"=Context"}}});
            ASSERT_TRUE(eventually([&] {
                return client.Call({{"cmd", "find"}, {"window", "@popup"}}).value("ok").toBool();
            }));
            Ok(client, {{"cmd", "popup-menu"}, {"items", items}});
            EXPECT_TRUE(SaidBecomes(client, items.last().toString()));
        }
    });
}

TEST_F(DriverTest, TypedTextAndKeysReachTheFocusedWidget) {
    MainWindow main;
    auto* depth = new QLineEdit("1.0");
    depth->setObjectName("Depth");
    main.central_layout->addWidget(depth);
    QObject::connect(depth, &QLineEdit::returnPressed,
                     [&] { main.Say("entered " + depth->text()); });
    auto* save = new QAction("Save", &main.window);
    save->setShortcut(QKeySequence("Ctrl+S"));
    main.window.addAction(save);
    QObject::connect(save, &QAction::triggered, [&] { main.Say("saved"); });
    main.Show();
    Drive([](UiDriverClient& client) {
        Ok(client,
           {{"cmd", "type"}, {"window", "Main"}, {"path", QJsonArray{"Depth"}}, {"text", "12.5"}});
        EXPECT_TRUE(eventually([&] { return TextAt(client, "Main", {"Depth"}) == "12.5"; }));
        Ok(client, {{"cmd", "type"},
                    {"window", "Main"},
                    {"path", QJsonArray{"Depth"}},
                    {"text", "穴あけ"},
                    {"replace", false}});
        EXPECT_TRUE(eventually([&] { return TextAt(client, "Main", {"Depth"}) == "12.5穴あけ"; }));
        Ok(client, {{"cmd", "keys"},
                    {"window", "Main"},
                    {"path", QJsonArray{"Depth"}},
                    {"keys", "Return"}});
        EXPECT_TRUE(SaidBecomes(client, "entered 12.5穴あけ"));
        // No target: the key goes to the widget that has the focus, and the shortcut fires.
        Ok(client, {{"cmd", "keys"}, {"keys", "Ctrl+S"}});
        EXPECT_TRUE(SaidBecomes(client, "saved"));
        EXPECT_NE(Refused(client, {{"cmd", "keys"}, {"keys", "Ctrl+Nothing"}}).find("not a key"),
                  std::string::npos);
        EXPECT_NE(
            Refused(
                client,
                {{"cmd", "type"}, {"window", "Main"}, {"path", QJsonArray{"Said"}}, {"text", "x"}})
                .find("takes no typed text"),
            std::string::npos);
    });
}

// A line edit that notes every key event of the arrows in the main window's label: "P" a
// press, "R" a release, "*" marking one the window system repeated.
class KeyNotes : public QLineEdit {
public:
    explicit KeyNotes(MainWindow& main) : main_(main) {}

protected:
    void keyPressEvent(QKeyEvent* event) override { Note("P", *event); }
    void keyReleaseEvent(QKeyEvent* event) override { Note("R", *event); }

private:
    void Note(const char* kind, const QKeyEvent& event) {
        if (event.key() != Qt::Key_Right)
            return;
        notes_ += QString(kind) + (event.isAutoRepeat() ? "*" : "") + " ";
        main_.Say(notes_.trimmed());
    }
    MainWindow& main_;
    QString notes_;
};

// A key held down: its press, the auto-repeat while it is held, and the release that lets it
// go, each posted on its own; a stroke the driver does not know is refused.
TEST_F(DriverTest, AKeyIsHeldDownRepeatedAndLetGo) {
    MainWindow main;
    auto* notes = new KeyNotes(main);
    notes->setObjectName("Notes");
    main.central_layout->addWidget(notes);
    main.Show();
    Drive([](UiDriverClient& client) {
        const QJsonArray path{"Notes"};
        for (const char* stroke : {"down", "repeat", "repeat", "up"})
            Ok(client, {{"cmd", "keys"},
                        {"window", "Main"},
                        {"path", path},
                        {"keys", "Right"},
                        {"stroke", stroke}});
        EXPECT_TRUE(SaidBecomes(client, "P R* P* R* P* R"));
        EXPECT_NE(Refused(client, {{"cmd", "keys"}, {"keys", "Right"}, {"stroke", "held"}})
                      .find("not a key stroke"),
                  std::string::npos);
    });
}

TEST_F(DriverTest, ChoicesInCombosListsTreesAndTabs) {
    MainWindow main;
    auto* shape = new QComboBox;
    shape->setObjectName("Shape");
    shape->addItems({"Round", "Square", "Octagon"});
    qobject_cast<QStandardItemModel*>(shape->model())->item(1)->setEnabled(false);
    int activations = 0;
    QObject::connect(shape, &QComboBox::activated, [&] { ++activations; });
    main.central_layout->addWidget(shape);
    auto* tree = new QTreeWidget;
    tree->setObjectName("Layers");
    tree->setHeaderLabels({"Layer"});
    auto* board = new QTreeWidgetItem(tree, {"Board"});
    new QTreeWidgetItem(board, {"Top copper"});
    new QTreeWidgetItem(board, {"Outline"});
    QObject::connect(tree, &QTreeWidget::currentItemChanged, [&](QTreeWidgetItem* item) {
        main.Say("current " + (item ? item->text(0) : QString()));
    });
    main.central_layout->addWidget(tree);
    auto* list = new QListWidget;
    list->setObjectName("Files");
    list->addItems({"a.gtl", "b.gbl"});
    QObject::connect(list, &QListWidget::itemDoubleClicked,
                     [&](QListWidgetItem* item) { main.Say("opened " + item->text()); });
    main.central_layout->addWidget(list);
    auto* tabs = new QTabWidget;
    tabs->setObjectName("Pages");
    tabs->addTab(new QWidget, "First");
    tabs->addTab(new QWidget, "Second");
    QObject::connect(tabs, &QTabWidget::currentChanged,
                     [&](int index) { main.Say("tab " + QString::number(index)); });
    main.central_layout->addWidget(tabs);
    main.Show();
    Drive([&](UiDriverClient& client) {
        Ok(client, {{"cmd", "choose"},
                    {"window", "Main"},
                    {"path", QJsonArray{"Shape"}},
                    {"item", "Octagon"}});
        EXPECT_TRUE(eventually([&] { return TextAt(client, "Main", {"Shape"}) == "Octagon"; }));
        Ok(client, {{"cmd", "choose"},
                    {"window", "Main"},
                    {"path", QJsonArray{"Layers"}},
                    {"item", QJsonArray{"Board", "Outline"}}});
        EXPECT_TRUE(SaidBecomes(client, "current Outline"));
        Ok(client, {{"cmd", "choose"},
                    {"window", "Main"},
                    {"path", QJsonArray{"Files"}},
                    {"item", "b.gbl"},
                    {"double", true}});
        EXPECT_TRUE(SaidBecomes(client, "opened b.gbl"));
        Ok(client, {{"cmd", "choose"},
                    {"window", "Main"},
                    {"path", QJsonArray{"Pages"}},
                    {"item", "Second"}});
        EXPECT_TRUE(SaidBecomes(client, "tab 1"));
        const std::string error = Refused(client, {{"cmd", "choose"},
                                                   {"window", "Main"},
                                                   {"path", QJsonArray{"Shape"}},
                                                   {"item", "Hexagon"}});
        EXPECT_NE(error.find("no item \"Hexagon\"; there are \"Round\", \"Square\", \"Octagon\""),
                  std::string::npos)
            << error;
    });
    // One choice, one activation: the entry was reached inside the open list.
    EXPECT_EQ(activations, 1);
}

TEST_F(DriverTest, ACheckBoxIsClickedOnlyWhenItIsNotAsAsked) {
    MainWindow main;
    auto* box = new QCheckBox("Holding gaps");
    int toggles = 0;
    QObject::connect(box, &QCheckBox::toggled, [&](bool on) {
        ++toggles;
        main.Say(on ? "on" : "off");
    });
    main.central_layout->addWidget(box);
    auto* disabled = new QCheckBox("Locked");
    disabled->setEnabled(false);
    main.central_layout->addWidget(disabled);
    main.Show();
    Drive([&](UiDriverClient& client) {
        const QJsonObject request{
            {"cmd", "check"}, {"window", "Main"}, {"path", QJsonArray{"=Holding gaps"}}};
        Ok(client, request);
        EXPECT_TRUE(SaidBecomes(client, "on"));
        Ok(client, request);
        Ok(client, {{"cmd", "idle"}});
        QJsonObject off = request;
        off.insert("checked", false);
        Ok(client, off);
        EXPECT_TRUE(SaidBecomes(client, "off"));
        EXPECT_NE(
            Refused(client, {{"cmd", "check"}, {"window", "Main"}, {"path", QJsonArray{"=Locked"}}})
                .find("is disabled"),
            std::string::npos);
    });
    EXPECT_EQ(toggles, 2);
}

TEST_F(DriverTest, AnItemsCheckBoxIsToggledFromTheKeyboard) {
    MainWindow main;
    auto* table = new QTableWidget(2, 2);
    table->setObjectName("Layers");
    const char* names[] = {"drill layer", "outline"};
    for (int row = 0; row < 2; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(names[row]));
        auto* box = new QTableWidgetItem;
        box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        box->setCheckState(Qt::Unchecked);
        table->setItem(row, 1, box);
    }
    QObject::connect(table, &QTableWidget::itemChanged, [&](QTableWidgetItem* item) {
        main.Say(table->item(item->row(), 0)->text() +
                 (item->checkState() == Qt::Checked ? " on" : " off"));
    });
    main.central_layout->addWidget(table);
    main.Show();
    Drive([](UiDriverClient& client) {
        const QJsonObject check{{"cmd", "check"},
                                {"window", "Main"},
                                {"path", QJsonArray{"Layers"}},
                                {"item", "outline"},
                                {"column", 1}};
        Ok(client, check);
        EXPECT_TRUE(SaidBecomes(client, "outline on"));
        // Already as asked: nothing is clicked.
        Ok(client, check);
        Ok(client, {{"cmd", "idle"}});
        EXPECT_EQ(TextAt(client, "Main", {"Said"}), "outline on");
        QJsonObject off = check;
        off.insert("checked", false);
        Ok(client, off);
        EXPECT_TRUE(SaidBecomes(client, "outline off"));
        QJsonObject no_box = check;
        no_box.insert("column", 0);
        EXPECT_NE(Refused(client, no_box).find("has no check box"), std::string::npos);
    });
}

TEST_F(DriverTest, IdleAnswersOnceThePostedInputIsHandled) {
    MainWindow main;
    main.AddButton("Count", [&] { main.Say(QString::number(main.said->text().toInt() + 1)); });
    main.Say("0");
    main.Show();
    Drive([](UiDriverClient& client) {
        for (int i = 0; i < 3; ++i)
            Ok(client, {{"cmd", "click"}, {"window", "Main"}, {"path", QJsonArray{"=Count"}}});
        Ok(client, {{"cmd", "idle"}});
        EXPECT_EQ(TextAt(client, "Main", {"Said"}), "3");
        EXPECT_TRUE(Ok(client, {{"cmd", "failures"}}).value("failures").toArray().isEmpty());
    });
}

TEST_F(DriverTest, AChainThatLosesItsTargetIsReportedAsAFailure) {
    MainWindow main;
    QMenu* file = main.window.menuBar()->addMenu("&File");
    QAction* gone = file->addAction("Gone");
    // The menu is taken away as it opens, after the request was answered.
    QObject::connect(file, &QMenu::aboutToShow, [&] { file->removeAction(gone); });
    main.Show();
    Drive([](UiDriverClient& client) {
        Ok(client, {{"cmd", "menu"}, {"window", "Main"}, {"items", QJsonArray{"File", "Gone"}}});
        Ok(client, {{"cmd", "idle"}});
        const QJsonArray failures = Ok(client, {{"cmd", "failures"}}).value("failures").toArray();
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures[0].toString().startsWith("menu File > Gone: "))
            << failures[0].toString().toStdString();
        client.Call({{"cmd", "keys"}, {"keys", "Escape"}});
    });
}

} // namespace
