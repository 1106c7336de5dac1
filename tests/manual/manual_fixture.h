#pragma once

// A manual dialog's boxes on an offscreen form and its jog machinery, over a machine line
// whose machine is the simulated one; the dialog side records what it was asked.

#include "manual/jog_machinery.h"
#include "simulated_machine.h"
#include "support/manual_machine.h"

#include <QLineEdit>
#include <QWidget>

#include <memory>

namespace manual_testing {

using machine::TPoint;
using machine_testing::Lines;
using manual::TJogMachinery;

// The dialog side: the spindle warning answered from the test, the follow-ups counted.
class RecordingContext : public manual::TJogContext {
public:
    bool AskForceHeadDown() override {
        ++warnings;
        return force_head_down;
    }
    void AutoSnapShot(double distance) override { snapshots.push_back(distance); }
    void CameraViewChanged(bool on) override { camera_shown = on; }

    bool force_head_down = false;
    int warnings = 0;
    std::vector<double> snapshots;
    bool camera_shown = false;
};

class ManualFixture : public machine_testing::SimulatedMachine {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        testing_support::SetManualLimits(State().Settings().Tools.Limits);
        for (QLineEdit** box :
             {&boxes.JogStep, &boxes.RapidSpeed, &boxes.ProcSpeed, &boxes.DrillWait,
              &boxes.SpindleSpeed, &boxes.BoardThickness, &boxes.Underlay, &boxes.CutDepth,
              &boxes.ZSpeed1, &boxes.ZSpeed2, &boxes.Atc, &boxes.PositionX, &boxes.PositionY})
            *box = new QLineEdit(&form);
        // The work origin lies inside the simulated machine's travel, which starts at its
        // origin in the back left corner (machine Y points towards the user).
        State().Proc.P1ABS = {100, -100};
        jog = std::make_unique<TJogMachinery>(context, boxes);
        jog->FillBoxes();
    }

    // Connects and brings the head to the work origin.
    void ConnectAtOrigin() {
        ASSERT_EQ(Connect(), 0);
        TPoint current;
        ASSERT_EQ(Mach_MoveTo({0, 0}, current), 0);
        Mark();
    }

    // The moves among the lines sent since the mark.
    Lines Moves() const { return testing_support::MovesAmong(Sent()); }
    std::string Shown() const {
        return boxes.PositionX->text().toStdString() + " " + boxes.PositionY->text().toStdString();
    }
    void SetJogStep(const char* text) { boxes.JogStep->setText(text); }

    QWidget form;
    manual::TManualBoxes boxes;
    RecordingContext context;
    std::unique_ptr<TJogMachinery> jog;
};

} // namespace manual_testing
