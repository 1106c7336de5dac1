#pragma once

// The drawn items of a loaded layer, walked through the arrays of its forms, with the layer's
// box grown by 1 mm: what the corpus tests paint, merge or scan two ways and compare.

#include "engine/layers/array_records.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"

#include <gtest/gtest.h>

#include <cstdint>

struct LayerFigures {
    arr_form_list_t forms{};
    int32_t count = 0;
    arr_t** arrays = nullptr;
    box_t box{};

    explicit LayerFigures(int32_t n) {
        layer_t* layer = nullptr;
        EXPECT_EQ(0, layer_find(n, &layer));
        if (!layer)
            return;
        EXPECT_EQ(0, layer_forms(layer, nullptr, 0, 0, &forms));
        EXPECT_GE(forms.count, 1);
        EXPECT_EQ(0, layer_form_arrays(layer, forms.head, &count, &arrays));
        box_t extent{};
        EXPECT_EQ(0, layer_extent(layer, &extent));
        box = {extent.xmin - 1, extent.ymin - 1, extent.xmax + 1, extent.ymax + 1};
    }
    ~LayerFigures() {
        arr_form_release(arrays);
        EXPECT_EQ(0, arr_form_list_clear(&forms));
    }
    // visit(item, its graphic, its aperture) for every item with a graphic; the aperture is
    // null for a region and for a stroke or flash whose aperture is not found.
    template <typename Visit> void each_item(Visit visit) {
        for (int32_t k = 0; k < count; ++k) {
            lshape_t* shape = arr_shape(arrays[k]);
            for (litem_t* item = shape ? lshape_first(shape) : nullptr; item;
                 item = litem_next(item)) {
                gitem_t* g = litem_gitem(item);
                if (!g)
                    continue;
                apt_t* apt = nullptr;
                if (!litem_is_region(item) && lshape_apt_of_item(shape, item, &apt) != 0)
                    apt = nullptr;
                visit(item, g, apt);
            }
        }
    }
    // visit(item's graphic, its aperture) for every item that is no region and has both.
    template <typename Visit> void each_drawn(Visit visit) {
        each_item([&](litem_t*, gitem_t* g, apt_t* apt) {
            if (apt)
                visit(g, apt);
        });
    }
};
