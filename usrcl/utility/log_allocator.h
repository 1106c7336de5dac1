#pragma once

// The allocator parameter of every usrcl container and figure template. It keeps no state, so
// all instances compare equal and vectors under it swap by exchanging pointers.

#include <cstddef>
#include <limits>
#include <new>
#include <utility>

namespace usrcl::utility {

template <class T> class log_allocator {
public:
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::true_type;

    template <class U> struct rebind { using other = log_allocator<U>; };

    log_allocator() noexcept = default;
    template <class U> log_allocator(const log_allocator<U>&) noexcept {}

    T* allocate(size_type n) {
        if (n > max_size())
            throw std::bad_array_new_length();
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_type) noexcept { ::operator delete(p); }

    size_type max_size() const noexcept {
        return std::numeric_limits<size_type>::max() / sizeof(T);
    }

    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> void destroy(U* p) { p->~U(); }
};

template <class T, class U>
bool operator==(const log_allocator<T>&, const log_allocator<U>&) noexcept {
    return true;
}
template <class T, class U>
bool operator!=(const log_allocator<T>&, const log_allocator<U>&) noexcept {
    return false;
}

} // namespace usrcl::utility
