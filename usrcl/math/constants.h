#pragma once

namespace usrcl::math {

template <class T> constexpr T pi = T(3.141592653589793238462643383279502884L);
template <class T> constexpr T two_pi = T(2) * pi<T>;

} // namespace usrcl::math
