// Machine process files (PROC.SYS) and machining-condition files (.PRC) through their reader
// alone: the input is the file. machine_tool_file checks the round trip, whose writer stores
// the full tool tables twice and reads them back, so each run costs that much whatever the
// input; the reader alone runs many times as often on the same inputs. The sanitizers are the
// check here.

#include "mware/machine_tool_file.h"

#include "platform/sysutils.h"

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "PROC.SYS");
    mware::TMachineToolTables tables;
    try {
        mware::ReadToolTablesFile(path, tables);
    } catch (const Exception&) {
        // a value that is no number: refused, naming its key
    }
    return 0;
}
