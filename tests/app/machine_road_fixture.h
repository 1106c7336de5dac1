#pragma once

// The machine road as a new user takes it, in-process: a fresh installation and shared data
// folder, the main window bound to the machine link and given the status window of the
// program (as the program's shell does), and the simulated machine started as a program of
// its own on its pseudo-terminal, which the machine line's "PCNATIV.SYS" names as its port.
// The user works through the menu bar (by its shown texts) and the dialogs by their widgets;
// what the machine saw is its log: the command lines it received and its account of each
// connection ("# cut <mm> mm, rapid <mm> mm, <s> s").

#include "app/commands/command_registry.h"
#include "app/machine_link_binding.h"
#include "app/progress_window_service.h"
#include "machine/comm_link.h"
#include "machine/link_settings.h"
#include "machine/machine_build.h"
#include "machine/machine_state.h"
#include "machine/simulator_process.h"
#include "modal_driver.h"
#include "mware/snapshot_refill.h"
#include "platform/file_io.h"
#include "platform/vcl/menus.h"
#include "shell_fixture.h"
#include "tests/support/gerber_document.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The lines of the simulated machine's log without their time stamps.
struct TMachineLog {
    std::vector<std::string> commands;
    std::vector<std::string> accounts;

    explicit TMachineLog(const std::string& path) {
        std::ifstream log(path);
        for (std::string line; std::getline(log, line);) {
            const std::string text = line.substr(line.find(' ') + 1);
            (text.rfind("# ", 0) == 0 ? accounts : commands).push_back(text);
        }
    }
    std::vector<std::string> Moves() const {
        std::vector<std::string> moves;
        for (const std::string& command : commands)
            if (command.rfind("M ", 0) == 0)
                moves.push_back(command);
        return moves;
    }
    // The seconds of an account line; -1 when it is none.
    static double Seconds(const std::string& account) {
        double cut = 0, rapid = 0, seconds = -1;
        return std::sscanf(account.c_str(), "# cut %lf mm, rapid %lf mm, %lf s", &cut, &rapid,
                           &seconds) == 3
                   ? seconds
                   : -1;
    }
};

// The entry of the menu bar's menu whose shown texts are the path (a menu, its entries, ...);
// null when there is none.
inline QAction* MenuEntry(QWidget& window, const std::vector<QString>& path) {
    QApplication::processEvents(); // the bar follows a change of the menus when idle
    auto* bar = window.findChild<QMenuBar*>();
    if (!bar || path.empty())
        return nullptr;
    QList<QAction*> entries = bar->actions();
    for (QMenuBar* corner : bar->findChildren<QMenuBar*>())
        entries += corner->actions();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* entry : entries)
            if (entry->text() == text && entry->isVisible())
                found = entry;
        if (!found)
            return nullptr;
        entries = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

class MachineRoad : public testing::Test {
protected:
    // The machine line of the mode, its simulated machine of the type on its own terminal.
    void StartMachine(const std::string& line, int type,
                      const std::vector<std::string>& options = {}) {
        log_ = shell_.data_file(line + "/Simulator.log");
        std::vector<std::string> arguments{"--type", std::to_string(type), "--log", log_};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ASSERT_EQ(simulator_.Start(QX_MACHINE_SIM, arguments, 5000), 0);
        platform::write_file_atomically(shell_.data_file(line + "/PCNATIV.SYS"),
                                        "[Link]\nPort=" + simulator_.TerminalPath() + "\n");
    }

    // The program's window as its shell makes it, shown for the first time.
    void OpenProgram() {
        ASSERT_EQ(form_, nullptr) << "one program at a time";
        dialogs::ResetScript();
        form_ = shell_.NewWindow();
        binding_ = std::make_unique<TMachineLinkBinding>(form_->Machine, *form_->Loop);
        if (WindowCreated)
            WindowCreated(*form_);
        progress_ = std::make_unique<TProgressWindowService>(
            [this] { return form_->Messages ? form_->Messages->GetMessage(1017) : std::string(); },
            [] { return std::string(); }, [this]() -> const QWidget* { return form_->Handle(); });
        form_->Show();
        ASSERT_TRUE(form_->FirstShow());
        ChooseFreeSnap(*form_);
    }

