// The NC drill reader: the input is a drill file. It is read, its positions converted and its
// drill layer and hit lists built, as a load does.

#include "Utils/nc_drill.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

#include "fuzz/fuzz_support.h"

#include <exception>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScriptedUserServices services; // messages are recorded, never shown
    platform::ScopedUserServices scope(services);
    const std::string path = fuzz::input_file(data, size, "input.drl");
    cutils::TNCDrill drill;
    std::string ignored;
    if (!drill.LoadFromFile(path, ignored))
        return 0;
    try {
        drill.ConvertCoordinates();
        std::vector<cutils::TGeometricDatasComposite> layers;
        std::vector<cutils::TAperture> tools;
        drill.MakeDrillLayer(1.0, layers, false, false, tools);
        std::vector<cutils::TDrillPoint> positions;
        drill.GetHitPositions(1.0, positions);
        double x0, y0, x1, y1;
        drill.GetHitExtents(x0, y0, x1, y1);
    } catch (const Exception&) {
        // a text that is not a number is refused with its line: a clean refusal
    }
    return 0;
}
