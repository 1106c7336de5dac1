/*
 * Fills areas with parallel lines by handing their outlines, as keep-outs, to a scan-line filler.
 * hatch_areas first gathers the turned outlines and one unturned hull around them, then passes
 * both to fill_xlines, whose callback drives the progress display and carries back the cancel
 * request. The lines collect in a local composite and reach the caller only once the last phase
 * has been reported.
 */
#include "Utils/area_hatching.h"

#include "Utils/hatch_keepouts.h"
#include "Utils/scanline_fill.h"

#include "platform/user_services.h"
#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2_measures.h"

#include <cmath>
#include <stdexcept>

namespace cutils {

namespace {

using usrcl::geometric::dcomposite2;
using usrcl::geometric::drect2;
using polyarc = usrcl::geometric::polyarc2<double>;

// The closed outlines of the areas, oriented and turned into the hatch frame, and the hull of
// the areas in unturned coordinates. False when no outline takes part.
bool area_keepouts(const std::vector<dcomposite2>& areas, double angle, keepouts_type& keepouts,
                   drect2& range) {
    bool have = false;
    keepouts.reserve(areas.size());
    for (const dcomposite2& area : areas) {
        std::vector<polyarc> outlines;
        usrcl::geometric::transform_to_polyarc2s(area, outlines);
        for (polyarc& outline : outlines) {
            drect2 box;
            // An outline skipped here adds neither a keep-out nor anything to the hull.
            if (!outline.closed || !usrcl::geometric::rect_hull(outline, box))
                continue;
            orient_outline(outline);
            // Until the first outline is accepted range holds no hull, so that box is copied
            // instead of united.
            if (have)
                usrcl::geometric::unite(range, box, range);
            else
                range = box;
            have = true;
            push_keepout(dcomposite2(outline), 0, angle, true, true, keepouts);
        }
    }
    return have;
}

// Brackets the user services' progress display and reads their cancel request.
class hatch_progress {
public:
    hatch_progress() { platform::user_services().progress_begin("Hatching", 100); }
    // Runs on each way out of hatch_areas once the display is open, including a cancel or an
    // exception.
    ~hatch_progress() { platform::user_services().progress_end(); }
    bool report(const std::string& text, int percent) {
        platform::user_services().progress_step(percent, text);
        return !platform::user_services().progress_cancelled();
    }

private:
    // A copy would end the display a second time.
    hatch_progress(const hatch_progress&) = delete;
    hatch_progress& operator=(const hatch_progress&) = delete;
};

} // namespace

bool hatch_areas(const std::vector<dcomposite2>& areas, double angle, double pitch,
                 dcomposite2& out) {
    // The negated test also catches NaN, which compares false with 0; infinity passes it and needs
    // isfinite.
    if (!(pitch > 0.0) || !std::isfinite(pitch))
        throw std::invalid_argument("hatch pitch must be a number greater than 0");
    // Emptied before the early returns, so none of them leaves old lines behind.
    out.assign({});
    keepouts_type keepouts;
    drect2 range;
    if (!area_keepouts(areas, angle, keepouts, range))
        return true;
    // The first scan line lies just below every area.
    usrcl::geometric::inflate(range, 0.001, 0.001, range);

    hatch_progress progress;
    const std::string tool = "tool 1/1";
    if (!progress.report("phase1", 5) || !progress.report("phase2", 10))
        return false;
    // Maps 0 to 100 onto the 10 to 36 percent stretch in whole numbers: 50 gives 10 + 1300 / 100 =
    // 23.
    const auto on_line = [&](int percent) {
        return progress.report(tool + " phase3", 10 + percent * 26 / 100);
    };
    dcomposite2 lines;
    if (!fill_xlines(keepouts, range, angle, pitch, lines, on_line))
        return false;
    if (!progress.report(tool + " phase4", 36) || !progress.report(tool + " phase5", 62))
        return false;
    // The answer is ignored, so a cancel this late no longer discards the finished lines.
    progress.report("complete", 100);
    out.swap(lines);
    return true;
}

} // namespace cutils
