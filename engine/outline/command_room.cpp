#include "engine/outline/command_room.h"

#include "engine/layers/array_records.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/outline/item_elements.h"
#include "platform/heap_pages.h"
#include "platform/heap_room.h"

// The three choices follow one another by the layer's elements, and what the small pages'
// estimate asks stays within what the heap puts in place that way.
static_assert(OCMD_ROOMLESS_ELEMENTS < OCMD_SMALL_PAGES_ELEMENTS);
static_assert(OCMD_SMALL_PAGES_ELEMENTS * OCMD_BYTES_PER_ELEMENT <= platform::heap_pages_limit);
static_assert(platform::heap_pages_limit < platform::heap_room_limit);

int32_t ocmd_elements_up_to(const layer_t* layer, int32_t most) {
    const int32_t over = most + 1;
    int32_t elements = 0;
    // The group's arrays and, below an array without a shape, its nested ones, until the count
    // passes `most`.
    auto count = [&](auto& self, const arr_group_t* group) -> void {
        for (const arr_t* a = group ? group->head : nullptr; a && elements <= most; a = a->next) {
            if (!a->shape) {
                self(self, a->sub);
                continue;
            }
            for (const litem_t* item = lshape_first(a->shape); item && elements <= most;
                 item = litem_next(item))
                elements += otr_item_elements(item, over);
        }
    };
    count(count, layer ? layer_root_group(layer) : nullptr);
    return elements <= most ? elements : over;
}

ocmd_room_t ocmd_room_for(const layer_t* layer) {
    const int32_t elements = ocmd_elements_up_to(layer, OCMD_SMALL_PAGES_ELEMENTS);
    ocmd_room_t room;
    if (elements > OCMD_SMALL_PAGES_ELEMENTS)
        room.room = platform::heap_room_limit;
    else if (elements > OCMD_ROOMLESS_ELEMENTS)
        room.pages = static_cast<std::size_t>(elements) * OCMD_BYTES_PER_ELEMENT;
    return room;
}
