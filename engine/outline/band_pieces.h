#pragma once

// A band of rows handed to the fillers in pieces where its sweep would hold the trace up. A
// board's front copper is mostly light bands with a cluster or two of dense ones (an IC's fine
// pads, a connector's rows): complex_hierarchy F_Cu sweeps most of its 74 bands in 20-60 us and
// two of them in 0.6-0.7 ms each, on one filler each, while the tracer waits for them in turn and
// the other fillers have nothing left to do. A band whose weight lies in paths that end in it is
// such a cluster and is cut into pieces of its rows, each filled on a filler of its own and
// traced in order; a heavy band whose paths go on below it is the start of a heavy stretch (a
// ground pour), which keeps every filler busy anyway and whose pieces would only add hand-overs.
// The pieces share the band's paths and give the runs the band would give, row for row.

#include "engine/outline/item_paint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What a band's fills weigh for its sweep: the crossing edges of its paths that the sweep may
// enter on its rows (at least as many as it enters), and of them those of the paths that end
// within the band's rows.
struct otr_band_weight_t {
    size_t edges = 0;
    size_t ending = 0;
};

// The weight of `fills` on grid rows first_row .. last_row.
otr_band_weight_t otr_band_weight(const std::vector<otr_fill_t>& fills, int32_t first_row,
                                  int32_t last_row);

// Fewer edges than this are swept in some 0.1 ms, less than a piece's hand-over gains.
constexpr size_t OTR_PIECE_LEAST_EDGES = 600;
// A piece is given at least this many edges, and at least OTR_PIECE_MEANS bands' worth of the
// bands before it.
constexpr size_t OTR_PIECE_EDGES = 500;
constexpr size_t OTR_PIECE_MEANS = 2;
// A band is cut where the edges of its paths that end in it are OTR_PIECE_ENDING_MEANS times the
// mean band's edges or more ...
constexpr size_t OTR_PIECE_ENDING_MEANS = 2;
// ... once OTR_PIECE_BANDS_SEEN bands with edges have set that mean.
constexpr size_t OTR_PIECE_BANDS_SEEN = 4;

// The pieces of each band in the walk's order, from the bands before it.
class otr_band_pieces_t {
public:
    // At most `fillers` pieces a band.
    explicit otr_band_pieces_t(size_t fillers) : fillers_(fillers) {}

    // How many pieces the band of this weight is filled in (1: whole); the band then counts
    // among those before the next.
    size_t pieces_for(otr_band_weight_t weight);

private:
    size_t fillers_;
    size_t edges_seen_ = 0; // of the bands with edges so far
    size_t bands_seen_ = 0;
};

// Every band filled in `pieces` pieces of its rows (at most as many as its rows), for tests;
// 0 gives the rule above back.
void otr_set_band_pieces(int32_t pieces);
// The count otr_set_band_pieces set, 0 for the rule.
int32_t otr_band_pieces_set();
