#pragma once

// A user who looks at everything: every entry of a program's menus chosen in turn, each
// window it opens read and closed again (Escape, else its cancel or close button, else the
// window's close button), the command ended with Escape, and every text seen on the way
// checked for the interface's language and for captions cut off by their widgets
// (language_faults.h). What the walk could not do (an entry it could not choose, a window it
// could not close) is a fault too.
//
//   road::InterfaceWalk walk(lumora, road::kJapanese);
//   walk.CheckWindow("Form1", "the main window");
//   walk.WalkMenus("Form1", {"終了"});
//   EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Report();

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <set>

#include "road_home.h"
#include "road_program.h"

namespace road {

class InterfaceWalk {
public:
    // `document_window` names the window whose layer tree (TreeView1) holds the document's
    // boards and layers, whose names are the user's in any window; none for a program without.
    InterfaceWalk(RoadProgram& program, const Language& language,
                  const QString& document_window = QString());

    // Texts that are the user's data in this program (a device's name, a file's).
    void TreatAsData(const QStringList& texts) { data_ << texts; }
    // Checks every text of the window shown now; `where` names it in the faults.
    void CheckWindow(const QString& selector, const QString& where);
    // Chooses every enabled entry of the window's menu bar whose caption (and whose menus'
    // captions) is not among `skipped`, checking and closing what each opens.
    void WalkMenus(const QString& window, const QStringList& skipped);
    // Chooses one menu entry as the walk does: checks what it opens and closes it again.
    void ChooseEntry(const QString& window, const QStringList& path);
    // Clicks the control of the window and checks and closes what it opens, as a menu entry's.
    void ClickAndClose(const QString& window, const QJsonArray& control, const QString& where);
    // Closes, after checking them, the windows shown now that `before` did not hold.
    void CloseWindowsNotIn(const QJsonArray& before, const QString& where);

    const QStringList& Faults() const { return faults_; }
    // The windows read, one line each, and the faults.
    std::string Report() const;
    int WindowsChecked() const { return static_cast<int>(checked_.size()); }

private:
    void Walk(const QString& window, const QJsonArray& entries, QStringList path,
              const QStringList& skipped);
    bool Close(const QJsonObject& window);
    void Fault(const QString& where, const QString& what, bool of_text = false);
    // The names of the document's boards and layers, as its layer tree shows them.
    QStringList DocumentNames();

    RoadProgram& program_;
    Language language_;
    QString document_window_;
    QStringList data_;
    QStringList faults_;
    // What was found wrong, each once: the first window it was seen in tells where.
    std::set<QString> fault_set_;
    std::set<QString> checked_;
};

// The selector of a window in the driver's list: its name, else its title, else its class.
QString SelectorOf(const QJsonObject& window);

} // namespace road
