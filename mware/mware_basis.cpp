/*
 * Sets up the database's view state and discards its models. The constructor loads the default
 * palette and the paper sheets; the setters store what the view is to draw, and EmptyModels drops
 * all document geometry.
 */
#include "mware/mware_basis.h"

#include "mware/system_palette.h"

namespace mware {

namespace {

// ISO 216 A0 .. A8, landscape, in millimetres.
const double paper_sizes[9][2] = {
    {1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210},
    {210, 148},  {148, 105}, {105, 74},  {74, 52},
};

} // namespace

mware_basis::mware_basis() : system_palette(DefaultSystemPalette()) {
    ResetPaperList();
}

void mware_basis::ResetPaperList() {
    paper_list.clear();
    for (int type = 0; type < 9; ++type)
        paper_list.emplace_back(
            type, cutils::TutilsDRect(0, 0, paper_sizes[type][0], paper_sizes[type][1]));
    // Type 6 picks the 148 x 105 sheet. The type doubles as the list index because the loop
    // appends the sheets in type order.
    paper_type = 6;
    paper_rect = paper_list[static_cast<std::size_t>(paper_type)].second;
}

// Reads the current rectangle, a copy that can differ from its paper_list entry once the origin is
// shifted.
void mware_basis::GetPaperRect(double& x0, double& y0, double& x1, double& y1) const {
    x0 = paper_rect.x1;
    y0 = paper_rect.y1;
    x1 = paper_rect.x2;
    y1 = paper_rect.y2;
}

void mware_basis::SetRubberBandPoints(double x0, double y0, double x1, double y1, double x2,
                                      double y2) {
    rubber_band.x[0] = x0;
    rubber_band.y[0] = y0;
    rubber_band.x[1] = x1;
    rubber_band.y[1] = y1;
    rubber_band.x[2] = x2;
    rubber_band.y[2] = y2;
}

void mware_basis::SetPointLine(const cutils::TutilsLine& line) {
    point_line = line;
    point_line_shown = true;
}

void mware_basis::EmptyModels() {
    // The old contents pass to these locals and die on return, after the lists referring into them
    // are emptied.
    db_cad2 empty_main, empty_process, empty_preview, empty_spare;
    main_model.swap(empty_main);
    process_model.swap(empty_process);
    preview_model.swap(empty_preview);
    spare_model.swap(empty_spare);
    selected_geoms.clear();
    target_geoms.clear();
    unselected_geoms.clear();
    registered_geoms.clear();
    candidate_geoms.clear();
    process_geoms.clear();
    pick_boxes.clear();
}

} // namespace mware
