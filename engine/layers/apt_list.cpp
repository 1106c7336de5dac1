#include "engine/layers/apt_list.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/angles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kAngleEps = 1e-6;

bool is_turnable(const apt_t* apt) {
    const bool kind =
        apt->type == APT_SQUARE || apt->type == APT_RECTANGLE || apt->type == APT_OBLONG;
    return kind && std::fabs(apt->angle) >= kAngleEps;
}

// A rectangle or oblong turned by a quarter or three quarters of a turn is the same shape as the
// unturned one with its sides exchanged; that is how it is stored.
bool needs_exchange(const apt_t* apt) {
    if (!is_turnable(apt) || apt->type == APT_SQUARE)
        return false;
    const double a = ang_norm(apt->angle);
    return std::fabs(a - K_PI_2) < kAngleEps || std::fabs(a - 3.0 * K_PI_2) < kAngleEps;
}

void store_copy(apt_list_t* list, int32_t dcode, const apt_t* apt, apt_node_t** out) {
    if (out)
        *out = nullptr;
    if (!list || !apt)
        return;
    apt_node_t* node = nullptr;
    if (apt_list_add(list, &node) != 0)
        return; // out of memory is recorded; the put gives no node
    node->dcode = dcode;
    node->apt = *apt;
    node->apt.name = str_dup(apt->name);
    node->apt.shape_name = str_dup(apt->shape_name);
    if (out)
        *out = node;
}

apt_node_t* first_equal(const apt_list_t* list, const apt_t* apt, int32_t min_dcode) {
    for (apt_node_t* n = list ? list->head : nullptr; n; n = n->next)
        if (n->dcode >= min_dcode && apt_compare(&n->apt, apt) == 0)
            return n;
    return nullptr;
}

} // namespace

int32_t apt_list_add(apt_list_t* list, apt_node_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!list)
        return 0;
    apt_node_t* node = mem_new_zeroed<apt_node_t>();
    if (!node)
        return err_raise(ST_NO_MEMORY);
    dlist_append(list, node);
    *out = node;
    return 0;
}

void apt_list_remove(apt_list_t* list, apt_node_t* node) {
    if (!list || !node)
        return;
    dlist_unlink(list, node);
    apt_free(&node->apt);
    mem_release(node);
}

void apt_list_put(apt_list_t* list, int32_t dcode, const apt_t* apt, apt_node_t** out) {
    if (apt && needs_exchange(apt)) {
        apt_t turned = *apt; // shares the names; store_copy duplicates them
        std::swap(turned.size[0], turned.size[1]);
        store_copy(list, dcode, &turned, out);
        return;
    }
    store_copy(list, dcode, apt, out);
}

void apt_list_append(apt_list_t* list, int32_t dcode, const apt_t* apt, apt_node_t** out) {
    store_copy(list, dcode, apt, out);
}

void apt_list_put_sizes(apt_list_t* list, int32_t dcode, int32_t type, double size0, double size1,
                        const char* name) {
    apt_list_put_custom(list, dcode, type, size0, size1, name, nullptr, nullptr);
}

void apt_list_put_custom(apt_list_t* list, int32_t dcode, int32_t type, double size0, double size1,
                         const char* name, const char* shape_name, apt_node_t** out) {
    apt_t apt{};
    apt.type = type;
    apt.size[0] = size0;
    apt.size[1] = size1;
    apt.name = const_cast<char*>(name);             // borrowed: the put copies both names
    apt.shape_name = const_cast<char*>(shape_name); // and never writes through them
    apt_list_put(list, dcode, &apt, out);
}

int32_t apt_list_find(const apt_list_t* list, int32_t dcode, apt_node_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (apt_node_t* n = list ? list->head : nullptr; n; n = n->next)
        if (n->dcode == dcode) {
            *out = n;
            break;
        }
    return 0;
}

int32_t apt_list_find_apt(const apt_list_t* list, int32_t dcode, apt_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    apt_node_t* node = nullptr;
    // Cannot fail: out is given; a missing D code leaves it null.
    (void)apt_list_find(list, dcode, &node);
    *out = node ? &node->apt : nullptr;
    return 0;
}

