/*
 * Runs the land-clipping steps over the converted sides, first the land contours and then the
 * lined ones, as the options ask. Both go through clip_sides, which passes a step's progress to
 * the user and carries a cancel back to the step and to the caller.
 */
#include "mware/contour_completion.h"

#include "mware/database_land_contours.h"
#include "mware/mware_basis.h"

#include "platform/user_services.h"

namespace mware {

namespace {

using clip_step = void (*)(mware_basis&, int, TProp_Cad&, const load_progress_callback&);

// Runs the step on each converted side under its own progress; false once the user cancelled.
bool clip_sides(mware_basis& db, TProp_Cad& props, const TContourSides& sides, clip_step step,
                const std::string (&captions)[2]) {
    platform::UserServices& user = platform::user_services();
    // Shared by both sides and never reset, so a cancel on side 0 also keeps side 1 from starting.
    bool cancelled = false;
    const load_progress_callback progress = [&](const std::string& text, int percent,
                                                bool* cancel) {
        user.progress_step(percent, text);
        if (user.progress_cancelled())
            cancelled = true;
        if (cancel)
            *cancel = cancelled;
    };
    const bool converted[2] = {sides.top_converted, sides.bottom_converted};
    for (int side = 0; side <= 1 && !cancelled; ++side) {
        if (!converted[side])
            continue;
        user.progress_begin(captions[side], 100);
        step(db, side, props, progress);
        user.progress_end();
    }
    // Also reached after a cancel, so a side finished before it still gets its kinds and
    // properties updated.
    db.UpdatePatternKinds();
    db.CollectProps(props);
    return !cancelled;
}

} // namespace

void ClipConvertedSides(mware_basis& db, TProp_Cad& props, const TContourSides& sides,
                        const TContourRunOptions& options, const std::string (&captions)[2]) {
    if (options.lands_only_after_first &&
        !clip_sides(db, props, sides, &MakeLandContours, captions))
        return;
    if (options.post_narrow)
        clip_sides(db, props, sides, &MakeLinedLandContours, captions);
}

} // namespace mware
