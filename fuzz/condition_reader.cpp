// Condition files (.cnd) through their reader alone: the input is the file. condition_file
// checks the round trip, whose writer stores every one of the hundreds of fixed entries twice
// and reads them back, so each run costs that much whatever the input; the reader alone runs many
// times as often on the same inputs. The sanitizers are the check here.

#include "mware/condition_file.h"
#include "mware/mw_conditions.h"

#include "platform/sysutils.h"

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.cnd");
    mware::TMWConditions conditions;
    int code = -1;
    try {
        mware::ReadConditionFile(path, conditions, code);
    } catch (const Exception&) {
        // a value that is no number: refused, naming its key
    }
    return 0;
}
