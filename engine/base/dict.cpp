#include "engine/base/dict.h"

#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/string_list.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t find_only = 0;
constexpr int32_t find_or_insert = 1;

const char* upper_key(const char* key) {
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, key); // keys longer than the scratch are cut
    (void)str_upper(scratch); // the scratch is never null
    return scratch;
}

// Post-order walk without recursion: children before their parent.
template <typename Visit> void post_order(dict_node_t* root, Visit visit) {
    std::vector<std::pair<dict_node_t*, bool>> stack;
    if (root)
        stack.emplace_back(root, false);
    while (!stack.empty()) {
        auto [node, children_done] = stack.back();
        stack.pop_back();
        if (children_done) {
            visit(node);
            continue;
        }
        stack.emplace_back(node, true);
        if (node->right)
            stack.emplace_back(node->right, false);
        if (node->left)
            stack.emplace_back(node->left, false);
    }
}

void free_tree(dict_node_t** root, bool values) {
    if (!root)
        return;
    post_order(*root, [values](dict_node_t* node) {
        mem_release(node->key);
        if (values)
            mem_release(node->value);
        mem_release(node);
    });
    *root = nullptr;
}

} // namespace

dict_node_t* dict_node_new(const char* key, void* value) {
    auto* node = mem_new_zeroed<dict_node_t>();
    if (!node) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    node->key = str_dup(key);
    node->value = value;
    return node;
}

dict_node_t* dict_find_or_add(dict_node_t* node, const char* key, void* value, int32_t* mode,
                              dict_node_t** out) {
    const int32_t wanted = mode ? *mode : find_only;
    dict_node_t** place = &node;
    while (*place) {
        const int order = str_cmp((*place)->key, key);
        if (order == 0) {
            if (mode)
                *mode = 1;
            if (out)
                *out = *place;
            return node;
        }
        place = order < 0 ? &(*place)->left : &(*place)->right;
    }
    dict_node_t* added = wanted == find_or_insert ? dict_node_new(key, value) : nullptr;
    *place = added;
    if (mode)
        *mode = 0;
    if (out)
        *out = added;
    return node;
}

int32_t dict_put(dict_node_t** root, const char* key, void* value) {
    if (!root)
        return err_raise(ST_BAD_ARG);
    int32_t mode = find_or_insert;
    dict_node_t* found = nullptr;
    *root = dict_find_or_add(*root, key, value, &mode, &found);
    return mode;
}

int32_t dict_put_upper(dict_node_t** root, const char* key, void* value) {
    return dict_put(root, upper_key(key), value);
}

int32_t dict_put_int(dict_node_t** root, int32_t key, void* value) {
    return dict_put(root, txt_int(key), value);
}

int32_t dict_add(dict_node_t** root, const char* key) {
    return dict_put(root, key, nullptr);
}
int32_t dict_add_upper(dict_node_t** root, const char* key) {
    return dict_put_upper(root, key, nullptr);
}
int32_t dict_add_int(dict_node_t** root, int32_t key) {
    return dict_put_int(root, key, nullptr);
}

dict_node_t* dict_node(const dict_node_t* root, const char* key) {
    int32_t mode = find_only;
    dict_node_t* found = nullptr;
    dict_find_or_add(const_cast<dict_node_t*>(root), key, nullptr, &mode, &found);
    return found;
}

dict_node_t* dict_node_int(const dict_node_t* root, int32_t key) {
    return dict_node(root, txt_int(key));
}

int32_t dict_has(const dict_node_t* root, const char* key) {
    return dict_node(root, key) ? 1 : 0;
}
int32_t dict_has_upper(const dict_node_t* root, const char* key) {
    return dict_has(root, upper_key(key));
}
int32_t dict_has_int(const dict_node_t* root, int32_t key) {
    return dict_has(root, txt_int(key));
}

void* dict_get(const dict_node_t* root, const char* key) {
    const dict_node_t* node = dict_node(root, key);
    return node ? node->value : nullptr;
}
void* dict_get_upper(const dict_node_t* root, const char* key) {
    return dict_get(root, upper_key(key));
}
void* dict_get_int(const dict_node_t* root, int32_t key) {
    return dict_get(root, txt_int(key));
}

const char* dict_intern_value(dict_node_t** root, const char* key, void* value) {
    if (!root)
        return nullptr;
    int32_t mode = find_or_insert;
    dict_node_t* found = nullptr;
    *root = dict_find_or_add(*root, key, value, &mode, &found);
    return found ? found->key : nullptr;
}

const char* dict_intern(dict_node_t** root, const char* key) {
    return dict_intern_value(root, key, nullptr);
}

void dict_free(dict_node_t** root) {
    free_tree(root, false);
}
void dict_free_all(dict_node_t** root) {
    free_tree(root, true);
}

void dict_walk(const dict_node_t* root, dict_visitor_t visitor) {
    if (!visitor)
        return;
    post_order(const_cast<dict_node_t*>(root),
               [visitor](dict_node_t* node) { visitor(node->key); });
}

int32_t dict_walk_sorted(const dict_node_t* root, dict_visitor_t visitor, dict_compare_t compare) {
    if (!visitor) {
        err_set(ST_BAD_ARG);
        return ST_BAD_ARG;
    }
    std::vector<const char*> keys;
    post_order(const_cast<dict_node_t*>(root), [&keys](dict_node_t* node) {
        if (node->key)
            keys.push_back(node->key);
    });
    const dict_compare_t order = compare ? compare : str_cmp;
    std::stable_sort(keys.begin(), keys.end(),
                     [order](const char* a, const char* b) { return order(a, b) < 0; });
    for (const char* key : keys)
        visitor(key);
    return ST_OK;
}

int32_t dict_to_slist(const dict_node_t* root, slist_t* list) {
    if (list)
        slist_clear(list);
    if (!list || !root)
        return err_raise(ST_BAD_ARG);
    std::vector<const char*> keys;
    post_order(const_cast<dict_node_t*>(root), [&keys](dict_node_t* node) {
        if (node->key)
            keys.push_back(node->key);
    });
    std::stable_sort(keys.begin(), keys.end(),
                     [](const char* a, const char* b) { return str_num_cmp(a, b) < 0; });
    for (const char* key : keys)
        if (const int32_t status = slist_append(list, key))
            return status;
    return ST_OK;
}

const char* dict_key_of(const dict_node_t* root, const void* value) {
    std::vector<const dict_node_t*> stack;
    if (root)
        stack.push_back(root);
    while (!stack.empty()) {
        const dict_node_t* node = stack.back();
        stack.pop_back();
        if (node->value == value)
            return node->key;
        if (node->right)
            stack.push_back(node->right);
        if (node->left)
            stack.push_back(node->left);
    }
    return nullptr;
}
