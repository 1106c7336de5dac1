// Aperture and drill-size lists of other CAD systems: the input's first byte picks the reader
// (the CAD system, the aperture or the drill list, and a unit factor or none, so that the unit
// words of the list count), the rest is the list file, read once by that reader. A user's list
// reaches exactly one reader, the one of the system chosen in the import dialog.

#include "Utils/aperture_lists.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

#include "fuzz/fuzz_support.h"

#include <string>
#include <vector>

namespace {

struct Reader {
    int cad;
    bool drills;
    double factor;
};

// Bit 0: the drill list; bit 1: no factor (the list's own unit words); the rest: the system.
Reader reader_from_byte(std::uint8_t bits) {
    return {(bits >> 2) % cutils::kOtherCadCount, (bits & 1) != 0, (bits & 2) ? 0.0 : 0.0254};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Reader reader = reader_from_byte(data[0]);
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    const std::string path = fuzz::input_file(data + 1, size - 1, "input.lst");
    std::vector<cutils::TAperture> list;
    try {
        if (reader.drills)
            cutils::read_drill_list(reader.cad, path, reader.factor, list);
        else
            cutils::read_aperture_list(reader.cad, path, reader.factor, list);
    } catch (const Exception&) {
        // an unreadable list is refused with its name
    }
    return 0;
}
