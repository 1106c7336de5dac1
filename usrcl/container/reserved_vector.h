#pragma once

// A vector that keeps up to N elements inside the object and moves them, once and for good, to
// a heap vector when it has to hold more. Chains of lines and arcs use it for their vertices,
// so that the common short chains (a line, a rectangle, a stroke outline) allocate nothing.
//
// Mode: inline (the elements are those of the inline part) or heap (those of the heap vector).
// The switch happens when the inline part would overflow, on reserve beyond N, on a swap with a
// heap-mode container, or on construction with more than N elements; there is no way back.
// Clearing a heap-mode container keeps it in heap mode.

#include "usrcl/container/nondynamic_vector.h"
#include "usrcl/utility/log_allocator.h"

#include "platform/assertion.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

namespace usrcl::container {

template <class T, std::size_t N, class A = utility::log_allocator<T>> class reserved_vector {
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using heap_vector = std::vector<T, typename std::allocator_traits<A>::template rebind_alloc<T>>;

    reserved_vector() = default;
    explicit reserved_vector(size_type n) {
        if (n <= N) {
            inline_.resize(n);
        } else {
            make_dynamic();
            heap_.resize(n);
        }
    }
    reserved_vector(size_type n, const T& value) {
        if (n <= N) {
            inline_.assign(n, value);
        } else {
            make_dynamic();
            heap_.assign(n, value);
        }
    }
    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    reserved_vector(InputIt first, InputIt last) {
        for (; first != last; ++first)
            push_back(*first);
    }
    // Keeps the source's mode, even for a heap-mode source of N elements or fewer.
    reserved_vector(const reserved_vector& other) : dynamic_(other.dynamic_) {
        if (dynamic_)
            heap_ = other.heap_;
        else
            inline_ = other.inline_;
    }
    // A heap-mode source hands over its heap vector; an inline one is copied.
    reserved_vector(reserved_vector&& other) noexcept(std::is_nothrow_copy_constructible_v<T>)
        : dynamic_(other.dynamic_) {
        if (dynamic_)
            heap_.swap(other.heap_);
        else
            inline_ = other.inline_;
    }
    reserved_vector& operator=(const reserved_vector& other) {
        reserved_vector t(other);
        swap(t);
        return *this;
    }
    ~reserved_vector() { clear(); }

    bool is_dynamic() const { return dynamic_; }
    size_type size() const { return dynamic_ ? heap_.size() : inline_.size(); }
    bool empty() const { return size() == 0; }

    T* begin() { return dynamic_ ? heap_.data() : inline_.begin(); }
    T* end() { return begin() + size(); }
    const T* begin() const { return dynamic_ ? heap_.data() : inline_.begin(); }
    const T* end() const { return begin() + size(); }

    T& operator[](size_type i) {
        QX_ASSERT(i < size());
        return begin()[i];
    }
    const T& operator[](size_type i) const {
        QX_ASSERT(i < size());
        return begin()[i];
    }
    T& front() {
        QX_ASSERT(!(empty()));
        return *begin();
    }
    const T& front() const {
        QX_ASSERT(!(empty()));
        return *begin();
    }
    T& back() {
        QX_ASSERT(!(empty()));
        return end()[-1];
    }
    const T& back() const {
        QX_ASSERT(!(empty()));
        return end()[-1];
    }

    void push_back(const T& x) {
        if (!dynamic_ && inline_.size() < N) {
            inline_.push_back(x);
            return;
        }
        make_dynamic();
        heap_.push_back(x);
    }

    void pop_back() {
        if (dynamic_) {
            QX_ASSERT(!(heap_.empty()));
            heap_.pop_back();
        } else {
            inline_.pop_back();
        }
    }

    void clear() {
        if (dynamic_)
            heap_.clear();
        else
            inline_.clear();
    }

    void reserve(size_type n) {
        if (dynamic_ || n > N) {
            make_dynamic();
            heap_.reserve(n);
        }
    }

    // Copies the inline elements to the heap vector and switches to heap mode; the inline part
    // keeps its copies until the container is destroyed.
    void make_dynamic() {
        if (dynamic_)
            return;
        heap_.reserve(inline_.size());
        heap_.insert(heap_.end(), inline_.begin(), inline_.end());
        dynamic_ = true;
    }

    // When either side is in heap mode both end in heap mode and the heap vectors are exchanged;
    // two inline containers exchange their elements by copying.
    void swap(reserved_vector& other) {
        if (dynamic_ || other.dynamic_) {
            make_dynamic();
            other.make_dynamic();
            heap_.swap(other.heap_);
        } else {
            inline_.swap(other.inline_);
        }
    }

private:
    nondynamic_vector<T, N> inline_;
    heap_vector heap_;
    bool dynamic_ = false;
};

template <class T, std::size_t N, class A>
void swap(reserved_vector<T, N, A>& a, reserved_vector<T, N, A>& b) {
    a.swap(b);
}

} // namespace usrcl::container
