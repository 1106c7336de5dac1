#include "engine/layers/aptset_merge.h"

#include "engine/base/status.h"
#include "engine/element/remap_list.h"
#include "engine/kernel/shape_edit.h"
#include "engine/kernel/shape_index.h"
#include "engine/layers/apt_list_merge.h"
#include "engine/layers/aptfile.h"

#include <unordered_set>

namespace {

// The target's shape of that name, copied from the source's shape when the target has none.
shape_t* own_shape(shapes_t* target, shape_index_t* index, const shape_t& source) {
    if (shape_t* shape = index->find(source.name))
        return shape;
    shape_t* shape = nullptr;
    if (shapes_new(target, &shape) != ST_OK || !shape || shape_copy(source, shape) != ST_OK)
        return nullptr;
    index->add(shape);
    return shape;
}

// Apertures copied from the source still point at the source's shapes: they are pointed at the
// target's shapes of the same names instead, copied over where the target lacks them.
void adopt_shapes(apt_list_t* target, const apt_list_t* source) {
    std::unordered_set<const shape_t*> foreign;
    for (const shape_t* s = source->shapes.head; s; s = s->next)
        foreign.insert(s);
    shape_index_t index(&target->shapes);
    for (apt_node_t* node = target->head; node; node = node->next)
        if (node->apt.shape && foreign.count(node->apt.shape))
            node->apt.shape = own_shape(&target->shapes, &index, *node->apt.shape);
}

} // namespace

void aptset_merge(aptfile_t* target, const aptfile_t* source, remap_list_t* remap) {
    if (!target || !source || !remap)
        return;
    apt_list_merge(&target->apts, &source->apts, remap);
    adopt_shapes(&target->apts, &source->apts);
}

int32_t aptset_merge_file(const char* path, aptfile_t* target, remap_list_t* remap) {
    if (!target || !remap)
        return 0;
    aptfile_t loaded{};
    aptfile_init(&loaded);
    const int32_t status = aptfile_load(path, &loaded);
    if (status == 0)
        aptset_merge(target, &loaded, remap);
    else
        remap_list_clear(remap);
    aptfile_term(&loaded);
    return status;
}
