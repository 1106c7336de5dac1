// Machine process files (PROC.SYS) and machining-condition files (.PRC): the input is the
// file. The bounds and tool tables read are written, read again and written again: both
// written files must be the same.

#include "mware/machine_tool_file.h"

#include "platform/sysutils.h"

#include "fuzz/round_trip.h"

namespace {

bool read(const std::string& path, mware::TMachineToolTables& tables) {
    try {
        return mware::ReadToolTablesFile(path, tables);
    } catch (const Exception&) {
        return false; // a value that is no number: refused, naming its key
    }
}

bool write(const mware::TMachineToolTables& tables, const std::string& path) {
    try {
        mware::WriteToolTablesFile(path, tables, mware::kToolFileParts);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "PROC.SYS");
    mware::TMachineToolTables first;
    if (!read(path, first))
        return 0;
    fuzz::check_round_trip(
        ".PRC", [] { return mware::TMachineToolTables(); }, read, write,
        [](mware::TMachineToolTables&) {}, first);
    return 0;
}
