// Custom aperture files and custom shape files (the bodies of custom apertures and their
// outlines): the input is the file, read as each. Shapes read are saved, read again and saved
// again: both saved files must be the same.

#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/cap_apertures.h"
#include "engine/layers/cshapes_file.h"

#include "fuzz/round_trip.h"

namespace {

void release(shapes_t& shapes) {
    for (shape_t* s = shapes.head; s;) {
        shape_t* next = s->next;
        shape_free(s);
        s = next;
    }
    shapes = shapes_t{};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.csf");
    apt_list_t list{};
    (void)cap_file_load(path.c_str(), &list);
    (void)aptcontent_clear(&list); // cannot fail: the list is not null

    shapes_t shapes{};
    if (cshapes_load(path.c_str(), &shapes) == 0 && shapes.count > 0) {
        fuzz::check_round_trip(
            ".csf", [] { return shapes_t{}; },
            [](const std::string& p, shapes_t& s) { return cshapes_load(p.c_str(), &s) == 0; },
            [](const shapes_t& s, const std::string& p) {
                return cshapes_save(p.c_str(), &s) == 0;
            },
            [](shapes_t& s) { release(s); }, shapes);
    }
    release(shapes);
    return 0;
}