int32_t apt_list_get(apt_list_t* list, int32_t dcode, apt_node_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    (void)apt_list_find(list, dcode, out); // out was checked above
    if (*out || !list)
        return 0;
    const int32_t status = apt_list_add(list, out);
    if (*out)
        (*out)->dcode = dcode;
    return status;
}

int32_t apt_list_get_apt(apt_list_t* list, int32_t dcode, apt_t** out) {
    if (!list || !out) {
        if (out)
            *out = nullptr;
        return err_raise(ST_BAD_ARG);
    }
    apt_node_t* node = nullptr;
    const int32_t status = apt_list_get(list, dcode, &node);
    *out = node ? &node->apt : nullptr;
    return status;
}

int32_t apt_list_find_equal(const apt_list_t* list, const apt_t* apt, apt_node_t** out) {
    if (out)
        *out = nullptr;
    if (!list || !apt || !out)
        return err_raise(ST_BAD_ARG);
    *out = first_equal(list, apt, INT32_MIN);
    return 0;
}

int32_t apt_list_find_equal_apt(const apt_list_t* list, const apt_t* apt, apt_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    apt_node_t* node = nullptr;
    const int32_t status = apt_list_find_equal(list, apt, &node);
    *out = node ? &node->apt : nullptr;
    return status;
}

int32_t apt_list_find_equal_from(const apt_list_t* list, const apt_node_t* node, int32_t dcode,
                                 apt_node_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = node ? first_equal(list, &node->apt, dcode) : nullptr;
    return 0;
}

int32_t apt_list_intern(apt_list_t* list, const apt_t* apt, apt_node_t** out) {
    if (out)
        *out = nullptr;
    if (!list || !apt || !out)
        return err_raise(ST_BAD_ARG);
    *out = first_equal(list, apt, INT32_MIN);
    if (*out)
        return 0;
    apt_list_put(list, apt_list_next_code(list), apt, out);
    return 0;
}

int32_t apt_list_intern_apt(apt_list_t* list, const apt_t* apt, apt_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    apt_node_t* node = nullptr;
    const int32_t status = apt_list_intern(list, apt, &node);
    *out = node ? &node->apt : nullptr;
    return status;
}

int32_t apt_list_intern_plain(apt_list_t* list, const apt_t* apt, apt_t** out) {
    if (out)
        *out = nullptr;
    if (!list || !apt || !out)
        return err_raise(ST_BAD_ARG);
    apt_node_t* node = first_equal(list, apt, INT32_MIN);
    if (!node)
        apt_list_append(list, apt_list_next_code(list), apt, &node);
    *out = node ? &node->apt : nullptr;
    return 0;
}

int32_t apt_list_next_code_from(const apt_list_t* list, int32_t start) {
    int32_t code = start;
    for (const apt_node_t* n = list ? list->head : nullptr; n; n = n->next)
        if (n->dcode >= code && n->dcode < INT32_MAX)
            code = n->dcode + 1;
    return code;
}

int32_t apt_list_next_code(const apt_list_t* list) {
    return apt_list_next_code_from(list, APT_FIRST_DCODE);
}

int32_t apt_list_lowest_free_code(const apt_list_t* list) {
    std::vector<int32_t> used;
    for (const apt_node_t* n = list ? list->head : nullptr; n; n = n->next)
        if (n->dcode >= APT_FIRST_DCODE)
            used.push_back(n->dcode);
    std::sort(used.begin(), used.end());
    int32_t code = APT_FIRST_DCODE;
    for (int32_t u : used) {
        if (u > code)
            break;
        if (u == code)
            ++code;
    }
    return code;
}

int apt_node_equal(const apt_node_t* a, const apt_node_t* b) {
    if (!a || !b)
        return a == b;
    return a->dcode == b->dcode && apt_compare(&a->apt, &b->apt) == 0;
}

const char* apt_node_shape_name(const apt_node_t* node) {
    return node && node->apt.type == APT_CUSTOM ? node->apt.shape_name : nullptr;
}

const char* apt_list_describe_code(const apt_list_t* list, int32_t dcode) {
    apt_node_t* node = nullptr;
    // Cannot fail: out is given; a missing D code leaves it null.
    (void)apt_list_find(list, dcode, &node);
    return node ? apt_describe(&node->apt) : "none";
}
