// The main program's Gerber reader: the input is a Gerber file. It is read, its coordinates
// are converted and its flashes, draw chains and regions are built, as a load does.

#include "Utils/gerber274x.h"

#include "platform/user_services.h"

#include "fuzz/fuzz_support.h"

#include <exception>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScriptedUserServices services; // messages are recorded, never shown
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    set.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size), "input.gbr");
    std::vector<cutils::TGeometricDatasComposite> figures;
    std::vector<cutils::TRegionPair> pairs;
    try {
        set.ConvertGData();
        set.BuildGeometry(set.Param().inch ? 25.39998628 : 1.0, figures, pairs, true);
        double x0, y0, x1, y1;
        set.GetExtents(x0, y0, x1, y1);
    } catch (const std::exception&) {
        // a value that cannot be formed is refused with its line: a clean refusal
    }
    return 0;
}
