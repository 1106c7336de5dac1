// The program's binding of the machine link to the main window: while it lasts, the link works
// on the window's machine settings and its waits run the window's pending events; afterwards
// the link is back on its own settings and waits run nothing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "app/machine_link_binding.h"
#include "machine/machine_state.h"
#include "machine/ui_pump.h"
#include "shell_fixture.h"

namespace {

class MachineLinkBindingTest : public StartedWindowTest {};

// Queues a call on the event loop; true once it ran.
std::shared_ptr<bool> queue_marker() {
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    return ran;
}

TEST_F(MachineLinkBindingTest, TheLinkWorksOnTheWindowsSettingsAndPumpsItsEventsWhileBound) {
    {
        const TMachineLinkBinding binding(form_->Machine, *form_->Loop);
        EXPECT_EQ(&machine::MachineState().Settings(), &form_->Machine);
        const auto ran = queue_marker();
        machine::PumpWait();
        EXPECT_TRUE(*ran) << "a wait for the machine keeps the window responsive";
        QCoreApplication::processEvents();
    }
    EXPECT_NE(&machine::MachineState().Settings(), &form_->Machine);
    const auto ran = queue_marker();
    machine::PumpWait();
    EXPECT_FALSE(*ran) << "unbound, the link touches no window";
    QCoreApplication::processEvents();
    EXPECT_TRUE(*ran);
}

} // namespace
