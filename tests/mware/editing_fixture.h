#pragma once

// A small document for the editing operations: on "Top" a filled circle at (10, 0), a flash at
// the origin drawn with pen 0, an open chain of three lines and a text; on "Bottom" one line;
// the drill board's "Holes" empty. Helpers pick patterns for the two lists and read back the
// live figures of a layer.

#include "database_fixture.h"

#include <vector>

namespace db_test {

constexpr int artwork = 1, top = 1, bottom = 2, drill = 2, holes = 1;

class editing_fixture : public database_fixture {
public:
    void SetUp() override {
        database_fixture::SetUp();
        add(artwork, top, circle(10, 0, 1));
        add(artwork, top, flash(0, 0), 0);
        add(artwork, top, corners({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, false), 0);
        add(artwork, top, text(5, 5, "R1"));
        add(artwork, bottom, corners({{0, 5}, {2, 5}}, false, false));
        db.CollectProps(props);
    }

    // A whole pattern (element -1) or one edge of it, by its place in the layer.
    void pick(int board, int layer_handle, std::size_t position, int element = -1) {
        select(board, layer_handle, position, element);
    }
    void pick_target(int board, int layer_handle, std::size_t position, int element = -1) {
        select(board, layer_handle, position, element);
        db.target_geoms.push_back(db.selected_geoms.back());
        db.selected_geoms.pop_back();
    }

    std::vector<const pattern*> live(int board, int layer_handle) {
        std::vector<const pattern*> out;
        for (const pattern& p : layer(board, layer_handle).patterns())
            if (mware::is_live(p.prop()))
                out.push_back(&p);
        return out;
    }

    // The centre of a circle, of a chain's first arc vertex, or a flash's position.
    static point place_of(const pattern& p) {
        const figure& f = p.figure();
        if (const auto* c = boost::get<geo::circle2<double>>(&f.variant))
            return c->center;
        if (const auto* fl = boost::get<figure::flush_type>(&f.variant))
            return fl->point;
        if (const auto* ch = boost::get<chain>(&f.variant))
            return ch->arcs.empty() ? point(0, 0) : ch->arcs[0].center;
        if (const auto* t = boost::get<figure::text_type>(&f.variant))
            return t->point();
        return point(0, 0);
    }
};

} // namespace db_test
