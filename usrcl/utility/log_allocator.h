#pragma once

// The allocator parameter of every usrcl container and figure template. It keeps no state, so
// all instances compare equal and vectors under it swap by exchanging pointers.

#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace usrcl::utility {

// Elements left unconstructed by default insertion (a vector's resize), for a caller that builds
// each of them in place itself, on threads of its own: their storage is then first touched by
// the threads that fill it. Only a type that names `may_stay_unconstructed` allows it, and
// only while the calling thread holds a `left_unconstructed` of that type. Whoever holds one
// must construct every element so left (placement new) before anything reads or destroys it.
template <class U, class = void> struct may_stay_unconstructed : std::false_type {};
template <class U>
struct may_stay_unconstructed<U, std::void_t<typename U::may_stay_unconstructed>>
    : std::true_type {};

template <class U> class left_unconstructed {
public:
    static_assert(may_stay_unconstructed<U>::value, "the type does not allow it");
    left_unconstructed() { ++depth(); }
    ~left_unconstructed() { --depth(); }
    left_unconstructed(const left_unconstructed&) = delete;
    left_unconstructed& operator=(const left_unconstructed&) = delete;

    static bool active() { return depth() > 0; }

private:
    static int& depth() {
        thread_local int held = 0;
        return held;
    }
};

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
    // Default insertion, which a `left_unconstructed` of the type skips.
    template <class U> void construct(U* p) {
        if constexpr (may_stay_unconstructed<U>::value) {
            if (left_unconstructed<U>::active())
                return;
        }
        ::new (static_cast<void*>(p)) U();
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
