#include "engine/layers/layer_refs.h"

#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_colours.h"

#include <vector>

namespace {

// Room for the longest number with its sign and a comma, so no run list is ever cut.
constexpr int32_t chars_per_number = 12;

const layer_t* layer_of(int32_t number) {
    layer_t* layer = nullptr;
    return layer_find(number, &layer) == 0 ? layer : nullptr;
}

template <typename Refers> int32_t numbers_using(Refers refers, std::string* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    std::vector<int32_t> numbers;
    for (const layer_t* l = layer_first(); l; l = layer_next(l))
        if (refers(l))
            numbers.push_back(l->number);
    if (numbers.empty())
        return 0;
    const auto count = static_cast<int32_t>(numbers.size());
    std::vector<char> text(static_cast<size_t>(count) * chars_per_number + 1);
    int32_t status =
        txt_int_ranges(numbers.data(), count, static_cast<int32_t>(text.size()), text.data());
    if (status == 0)
        out->assign(text.data());
    return status;
}

} // namespace

int32_t layer_colour_of(int32_t number, int32_t which) {
    const layer_t* layer = layer_of(number);
    return layer ? layer_colour(layer, which) : 0;
}

int32_t layer_switch_a_of(int32_t number) {
    return layer_switch_a(layer_of(number));
}

int32_t layer_switch_b_of(int32_t number) {
    return layer_switch_b(layer_of(number));
}

aptfile_t* layer_aptset_of(int32_t number) {
    const layer_t* layer = layer_of(number);
    return layer ? layer->attr.aptset : nullptr;
}

drlfile_t* layer_drills_of(int32_t number) {
    const layer_t* layer = layer_of(number);
    return layer ? layer->attr.drills : nullptr;
}

int32_t layer_numbers_using_aptfile(const aptfile_t* set, std::string* out) {
    return numbers_using([set](const layer_t* l) { return set && l->attr.aptset == set; }, out);
}

int32_t layer_numbers_using_drill_list(const drlfile_t* list, std::string* out) {
    return numbers_using([list](const layer_t* l) { return list && l->attr.drills == list; }, out);
}
