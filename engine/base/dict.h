#pragma once

// A binary search tree keyed by texts: a set of seen texts, or a map from names to values.
//
// Keys are own copies (str_dup, so an empty key is stored as null). The tree is ordered by
// str_cmp in the mirrored sense: `left` holds the greater keys, `right` the smaller ones. No
// balancing is done; the walks are iterative, so a tree grown from sorted keys cannot overflow
// the stack. The _upper forms key by the upper-cased text, the _int forms by the "%d" text.

#include <cstdint>

struct slist_t;

struct dict_node_t {
    char* key;
    void* value; // not owned
    dict_node_t* left;
    dict_node_t* right;
};

using dict_visitor_t = void (*)(const char* key);
using dict_compare_t = int (*)(const char* a, const char* b);

// Finds the key below node; with *mode 1 on entry a missing key is added. On a match *mode
// becomes 1 and *out the node; on an addition *mode becomes 0 and *out the new node; otherwise
// *out is null. Returns the (possibly new) subtree root.
dict_node_t* dict_find_or_add(dict_node_t* node, const char* key, void* value, int32_t* mode,
                              dict_node_t** out);
dict_node_t* dict_node_new(const char* key, void* value);

// Inserts the key when it is missing; 1 when it was there (its value stays), else 0.
int32_t dict_put(dict_node_t** root, const char* key, void* value);
int32_t dict_put_upper(dict_node_t** root, const char* key, void* value);
int32_t dict_put_int(dict_node_t** root, int32_t key, void* value);
int32_t dict_add(dict_node_t** root, const char* key);
int32_t dict_add_upper(dict_node_t** root, const char* key);
int32_t dict_add_int(dict_node_t** root, int32_t key);

int32_t dict_has(const dict_node_t* root, const char* key);
int32_t dict_has_upper(const dict_node_t* root, const char* key);
int32_t dict_has_int(const dict_node_t* root, int32_t key);
void* dict_get(const dict_node_t* root, const char* key);
void* dict_get_upper(const dict_node_t* root, const char* key);
void* dict_get_int(const dict_node_t* root, int32_t key);
dict_node_t* dict_node(const dict_node_t* root, const char* key);
dict_node_t* dict_node_int(const dict_node_t* root, int32_t key);

// Inserts when missing and returns the tree's own copy of the key.
const char* dict_intern(dict_node_t** root, const char* key);
const char* dict_intern_value(dict_node_t** root, const char* key, void* value);

// Releases keys and nodes (values stay); the root becomes null.
void dict_free(dict_node_t** root);
// The same, releasing the values with mem_release too.
void dict_free_all(dict_node_t** root);

// Every key, children first (left subtree, right subtree, node).
void dict_walk(const dict_node_t* root, dict_visitor_t visitor);
// Every non-empty key in the order of compare (str_cmp when null).
[[nodiscard]] int32_t dict_walk_sorted(const dict_node_t* root, dict_visitor_t visitor,
                                       dict_compare_t compare);
// Empties the list and fills it with the keys in natural order (str_num_cmp).
[[nodiscard]] int32_t dict_to_slist(const dict_node_t* root, slist_t* list);
// The key of the first node (node, then left, then right) holding the value.
const char* dict_key_of(const dict_node_t* root, const void* value);
