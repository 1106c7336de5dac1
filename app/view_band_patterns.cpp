#include "app/view_band_patterns.h"

#include <algorithm>

namespace view {

void BandPatterns::AddLayer(const void* layer, std::vector<Rows> rows) {
    layers_.push_back({layer, std::move(rows), {}});
}

std::vector<double> BandPatterns::RowWeights(const QRect& area) const {
    const int h = std::max(0, area.height());
    // Where each pattern starts and ends covering rows, summed top down.
    std::vector<double> rows(static_cast<std::size_t>(h) + 1, 0.0);
    for (const Layer& layer : layers_) {
        for (const Rows& r : layer.rows) {
            const int top = std::max(0, r.top - area.top());
            const int bottom = std::min(h, r.bottom + 1 - area.top());
            if (top >= bottom)
                continue;
            rows[static_cast<std::size_t>(top)] += 1;
            rows[static_cast<std::size_t>(bottom)] -= 1;
        }
    }
    double running = 0;
    for (double& w : rows) {
        running += w;
        w = running;
    }
    rows.pop_back();
    return rows;
}

void BandPatterns::Split(const std::vector<QRect>& bands) {
    Prepare(bands);
    for (std::size_t b = 0; b < bands.size(); ++b)
        Sort(b);
}

void BandPatterns::Prepare(const std::vector<QRect>& bands) {
    bands_ = bands;
    for (Layer& layer : layers_)
        layer.bands.assign(bands.size(), {});
}

void BandPatterns::Sort(std::size_t band) {
    const int top = bands_[band].top(), bottom = bands_[band].bottom();
    for (Layer& layer : layers_) {
        std::vector<std::uint32_t>& in_band = layer.bands[band];
        for (std::size_t i = 0; i < layer.rows.size(); ++i) {
            const Rows& r = layer.rows[i];
            if (r.top <= bottom && r.bottom >= top && r.top <= r.bottom)
                in_band.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

const std::vector<std::uint32_t>* BandPatterns::Of(const void* layer, std::size_t band) const {
    for (const Layer& l : layers_)
        if (l.layer == layer)
            return band < l.bands.size() ? &l.bands[band] : nullptr;
    return nullptr;
}

} // namespace view
