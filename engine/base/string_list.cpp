/*
 * Builds linked lists of strings that own their texts, in a plain form and in one with an extra
 * sorted array of node pointers. The templates at the top serve both forms through count, head and
 * tail, and the public functions mostly add null checks and the upkeep of the index. That index is
 * a snapshot: removal rebuilds it, while appending leaves it as it was until slist_ix_build_index
 * runs again. The rest tests numbers against selection texts such as "1-3,8" and matches a text
 * against a list of choices.
 */
#include "engine/base/string_list.h"

#include "engine/base/dlist.h"
#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool echo = false;

// Appends a node with its own copy of the first n bytes of the text. A null list is quietly
// accepted with 0, and a negative n counts as 0.
template <typename List> int32_t append_n(List* list, const char* text, int32_t n) {
    if (!list)
        return 0;
    auto* node = mem_new_zeroed<snode_t>();
    if (!node)
        return err_raise(ST_NO_MEMORY);
    // A null or empty text leaves node->text null, so code that walks a list must expect nodes
    // without text.
    if (text && *text) {
        node->text = str_ndup(text, n < 0 ? 0 : static_cast<size_t>(n));
        if (!node->text) {
            // The node is not linked yet, so releasing it here leaves the list unchanged on
            // failure.
            mem_release(node);
            return err_raise(ST_NO_MEMORY);
        }
    }
    dlist_append(list, node);
    if (echo)
        std::printf("%s\n", str_nonnull(node->text));
    return ST_OK;
}

template <typename List> int32_t append(List* list, const char* text) {
    return append_n(list, text, str_length(text));
}

// Returns the first match in list order. An empty search text finds nothing, so nodes without text
// cannot be found or removed through here.
template <typename List> snode_t* find(const List* list, const char* text, bool nocase) {
    if (!list || !text || !*text)
        return nullptr;
    for (snode_t* node = list->head; node; node = node->next)
        if ((nocase ? str_icmp(node->text, text) : str_cmp(node->text, text)) == 0)
            return node;
    return nullptr;
}

template <typename List> void clear(List* list) {
    for (snode_t* node = list->head; node;) {
        // The successor is read first because snode_free releases the node that holds the link.
        snode_t* next = node->next;
        (void)snode_free(node); // never null here
        node = next;
    }
    list->count = 0;
    list->head = list->tail = nullptr;
}

template <typename List> bool remove_first(List* list, const char* text) {
    snode_t* node = find(list, text, false);
    if (!node)
        return false;
    dlist_unlink(list, node);
    (void)snode_free(node); // never null here
    return true;
}

// Makes a deep copy. The fields of `to` are overwritten without freeing anything, so nodes it
// still owns have to be cleared beforehand. When an append fails, `to` keeps the nodes copied so
// far.
template <typename List> int32_t copy_from(const List& from, List* to) {
    if (!to)
        return err_raise(ST_BAD_ARG);
    to->count = 0;
    to->head = to->tail = nullptr;
    for (const snode_t* node = from.head; node; node = node->next)
        if (const int32_t status = append(to, node->text))
            return status;
    return ST_OK;
}

std::vector<snode_t*> nodes_in_natural_order(snode_t* head) {
    std::vector<snode_t*> nodes;
    for (snode_t* node = head; node; node = node->next)
        nodes.push_back(node);
    // The sort is stable, so texts that compare equal keep their list order.
    std::stable_sort(nodes.begin(), nodes.end(), [](const snode_t* a, const snode_t* b) {
        return str_num_cmp(a->text, b->text) < 0;
    });
    return nodes;
}

using match_t = bool (*)(const char* text, const char* choice);

// Returns the matching pointer from `choices` itself, not a copy. The first match wins, so order
// matters for prefixes: "abc" against {"a", "ab"} gives "a", and "ab" is reached only when listed
// before it.
const char* pick(const char* text, std::initializer_list<const char*> choices, match_t match) {
    if (!text)
        return nullptr;
    for (const char* choice : choices)
        if (choice && match(text, choice))
            return choice;
    return nullptr;
}

// A null text gives 0, not the fallback; the fallback is for a text that matches no choice.
int32_t map(const char* text, int32_t fallback, std::initializer_list<txt_choice_t> choices,
            match_t match) {
    if (!text)
        return 0;
    for (const txt_choice_t& choice : choices)
        if (choice.text && match(text, choice.text))
            return choice.value;
    return fallback;
}

