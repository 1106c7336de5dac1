// Short chains live inside their owner: building, copying, swapping and destroying chains of up
// to four vertices must not touch the heap.

#include "usrcl/geometric2/polyarc2.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

namespace {

using namespace usrcl::geometric;

int allocations = 0;

// An allocator that counts what the chain asks of it and otherwise behaves like the library's.
template <class T> struct counting_allocator {
    using value_type = T;
    counting_allocator() = default;
    template <class U> counting_allocator(const counting_allocator<U>&) {}
    T* allocate(std::size_t n) {
        ++allocations;
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) { ::operator delete(p); }
    template <class U> bool operator==(const counting_allocator<U>&) const { return true; }
    template <class U> bool operator!=(const counting_allocator<U>&) const { return false; }
};

using counted_chain = polyarc2<double, counting_allocator<double>>;

// Builds a chain of n vertices, copies it, assigns, swaps and reverses it; returns the number of
// allocations all of that made.
int allocations_for(int n) {
    allocations = 0;
    {
        counted_chain chain;
        for (int i = 0; i < n; ++i)
            chain.arcs.push_back(darc2(dpoint2(i, 0), 0.5, 0, 1));
        chain.closed = true;
        counted_chain copy(chain);
        counted_chain assigned;
        assigned = copy;
        counted_chain other(corner(dpoint2(9, 9)), false, false, false);
        other.swap(assigned);
        counted_chain back;
        reverse(chain, back);
        EXPECT_EQ(back.arcs.size(), static_cast<size_t>(n));
    }
    return allocations;
}

TEST(ChainAllocation, ShortChainsAllocateNothing) {
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(allocations_for(n), 0) << n << " vertices";
}

TEST(ChainAllocation, LongChainsGoToTheHeap) {
    EXPECT_GT(allocations_for(5), 0);
}

} // namespace
