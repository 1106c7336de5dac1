#include "engine/base/number_sets.h"

#include "engine/base/dlist.h"
#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

template <typename Node, typename List> Node* append_new(List* list) {
    auto* node = mem_new_zeroed<Node>();
    if (!node) {
        err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    dlist_append(list, node);
    return node;
}

template <typename List> void free_nodes(List* list) {
    for (auto* node = list->head; node;) {
        auto* next = node->next;
        mem_release(node);
        node = next;
    }
    list->count = 0;
    list->head = nullptr;
    list->tail = nullptr;
}

// Relinks the nodes in the order of `less` (stable).
template <typename List, typename Less> void relink_sorted(List* list, Less less) {
    if (!list || list->count < 2)
        return;
    std::vector<decltype(list->head)> nodes;
    for (auto* node = list->head; node; node = node->next)
        nodes.push_back(node);
    std::stable_sort(nodes.begin(), nodes.end(), less);
    list->head = list->tail = nullptr;
    list->count = 0;
    for (auto* node : nodes)
        dlist_append(list, node);
}

struct range_t {
    int32_t low;
    int32_t high;
};

range_t range_of(const std::string& item) {
    const size_t dash = item.find('-', 1);
    const int32_t low = std::atoi(item.c_str());
    return {low, dash == std::string::npos ? low : std::atoi(item.c_str() + dash + 1)};
}

std::string range_text(range_t r) {
    return r.low == r.high ? std::to_string(r.low)
                           : std::to_string(r.low) + "-" + std::to_string(r.high);
}

} // namespace

int32_t iset_new(iset_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<iset_t>();
    return *out ? ST_OK : err_raise(ST_NO_MEMORY);
}

int32_t iset_add(iset_t* set, int32_t value) {
    if (!set)
        return err_raise(ST_BAD_ARG);
    inode_t* node = append_new<inode_t>(set);
    if (!node)
        return ST_NO_MEMORY;
    node->value = value;
    return ST_OK;
}

int32_t iset_lowest_free(iset_t* set, int32_t start, int32_t* out) {
    if (!set || !out)
        return err_raise(ST_BAD_ARG);
    mem_release(set->sorted);
    set->sorted = nullptr;
    std::vector<int32_t> values;
    for (const inode_t* node = set->head; node; node = node->next)
        values.push_back(node->value);
    sys_sort(values.data(), static_cast<int32_t>(values.size()), sizeof(int32_t), int_cmp);
    int32_t free_number = start;
    for (int32_t value : values) {
        if (value < start)
            continue;
        if (value > free_number)
            break;
        free_number = value + 1;
    }
    *out = free_number;
    return ST_OK;
}

int32_t iset_free(iset_t* set) {
    if (!set)
        return err_raise(ST_BAD_ARG);
    free_nodes(set);
    mem_release(set->sorted);
    mem_release(set);
    return ST_OK;
}

void ilist_init(ilist_t* list) {
    if (list)
        *list = ilist_t{};
}

void ilist_free(ilist_t* list) {
    if (list)
        free_nodes(list);
}

inode_t* ilist_find(const ilist_t* list, int32_t value) {
    for (inode_t* node = list ? list->head : nullptr; node; node = node->next)
        if (node->value == value)
            return node;
    return nullptr;
}

int32_t ilist_push(ilist_t* list, int32_t value) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    inode_t* node = append_new<inode_t>(list);
    if (!node)
        return ST_NO_MEMORY;
    node->value = value;
    return ST_OK;
}

int32_t ilist_add_unique(ilist_t* list, int32_t value) {
    return ilist_find(list, value) ? ST_OK : ilist_push(list, value);
}

void ilist_sort(ilist_t* list) {
    relink_sorted(list, [](const inode_t* a, const inode_t* b) { return a->value < b->value; });
}

int32_t ipair_list_new(ipair_list_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<ipair_list_t>();
    return *out ? ST_OK : err_raise(ST_NO_MEMORY);
}

int32_t ipair_list_init(ipair_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    *list = ipair_list_t{};
    return ST_OK;
}