    // The user clicks the menu entry the shown texts lead to: the menu bar's entry where the
    // bar shows it, else the window's menu item of those captions, clicked as the bar does.
    void Choose(const std::vector<QString>& path) {
        if (QAction* entry = MenuEntry(*form_->Handle(), path)) {
            ASSERT_TRUE(entry->isEnabled()) << path.back().toStdString();
            entry->trigger();
            QApplication::processEvents();
            return;
        }
        TMenuItem* item = form_->MainMenu1->Items();
        for (const QString& text : path) {
            TMenuItem* found = nullptr;
            for (int i = 0; i < item->Count() && !found; ++i)
                if (QString::fromStdString(item->Items(i)->ShownCaption()) == text &&
                    item->Items(i)->ShownVisible())
                    found = item->Items(i);
            ASSERT_NE(found, nullptr) << text.toStdString();
            item = found;
        }
        ASSERT_TRUE(item->ShownEnabled()) << path.back().toStdString();
        item->Click();
        QApplication::processEvents();
    }

    // A document with a CAM board (the layers "Mill_Top" and "Mill_Bottom") whose top layer is
    // the current one, as loading and converting artwork leaves it.
    void AddCamBoard(const std::vector<double>& tools) {
        cam_ =
            testing_support::add_cam_board(form_->CadBasis, form_->CadBasis.EditableProps(), tools);
        form_->TreePanel->currentBoardHandle = cam_.board;
        form_->TreePanel->currentLayerHandle = cam_.top_layer;
    }
    void AddPath(const std::vector<std::pair<double, double>>& corners, int tool) {
        form_->CadBasis.AddOpenPolyline(cam_.board, cam_.top_layer, corners, tool,
                                        form_->CadBasis.EditableProps());
        mware::RefillSnapshot(form_->CadBasis);
    }

    // The machine ended, so that its log holds the account of its last connection too.
    TMachineLog StopMachine() {
        simulator_.Stop();
        return TMachineLog(log_);
    }

    // The program ended as the user ends it; the machine layer as a new process finds it.
    void CloseProgram() {
        if (!form_)
            return;
        form_->EndProcess();
        progress_.reset();
        binding_.reset();
        form_.reset();
        machine::MachineState().Reset();
    }

    void TearDown() override {
        CloseProgram();
        simulator_.Stop();
        machine::SetTransport(nullptr);
        machine::CommState() = machine::TCommState();
        machine::MachineState().Reset();
        machine::LinkSettings() = machine::TLinkSettings();
        dialogs::ResetScript();
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& message : shell_.services.messages())
            texts.push_back(message.text);
        return texts;
    }

    // What the program adds to its window once it exists (Tarsis: its two actions).
    std::function<void(TForm1&)> WindowCreated;
    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TMachineLinkBinding> binding_;
    std::unique_ptr<TProgressWindowService> progress_;
    machine::TSimulatorProcess simulator_;
    std::string log_;
    testing_support::cam_board cam_;
};

// Clicks the button of the dialog that has the object name. A dialog without it is cancelled,
// so that a test that fails never leaves a modal dialog waiting.
inline void ClickNamed(QWidget& dialog, const char* name) {
    if (auto* button = dialog.findChild<QPushButton*>(name)) {
        button->click();
        return;
    }
    ADD_FAILURE() << "no button " << name;
    if (auto* modal = qobject_cast<QDialog*>(&dialog))
        modal->reject();
}

// Clicks the button that closes the dialog; one that stays open is a failure, and cancelled.
inline void CloseWith(QDialog& dialog, const char* name) {
    ClickNamed(dialog, name);
    if (!dialog.isVisible())
        return;
    ADD_FAILURE() << name << " left " << dialog.objectName().toStdString() << " open";
    dialog.reject();
}

// The run's forms answered as a user who lets the run go on: the tool-change form and the end
// form with OK, the manual dialog with OK; anything else is cancelled.
inline void LetTheRunGoOn(QDialog& dialog) {
    const QString name = dialog.objectName();
    if (name == "IDD_TOOL_CHG" || name == "ProcEnd")
        CloseWith(dialog, "Button1");
    else if (name == "JqMLManualDlg")
        CloseWith(dialog, "OKBtn");
    else
        dialog.reject();
}
