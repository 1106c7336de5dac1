#pragma once

// Bookkeeping of the contour step around elements drawn with apertures: groups of items that
// pair an element with the aperture it is drawn with, and a small list of elements carrying
// integer tags. Items and nodes own deep copies of their elements and apertures.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

struct loop_t;

struct aitem_t {
    int32_t tag;
    elem_t elem;
    apt_t apt;
    aitem_t* next;
    aitem_t* prev;
};

struct agroup_t {
    int32_t count;
    aitem_t* head;
    aitem_t* tail;
    agroup_t* next;
    agroup_t* prev;
};

struct agroups_t {
    int32_t count;
    agroup_t* head;
    agroup_t* tail;
};

void agroups_init(agroups_t* list);
// Releases every group with its items; the list becomes empty.
void agroups_free(agroups_t* list);
// A new empty group at the tail (*out null first; null list: nothing).
[[nodiscard]] int32_t agroups_add_group(agroups_t* list, agroup_t** out);

void agroup_init(agroup_t* group);
void agroup_clear(agroup_t* group);
void agroup_free(agroup_t* group);
// A new empty item at the tail.
[[nodiscard]] int32_t agroup_new_item(agroup_t* group, aitem_t** out);
// A copy of the element (and of the aperture when one is given) under a tag; a null element is
// 0xF001, an item that cannot be had 0x1001.
[[nodiscard]] int32_t agroup_add(agroup_t* group, const elem_t* e, const apt_t* apt);
[[nodiscard]] int32_t agroup_add_tagged(agroup_t* group, const elem_t* e, int32_t tag,
                                        const apt_t* apt);

void aitem_init(aitem_t* item);
void aitem_clear(aitem_t* item);
void aitem_free(aitem_t* item);
// The item's element box widened by its aperture.
[[nodiscard]] int32_t aitem_box(const aitem_t* item, box_t* out);

// A new group at the tail holding a copy of every segment element of the loop, without
// aperture; the third word is not read. A null list or loop is 0xF001.
[[nodiscard]] int32_t agroups_add_loop(agroups_t* list, const loop_t* loop, int32_t unused);

struct tenode_t {
    int32_t a;
    int32_t b;
    elem_t elem;
    int32_t c;
    tenode_t* next;
    tenode_t* prev;
};

struct telist_t {
    int32_t count;
    tenode_t* head;
    tenode_t* tail;
};

void telist_init(telist_t* list);
void telist_free(telist_t* list);
[[nodiscard]] int32_t telist_new_node(telist_t* list, tenode_t** out);
// A node with the two tags, a deep copy of the element (or none) and the third word.
[[nodiscard]] int32_t telist_add(telist_t* list, int32_t a, int32_t b, const elem_t* e, int32_t c);
void telist_remove(telist_t* list, tenode_t* node);
void tenode_free(tenode_t* node);
