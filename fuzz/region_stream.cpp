// Region and path streams as documents and settings store them: the input is the stream. A
// region or path read is saved and read again and must come back equal; a region's hull is
// taken, as the view does.

#include "Usrvcl/Usrpaths.h"
#include "Usrvcl/Usrrgns.h"

#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"

#include "fuzz/fuzz_support.h"

#include <string>

namespace {

using Usrvcl::Usrpaths::TPath;
using Usrvcl::Usrrgns::TRgn;

// Whether reading raised one of the class library's errors, as a bad stream should.
template <class Load> bool loads(Load load) {
    try {
        load();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void region(const std::string& bytes) {
    TMemoryStream in(bytes);
    TRgn r;
    if (!loads([&] { r.LoadFromStream(&in); }))
        return;
    TRect hull;
    r.RectHull(hull);
    TMemoryStream out;
    r.SaveToStream(&out);
    out.SetPosition(0);
    TRgn back;
    fuzz::check(loads([&] { back.LoadFromStream(&out); }), "a saved region reads back");
    fuzz::check(back == r, "a saved region reads back equal");
}

void path(const std::string& bytes) {
    TMemoryStream in(bytes);
    TPath p;
    if (!loads([&] { p.LoadFromStream(&in); }))
        return;
    TMemoryStream out;
    p.SaveToStream(&out);
    out.SetPosition(0);
    TPath back;
    fuzz::check(loads([&] { back.LoadFromStream(&out); }), "a saved path reads back");
    TMemoryStream again;
    back.SaveToStream(&again);
    fuzz::check(again.Bytes() == out.Bytes(), "a saved path reads back equal");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    region(bytes);
    path(bytes);
    return 0;
}
