#pragma once

// Which patterns each band of a banded drawing looks at. A band draws the figures that reach
// its rows; walking every pattern of every layer to cull most of them by their rectangles cost
// each band as much as the whole board, again in every band. The rows each pattern's rectangle
// covers are worked out once a frame, weigh the rows where the bands are cut, and sort the
// patterns into the bands they reach, in drawing order.

#include <QRect>
#include <cstdint>
#include <utility>
#include <vector>

namespace view {

class BandPatterns {
public:
    // The view rows a pattern's rectangle covers, from top to bottom; top > bottom for a
    // pattern that covers none.
    struct Rows {
        int top, bottom;
    };

    // The rows of every pattern of a layer, in the layer's order.
    void AddLayer(const void* layer, std::vector<Rows> rows);
    // How many patterns cover each row of area, top down.
    std::vector<double> RowWeights(const QRect& area) const;
    // Sorts the patterns of every layer added into the bands whose rows they cover.
    void Split(const std::vector<QRect>& bands);
    // The same in two steps, so that each band can sort out its own patterns on its own thread:
    // room for the bands first, then Sort for each band (at once for different bands).
    void Prepare(const std::vector<QRect>& bands);
    void Sort(std::size_t band);
    // The patterns of the layer that cover rows of the band (an index into the bands Split
    // took), in the layer's order; null for a layer not added.
    const std::vector<std::uint32_t>* Of(const void* layer, std::size_t band) const;

private:
    struct Layer {
        const void* layer;
        std::vector<Rows> rows;
        std::vector<std::vector<std::uint32_t>> bands;
    };
    std::vector<Layer> layers_;
    std::vector<QRect> bands_;
};

} // namespace view
