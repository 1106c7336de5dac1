#include "machine/machine.h"

#include "machine/seeds_machine.h"

namespace machine {

namespace {

TMachine*& used_machine() {
    static TMachine* machine = nullptr;
    return machine;
}

} // namespace

TMachine::~TMachine() {
    if (used_machine() == this)
        used_machine() = nullptr;
}

TMachine& DefaultMachine() {
    static TSeedsMachine default_machine;
    return default_machine;
}

TMachine& CurrentMachine() {
    if (TMachine* machine = used_machine())
        return *machine;
    return DefaultMachine();
}

void UseMachine(TMachine* machine) {
    used_machine() = machine;
}

} // namespace machine
