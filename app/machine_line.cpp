/*
 * Builds the machine object and the run driver that fit a machine type, and keeps the line's
 * machine registered as the current one. Both factories look the type up in the same table, but an
 * unknown type gives no machine and yet a link run driver. TMachineLine owns the machine, ties its
 * state to the settings and takes it out of use before it is destroyed. Its constructor and
 * Replace use the machine at once, so a null from MakeLineMachine has to be caught before.
 */
#include "app/machine_line.h"

#include "app/machine_line_link.h"
#include "grbl/grbl_machine.h"
#include "grbl/grbl_probe_settings.h"
#include "grbl/grbl_run_machine.h"
#include "machine/machine.h"
#include "machine/machine_types.h"
#include "machine/run/link_run_machine.h"
#include "machine/seeds_machine.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

std::unique_ptr<machine::TMachine> MakeLineMachine(int machine_type, const std::string& line_folder,
                                                   const machine::TMachinePolicy& policy) {
    const machine::TMachineTypeRow* row = machine::FindMachineType(machine_type);
    if (!row)
        return nullptr;
    switch (row->Kind) {
    case machine::TMachineKind::Seeds:
        return std::make_unique<machine::TSeedsMachine>(policy);
    case machine::TMachineKind::Grbl: {
        // The controller's port is the line's: the machine opens it when it connects.
        const TLineLink link = ReadLineLink(line_folder, row->Kind);
        grbl::TGrblLineSettings settings;
        settings.Port = link.Port;
        settings.Baud = link.BaudRate;
        try {
            // Port and baud rate are already set, so a failure here does not cost the connection
            // data.
            grbl::ReadProbeSettings(TMemIniFile(LineLinkFile(line_folder)), settings);
        } catch (const Exception&) {
            // An unreadable file: the probe's defaults.
        }
        return std::make_unique<grbl::TGrblMachine>(settings, policy);
    }
    }
    return nullptr;
}

std::unique_ptr<machine_run::TRunMachine> MakeRunMachine(machine::TMachine& machine,
                                                         int machine_type,
                                                         std::function<bool()> stop_requested,
                                                         bool going_on) {
    const machine::TMachineTypeRow* row = machine::FindMachineType(machine_type);
    // A type the table does not know is driven as the seeds' machines are.
    switch (row ? row->Kind : machine::TMachineKind::Seeds) {
    case machine::TMachineKind::Seeds:
        return std::make_unique<machine_run::TLinkRunMachine>();
    case machine::TMachineKind::Grbl:
        // A Grbl type paired with a machine of another class gives null, which the caller has to
        // handle.
        if (auto* controller = dynamic_cast<grbl::TGrblMachine*>(&machine)) {
            auto run = std::make_unique<grbl::TGrblRunMachine>(*controller);
            run->SetStopCheck(std::move(stop_requested));
            run->SetGoingOn(going_on);
            return run;
        }
        break;
    }
    return nullptr;
}

TMachineLine::TMachineLine(std::unique_ptr<machine::TMachine> machine,
                           mware::TMachineSettings& settings)
    : machine_(std::move(machine)), settings_(settings) {
    // The settings are attached before the machine becomes the current one, so that nobody reaches
    // it without them.
    machine_->State().AttachSettings(&settings_);
    machine::UseMachine(machine_.get());
}

void TMachineLine::Replace(std::unique_ptr<machine::TMachine> machine) {
    // The new machine takes over the state reached so far, then is tied to this line's settings.
    machine->State() = machine_->State();
    machine->State().AttachSettings(&settings_);
    // Asked before the assignment, which destroys the old machine; afterwards the comparison would
    // be with the new one.
    const bool current = &machine::CurrentMachine() == machine_.get();
    machine_ = std::move(machine);
    if (current)
        machine::UseMachine(machine_.get());
}

TMachineLine::~TMachineLine() {
    // Another machine may have become current meanwhile; that one is left in use.
    if (&machine::CurrentMachine() == machine_.get())
        machine::UseMachine(nullptr);
}
