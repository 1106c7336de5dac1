/*
 * Answers each flash with a shifted copy of an outline that is traced once for its pen and angle,
 * about the document's origin, and then kept in a map.
 */
#include "app/view_flash_shapes.h"

#include <cstring>

namespace view {

FlashShapes::FlashShapes(const trsm2& t) : t_(t), origin_(PixelPoint(t, Usrvcl::point2(0, 0))) {}

std::size_t FlashShapes::KeyHash::operator()(const Key& key) const {
    std::uint64_t angle = 0;
    std::memcpy(&angle, &key.angle, sizeof angle);
    const auto pen = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.pen));
    return static_cast<std::size_t>((pen ^ (angle * 0x9E3779B97F4A7C15ull)) *
                                    0xBF58476D1CE4E5B9ull);
}

const Loops& FlashShapes::Shape(const pen_figure& pen, double angle) {
    // The key holds the pen's address, not its contents, so a pen must stay in place and unchanged
    // while its outline is kept.
    const auto [at, made] = shapes_.try_emplace(Key{&pen, angle});
    if (made)
        TraceCoveredArea(
            t_, figure2(usrcl::geometric::flush2<double>(Usrvcl::point2(0, 0), angle, false)), &pen,
            at->second);
    // Elements of an unordered_map do not move when it grows, so the reference survives later
    // insertions.
    return at->second;
}

void FlashShapes::Trace(const usrcl::geometric::flush2<double>& flash, const pen_figure& pen,
                        Loops& loops) {
    const Loops& shape = Shape(pen, flash.angle);
    const QPointF shift = PixelPoint(t_, flash.point) - origin_;
    for (const QPolygonF& loop : shape) {
        QPolygonF moved(loop.size());
        QPointF* out = moved.data();
        for (const QPointF& p : loop)
            *out++ = p + shift;
        loops.push_back(std::move(moved));
    }
}

} // namespace view
