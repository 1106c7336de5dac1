#pragma once

// One machine on one link: the machine state of its line, the link's channel, flags and clock,
// the policy the program gave it, and the concerns (machine/machine_interface.h) that a kind of
// machine implements. Nothing of a machine lives outside its object; the program holds the
// current one (UseMachine), on which the Mach_, Cmd_ and Comm_ functions work.

#include "machine/comm_link.h"
#include "machine/machine_interface.h"
#include "machine/machine_policy.h"
#include "machine/machine_state.h"

namespace machine {

class TMachine {
public:
    explicit TMachine(const TMachinePolicy& policy = MainProgramPolicy()) : policy_(&policy) {}
    virtual ~TMachine();
    TMachine(const TMachine&) = delete;
    TMachine& operator=(const TMachine&) = delete;

    TMachineState& State() { return state_; }
    const TMachineState& State() const { return state_; }
    TCommState& Comm() { return comm_; }
    TLinkChannel& Channel() { return channel_; }
    const TLinkChannel& Channel() const { return channel_; }
    TMachineClock& Clock() { return clock_; }

    const TMachinePolicy& Policy() const { return *policy_; }
    // The policy lives as long as the machine (the programs give one of machine_policy.h).
    void SetPolicy(const TMachinePolicy& policy) { policy_ = &policy; }

    virtual TMachineConnection& Connection() = 0;
    virtual TMachinePosition& Position() = 0;
    virtual TMachineMoves& Moves() = 0;
    virtual TMachineTools& Tools() = 0;
    virtual TMachineSurface& Surface() = 0;
    virtual TMachineJog& Jog() = 0;
    virtual const TMachineStatus& Status() const = 0;

private:
    TMachineState state_;
    TCommState comm_;
    TLinkChannel channel_;
    TMachineClock clock_;
    const TMachinePolicy* policy_;
};

// The machine the program works with: the one it gave UseMachine, else the machine of the
// command language the suite's machines speak (a program that opens no machine of its own,
// and every test, works on that one).
TMachine& CurrentMachine();
// That default machine itself, which lives as long as the process: what the program attaches
// for the time no machine line is entered must go to it, not to whichever machine is current.
TMachine& DefaultMachine();
// Makes machine the current one (null: back to the default); the caller keeps it alive while
// it is current.
void UseMachine(TMachine* machine);

} // namespace machine
