#include "grbl/grbl_run_machine.h"

#include "gcode/program_emitter.h"
#include "machine/result_codes.h"

namespace grbl {

TGrblRunMachine::TGrblRunMachine(TGrblMachine& machine) : machine_(machine) {}

TGrblRunMachine::~TGrblRunMachine() = default;

int TGrblRunMachine::Open() {
    return machine::kNotConnected;
}
int TGrblRunMachine::Close() {
    return 0;
}
int TGrblRunMachine::HeadUp() {
    return machine::kNotConnected;
}
int TGrblRunMachine::HeadDown() {
    return machine::kNotConnected;
}
int TGrblRunMachine::SetSpeed(double) {
    return machine::kNotConnected;
}
int TGrblRunMachine::MoveTo(double, double) {
    return machine::kNotConnected;
}
int TGrblRunMachine::CutTo(double, double) {
    return machine::kNotConnected;
}
int TGrblRunMachine::DrillOnce() {
    return machine::kNotConnected;
}
int TGrblRunMachine::Spindle(bool, int) {
    return machine::kNotConnected;
}
int TGrblRunMachine::ChangeTool(int) {
    return machine::kNotConnected;
}
int TGrblRunMachine::CheckSoftLimit(double, double) {
    return 0;
}

} // namespace grbl
