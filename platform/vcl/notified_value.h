#pragma once

// A published field of a component that tells its owner when it is assigned, so that a plain
// assignment such as `grid.RowCount = 10;` can update the window behind the component. It
// reads like the value it holds.

#include <functional>
#include <utility>

template <class T> class TNotifiedValue {
public:
    TNotifiedValue(T value, std::function<void()> changed)
        : value_(std::move(value)), changed_(std::move(changed)) {}
    // Bound to its owner: never copied with it.
    TNotifiedValue(const TNotifiedValue&) = delete;
    TNotifiedValue& operator=(const TNotifiedValue&) = delete;

    operator T() const { return value_; }
    T Value() const { return value_; }

    // Tells the owner only when the value changes.
    TNotifiedValue& operator=(T value) {
        if (value == value_)
            return *this;
        value_ = std::move(value);
        if (changed_)
            changed_();
        return *this;
    }
    TNotifiedValue& operator+=(T step) { return *this = value_ + step; }
    TNotifiedValue& operator-=(T step) { return *this = value_ - step; }
    TNotifiedValue& operator|=(T bits) { return *this = value_ | bits; }
    TNotifiedValue& operator&=(T bits) { return *this = value_ & bits; }
    TNotifiedValue& operator++() { return *this += 1; }
    TNotifiedValue& operator--() { return *this -= 1; }

private:
    T value_;
    std::function<void()> changed_;
};
