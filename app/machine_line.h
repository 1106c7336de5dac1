#pragma once

// The machine of a machine line: made by the kind of the line's machine type (one factory for
// every program that opens a machine), owned by the line that opened it and the current
// machine of the machine layer while the line holds it. The Mach_, Cmd_ and Comm_ functions
// then work on it; when the line lets it go (another mode, the program's end) the link goes
// with it.

#include <functional>
#include <memory>
#include <string>

namespace machine {
class TMachine;
class TMachinePolicy;
} // namespace machine
namespace machine_run {
class TRunMachine;
} // namespace machine_run
namespace mware {
struct TMachineSettings;
} // namespace mware

// A fresh machine for the line of the machine type, whose files lie in line_folder; null for
// a type the suite does not drive.
std::unique_ptr<machine::TMachine> MakeLineMachine(int machine_type, const std::string& line_folder,
                                                   const machine::TMachinePolicy& policy);

// The machining run's machine over the line's machine, by the kind of its type: the seeds'
// Mach_* operations, or a GRBL controller's G-code stream. `stop_requested` is asked while a
// stream runs (a kind that queues ahead stops its machine at once); `going_on` says that the run
// goes on from where the last one stopped (a kind that keeps the lines a stop left cuts them
// first). Null when the machine is not one of its type's kind.
std::unique_ptr<machine_run::TRunMachine> MakeRunMachine(machine::TMachine& machine,
                                                         int machine_type,
                                                         std::function<bool()> stop_requested,
                                                         bool going_on);

class TMachineLine {
public:
    // Takes the machine, gives it the program's machine settings (the ones its forms edit)
    // and makes it the current one.
    TMachineLine(std::unique_ptr<machine::TMachine> machine, mware::TMachineSettings& settings);
    // The machine is no longer current and goes.
    ~TMachineLine();
    TMachineLine(const TMachineLine&) = delete;
    TMachineLine& operator=(const TMachineLine&) = delete;

    machine::TMachine& Machine() { return *machine_; }
    // Another machine for the same line (its link set up anew), the line's state handed over;
    // the current one if the machine before was.
    void Replace(std::unique_ptr<machine::TMachine> machine);

private:
    std::unique_ptr<machine::TMachine> machine_;
    mware::TMachineSettings& settings_;
};
