#include "engine/layers/apt_list_shape.h"

#include "engine/base/status.h"

#include <cmath>

int32_t apt_list_put_shape(apt_list_t* list, int32_t dcode, shape_t* shape, apt_node_t** out) {
    if (!list || !shape)
        return err_raise(ST_BAD_ARG);
    box_t box{};
    (void)shape_box(shape, &box); // no shape: the zero box
    const double width = 2 * std::fmax(std::fabs(box.xmin), std::fabs(box.xmax));
    const double height = 2 * std::fmax(std::fabs(box.ymin), std::fabs(box.ymax));
    apt_list_put_custom(list, dcode, APT_CUSTOM, width, height, nullptr, shape->name, out);
    return 0;
}