bool equal(const char* text, const char* choice) {
    return std::strcmp(text, choice) == 0;
}
// The choice has to be the start of the text, not the other way round; an empty choice matches
// every text.
bool prefix(const char* text, const char* choice) {
    return std::strncmp(text, choice, std::strlen(choice)) == 0;
}
bool contained(const char* text, const char* choice) {
    return std::strstr(text, choice);
}
bool equal_nocase(const char* text, const char* choice) {
    return str_icmp(text, choice) == 0;
}

} // namespace

void slist_init(slist_t* list) {
    if (list)
        *list = slist_t{};
}

void slist_clear(slist_t* list) {
    if (list)
        clear(list);
}

void slist_reset(slist_t* list) {
    slist_clear(list);
    slist_init(list);
}

int32_t slist_append(slist_t* list, const char* text) {
    return append(list, text);
}
int32_t slist_append_n(slist_t* list, const char* text, int32_t n) {
    return append_n(list, text, n);
}

snode_t* slist_find(const slist_t* list, const char* text) {
    return find(list, text, false);
}
snode_t* slist_find_nocase(const slist_t* list, const char* text) {
    return find(list, text, true);
}

void slist_remove(slist_t* list, const char* text) {
    if (list)
        remove_first(list, text);
}

// Relinks the existing nodes in sorted order, so no text is copied and node pointers held
// elsewhere stay valid. The vector keeps the nodes reachable while the list is emptied.
void slist_sort(slist_t* list) {
    if (!list || list->count < 2)
        return;
    const std::vector<snode_t*> nodes = nodes_in_natural_order(list->head);
    const int32_t count = list->count;
    slist_init(list);
    for (snode_t* node : nodes)
        dlist_append(list, node);
    list->count = count;
}

int32_t slist_copy_from(slist_t from, slist_t* to) {
    return copy_from(from, to);
}

// Compares texts in order, so the same texts in another order are not equal. Two null lists are
// equal, but a null list differs from an empty one.
int32_t slist_equal(const slist_t* a, const slist_t* b) {
    if (!a || !b)
        return !a && !b ? 1 : 0;
    if (a->count != b->count)
        return 0;
    for (const snode_t *x = a->head, *y = b->head; x && y; x = x->next, y = y->next)
        if (str_cmp(x->text, y->text) != 0)
            return 0;
    return 1;
}

int32_t slist_joined_length(const slist_t* list) {
    if (!list)
        return 0;
    // Starts at 1 for the terminating zero and adds 2 for each line break between nodes: "ab" and
    // "c" give 1 + 2 + 2 + 1 = 6. An empty list gives 1, although slist_join returns null for it.
    int32_t length = 1;
    for (const snode_t* node = list->head; node; node = node->next)
        length += str_length(node->text) + (node->next ? 2 : 0);
    return length;
}

// Returns a newly allocated text that the caller has to release, or null when the list is empty or
// the allocation fails. Nodes without text become empty lines.
char* slist_join(const slist_t* list) {
    if (!list || list->count == 0)
        return nullptr;
    std::string joined;
    for (const snode_t* node = list->head; node; node = node->next) {
        joined += str_nonnull(node->text);
        if (node->next)
            joined += "\r\n";
    }
    auto* text = static_cast<char*>(mem_realloc(nullptr, static_cast<int32_t>(joined.size() + 1)));
    if (text)
        std::memcpy(text, joined.c_str(), joined.size() + 1);
    return text;
}

// Starts from an initialised list without freeing earlier nodes, so `out` must not own any. The
// piece after the last break is always appended: "a\r\nb\r\n" gives "a", "b" and a last node
// without text, and an empty text gives one such node.
void slist_split(slist_t* out, const char* text) {
    if (!out)
        return;
    slist_init(out);
    const char* p = str_nonnull(text);
    for (;;) {
        const char* end = std::strstr(p, "\r\n");
        if (!end) {
            (void)slist_append(out, p); // out of memory is recorded by the allocator
            return;
        }
        // Out of memory is recorded by the allocator.
        (void)slist_append_n(out, p, static_cast<int32_t>(end - p));
        p = end + 2;
    }
}

// Does not unlink the node, so a node still in a list has to be unlinked first, as remove_first
// does.
int32_t snode_free(snode_t* node) {
    if (!node)
        return err_raise(ST_BAD_ARG);
    mem_release(node->text);
    mem_release(node);
    return ST_OK;
}

void slist_echo_on() {
    echo = true;
}
void slist_echo_off() {
    echo = false;
}

void slist_ix_init(slist_ix_t* list) {
    if (list)
        *list = slist_ix_t{};
}

void slist_ix_free(slist_ix_t* list) {
    if (!list)
        return;
    clear(list);
    mem_release(list->index);
    list->index = nullptr;
}

