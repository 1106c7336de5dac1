/*
 * Judges an aperture entry by its type and first size alone; null counts as empty.
 */
#include "engine/layers/apt_node_null.h"

#include "engine/layers/apt_list.h"

int apt_node_is_null(const apt_node_t* node) {
    if (!node)
        return 1;
    const apt_t& apt = node->apt;
    const bool roundish = apt.type == APT_NONE || apt.type == APT_ROUND;
    return roundish && apt.size[0] < 1e-6 ? 1 : 0;
}
