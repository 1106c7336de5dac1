// The DXF reader, its conversion and the writer: the input is a DXF file. It is read as a load
// does, the user's layer choices are written back, and the drawing is converted into figure
// lists; the figures are written as DXF again, and that text must read back. A refusal (a value
// that does not convert, a degenerate arc, a drawing that expands beyond the limit) is a clean
// end; a crash, a leak, a hang or written text that does not read is a finding.

#include "Utils/dxf_conversion.h"
#include "Utils/dxf_export.h"
#include "Utils/dxf_import.h"
#include "Utils/dxf_layer_info.h"

#include "platform/user_services.h"

#include "fuzz/fuzz_support.h"

#include <exception>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Drawings that blow up through their blocks are refused at a smaller size than a user's
    // load allows: the same code, a thousand times quicker, so the campaign reaches more inputs.
    cutils::dxf_detail::SetExpansionLimit(20000);
    platform::ScriptedUserServices services; // messages are recorded, never shown
    platform::ScopedUserServices scope(services);
    cutils::Tdxf_basis document;
    document.options = cutils::kDxfSquareApertures | cutils::kDxfKeepMText;
    std::string trace;
    std::vector<cutils::TGeometricDatasComposite> groups;
    try {
        if (!document.dxf_in(fuzz::input_file(data, size, "input.dxf"), trace, nullptr))
            return 0;
        std::vector<cutils::TDXFLayerInfo> layers;
        cutils::GetDXFLayerInfos(document, layers);
        for (std::size_t i = 0; i < layers.size(); i += 2)
            layers[i].area_conversion = false;
        cutils::SetDXFLayerInfos(document, layers);
        std::vector<cutils::TAperture> apertures(1);
        apertures[0].number = 10;
        apertures[0].kind = cutils::apCircle;
        apertures[0].size1 = 0.2;
        cutils::ConvertDXFDocument(document, groups, 25.39998628, apertures);
    } catch (const std::exception&) {
        return 0; // refused with its message: a clean end
    }
    cutils::Tdxf_basis written;
    try {
        cutils::MakeDXFEntities(written, groups, {"Roman"});
    } catch (const std::runtime_error&) {
        return 0; // an arc no bulge describes: the save is refused
    }
    std::vector<cutils::TDXFLayerInfo> names(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i)
        names[i].name = groups[i].name;
    cutils::AddDXFLayerInfos(written, names);
    cutils::Tdxf_basis back;
    fuzz::check(back.dxf_in_bytes(written.dxf_text(), trace, nullptr), "written DXF reads back");
    return 0;
}
