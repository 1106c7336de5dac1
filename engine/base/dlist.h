#pragma once

// The engine's lists are records {count, head, tail} of nodes {..., next, prev}. These helpers
// link and unlink such nodes for every list record of that shape.

#include <utility>

template <typename List, typename Node> void dlist_append(List* list, Node* node) {
    node->next = nullptr;
    node->prev = list->tail;
    if (list->tail)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    ++list->count;
}

template <typename List, typename Node> void dlist_unlink(List* list, Node* node) {
    if (node->prev)
        node->prev->next = node->next;
    else
        list->head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        list->tail = node->prev;
    node->next = nullptr;
    node->prev = nullptr;
    --list->count;
}

// Moves the run first..last of `from` (`count` nodes, in their order) to the end of `to`, in
// one splice.
template <typename List, typename Node, typename Count>
void dlist_move_run(List* from, Node* first, Node* last, Count count, List* to) {
    if (first->prev)
        first->prev->next = last->next;
    else
        from->head = last->next;
    if (last->next)
        last->next->prev = first->prev;
    else
        from->tail = first->prev;
    from->count -= count;
    first->prev = to->tail;
    if (to->tail)
        to->tail->next = first;
    else
        to->head = first;
    to->tail = last;
    last->next = nullptr;
    to->count += count;
}

// Turns the list round in place: each node's links are exchanged, then the ends.
template <typename List> void dlist_reverse(List* list) {
    for (auto* node = list->head; node; node = node->prev)
        std::swap(node->next, node->prev);
    std::swap(list->head, list->tail);
}

// Releases every node with `release` and leaves the list empty.
template <typename List, typename Release> void dlist_release(List* list, Release release) {
    for (auto* node = list->head; node;) {
        auto* next = node->next;
        release(node);
        node = next;
    }
    list->count = 0;
    list->head = nullptr;
    list->tail = nullptr;
}
