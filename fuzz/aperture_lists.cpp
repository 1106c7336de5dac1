// Aperture and drill-size lists of other CAD systems: the input is the list file, read as the
// aperture list and the drill list of every system.

#include "Utils/aperture_lists.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

#include "fuzz/fuzz_support.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    const std::string path = fuzz::input_file(data, size, "input.lst");
    for (int cad = 0; cad < cutils::kOtherCadCount; ++cad) {
        for (const bool drills : {false, true}) {
            std::vector<cutils::TAperture> list;
            try {
                if (drills)
                    cutils::read_drill_list(cad, path, 0.0254, list);
                else
                    cutils::read_aperture_list(cad, path, 0.0254, list);
            } catch (const Exception&) {
                // an unreadable list is refused with its name
            }
        }
    }
    return 0;
}
