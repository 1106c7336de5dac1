#pragma once

// Whether a point lies on or in one figure, with a hit kind and a distance: the area test of
// the pick for closed patterns its edge test missed.

#include "mware/db_cad2.h"

#include <vector>

namespace mware {

// Hit kinds: 6 inside a circle, 5 on or in a line-and-arc chain, 2 on a flash or text.
enum : int { figure_hit_flash = 2, figure_hit_chain = 5, figure_hit_circle = 6 };

class check_composite2_visitor : public boost::static_visitor<bool> {
public:
    using chain_type = db_cad2::figure_type::polyarc_type;

    // `holes`: closed outlines inside which a closed figure does not count as hit (the voids
    // of the layer near the point). `kind` and `distance` are written on a hit (`distance`
    // also by circles and flashes that miss).
    check_composite2_visitor(double tolerance, double x, double y, int group_number,
                             std::vector<chain_type> holes, int& kind, double& distance);

    // A group is hit when any member is.
    bool operator()(const db_cad2::figure_type::group_type& group);
    // Strictly inside the circle; the tolerance does not widen it.
    bool operator()(const usrcl::geometric::circle2<double>& circle);
    // A closed chain: inside it and in none of the holes. An open chain: within the tolerance
    // of an edge. Empty and negative chains are never hit.
    bool operator()(const chain_type& chain);
    // Both coordinate differences below the tolerance.
    bool operator()(const usrcl::geometric::flush2<double>& flash);
    // Strictly inside the text's box.
    bool operator()(const usrcl::geometric::text2<double>& text);
    bool operator()(const db_cad2::figure_type::polygon_type&);
    bool operator()(const usrcl::geometric::aux2<double>&);

private:
    bool inside_circle(const usrcl::geometric::dpoint2& centre, double radius) const;
    bool on_open_chain(const chain_type& chain);

    double tolerance_;
    double x_;
    double y_;
    int group_number_;
    std::vector<chain_type> holes_;
    bool hit_ = false;
    int& kind_;
    double& distance_;
};

// The visitor applied to the figure: whether the point lies in it.
bool hit_test_region(const double& x, const double& y, const double& tolerance, int group_number,
                     const db_cad2::figure_type& figure,
                     const std::vector<check_composite2_visitor::chain_type>& holes,
                     double& distance, int& kind);

} // namespace mware
