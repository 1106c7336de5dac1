#pragma once

// A value holding either one shape of a fixed list or a group: an ordered list of composites
// of the same kind, so groups nest. Alternative 0 is the group; the shapes follow in the order
// of the template arguments. A default composite is an empty group.

#include "usrcl/utility/log_allocator.h"

#include <boost/variant.hpp>

#include <utility>
#include <vector>

namespace usrcl::container {

template <class... Shapes> class composite {
public:
    using group_type = std::vector<composite, utility::log_allocator<composite>>;
    using variant_type = boost::variant<group_type, Shapes...>;

    composite() = default;
    // A shape handed over as an rvalue is moved in, so readers build figures without copies.
    template <class S, class = std::enable_if_t<!std::is_base_of_v<composite, std::decay_t<S>>>>
    composite(S&& shape) : variant(std::forward<S>(shape)) {}

    variant_type variant;
};

} // namespace usrcl::container
