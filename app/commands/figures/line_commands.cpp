/*
 * Turns picked points into open polylines drawn with the current pen. Both commands give the frame
 * an attempt that first picks an anchor and then further points, and that stores its result
 * through a figure step. A line run stays in its own loop and stores a segment per accepted point,
 * while a rectangle is stored once, after its second corner.
 */
#include "app/commands/figures/line_commands.h"

#include <utility>
#include <vector>

#include "app/view_interaction.h"

namespace {

using Corners = std::vector<std::pair<double, double>>;

// The five corners of the rectangle over two opposite corners, beginning at the first and
// running through (first x, second y).
Corners rectangle_corners(const Usrvcl::point2& a, const Usrvcl::point2& b) {
    // From (0, 0) and (4, 3) this gives (0, 0), (0, 3), (4, 3), (4, 0), (0, 0); the repeated start
    // closes the outline, since the chain is stored as an open one.
    return {{a.x(), a.y()}, {a.x(), b.y()}, {b.x(), b.y()}, {b.x(), a.y()}, {a.x(), a.y()}};
}

} // namespace

void LineCommands::AddSLinesExecute() {
    frame_.RunFigureCommand("AddSLines", &frame_.figureEntryActive,
                            [this] { return LineRunAttempt(); });
}

void LineCommands::AddRectangleExecute() {
    frame_.RunFigureCommand("AddRectangle", &frame_.figureEntryActive,
                            [this] { return RectangleAttempt(); });
}

bool LineCommands::LineRunAttempt() {
    Usrvcl::point2 last;
    const FigurePick first = frame_.PickAnchor(2051, "1", true, 1, last);
    if (first != FigurePick::Picked)
        return first == FigurePick::Cancelled;
    // The loop is left only through a pick that yields no point: Cancelled ends this run and lets
    // a new one begin, another result ends the command. Segments already stored stay.
    for (;;) {
        Usrvcl::point2 next;
        const FigurePick pick = frame_.PickNextPoint(2052, "2", false, next);
        if (pick != FigurePick::Picked)
            return pick == FigurePick::Cancelled;
        // A click on the last point would make a segment without length, so it is ignored and the
        // run goes on waiting.
        if (same_point(next, last))
            continue;
        frame_.Editing().DeleteAllCrossPoints();
        const Corners segment{{last.x(), last.y()}, {next.x(), next.y()}};
        frame_.AddFigureStep([&] {
            frame_.Database().AddOpenPolyline(frame_.Board(), frame_.Layer(), segment,
                                              frame_.FigurePenIndex());
        });
        frame_.Services().AddCrossPoint("2", next.x(), next.y());
        // The start of the next segment and the fixed end of the rubber band must move together,
        // or the preview would differ from what is stored. Clicks at A, B and C store A-B and then
        // B-C.
        last = next;
        frame_.Interaction().rubberFirst = last;
    }
}

bool LineCommands::RectangleAttempt() {
    Usrvcl::point2 first;
    const FigurePick start = frame_.PickAnchor(2053, "", false, 4, first);
    if (start != FigurePick::Picked)
        return start == FigurePick::Cancelled;
    Usrvcl::point2 second;
    // The second corner is asked for again until it differs from the first, so a rectangle is
    // never made from a single point.
    do {
        const FigurePick pick = frame_.PickNextPoint(2054, "", false, second);
        if (pick != FigurePick::Picked)
            return pick == FigurePick::Cancelled;
    } while (same_point(second, first));
    frame_.AddFigureStep([&] {
        frame_.Database().AddOpenPolyline(frame_.Board(), frame_.Layer(),
                                          rectangle_corners(first, second),
                                          frame_.FigurePenIndex());
    });
    return true;
}
