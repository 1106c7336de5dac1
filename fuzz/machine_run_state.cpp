// The run state of a machine line in its process file (PROC.SYS) and PC file (PCNATIV.SYS):
// the input is the file. The soft limits, P3 point and post file read are written, read again
// and written again: both written files must be the same.

#include "mware/machine_run_state.h"

#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include "fuzz/round_trip.h"

namespace {

bool read(const std::string& path, mware::TMachineRunState& state) {
    try {
        const TMemIniFile ini(path);
        mware::ReadProcessRunState(ini, path, state);
        mware::ReadPcRunState(ini, state);
        return true;
    } catch (const Exception&) {
        return false; // a value that is no number: refused, naming its key
    }
}

bool write(const mware::TMachineRunState& state, const std::string& path) {
    try {
        TMemIniFile ini(path);
        ini.Clear();
        mware::WriteProcessRunState(ini, state);
        mware::WritePcRunState(ini, state);
        ini.UpdateFile();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "PROC.SYS");
    mware::TMachineRunState first;
    if (!read(path, first))
        return 0;
    fuzz::check_round_trip(
        ".SYS", [] { return mware::TMachineRunState(); }, read, write,
        [](mware::TMachineRunState&) {}, first);
    return 0;
}