int32_t ipair_list_clear(ipair_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    free_nodes(list);
    mem_release(list->array);
    list->array = nullptr;
    return ST_OK;
}

int32_t ipair_list_free(ipair_list_t* list) {
    if (const int32_t status = ipair_list_clear(list))
        return status;
    mem_release(list);
    return ST_OK;
}

int32_t ipair_list_add(ipair_list_t* list, int32_t a, int32_t b) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    ipair_t* node = append_new<ipair_t>(list);
    if (!node)
        return ST_NO_MEMORY;
    node->a = a;
    node->b = b;
    return ST_OK;
}

int32_t ipair_list_assign(ipair_list_t* list, ipair_list_t source) {
    if (const int32_t status = ipair_list_clear(list))
        return status;
    (void)ipair_list_init(list); // cleared above, so not null
    for (const ipair_t* node = source.head; node; node = node->next)
        if (const int32_t status = ipair_list_add(list, node->a, node->b))
            return status;
    return ST_OK;
}

keyrec_list_t* keyrec_list_new() {
    auto* list = mem_new_zeroed<keyrec_list_t>();
    if (!list)
        err_raise(ST_NO_MEMORY);
    return list;
}

void keyrec_list_init(keyrec_list_t* list) {
    if (list)
        *list = keyrec_list_t{};
}

void keyrec_list_clear(keyrec_list_t* list) {
    if (list)
        free_nodes(list);
}

keyrec_t* keyrec_find(const keyrec_list_t* list, int32_t key) {
    for (keyrec_t* node = list ? list->head : nullptr; node; node = node->next)
        if (node->key == key)
            return node;
    return nullptr;
}

keyrec_t* keyrec_get(keyrec_list_t* list, int32_t key) {
    if (!list)
        return nullptr;
    if (keyrec_t* found = keyrec_find(list, key))
        return found;
    keyrec_t* node = append_new<keyrec_t>(list);
    if (node)
        node->key = key;
    return node;
}

void keyrec_list_sort(keyrec_list_t* list) {
    relink_sorted(list, [](const keyrec_t* a, const keyrec_t* b) { return a->key < b->key; });
}

void label_set_init(label_set_t* set) {
    if (set)
        *set = label_set_t{};
}

void label_set_clear(label_set_t* set) {
    if (set)
        free_nodes(set);
}

label_t* label_set_add(label_set_t* set, int32_t id) {
    if (!set)
        return nullptr;
    label_t* label = append_new<label_t>(set);
    if (label)
        label->id = id;
    return label;
}

label_t* label_new(label_set_t* set) {
    if (!set)
        return nullptr;
    label_t* label = label_set_add(set, set->next_id);
    if (label)
        ++set->next_id;
    return label;
}

label_t* label_new_if_none(label_set_t* set, label_t** slot) {
    if (!slot)
        return nullptr;
    if (!*slot)
        *slot = label_new(set);
    return *slot;
}

label_t* label_root(const label_t* label) {
    while (label && label->parent)
        label = label->parent;
    return const_cast<label_t*>(label);
}

int32_t label_id(const label_t* label) {
    return label ? label_root(label)->id : -1;
}

int32_t label_merge(label_set_t* set, label_t** a, label_t** b) {
    if (!set || !a || !b)
        return err_raise(ST_BAD_ARG);
    if (!*a && !*b) {
        label_t* label = label_new(set);
        if (!label)
            return ST_NO_MEMORY;
        *a = *b = label;
        return ST_OK;
    }
    if (!*a || !*b) {
        *a = *b = *a ? *a : *b;
        return ST_OK;
    }
    label_t* root_a = label_root(*a);
    label_t* root_b = label_root(*b);
    if (root_a->id > root_b->id)
        root_a->parent = root_b;
    else if (root_b->id > root_a->id)
        root_b->parent = root_a;
    return ST_OK;
}

void label_set_compact(label_set_t* set) {
    if (!set)
        return;
    int32_t next = 0;
    for (label_t* label = set->head; label; label = label->next)
        if (!label->parent)
            label->id = next++;
    set->next_id = next;
    for (label_t* label = set->head; label; label = label->next)
        if (label->parent)
            label->id = label_root(label)->id;
}

