#pragma once

// A thread's own object, made on the heap (zeroed, then constructed) by the thread's first use
// and freed when the thread ends. An object held in the thread-local block instead is cleared
// by the start of every thread of the process, whether the thread ever uses it or not: for the
// scratch rings and pools of several kilobytes that a command's helper threads mostly never
// touch, only the threads that use them should pay.
//
// The object is reached through a plain thread-local pointer, so that a use asks no guard of
// the thread-local block; the holder that frees it is made once, with the object. An object of
// the same type can be kept apart by `Tag`. A use after the thread's end freed it (from another
// thread-local object's end) makes the object afresh.

template <typename T, int Tag = 0> class thread_heap_t {
public:
    static T& of_thread() {
        T* object = object_;
        if (!object) [[unlikely]]
            object = made();
        return *object;
    }

private:
    struct holder_t {
        ~holder_t() {
            delete object_;
            object_ = nullptr;
        }
    };

    [[gnu::noinline]] static T* made() {
        thread_local holder_t holder; // its end frees the object
        (void)holder;
        object_ = new T();
        return object_;
    }

    static thread_local T* object_;
};

template <typename T, int Tag> thread_local T* thread_heap_t<T, Tag>::object_ = nullptr;
