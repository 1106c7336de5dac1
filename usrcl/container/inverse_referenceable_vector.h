#pragma once

// A vector whose live instances are registered, so that from a bare reference to an element the
// code finds the container that holds it (inverse_reference). The CAD model keeps layers and
// patterns in such vectors: a pattern needs no pointer to its board, and patterns, layers and
// boards can be copied, exchanged and moved between vectors freely.
//
// A container is registered from the end of its construction to the start of its destruction.
// Exchanging or assigning contents never changes the registration: the lookup works on the
// address range of the elements, and that storage moves with the contents.
//
// A container may also know the object it is a member of (its owner); the owner sets that once
// and it never moves with the contents, so the CAD model finds a pattern's layer and a layer's
// board through it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace usrcl::container {

template <class T, class A = std::allocator<T>, class Owner = void>
class inverse_referenceable_vector {
public:
    using value_type = T;
    using element_vector =
        std::vector<T, typename std::allocator_traits<A>::template rebind_alloc<T>>;
    using iterator = typename element_vector::iterator;
    using const_iterator = typename element_vector::const_iterator;
    using size_type = typename element_vector::size_type;

    inverse_referenceable_vector() { enrol(); }
    inverse_referenceable_vector(size_type n, const T& value, const A& alloc = A())
        : elements(n, value, alloc) {
        enrol();
    }
    // The copy belongs to no owner until one claims it.
    inverse_referenceable_vector(const inverse_referenceable_vector& other)
        : elements(other.elements) {
        enrol();
    }
    inverse_referenceable_vector(inverse_referenceable_vector&& other) {
        enrol();
        elements.swap(other.elements);
    }
    inverse_referenceable_vector& operator=(const inverse_referenceable_vector& other) {
        element_vector copy(other.elements);
        elements.swap(copy);
        return *this;
    }
    virtual ~inverse_referenceable_vector() {
        try {
            auto& r = registry();
            const auto it = std::find(r.begin(), r.end(), this);
            if (it != r.end())
                r.erase(it);
        } catch (...) {
        }
    }

    void swap(inverse_referenceable_vector& other) { elements.swap(other.elements); }

    size_type size() const { return elements.size(); }
    bool empty() const { return elements.empty(); }
    iterator begin() { return elements.begin(); }
    iterator end() { return elements.end(); }
    const_iterator begin() const { return elements.begin(); }
    const_iterator end() const { return elements.end(); }
    T& operator[](size_type i) { return elements[i]; }
    const T& operator[](size_type i) const { return elements[i]; }
    T& front() { return elements.front(); }
    T& back() { return elements.back(); }
    void push_back(const T& x) { elements.push_back(x); }
    void reserve(size_type n) { elements.reserve(n); }
    template <class It> iterator erase(It first, It last) { return elements.erase(first, last); }
    iterator erase(const_iterator pos) { return elements.erase(pos); }
    void clear() { elements.clear(); }

    Owner* owner() const { return owner_; }
    void set_owner(Owner* owner) { owner_ = owner; }

    // Every live container of this kind, oldest first.
    static std::vector<const inverse_referenceable_vector*>& registry() {
        static std::vector<const inverse_referenceable_vector*> live;
        return live;
    }

    element_vector elements;

private:
    void enrol() { registry().push_back(this); }

    Owner* owner_ = nullptr;
};

template <class T, class A, class O>
void swap(inverse_referenceable_vector<T, A, O>& a, inverse_referenceable_vector<T, A, O>& b) {
    a.swap(b);
}

// The registered container whose elements hold `element`, newest first; false when the element
// lives in none (a copy in a local variable or another kind of container).
template <class T, class A, class O>
bool inverse_reference(const T& element, const inverse_referenceable_vector<T, A, O>*& container) {
    const auto& live = inverse_referenceable_vector<T, A, O>::registry();
    const T* p = std::addressof(element);
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        const auto& elements = (*it)->elements;
        if (elements.empty())
            continue;
        // Compared as integers: the element may belong to another array.
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        if (address < reinterpret_cast<std::uintptr_t>(elements.data()) ||
            address > reinterpret_cast<std::uintptr_t>(elements.data() + elements.size() - 1))
            continue;
        container = *it;
        return true;
    }
    return false;
}

} // namespace usrcl::container
