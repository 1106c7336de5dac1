// A band's fills weighed and cut into pieces (engine/outline/band_pieces.h): the edges its paths
// may enter on its rows, those of the paths ending in it apart; a band is cut only once four
// bands with edges have set the mean, only where its ending paths weigh twice the mean or more,
// into pieces of at least OTR_PIECE_EDGES edges and two means each, no more than the fillers.
#include "engine/outline/band_pieces.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A path of `edges` crossing edges with no index on grid rows first .. last.
rpath_record_t path_of(size_t edges, int32_t first, int32_t last) {
    rpath_record_t r{};
    r.crossing_edges.resize(edges);
    r.first_row = first;
    r.last_row = last;
    return r;
}

TEST(BandPieces, AWeightCountsThePathsOnTheBandsRowsAndThoseEndingInIt) {
    auto paths = std::make_shared<std::vector<rpath_record_t>>();
    paths->push_back(path_of(10, 0, 99));    // before the band
    paths->push_back(path_of(20, 90, 150));  // from above, ending in it
    paths->push_back(path_of(30, 120, 180)); // inside it
    paths->push_back(path_of(40, 150, 300)); // going on below it
    paths->push_back(path_of(50, 200, 250)); // after it
    auto other = std::make_shared<std::vector<rpath_record_t>>();
    other->push_back(path_of(7, 199, 199)); // on its last row, in a second fill
    const std::vector<otr_fill_t> fills = {{1, paths}, {2, other}};
    const otr_band_weight_t w = otr_band_weight(fills, 100, 199);
    EXPECT_EQ(w.edges, 20u + 30u + 40u + 7u);
    EXPECT_EQ(w.ending, 20u + 30u + 7u);
    const otr_band_weight_t none = otr_band_weight({}, 100, 199);
    EXPECT_EQ(none.edges, 0u);
    EXPECT_EQ(none.ending, 0u);
}

TEST(BandPieces, OnlyABandWhosePathsEndInItIsCutWhereItOutweighsTheBandsBefore) {
    // Four light bands of 200 edges each set the mean; then the band asked about.
    const struct {
        const char* name;
        size_t fillers;
        otr_band_weight_t weight;
        size_t pieces;
    } cases[] = {
        {"a dense cluster, cut by its edges", 4, {1500, 1400}, 3},
        {"a denser one, no more pieces than fillers", 4, {7000, 6000}, 4},
        {"two fillers", 2, {7000, 6000}, 2},
        {"one filler", 1, {7000, 6000}, 1},
        {"heavy, its paths going on below (a pour)", 4, {7000, 350}, 1},
        {"its ending paths just twice the mean", 4, {700, 400}, 2},
        {"its ending paths under twice the mean", 4, {700, 399}, 1},
        {"too light to be worth a piece", 4, {599, 599}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        otr_band_pieces_t pieces(c.fillers);
        for (int band = 0; band < 4; ++band)
            EXPECT_EQ(pieces.pieces_for({200, 200}), 1u);
        EXPECT_EQ(pieces.pieces_for(c.weight), c.pieces);
    }
}

TEST(BandPieces, TheFirstBandsWithEdgesAreNeverCutAndEmptyBandsSetNoMean) {
    otr_band_pieces_t pieces(4);
    for (int band = 0; band < 3; ++band) {
        EXPECT_EQ(pieces.pieces_for({0, 0}), 1u);
        EXPECT_EQ(pieces.pieces_for({8000, 8000}), 1u) << "band " << band;
    }
    EXPECT_EQ(pieces.pieces_for({0, 0}), 1u);
    EXPECT_EQ(pieces.pieces_for({8000, 8000}), 1u); // the fourth with edges
    // The mean is now 8 000 edges a band: a piece takes two means, so the next such band stays
    // whole, and one four times as heavy is cut in two.
    EXPECT_EQ(pieces.pieces_for({8000, 8000}), 1u);
    EXPECT_EQ(pieces.pieces_for({32000, 32000}), 2u);
}

} // namespace