label_t* label_find_id(const label_set_t* set, int32_t id) {
    for (label_t* label = set ? set->head : nullptr; label; label = label->next)
        if (!label->parent && label->id == id)
            return label;
    return nullptr;
}

label_t* label_for_id(label_set_t* set, int32_t id) {
    if (label_t* found = label_find_id(set, id))
        return found;
    label_t* label = label_set_add(set, id);
    if (label && set->next_id <= id)
        set->next_id = id + 1;
    return label;
}

void label_mark(label_t* label) {
    if (label_t* root = label_root(label))
        root->flags |= LABEL_MARKED;
}

int32_t label_is_marked(const label_t* label) {
    const label_t* root = label_root(label);
    return root && (root->flags & LABEL_MARKED) ? 1 : 0;
}

int32_t range_text_from_list(const char* text, int32_t size, std::string* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    std::vector<int32_t> values;
    for (const std::string& item : fld_items(text, ','))
        values.push_back(std::atoi(item.c_str()));
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 1));
    const int32_t status =
        txt_int_ranges(values.data(), static_cast<int32_t>(values.size()), size, buffer.data());
    *out = buffer.data();
    return status;
}

void range_text_join(std::string* a, const char* b_text) {
    if (!a)
        return;
    const std::string b = str_nonnull(b_text);
    if (b.empty())
        return;
    if (a->empty()) {
        *a = b;
        return;
    }
    const size_t last_comma = a->rfind(',');
    const std::string head = last_comma == std::string::npos ? "" : a->substr(0, last_comma + 1);
    const range_t x = range_of(a->substr(last_comma == std::string::npos ? 0 : last_comma + 1));
    const size_t first_comma = b.find(',');
    const range_t y = range_of(b.substr(0, first_comma));
    const std::string tail = first_comma == std::string::npos ? "" : b.substr(first_comma);
    std::string joined;
    if (y.low >= x.low && y.low <= x.high + 1)
        joined = range_text({x.low, std::max(x.high, y.high)});
    else if (x.low >= y.low && x.low <= y.high + 1)
        joined = range_text({y.low, std::max(x.high, y.high)});
    else
        joined = std::to_string(x.low) + "-" + std::to_string(x.high) + "," +
                 std::to_string(y.low) + "-" + std::to_string(y.high);
    *a = head + joined + tail;
}

int32_t int_factorial(int32_t n, int32_t* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    int64_t value = 1;
    for (int32_t i = 2; i <= n && value <= INT32_MAX; ++i)
        value *= i;
    if (value > INT32_MAX)
        return err_raise(ST_RANGE); // 13! and beyond do not fit
    *out = static_cast<int32_t>(value);
    return ST_OK;
}

int32_t int_permutation(int32_t n, int32_t index, int32_t* out) {
    if (!out || n <= 0 || n > 256 || index < 0)
        return err_raise(ST_BAD_ARG);
    std::vector<int32_t> left(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        left[static_cast<size_t>(i)] = i;
    // Digits of the index in the factorial number system, most significant first.
    std::vector<int32_t> digits(static_cast<size_t>(n), 0);
    int64_t rest = index;
    for (int32_t radix = 1; radix <= n; ++radix) {
        digits[static_cast<size_t>(n - radix)] = static_cast<int32_t>(rest % radix);
        rest /= radix;
    }
    for (int32_t i = 0; i < n; ++i) {
        const auto at = left.begin() + digits[static_cast<size_t>(i)];
        out[i] = *at;
        left.erase(at);
    }
    return ST_OK;
}

int32_t int_list_parse_signed(const char* text, ilist_t* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    if (std::strchr(text, ',')) {
        for (const std::string& item : fld_items(text, ','))
            if (const int32_t status = ilist_push(out, std::atoi(item.c_str())))
                return status;
        return ST_OK;
    }
    const char* piece = text;
    for (const char* p = text;; ++p) {
        if (*p == '+' || *p == '-' || !*p) {
            if (const int32_t status = ilist_push(out, std::atoi(std::string(piece, p).c_str())))
                return status;
            if (!*p)
                return ST_OK;
            piece = p;
        }
    }
}
