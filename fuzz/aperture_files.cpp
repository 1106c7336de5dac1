// Aperture files of every form the loader recognises by content (IAP, GAP, custom aperture,
// fap, ckd, plain and AP lists): the input is the file. What was read is written as an
// aperture file, read again and written again: both written files must be the same.

#include "engine/layers/apt_content.h"
#include "engine/layers/aptio.h"

#include "fuzz/round_trip.h"

#include <type_traits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.apt");
    apt_list_t list{};
    if (aptio_load(path.c_str(), &list) >= 0 && list.count > 0) {
        fuzz::check_round_trip(
            ".iap", [] { return apt_list_t{}; },
            [](const std::string& p, apt_list_t& l) { return aptio_load(p.c_str(), &l) >= 0; },
            [](const apt_list_t& l, const std::string& p) {
                return aptio_save(p.c_str(), &l) == 0;
            },
            [](apt_list_t& l) {
                (void)aptcontent_clear(&l); // cannot fail: the list is not null
            },
            list);
    }
    (void)aptcontent_clear(&list); // cannot fail: the list is not null
    return 0;
}
