#pragma once

// The manual dialogs offscreen against the simulated machine: buttons pressed as the keyboard
// jog presses them, text typed by key events, and the moves among the logged command lines.

#include "app/manual_dialog_type14.h"
#include "app/manual_dialog_type6.h"
#include "machine/machine_operations.h"
#include "manual/click_button.h"
#include "simulated_machine.h"
#include "support/manual_machine.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

// The manual dialog each machine type gets, by its type's name.
struct TDialogOfType {
    int type;
    const char* dialog;
};
inline const TDialogOfType kDialogOfType[] = {{2, typeid(TJqMLManualDlg).name()},
                                              {6, typeid(TJqMLManualDlg2).name()},
                                              {14, typeid(TJqHLMManualDlg).name()}};

class ManualDialogFixture : public machine_testing::SimulatedMachine {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        UseMachineType(2);
    }
    // A fresh machine line of the type with the settings the tests start from.
    void UseMachineType(int type) {
        if (type != 2)
            Prepare(type);
        testing_support::SetManualLimits(State().Settings().Tools.Limits);
        State().Proc.P1ABS = {100, -100};
        State().Proc.P2 = {40, 30};
    }
    // Connected with the head at the work origin.
    void ConnectAtOrigin() {
        ASSERT_EQ(Connect(), 0);
        machine::TPoint current;
        ASSERT_EQ(Mach_MoveTo({0, 0}, current), 0);
        Mark();
    }
    static void Press(QDialog& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        manual::ClickButton(*button);
    }
    static void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    machine_testing::Lines Moves() const { return testing_support::MovesAmong(Sent()); }
    int Count(const std::string& line) const {
        const machine_testing::Lines sent = Sent();
        return static_cast<int>(std::count(sent.begin(), sent.end(), line));
    }
    std::string LastMessage() const {
        return scripted.messages().empty() ? "" : scripted.messages().back().text;
    }
};
