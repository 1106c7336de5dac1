#pragma once
// The layers of a project in the project file: "kq2-layers" with one "kq2-layer" per live layer:
// its attributes (the kind by name), its free groups, its image array, the root group's tree
// (every group at one level, tied together by group ids) and its shapes with their items (the
// item flags and D code written only when they change). Reading rebuilds the references: arrays
// to their sub-groups through an id map, arrays to shapes by shape index.
#include "engine/base/settings_file.h"
#include "engine/layers/array_records.h"

#include <cstdint>

struct layer_attr_t;
struct layer_t;
struct layer_table_t;
struct lshape_list_t;
struct lshape_t;
struct aptfiles_t;
struct drlfiles_t;

// The id map of one layer being read: groups by their ids in the file, each marked when an array
// or the free group list takes it (PFILE_REF_TAKEN), so that no group gets two owners.
enum : uint32_t { PFILE_REF_TAKEN = 0x400 };

struct pfile_ref_t {
    uint32_t flags;
    int32_t id;
    arr_group_t* target; // not owned
    pfile_ref_t* next;
    pfile_ref_t* prev;
};

struct pfile_refmap_t {
    int32_t count;
    pfile_ref_t* head;
    pfile_ref_t* tail;
};

[[nodiscard]] int32_t pfile_ref_new(pfile_refmap_t* map, pfile_ref_t** out);
[[nodiscard]] int32_t pfile_ref_add(pfile_refmap_t* map, int32_t id, arr_group_t* target,
                                    pfile_ref_t** out);
// The first node of the id (*out null when none).
[[nodiscard]] int32_t pfile_ref_find(const pfile_refmap_t* map, int32_t id, pfile_ref_t** out);
[[nodiscard]] int32_t pfile_ref_has_flag(const pfile_ref_t* node, uint32_t flag);
[[nodiscard]] int32_t pfile_ref_set_flag(pfile_ref_t* node, uint32_t flag);
[[nodiscard]] int32_t pfile_ref_clear_flag(pfile_ref_t* node, uint32_t flag);
// Frees the nodes (not the groups).
[[nodiscard]] int32_t pfile_refmap_clear(pfile_refmap_t* map);

// Writers: 0, 1 when the host cancelled (the section left open).
[[nodiscard]] int32_t pfile_write_layers(setf_t* file, layer_table_t* table);
[[nodiscard]] int32_t pfile_write_layer(setf_t* file, layer_t* layer);
[[nodiscard]] int32_t pfile_write_layer_attr(setf_t* file, const layer_t* layer);
[[nodiscard]] int32_t pfile_write_group_list(setf_t* file, layer_t* layer);
[[nodiscard]] int32_t pfile_write_arrays_root(setf_t* file, arr_group_t* root);
[[nodiscard]] int32_t pfile_write_group_tree(setf_t* file, arr_group_t* group, int32_t level,
                                             const char* name);
[[nodiscard]] int32_t pfile_write_group(setf_t* file, arr_group_t* group, int32_t level,
                                        const char* name);
[[nodiscard]] int32_t pfile_write_array(setf_t* file, arr_t* array, int32_t level,
                                        const char* name);
[[nodiscard]] int32_t pfile_write_shapes(setf_t* file, lshape_list_t* list, int32_t level,
                                         const char* name);
[[nodiscard]] int32_t pfile_write_shape(setf_t* file, lshape_t* shape, int32_t level,
                                        const char* name);

// Readers, called right after their section's opening line.
[[nodiscard]] int32_t pfile_read_layers(setf_t* file, layer_table_t* table);
[[nodiscard]] int32_t pfile_read_layer(setf_t* file, layer_t* layer);
[[nodiscard]] int32_t pfile_read_layer_attr(setf_t* file, layer_t* layer);
[[nodiscard]] int32_t pfile_read_group_list(setf_t* file, layer_t* layer, pfile_refmap_t* map);
[[nodiscard]] int32_t pfile_read_arrays_root(setf_t* file, pfile_refmap_t* map);
[[nodiscard]] int32_t pfile_read_group(setf_t* file, arr_group_t* group);
[[nodiscard]] int32_t pfile_read_array(setf_t* file, arr_t* array, int32_t level, const char* name);
[[nodiscard]] int32_t pfile_read_shapes(setf_t* file, lshape_list_t* list, int32_t level,
                                        const char* name);
[[nodiscard]] int32_t pfile_read_shape(setf_t* file, lshape_t* shape, int32_t level,
                                       const char* name);

// Group ids and shape indices, set while a layer is written or read and set back after.
[[nodiscard]] int32_t pfile_number_groups(layer_t* layer);
[[nodiscard]] int32_t pfile_unnumber_groups(layer_t* layer);
[[nodiscard]] int32_t pfile_number_group_tree(layer_t* layer, arr_group_t* group);
void pfile_unnumber_group_tree(arr_group_t* group);
[[nodiscard]] int32_t pfile_number_shapes(lshape_list_t* list);
[[nodiscard]] int32_t pfile_unnumber_shapes(lshape_list_t* list);

// References rebuilt after reading.
[[nodiscard]] int32_t pfile_resolve_groups(arr_t* array, pfile_refmap_t* map);
// Arrays that share a sub-group (0x20000) point to it once an owning array took it; a group
// no array owns is not shared either (it is freed with the groups nobody took).
[[nodiscard]] int32_t pfile_resolve_shared(arr_group_t* group, const pfile_refmap_t* map);
[[nodiscard]] int32_t pfile_resolve_shapes(arr_t* array, const lshape_list_t* list);
[[nodiscard]] int32_t pfile_resolve_list_shapes(const arr_group_list_t* groups,
                                                const lshape_list_t* list);
[[nodiscard]] int32_t pfile_link_groups(arr_group_list_t* groups, int32_t count, const int32_t* ids,
                                        pfile_refmap_t* map);
[[nodiscard]] int32_t pfile_resolve_layer_aptset(layer_t* layer, aptfiles_t* registry);
[[nodiscard]] int32_t pfile_resolve_layer_drill_list(layer_t* layer, drlfiles_t* registry);
void pfile_resolve_aptsets(layer_table_t* table, aptfiles_t* registry);
void pfile_resolve_drill_lists(layer_table_t* table, drlfiles_t* registry);

// Live items in live shapes, the progress steps of a save.
[[nodiscard]] int32_t pfile_layer_items(const layer_t* layer);
[[nodiscard]] int32_t pfile_table_items(const layer_table_t* table);
