#pragma once

// Boost.Geometry with its R-tree, for the box trees of the suite.
//
// Boost 1.74's R-tree still includes boost/detail/no_exceptions_support.hpp, an old path that
// only forwards to boost/core/no_exceptions_support.hpp and prints a deprecation note in every
// file that reaches it. The current header is included here instead and the old path is marked
// as already read, so the R-tree takes the same macros and the build log keeps to our own
// warnings. A Boost whose R-tree includes the current header is unaffected.

#include <boost/core/no_exceptions_support.hpp>
#ifndef BOOST_DETAIL_NO_EXCEPTIONS_SUPPORT_HPP
#define BOOST_DETAIL_NO_EXCEPTIONS_SUPPORT_HPP
#endif

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
