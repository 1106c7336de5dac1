#pragma once

// A vector of fixed capacity N whose storage lies inside the object. Exactly the first size()
// slots hold constructed elements; the rest is raw memory. Elements are only ever constructed
// at the end slot and destroyed at the last one, which keeps that invariant simple.

#include "platform/assertion.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>

namespace usrcl::container {

template <class T, std::size_t N> class nondynamic_vector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using size_type = std::size_t;

    nondynamic_vector() = default;
    nondynamic_vector(const nondynamic_vector& other) {
        for (const T& x : other)
            push_back(x);
    }
    // Copy and swap; the swap itself works by copies.
    nondynamic_vector& operator=(const nondynamic_vector& other) {
        nondynamic_vector t(other);
        swap(t);
        return *this;
    }
    ~nondynamic_vector() {
        try {
            clear();
        } catch (...) {
        }
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    static constexpr size_type capacity() { return N; }

    T* begin() { return begin_(); }
    T* end() { return begin_() + size_; }
    const T* begin() const { return begin_(); }
    const T* end() const { return begin_() + size_; }

    // Throws std::out_of_range and changes nothing when the vector is full.
    void push_back(const T& x) {
        if (size_ >= N)
            throw std::out_of_range("nondynamic_vector<T,N>::push_back");
        construct(begin_() + size_, x);
        ++size_;
    }

    void pop_back() {
        QX_ASSERT(size_ > 0);
        destroy(begin_() + size_ - 1);
        --size_;
    }

    void clear() {
        while (size_ > 0)
            pop_back();
    }

    void resize(size_type n) {
        QX_ASSERT(n <= N);
        while (size_ < n)
            push_back(T());
        while (size_ > n)
            pop_back();
    }

    void assign(size_type n, const T& value) {
        QX_ASSERT(n <= N);
        resize(n);
        std::fill(begin(), end(), value);
    }

    // Appends the range and rotates it into place at pos. When the range does not fit, the
    // elements that fitted stay at the end, unrotated, and std::out_of_range is thrown.
    template <class InputIt> void insert(T* pos, InputIt first, InputIt last) {
        const size_type offset = pos - begin();
        const size_type old_size = size_;
        for (; first != last; ++first)
            push_back(*first);
        std::rotate(begin() + offset, begin() + old_size, end());
    }

    template <class InputIt> void assign(InputIt first, InputIt last) {
        clear();
        insert(begin(), first, last);
    }

    // Exchanges the elements by copying them; the storage itself cannot move.
    void swap(nondynamic_vector& other) {
        if (&other == this)
            return;
        nondynamic_vector t(other);
        other.assign(begin(), end());
        assign(t.begin(), t.end());
    }

private:
    T* begin_() { return std::launder(reinterpret_cast<T*>(storage_)); }
    const T* begin_() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

    void construct(T* p, const T& x) {
        QX_ASSERT(p == begin_() + size_);
        ::new (static_cast<void*>(p)) T(x);
    }
    void destroy(T* p) {
        QX_ASSERT(p == begin_() + size_ - 1);
        p->~T();
    }

    size_type size_ = 0;
    alignas(T) unsigned char storage_[N * sizeof(T)];
};

template <class T, std::size_t N>
void swap(nondynamic_vector<T, N>& a, nondynamic_vector<T, N>& b) {
    a.swap(b);
}

} // namespace usrcl::container
