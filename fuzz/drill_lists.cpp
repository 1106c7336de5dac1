// Drill-list files (.idr): the input is the file. What was read is saved, read again and saved
// again: both saved files must be the same.

#include "engine/base/status.h"
#include "engine/layers/drill_list.h"
#include "engine/layers/drill_list_file.h"

#include "fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.idr");
    idr_t list;
    idr_init(&list);
    if (idr_load(path.c_str(), &list) == ST_OK) {
        fuzz::check_round_trip(
            ".idr",
            [] {
                idr_t fresh;
                idr_init(&fresh);
                return fresh;
            },
            [](const std::string& p, idr_t& l) { return idr_load(p.c_str(), &l) == ST_OK; },
            [](const idr_t& l, const std::string& p) { return idr_save(p.c_str(), &l) == ST_OK; },
            [](idr_t& l) { idr_clear(&l); }, list);
    }
    idr_clear(&list);
    return 0;
}
