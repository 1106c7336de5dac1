#include "engine/base/record_pool.h"

#include "platform/address_sanitizer.h"

#include <sys/mman.h>

#include <atomic>
#include <cstring>

namespace {

constexpr uintptr_t kRegionBytes = uintptr_t{1} << 21; // one large page of x86-64
constexpr uintptr_t kRunBytes = uintptr_t{1} << 14;
constexpr int32_t kRunsPerRegion = static_cast<int32_t>(kRegionBytes / kRunBytes);
constexpr int32_t kGrain = 16; // the alignment malloc gives, which records may rely on
constexpr int32_t kClasses = kRecordPoolLargest / kGrain;
constexpr int32_t kMaxRegions = 4096; // 8 GB of blocks
// The table from a region's base to its record: open addressing, twice the regions' room, so
// that a probe ends soon; slots are written under the lock and read without it.
constexpr int32_t kSlots = 2 * kMaxRegions;

struct region_t {
    unsigned char* base;
    int8_t run_class[kRunsPerRegion]; // the size class of each run cut so far
    int32_t runs_cut;
};

struct free_block_t {
    free_block_t* next;
};

struct size_class_t {
    free_block_t* free;
    unsigned char* next; // the run's next uncut block
    unsigned char* end;
};

region_t g_regions[kMaxRegions];
std::atomic<int32_t> g_region_count{0};
// The span of the regions' addresses: a block of the C heap (its own mapping) lies outside it,
// nearly always, and is told apart without the table.
std::atomic<uintptr_t> g_lowest{UINTPTR_MAX};
std::atomic<uintptr_t> g_highest{0};
std::atomic<uintptr_t> g_slots[kSlots]; // base | (region index + 1), 0 for an empty slot
size_class_t g_classes[kClasses];
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
thread_local int32_t t_open = 0;

// Whether an address sanitizer checks the heap: its checks would not see the pool's blocks, so
// the pool stays shut.
constexpr bool kHeapChecked = platform::kAddressSanitized;

// Blocks are taken and given by one thread at a time: a load's thread takes, any thread may
// give; the lock is held for a few instructions.
struct lock_guard_t {
    lock_guard_t() {
        while (g_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~lock_guard_t() { g_lock.clear(std::memory_order_release); }
};

int32_t slot_of(uintptr_t base) {
    return static_cast<int32_t>(((base >> 21) * 0x9E3779B1u) % kSlots);
}

// The record of the region holding p, or null.
const region_t* region_of(const void* p) {
    const auto address = reinterpret_cast<uintptr_t>(p);
    if (address < g_lowest.load(std::memory_order_acquire) ||
        address >= g_highest.load(std::memory_order_acquire))
        return nullptr;
    const uintptr_t base = address & ~(kRegionBytes - 1);
    for (int32_t s = slot_of(base);; s = (s + 1) % kSlots) {
        const uintptr_t v = g_slots[s].load(std::memory_order_acquire);
        if (v == 0)
            return nullptr;
        if ((v & ~(kRegionBytes - 1)) == base)
            return &g_regions[(v & (kRegionBytes - 1)) - 1];
    }
}

// A fresh region aligned to its size, asked for as large pages; null when the system refuses.
// On this system a large page faults in about the time of twenty small ones: a load of a
// thousand items already fills that many.
unsigned char* map_region() {
    const size_t span = 2 * kRegionBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t base = (start + kRegionBytes - 1) & ~(kRegionBytes - 1);
    if (base > start)
        (void)munmap(mapped, base - start);
    if (start + span > base + kRegionBytes)
        (void)munmap(reinterpret_cast<void*>(base + kRegionBytes),
                     start + span - base - kRegionBytes);
    // Only advice: without large pages the region fills in small pages.
    (void)madvise(reinterpret_cast<void*>(base), kRegionBytes, MADV_HUGEPAGE);
    return reinterpret_cast<unsigned char*>(base);
}

// A new region in the table; null when the table is full or the system refuses. Under the lock.
region_t* add_region() {
    const int32_t index = g_region_count.load(std::memory_order_relaxed);
    if (index >= kMaxRegions)
        return nullptr;
    unsigned char* base = map_region();
    if (!base)
        return nullptr;
    region_t& r = g_regions[index];
    r.base = base;
    r.runs_cut = 0;
    const auto key = reinterpret_cast<uintptr_t>(base);
    int32_t s = slot_of(key);
    while (g_slots[s].load(std::memory_order_relaxed) != 0)
        s = (s + 1) % kSlots;
    g_slots[s].store(key | static_cast<uintptr_t>(index + 1), std::memory_order_release);
    g_region_count.store(index + 1, std::memory_order_release);
    if (key < g_lowest.load(std::memory_order_relaxed))
        g_lowest.store(key, std::memory_order_release);
    if (key + kRegionBytes > g_highest.load(std::memory_order_relaxed))
        g_highest.store(key + kRegionBytes, std::memory_order_release);
    return &r;
}

// A new run for size class c in the last region, or in a new one. Under the lock.
bool cut_run(int32_t c) {
    const int32_t count = g_region_count.load(std::memory_order_relaxed);
    region_t* r = count > 0 ? &g_regions[count - 1] : nullptr;
    if (!r || r->runs_cut == kRunsPerRegion)
        r = add_region();
    if (!r)
        return false;
    const int32_t run = r->runs_cut++;
    r->run_class[run] = static_cast<int8_t>(c);
    g_classes[c].next = r->base + static_cast<uintptr_t>(run) * kRunBytes;
    g_classes[c].end = g_classes[c].next + kRunBytes;
    return true;
}

int32_t class_bytes(int32_t c) {
    return (c + 1) * kGrain;
}

} // namespace

bool record_pool_begin() {
    if (!kHeapChecked) {
        ++t_open;
        return true;
    }
    return false;
}

void record_pool_end() {
    if (t_open > 0)
        --t_open;
}

record_pool_scope_t::record_pool_scope_t(bool wanted) : opened_(wanted && record_pool_begin()) {}

record_pool_scope_t::~record_pool_scope_t() {
    if (opened_)
        record_pool_end();
}

bool record_pool_open() {
    return t_open > 0;
}

void* record_pool_alloc(int32_t size) {
    if (size <= 0 || size > kRecordPoolLargest)
        return nullptr;
    const int32_t c = (size - 1) / kGrain;
    size_class_t& k = g_classes[c];
    lock_guard_t lock;
    if (free_block_t* f = k.free) {
        k.free = f->next;
        return f;
    }
    // A run is not a whole number of every size's blocks (48 bytes): its tail is left unused.
    if (k.end - k.next < class_bytes(c) && !cut_run(c))
        return nullptr;
    void* block = k.next;
    k.next += class_bytes(c);
    return block;
}

bool record_pool_owns(const void* block) {
    return block && region_of(block) != nullptr;
}

int32_t record_pool_block_size(const void* block) {
    const region_t* r = region_of(block);
    if (!r)
        return 0;
    const auto offset = static_cast<uintptr_t>(static_cast<const unsigned char*>(block) - r->base);
    return class_bytes(r->run_class[offset / kRunBytes]);
}

bool record_pool_give(void* block) {
    const region_t* r = region_of(block);
    if (!r)
        return false;
    const auto offset = static_cast<uintptr_t>(static_cast<unsigned char*>(block) - r->base);
    size_class_t& k = g_classes[r->run_class[offset / kRunBytes]];
    auto* f = static_cast<free_block_t*>(block);
    lock_guard_t lock;
    f->next = k.free;
    k.free = f;
    return true;
}

int32_t record_pool_regions() {
    return g_region_count.load(std::memory_order_acquire);
}
