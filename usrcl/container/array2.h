#pragma once

// A fixed two-dimensional array of M rows by N columns, stored row by row and nothing else.

#include "platform/assertion.h"

#include <boost/array.hpp>

#include <cstddef>

namespace usrcl::container {

template <class T, std::size_t M, std::size_t N> class array2 {
public:
    using row_type = boost::array<T, N>;

    row_type& operator[](std::size_t i) {
        QX_ASSERT(i < M);
        return rows_[i];
    }
    const row_type& operator[](std::size_t i) const {
        QX_ASSERT(i < M);
        return rows_[i];
    }

private:
    row_type rows_[M];
};

} // namespace usrcl::container
