#pragma once

// The large document of the document file's benchmarks: 200 000 patterns as artwork gives them
// (round and rectangular pens; flashes, tracks, pads and outlines) spread over two layers.

#include "mware/db_cad2.h"

#include <string>

namespace mware_bench {

constexpr int large_document_patterns = 200000;

inline mware::db_cad2 large_model() {
    namespace geo = usrcl::geometric;
    using figure = mware::db_cad2::figure_type;
    using pattern = mware::db_cad2::pattern_type;
    using point = geo::point2<double>;

    mware::db_cad2 model;
    mware::db_cad2::board_type board;
    board.prop() = mware::Prop_Board("Artwork");
    board.pens().push_back({geo::circle2<double>(point(0, 0), 0.1, true, false), {}});
    board.pens().push_back({geo::rect2<double>(-0.3, -0.2, 0.3, 0.2), {}});
    for (int l = 0; l < 2; ++l) {
        mware::Prop_Layer lp("layer " + std::to_string(l));
        mware::patterns_type patterns;
        patterns.reserve(large_document_patterns / 2);
        for (int i = 0; i < large_document_patterns / 2; ++i) {
            const double x = (i % 500) * 0.5, y = (i / 500) * 0.5;
            mware::Prop_Pattern prop;
            lp.AssignPatternId(prop);
            switch (i % 4) {
            case 0:
                patterns.push_back(
                    pattern(figure(figure::flush_type(point(x, y), 0, false)), i % 2, prop));
                break;
            case 1: {
                figure::polyarc_type::arcs_type arcs;
                arcs.push_back(geo::arc2<double>(point(x, y), 0, 0, 0));
                arcs.push_back(geo::arc2<double>(point(x + 1, y), 0, 0, 0));
                arcs.push_back(geo::arc2<double>(point(x + 1, y + 1), 0.5, 0, 1.5));
                figure::polyarc_type chain;
                chain.assign(arcs, false, false, false);
                patterns.push_back(pattern(figure(chain), 0, prop));
                break;
            }
            case 2:
                patterns.push_back(
                    pattern(figure(geo::circle2<double>(point(x, y), 0.4, true, false)), prop));
                break;
            default: {
                const point corners[] = {point(x, y), point(x + 0.4, y), point(x + 0.4, y + 0.4),
                                         point(x, y + 0.4)};
                patterns.push_back(pattern(
                    figure(figure::polygon_type(corners, corners + 4, true, true, false)), prop));
                break;
            }
            }
        }
        lp.pattern_count = static_cast<std::int32_t>(patterns.size());
        board.prop().layer_props.push_back(lp);
        board.layers().push_back(mware::db_cad2::layer_type(patterns, 0, false, lp));
    }
    model.boards().push_back(board);
    return model;
}

} // namespace mware_bench
