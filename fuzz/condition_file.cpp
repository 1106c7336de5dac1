// Condition files (.cnd): the input is the file. The value lists read are written, read again
// and written again: both written files must be the same.

#include "mware/condition_file.h"
#include "mware/mw_conditions.h"

#include "platform/sysutils.h"

#include "fuzz/round_trip.h"

namespace {

bool read(const std::string& path, mware::TMWConditions& conditions) {
    int code = -1;
    try {
        return mware::ReadConditionFile(path, conditions, code);
    } catch (const Exception&) {
        return false; // a value that is no number: refused, naming its key
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.cnd");
    mware::TMWConditions first;
    if (!read(path, first))
        return 0;
    fuzz::check_round_trip(
        ".cnd", [] { return mware::TMWConditions(); }, read,
        [](const mware::TMWConditions& conditions, const std::string& file) {
            int code = -1;
            return mware::WriteConditionFile(file, conditions, code);
        },
        [](mware::TMWConditions&) {}, first);
    return 0;
}