int32_t slist_ix_append(slist_ix_t* list, const char* text) {
    return append(list, text);
}
int32_t slist_ix_append_n(slist_ix_t* list, const char* text, int32_t n) {
    return append_n(list, text, n);
}

int32_t slist_ix_add_unique(slist_ix_t* list, const char* text) {
    if (!list)
        return 0;
    // An empty text is compared as null, the form in which append_n stores it.
    for (const snode_t* node = list->head; node; node = node->next)
        if (str_cmp(node->text, text && *text ? text : nullptr) == 0)
            return ST_OK;
    return append(list, text);
}

// Replaces the index with an array of the list's own nodes in sorted order; the list order itself
// does not change. The index stays null for an empty list or when the allocation fails, so readers
// have to check it.
void slist_ix_build_index(slist_ix_t* list) {
    if (!list)
        return;
    mem_release(list->index);
    list->index = nullptr;
    if (list->count == 0)
        return;
    const std::vector<snode_t*> nodes = nodes_in_natural_order(list->head);
    list->index = static_cast<snode_t**>(
        mem_realloc(nullptr, static_cast<int32_t>(sizeof(snode_t*) * nodes.size())));
    if (list->index)
        std::copy(nodes.begin(), nodes.end(), list->index);
}

void slist_ix_remove(slist_ix_t* list, const char* text) {
    // An existing index still points at the freed node, so it is rebuilt at once; a list without
    // an index stays without one.
    if (list && remove_first(list, text) && list->index)
        slist_ix_build_index(list);
}

int32_t slist_ix_copy_from(slist_ix_t from, slist_ix_t* to) {
    const int32_t status = copy_from(from, to);
    // The index of `from` points at the nodes of `from`, so the copy starts without one, even
    // after a failed copy.
    if (to)
        to->index = nullptr;
    return status;
}

// Reads a number or a range, ignoring blanks and the text in front of each number. "7 - 3" becomes
// "7-3", reads as 7 and 3, and is swapped to 3 and 7; a single number gives equal bounds. On an
// empty item both bounds are set to 0 along with the error, and either output may be null.
int32_t sel_item_range(const char* item, int32_t* lo, int32_t* hi) {
    int32_t low = 0;
    int32_t high = 0;
    int32_t status = ST_OK;
    if (!item || !*item) {
        status = err_raise(ST_BAD_ARG);
    } else {
        std::string copy = item;
        copy.erase(
            std::remove_if(copy.begin(), copy.end(), [](char c) { return c == ' ' || c == '\t'; }),
            copy.end());
        std::string prefix;
        std::string number;
        const char* rest = txt_split_number(copy.c_str(), &prefix, &number);
        low = txt_atoi(number.c_str());
        high = low;
        if (rest && *rest == '-') {
            txt_split_number(rest + 1, &prefix, &number);
            high = txt_atoi(number.c_str());
        }
        if (high < low)
            std::swap(low, high);
    }
    if (lo)
        *lo = low;
    if (hi)
        *hi = high;
    return status;
}

// Checks each comma-separated item of each word, so "1-3,8" contains 2 but not 5. Only a text that
// is exactly "*" contains everything. A null text returns the ST_BAD_ARG code, which is neither 0
// nor 1.
int32_t sel_contains(const char* text, int32_t n) {
    if (!text)
        return err_raise(ST_BAD_ARG);
    if (std::strcmp(text, "*") == 0)
        return 1;
    for (const std::string& word : fld_words(text)) {
        for (const std::string& item : fld_items(word.c_str(), ',')) {
            int32_t lo = 0;
            int32_t hi = 0;
            // An item that cannot be read counts as no match, and the search goes on with the next
            // one.
            if (sel_item_range(item.c_str(), &lo, &hi) == ST_OK && lo <= n && n <= hi)
                return 1;
        }
    }
    return 0;
}

const char* txt_pick_equal(const char* text, std::initializer_list<const char*> choices) {
    return pick(text, choices, equal);
}
const char* txt_pick_prefix(const char* text, std::initializer_list<const char*> choices) {
    return pick(text, choices, prefix);
}
const char* txt_pick_contained(const char* text, std::initializer_list<const char*> choices) {
    return pick(text, choices, contained);
}
int32_t txt_map_equal(const char* text, int32_t fallback, std::initializer_list<txt_choice_t> m) {
    return map(text, fallback, m, equal);
}
int32_t txt_map_prefix(const char* text, int32_t fallback, std::initializer_list<txt_choice_t> m) {
    return map(text, fallback, m, prefix);
}
int32_t txt_map_nocase(const char* text, int32_t fallback, std::initializer_list<txt_choice_t> m) {
    return map(text, fallback, m, equal_nocase);
}
