// The DOS condition tables: the input is a ".tbl" file. Every condition set is read (or refused
// with a status) without reading past its buffer, and a set read converts into tables whose
// every entry lies in its range, so the table loaders take them whole.

#include "TraceFile/dos_condition_tables.h"

#include "fuzz/fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.tbl");
    for (int number = 0; number <= 9; ++number) {
        std::string block;
        const int status = tracefile::DosTable_ReadBlock(path, number, block);
        fuzz::check(status == 0 || (status >= 1000 && status <= 1003), "a known status");
        if (status != 0)
            continue;
        fuzz::check(block.size() == tracefile::kDosBlockBuffer, "the block fills its buffer");
        const tracefile::TDosConditionSet set = tracefile::DosTable_Convert(block);
        for (std::size_t i = 0; i < set.lands.size(); ++i)
            fuzz::check(tracefile::IsValidLand(set.lands[i], i), "lands in range");
        for (std::size_t i = 0; i < set.apertures.size(); ++i)
            fuzz::check(tracefile::IsValidAperture(set.apertures[i], i), "apertures in range");
        for (std::size_t i = 0; i < set.drills.size(); ++i)
            fuzz::check(tracefile::IsValidSize(set.drills[i], i), "drills in range");
        for (std::size_t i = 0; i < set.mills.size(); ++i)
            fuzz::check(tracefile::IsValidSize(set.mills[i], i) &&
                            tracefile::IsValidSize(set.routes[i], i),
                        "tools in range");
    }
    return 0;
}
