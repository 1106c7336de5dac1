// The kind of figure each pattern holds, written into its state word so that drawing, picking
// and the host API can filter without looking into the figure. Classified patterns keep their
// kind, even when their figure has changed since.

#include "mware/mware_basis.h"
#include "mware/pattern_registration.h"

namespace mware {

namespace {

bool is_flash(const db_cad2::figure_type& figure) {
    return boost::get<db_cad2::figure_type::flush_type>(&figure.variant) != nullptr;
}

bool drawn_without_pen(const db_cad2::pattern_type& pattern) {
    return pattern.without_pen() || pattern.pen_index() == static_cast<std::uint32_t>(-1);
}

} // namespace

void mware_basis::UpdatePatternKinds() {
    for (db_cad2::board_type& board : main_model.boards()) {
        for (db_cad2::layer_type& layer : board.layers()) {
            for (db_cad2::pattern_type& pattern : layer.patterns()) {
                Prop_Pattern& prop = pattern.prop();
                if (drawn_without_pen(pattern)) {
                    // A flash without pen draws a shape of its own.
                    if (is_flash(pattern.figure()))
                        prop.SetKind(psKindOwnFlash);
                } else if (prop.Kind() == 0) {
                    set_pattern_kind(pattern.figure(), prop);
                }
            }
        }
    }
}

void mware_basis::UpdatePatternKindsOf(int board_handle, int layer_handle) {
    if (board_handle == 0 && layer_handle == 0) {
        UpdatePatternKinds();
        return;
    }
    for (db_cad2::board_type& board : main_model.boards()) {
        if (board.prop().handle != board_handle)
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer_handle != 0 && layer.prop().handle != layer_handle)
                continue;
            for (db_cad2::pattern_type& pattern : layer.patterns()) {
                Prop_Pattern& prop = pattern.prop();
                if (prop.Kind() != 0)
                    continue;
                if (is_flash(pattern.figure()) && drawn_without_pen(pattern))
                    prop.SetKind(psKindOwnFlash);
                else
                    set_pattern_kind(pattern.figure(), prop);
            }
        }
    }
}

} // namespace mware
