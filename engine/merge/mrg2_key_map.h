#pragma once

// The graph merge's map from grid keys to ids: open addressing with linear probing in one flat
// table, so that the lookups for every end and cut point of the graph cost no allocation of
// their own (a node-based hash map spent as much time in malloc and free as in the lookups).
// Ids are the caller's and never negative; the map only remembers the first id given to a key.

#include <cstddef>
#include <cstdint>
#include <vector>

// A point's position on the grid of the merge, in grid steps.
struct mrg2_key_t {
    int64_t x;
    int64_t y;
    bool operator==(const mrg2_key_t& o) const { return x == o.x && y == o.y; }
};

struct mrg2_key_hash_t {
    std::size_t operator()(const mrg2_key_t& k) const {
        // splitmix64 finalizer over both words
        uint64_t v =
            static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.y);
        v ^= v >> 30;
        v *= 0xBF58476D1CE4E5B9ull;
        v ^= v >> 27;
        v *= 0x94D049BB133111EBull;
        v ^= v >> 31;
        return static_cast<std::size_t>(v);
    }
};

class mrg2_key_map_t {
public:
    // Room for n keys without growing.
    void reserve(size_t n) {
        size_t cap = 16;
        while (cap < 2 * n)
            cap *= 2;
        if (cap > slots_.size())
            rehash(cap);
    }

    void clear() {
        slots_.clear();
        count_ = 0;
    }

    // The id of `key`; a key seen for the first time gets `id`. *added tells which happened.
    int32_t find_or_add(const mrg2_key_t& key, int32_t id, bool* added) {
        if (2 * (count_ + 1) > slots_.size())
            rehash(slots_.empty() ? 16 : slots_.size() * 2);
        slot_t& s = slots_[probe(key)];
        *added = s.id < 0;
        if (*added) {
            s = {key, id};
            ++count_;
        }
        return s.id;
    }

private:
    struct slot_t {
        mrg2_key_t key;
        int32_t id; // -1: empty
    };

    // The slot holding `key`, or the empty slot where it belongs (the table is never full).
    size_t probe(const mrg2_key_t& key) const {
        const size_t mask = slots_.size() - 1;
        size_t i = mrg2_key_hash_t{}(key) & mask;
        while (slots_[i].id >= 0 && !(slots_[i].key == key))
            i = (i + 1) & mask;
        return i;
    }

    void rehash(size_t cap) {
        std::vector<slot_t> old(cap, slot_t{{0, 0}, -1});
        old.swap(slots_);
        for (const slot_t& s : old)
            if (s.id >= 0)
                slots_[probe(s.key)] = s;
    }

    std::vector<slot_t> slots_;
    size_t count_ = 0;
};
