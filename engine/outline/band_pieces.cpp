#include "engine/outline/band_pieces.h"

#include "engine/raster/path_paint.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int32_t> g_band_pieces{0};

// The crossing edges of path `r` that a sweep of rows lo .. hi may enter: all of a path with no
// index (the sweep passes over the others), the listed edges of the blocks those rows reach in
// one with an index (row_sweep.cpp's bound).
size_t path_edges(const rpath_record_t& r, int32_t lo, int32_t hi) {
    return r.block_edges.empty() ? r.crossing_edges.size()
                                 : rpath_indexed_edges_bound(r, lo - 1, hi);
}

} // namespace

otr_band_weight_t otr_band_weight(const std::vector<otr_fill_t>& fills, int32_t first_row,
                                  int32_t last_row) {
    otr_band_weight_t weight;
    for (const otr_fill_t& fill : fills) {
        for (const rpath_record_t& r : *fill.paths) {
            const int32_t lo = std::max(r.first_row, first_row);
            const int32_t hi = std::min(r.last_row, last_row);
            if (lo > hi)
                continue;
            const size_t edges = path_edges(r, lo, hi);
            weight.edges += edges;
            if (r.last_row <= last_row)
                weight.ending += edges;
        }
    }
    return weight;
}

size_t otr_band_pieces_t::pieces_for(otr_band_weight_t weight) {
    size_t pieces = 1;
    const size_t mean = bands_seen_ > 0 ? edges_seen_ / bands_seen_ : 0;
    if (bands_seen_ >= OTR_PIECE_BANDS_SEEN && weight.edges >= OTR_PIECE_LEAST_EDGES &&
        weight.ending >= OTR_PIECE_ENDING_MEANS * mean) {
        const size_t per_piece = std::max(OTR_PIECE_EDGES, OTR_PIECE_MEANS * mean);
        pieces = std::clamp<size_t>((weight.edges + per_piece - 1) / per_piece, 1,
                                    std::max<size_t>(fillers_, 1));
    }
    if (weight.edges > 0) {
        edges_seen_ += weight.edges;
        ++bands_seen_;
    }
    return pieces;
}

void otr_set_band_pieces(int32_t pieces) {
    g_band_pieces.store(std::max(pieces, 0));
}

int32_t otr_band_pieces_set() {
    return g_band_pieces.load();
}
